#include "platform/navigator/RecordNavigator.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridFormat.h"
#include "platform/grid/GridSource.h"
#include "platform/navigator/TabPage.h"
#include "platform/widgets/IznosUPolju.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/MaskedLineEdit.h"

#include <algorithm>

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace vrk {

using ado::Recordset;

namespace {
struct Binding
{
    QPointer<QLineEdit> edit;
    QString column;
    QString shown; // the text put in when the row was shown
};

// A check box bound to a yes/no column: ticked for any non-zero value, and
// written back as 1 or 0 only when the user changed it.
struct CheckBinding
{
    QPointer<QCheckBox> box;
    QString column;
    bool shown = false;
    // Bound while its form kept it disabled: it shows its column and is
    // never opened for entry (a document's "posted" mark).
    bool displayOnly = false;
};

bool yesNo(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed() != QLatin1String("0") && !v.toString().trimmed().isEmpty();
    return v.toDouble() != 0;
}

QString controlText(const QLineEdit* e)
{
    if (auto* m = qobject_cast<const MaskedLineEdit*>(e))
        return m->value();
    return e->text();
}

void setControlText(QLineEdit* e, const QString& text)
{
    if (auto* m = qobject_cast<MaskedLineEdit*>(e))
        m->setValue(text);
    else
        e->setText(text);
}

// A money or real number: one that has a decimal mark.
bool decimalNumber(const QVariant& v)
{
    return v.userType() == qMetaTypeId<Money>() || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}
}

struct RecordNavigator::Private
{
    QPointer<Recordset> rs;
    QString keyColumn;
    bool active = false;
    int mode = BrowseMode;
    bool allowDelete = true;
    bool asksBeforeDelete = true;
    bool allowUpdate = true;
    bool allowAdd = true;
    bool allowMove = true;
    bool allowPrint = true;
    bool allowLines = true;
    bool cancelled = false;
    bool announcing = false;
    // The action under way was asked for by a click on the navigator's own
    // button (not by a key the form passes on).
    bool byButton = false;
    EntryForm entryForm;
    QPointer<DataGrid> linesGrid;
    // The form whose closing this navigator watches.
    QPointer<QWidget> watchedForm;
    QList<Binding> bindings;
    QList<CheckBinding> checks;
    QList<QPointer<QWidget>> unbound;
    QToolButton* first = nullptr;
    QToolButton* previous = nullptr;
    QToolButton* next = nullptr;
    QToolButton* last = nullptr;
    QToolButton* add = nullptr;
    QToolButton* edit = nullptr;
    QToolButton* del = nullptr;
    QToolButton* save = nullptr;
    QToolButton* cancel = nullptr;
    QToolButton* print = nullptr;
    QToolButton* lines = nullptr;
};

RecordNavigator::RecordNavigator(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("Navigator"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto button = [this, layout](const char* name, const QString& text, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        layout->addWidget(b);
        return b;
    };
    d->first = button("cmdPrvi", QStringLiteral("|<"), QStringLiteral("Prvi zapis"));
    d->previous = button("cmdPrethodni", QStringLiteral("<"), QStringLiteral("Prethodni zapis"));
    d->next = button("cmdSledeci", QStringLiteral(">"), QStringLiteral("Sledeći zapis"));
    d->last = button("cmdPoslednji", QStringLiteral(">|"), QStringLiteral("Poslednji zapis"));
    d->add = button("cmdNovi", QStringLiteral("Novi"), QStringLiteral("Unos novog zapisa"));
    d->edit = button("cmdIzmena", QStringLiteral("Izmena"), QStringLiteral("Izmena tekućeg zapisa"));
    d->del = button("cmdBrisanje", QStringLiteral("Brisanje"), QStringLiteral("Brisanje tekućeg zapisa"));
    d->save = button("cmdUpis", QStringLiteral("Upis"), QStringLiteral("Upis promena"));
    d->cancel = button("cmdOdustani", QStringLiteral("Odustani"), QStringLiteral("Odustajanje od promena"));
    // Giving up what was typed needs no box's consent: a box that refuses
    // to be left must not keep its user from cancelling.
    d->cancel->setProperty("causesValidation", false);
    d->print = button("cmdStampa", QStringLiteral("Štampa"), QStringLiteral("Štampa"));
    d->lines = button("cmdStavke", QStringLiteral("Stavke"), QStringLiteral("Unos stavki"));
    d->lines->hide();
    layout->addStretch();
    // A move by the buttons leaves the line being typed written, or stays
    // where it is when the line was refused.
    auto posle = [this](void (RecordNavigator::*pomeri)()) {
        return [this, pomeri] {
            if (commitLines())
                (this->*pomeri)();
        };
    };
    connect(d->first, &QToolButton::clicked, this, posle(&RecordNavigator::moveFirst));
    connect(d->previous, &QToolButton::clicked, this, posle(&RecordNavigator::movePrevious));
    connect(d->next, &QToolButton::clicked, this, posle(&RecordNavigator::moveNext));
    connect(d->last, &QToolButton::clicked, this, posle(&RecordNavigator::moveLast));
    connect(d->add, &QToolButton::clicked, this, [this] { doActionByButton(AddNew); });
    connect(d->edit, &QToolButton::clicked, this, [this] { doActionByButton(Edit); });
    connect(d->del, &QToolButton::clicked, this, [this] { doActionByButton(Delete); });
    connect(d->save, &QToolButton::clicked, this, [this] { doActionByButton(Save); });
    connect(d->cancel, &QToolButton::clicked, this, [this] { doActionByButton(Cancel); });
    connect(d->print, &QToolButton::clicked, this, [this] { doActionByButton(Print); });
    connect(d->lines, &QToolButton::clicked, this, [this] { doActionByButton(Lines); });
    updateButtons();
}

RecordNavigator::~RecordNavigator() = default;

void RecordNavigator::doActionByButton(int action)
{
    const bool prije = d->byButton;
    d->byButton = true;
    // The action may close the form, and this navigator with it.
    QPointer<RecordNavigator> ziv(this);
    doAction(action);
    if (ziv)
        d->byButton = prije;
}

bool RecordNavigator::actionByButton() const { return d->byButton; }

void RecordNavigator::setRecordset(Recordset* rs)
{
    if (d->rs)
        disconnect(d->rs, nullptr, this, nullptr);
    d->rs = rs;
    if (rs) {
        connect(rs, &Recordset::moveComplete, this, [this] {
            if (d->mode != EntryMode)
                showRow();
            updateButtons();
        });
        connect(rs, &Recordset::rowsReset, this, [this] { showRow(); updateButtons(); });
    }
    // Let go of (as a form does while it is destroyed, its window perhaps
    // with it): nothing to bind or show, and the window's other controls
    // may already be gone.
    if (!rs) {
        updateButtons();
        return;
    }
    bindByDataField();
    // Closing the window is one more way out of the lines.
    if (QWidget* form = ownForm(); form != d->watchedForm && form != this) {
        if (d->watchedForm)
            d->watchedForm->removeEventFilter(this);
        d->watchedForm = form;
        form->installEventFilter(this);
    }
    showRow();
    updateButtons();
}

bool RecordNavigator::eventFilter(QObject* watched, QEvent* event)
{
    // A window closed with a line being typed keeps the line, as every
    // other way out of the lines does; one the grid or the form refuses
    // keeps the window open, with the reason shown, until it is mended or
    // undone.  What the form asks on closing comes after.
    if (watched == d->watchedForm && event->type() == QEvent::Close && hasPendingLines() && !commitLines()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool RecordNavigator::hasPendingLines() const
{
    // Something typed: a cell in its editor or a changed row (a new row
    // the grid started with nothing typed in it holds nothing to keep).
    const QList<DataGrid*> grids = linesGrids();
    for (DataGrid* g : grids)
        if (g->isEditing() || g->isRowChanged())
            return true;
    return false;
}

Recordset* RecordNavigator::recordset() const { return d->rs; }
void RecordNavigator::setKeyColumn(const QString& column) { d->keyColumn = column; }
QString RecordNavigator::keyColumn() const { return d->keyColumn; }
void RecordNavigator::setActive(bool active) { d->active = active; }
bool RecordNavigator::isActive() const { return d->active; }
int RecordNavigator::formMode() const { return d->mode; }

void RecordNavigator::setFormMode(int mode)
{
    d->mode = mode;
    updateButtons();
}

void RecordNavigator::bindByDataField()
{
    // The navigator's own form, not the main window, whose other forms have
    // boxes of the same column names.
    QWidget* form = ownForm();
    const auto edits = form->findChildren<QLineEdit*>();
    // A control whose "DataNavigator" names another navigator of the same
    // window (headers and lines of one form) belongs to that one.
    auto others = [this](QWidget* w) {
        const QString owner = w->property("DataNavigator").toString();
        return (!owner.isEmpty() && owner != objectName()) || d->unbound.contains(w);
    };
    for (QLineEdit* e : edits) {
        const QString column = e->property("DataField").toString();
        if (column.isEmpty() || others(e))
            continue;
        bool known = false;
        for (const Binding& b : d->bindings)
            known = known || b.edit == e;
        if (!known)
            d->bindings.append({e, column, QString()});
    }
    const auto boxes = form->findChildren<QCheckBox*>();
    for (QCheckBox* c : boxes) {
        const QString column = c->property("DataField").toString();
        if (column.isEmpty() || others(c))
            continue;
        bool known = false;
        for (const CheckBinding& b : d->checks)
            known = known || b.box == c;
        if (!known)
            d->checks.append({c, column, false});
    }
}

void RecordNavigator::bindControl(QWidget* control, const QString& column)
{
    bool vecVezan = false;
    for (const CheckBinding& b : d->checks)
        vecVezan = vecVezan || b.box == control;
    unbindControl(control);
    d->unbound.removeAll(control);
    if (auto* c = qobject_cast<QCheckBox*>(control)) {
        d->checks.append({c, column, false, !vecVezan && !c->isEnabled()});
        showRow();
        return;
    }
    auto* e = qobject_cast<QLineEdit*>(control);
    if (!e)
        return;
    d->bindings.append({e, column, QString()});
    showRow();
}

void RecordNavigator::unbindControl(QWidget* control)
{
    d->bindings.removeIf([control](const Binding& b) { return !b.edit || b.edit == control; });
    d->checks.removeIf([control](const CheckBinding& b) { return !b.box || b.box == control; });
    // Not bound back by its "DataField" when the recordset is set again.
    if (control && !d->unbound.contains(control))
        d->unbound.append(control);
}

bool RecordNavigator::isBound(const QWidget* control) const
{
    for (const Binding& b : d->bindings)
        if (b.edit == control)
            return true;
    for (const CheckBinding& b : d->checks)
        if (b.box == control)
            return true;
    return false;
}

void RecordNavigator::setPermissions(bool allowDelete, bool allowUpdate, bool allowAdd)
{
    d->allowDelete = allowDelete;
    d->allowUpdate = allowUpdate;
    d->allowAdd = allowAdd;
    updateButtons();
}

bool RecordNavigator::allowDelete() const { return d->allowDelete; }
void RecordNavigator::setAsksBeforeDelete(bool asks) { d->asksBeforeDelete = asks; }
bool RecordNavigator::asksBeforeDelete() const { return d->asksBeforeDelete; }
bool RecordNavigator::allowUpdate() const { return d->allowUpdate; }
bool RecordNavigator::allowAdd() const { return d->allowAdd; }
void RecordNavigator::setLinesButtonVisible(bool visible) { d->lines->setVisible(visible); }

void RecordNavigator::setAllowMove(bool allow)
{
    d->allowMove = allow;
    updateButtons();
}

bool RecordNavigator::allowMove() const { return d->allowMove; }

void RecordNavigator::setAllowPrint(bool allow)
{
    d->allowPrint = allow;
    updateButtons();
}

bool RecordNavigator::allowPrint() const { return d->allowPrint; }

void RecordNavigator::setAllowLines(bool allow)
{
    d->allowLines = allow;
    updateButtons();
}

bool RecordNavigator::allowLines() const { return d->allowLines; }
void RecordNavigator::setEntryForm(EntryForm form) { d->entryForm = std::move(form); }
bool RecordNavigator::hasEntryForm() const { return bool(d->entryForm); }
void RecordNavigator::setLinesGrid(DataGrid* grid) { d->linesGrid = grid; }

DataGrid* RecordNavigator::linesGrid() const
{
    const QList<DataGrid*> grids = linesGrids();
    return grids.isEmpty() ? nullptr : grids.first();
}

QList<DataGrid*> RecordNavigator::linesGrids() const
{
    QList<DataGrid*> grids;
    if (d->linesGrid)
        grids.append(d->linesGrid);
    QWidget* form = ownForm();
    const auto found = form->findChildren<DataGrid*>();
    for (DataGrid* g : found) {
        const QString owner = g->property("DataNavigator").toString();
        if (grids.contains(g) || g->window() != window() || (!owner.isEmpty() && owner != objectName()))
            continue;
        grids.append(g);
    }
    return grids;
}

QList<DataGrid*> RecordNavigator::documentLinesGrids() const
{
    // A grid over the navigator's own rows is the list of its headers (the
    // list's tab), not the document's lines.
    QList<DataGrid*> grids = linesGrids();
    QList<DataGrid*> lines;
    for (DataGrid* g : grids)
        if (!d->rs || gridsource::recordsetOf(g->model()) != d->rs)
            lines.append(g);
    return lines.isEmpty() ? grids : lines;
}

bool RecordNavigator::commitLines()
{
    // The buttons take no focus: a box of the form still holding it (the
    // article code typed over a line) is checked as leaving it would be, so
    // what it holds reaches its line before the line is written.
    QWidget* focus = QApplication::focusWidget();
    if (focus && ownForm()->isAncestorOf(focus))
        if (auto* check = focus->findChild<LeaveCheck*>(QString(), Qt::FindDirectChildrenOnly);
            check && check->isEnabled() && !check->check())
            return false;
    const QList<DataGrid*> grids = linesGrids();
    for (DataGrid* g : grids)
        if (!g->commitPendingEdit())
            return false;
    return true;
}

QWidget* RecordNavigator::ownForm() const
{
    // In the main window's work area the form is the widget its sub-window
    // holds, not the main window, whose other forms have controls too.
    QWidget* form = const_cast<RecordNavigator*>(this);
    while (form->parentWidget() && !form->isWindow() && !qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        form = form->parentWidget();
    return form;
}

QString RecordNavigator::boundText(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Only a date picture ("dd.MM.yy") formats a date; a number picture leaves it as it is.
    const bool datum = (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
                       && format.contains(QLatin1Char('d')) && format.contains(QLatin1Char('y'));
    if (!format.isEmpty() && isGridNumber(value))
        return formatGridValue(value, format);
    if (!format.isEmpty() && datum)
        return value.toDate().toString(format);
    if (decimalNumber(value))
        return formatGridValue(value, QString());
    return GridDelegate::editText(value);
}

void RecordNavigator::showRow()
{
    Recordset* rs = d->rs;
    const bool onRow = rs && rs->isOpen() && !rs->bof() && !rs->eof();
    for (Binding& b : d->bindings) {
        if (!b.edit)
            continue;
        const QVariant value = onRow ? rs->value(b.column) : QVariant();
        b.shown = onRow ? boundText(value, b.edit->property("DataFormat").toString()) : QString();
        // A point typed after the digits of an amount is its decimal mark.
        if (onRow && decimalNumber(rs->field(b.column).isValid() ? gridsource::sampleOfType(rs->field(b.column).type()) : value)
            && !qobject_cast<MaskedLineEdit*>(b.edit.data()))
            decimalniZarez(b.edit);
        setControlText(b.edit, b.shown);
        b.edit->setReadOnly(d->mode == BrowseMode || d->mode == LinesMode);
    }
    for (CheckBinding& b : d->checks) {
        if (!b.box)
            continue;
        const bool bound = onRow && rs->field(b.column).isValid();
        b.shown = bound && yesNo(rs->value(b.column));
        b.box->setChecked(b.shown);
        b.box->setEnabled(!b.displayOnly && bound && d->mode == EntryMode);
    }
}

namespace {
bool writeBinding(Recordset* rs, Binding& b)
{
    if (!b.edit || !rs->field(b.column).isValid())
        return true;
    const QString text = controlText(b.edit);
    if (text == b.shown)
        return true; // untouched fields are not written
    QVariant value;
    if (!GridDelegate::convert(text, gridsource::sampleOfType(rs->field(b.column).type()), value))
        value = text; // the recordset reports what does not fit
    if (!rs->setValue(b.column, value))
        return false;
    b.shown = text;
    return true;
}
}

bool RecordNavigator::writeControl(QWidget* control)
{
    Recordset* rs = d->rs;
    if (!rs || !rs->isOpen() || rs->bof() || rs->eof())
        return true;
    for (Binding& b : d->bindings)
        if (b.edit == control)
            return writeBinding(rs, b);
    return true;
}

bool RecordNavigator::writeControls()
{
    Recordset* rs = d->rs;
    for (Binding& b : d->bindings)
        if (!writeBinding(rs, b))
            return false;
    for (CheckBinding& b : d->checks) {
        if (!b.box || b.displayOnly || !rs->field(b.column).isValid() || b.box->isChecked() == b.shown)
            continue;
        const bool on = b.box->isChecked();
        const QVariant value = rs->field(b.column).type() == int(ado::DataType::Boolean) ? QVariant(on)
                                                                                          : QVariant(on ? 1 : 0);
        if (!rs->setValue(b.column, value))
            return false;
        b.shown = on;
    }
    return true;
}

void RecordNavigator::reportError()
{
    const auto& e = d->rs->lastError();
    const QString code = !e.sqlState.isEmpty() ? e.sqlState : QString::number(e.number);
    QString cause = QString::number(e.number);
    if (e.number == ado::ErrDatabase) {
        const ado::Connection* con = d->rs->activeConnection();
        if (con && !con->errors().isEmpty() && !con->errors().first().nativeCode.isEmpty())
            cause = con->errors().first().nativeCode;
    }
    emit actionError(code, e.description, QString::number(e.number), cause);
}

void RecordNavigator::cancelAction() { d->cancelled = true; }

void RecordNavigator::cancelEdit()
{
    if (d->announcing) {
        d->cancelled = true;
        return;
    }
    if (d->mode != EntryMode)
        return;
    if (d->rs && d->rs->isOpen())
        d->rs->cancelUpdate();
    d->mode = BrowseMode;
    showRow();
    updateButtons();
}
void RecordNavigator::showCurrentRow() { showRow(); }

void RecordNavigator::doAction(int action)
{
    Recordset* rs = d->rs;
    if (!rs || !rs->isOpen())
        return;
    d->cancelled = false;
    if (action == Save && d->mode == EntryMode) {
        bool refused = false;
        emit beforeSave(&refused);
        if (refused)
            return;
    }
    // The fields are in the row before a save is announced, so that the
    // form's rules on saving see what the user typed.
    if (action == Save && d->mode == EntryMode && !writeControls()) {
        updateButtons();
        reportError();
        return;
    }
    // Closing the lines writes the line being typed, after the form's
    // checks; the lines stay open while it is refused, and the form hears
    // of no closing that did not happen.
    if (action == Lines && d->mode == LinesMode && d->allowLines && !commitLines())
        return;
    // A print holds what the window shows: the line being typed is written
    // first, and a refused line keeps the print back with its reason.
    if (action == Print && d->mode == LinesMode && !commitLines())
        return;
    // A new, changed or deleted header leaves the lines of the one before
    // it: the line being typed there is written first, or the header stays.
    if ((action == AddNew || action == Edit || action == Delete) && hasPendingLines() && !commitLines())
        return;
    // Lines that no grid takes cannot be typed, nor kept.
    if (action == Lines && d->mode != LinesMode && linesGrids().isEmpty())
        return;
    // One click does not take a document and its lines away: the user says
    // so first, and the form's own rules on deleting come after.
    if (action == Delete && d->asksBeforeDelete && d->allowDelete && !rs->bof() && !rs->eof()
        && showMessage(QStringLiteral("Brisanje zapisa iz tabele"), MsgYesNo | MsgQuestion | MsgDefaultButton2,
                       ownForm()->windowTitle())
               != MsgYes)
        return;
    // Lines opened, or a header added or changed, while the page holding
    // their grid or the header's boxes is not in front (the list's tab):
    // that page comes forward first, as the user would choose its tab, so
    // the form opens them where they can be seen and typed; it goes back
    // when the action does not happen.
    TabPage page;
    if (action == Lines && d->mode != LinesMode && d->allowLines) {
        QList<QWidget*> grids;
        for (DataGrid* g : documentLinesGrids())
            grids.append(g);
        page.show(ownForm(), grids);
    } else if (((action == AddNew && d->allowAdd) || (action == Edit && d->allowUpdate)) && d->mode == BrowseMode
               && !d->entryForm) {
        // Only from the list of the headers: on any other page the header
        // stays where the user has it.  Its boxes there are those behind
        // the list's page (a box or two above the pages, the location, are
        // not the header).
        const QList<DataGrid*> grids = linesGrids();
        const bool listInFront = std::any_of(grids.begin(), grids.end(), [this](DataGrid* g) {
            return g->isVisible() && gridsource::recordsetOf(g->model()) == d->rs;
        });
        QList<QWidget*> behind;
        if (listInFront)
            for (QWidget* c : headerControls())
                if (!c->isVisible() && !TabPage::hiddenItself(c))
                    behind.append(c);
        if (!behind.isEmpty())
            page.show(ownForm(), behind);
    }
    // The buttons take no focus, so the box of the header that had it still
    // does when the lines open; the form may move it itself meanwhile.
    QPointer<QWidget> focusBefore = QApplication::focusWidget();
    d->announcing = true;
    emit beforeAction(action);
    d->announcing = false;
    if (d->cancelled) {
        d->cancelled = false;
        page.restore();
        return;
    }
    bool ok = true;
    switch (action) {
    case AddNew:
        if (!d->allowAdd) {
            page.restore();
            return;
        }
        if (d->entryForm) {
            d->entryForm(rs, true);
            break;
        }
        ok = rs->addNew();
        if (ok) {
            d->mode = EntryMode;
            showRow();
        }
        break;
    case Edit:
        if (!d->allowUpdate || rs->bof() || rs->eof()) {
            page.restore();
            return;
        }
        if (d->entryForm) {
            d->entryForm(rs, false);
            break;
        }
        d->mode = EntryMode;
        showRow();
        break;
    case Save:
        if (d->mode != EntryMode)
            return;
        ok = rs->update();
        if (ok) {
            d->mode = BrowseMode;
            showRow();
        }
        break;
    case Cancel:
        if (d->mode != EntryMode)
            return;
        ok = rs->cancelUpdate();
        d->mode = BrowseMode;
        showRow();
        break;
    case Delete:
        if (!d->allowDelete || rs->bof() || rs->eof())
            return;
        ok = rs->deleteRow();
        if (ok && (!rs->moveNext() || rs->eof()))
            rs->moveLast();
        showRow();
        break;
    case Lines:
        if (!d->allowLines) {
            page.restore();
            return;
        }
        d->mode = d->mode == LinesMode ? BrowseMode : LinesMode;
        showRow();
        break;
    case Print:
        if (!d->allowPrint)
            return;
        break;
    default:
        break;
    }
    updateButtons();
    if (!ok) {
        if ((action == Lines && d->mode != LinesMode) || action == AddNew)
            page.restore();
        reportError();
        return;
    }
    emit afterAction(action);
    // The form did not place the keyboard itself when it is where it was,
    // nowhere, or on these buttons (one disabled by lines mode hands it on).
    QWidget* focus = QApplication::focusWidget();
    if (action == Lines && d->mode == LinesMode && (focus == focusBefore || !focus || isAncestorOf(focus)))
        focusLinesGrid();
    if ((action == AddNew || action == Edit) && d->mode == EntryMode && page.changed())
        focusHeader();
}

QList<QWidget*> RecordNavigator::headerControls() const
{
    QList<QWidget*> controls;
    for (const Binding& b : d->bindings)
        if (b.edit)
            controls.append(b.edit);
    for (const CheckBinding& c : d->checks)
        if (c.box)
            controls.append(c.box);
    return controls;
}

void RecordNavigator::focusHeader()
{
    // The header came forward from behind the list: the keyboard, unless
    // the form put it in a box of the header itself, goes to its first box
    // that takes typing, in the window's tab order.
    const QList<QWidget*> controls = headerControls();
    auto takesTyping = [](QWidget* w) {
        auto* e = qobject_cast<QLineEdit*>(w);
        return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && (!e || !e->isReadOnly());
    };
    QWidget* focus = QApplication::focusWidget();
    if (focus && controls.contains(focus) && takesTyping(focus))
        return;
    // A box to type in before a check box.
    QWidget* form = ownForm();
    for (bool box : {true, false}) {
        int left = 10000;  // the chain is a ring; a bound on the walk all the same
        for (QWidget* w = form->nextInFocusChain(); w && w != form && left-- > 0; w = w->nextInFocusChain())
            if (controls.contains(w) && takesTyping(w) && (!box || qobject_cast<QLineEdit*>(w))) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
    }
}

void RecordNavigator::focusLinesGrid()
{
    // The header's boxes are read-only in lines mode: what is typed next
    // belongs to the lines, so the keyboard goes to the grid the lines are
    // typed in, unless it is already in one of them.
    const QList<DataGrid*> grids = documentLinesGrids();
    QWidget* focus = QApplication::focusWidget();
    for (DataGrid* g : grids)
        if (focus && (g == focus || g->isAncestorOf(focus))) {
            placeLinesCursor(g);
            return;
        }
    for (DataGrid* g : grids)
        if (g->isVisible() && g->isEnabled()) {
            g->setFocus(Qt::OtherFocusReason);
            placeLinesCursor(g);
            return;
        }
}

void RecordNavigator::placeLinesCursor(DataGrid* g)
{
    // A click on the grid's empty area gives it the keyboard but no cell,
    // and a grid whose rows were read again may keep none: what is typed
    // next would go nowhere.  The cursor goes where the keyboard arriving
    // by a key puts it, the first row's first cell that takes it (on a
    // document without lines, the new row).
    QTableView* v = g->view();
    if (!v || g->currentRow() >= 0 || !v->model() || v->model()->rowCount(v->rootIndex()) == 0)
        return;
    const QHeaderView* h = v->horizontalHeader();
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        if (v->isColumnHidden(logical))
            continue;
        if (const DataGridColumn* c = logical < g->columnCount() ? g->column(logical) : nullptr; c && !c->allowFocus())
            continue;
        g->setCurrentColumn(logical);
        return;
    }
}

void RecordNavigator::refresh(int)
{
    Recordset* rs = d->rs;
    if (!rs || !rs->isOpen())
        return;
    const QVariant key = !d->keyColumn.isEmpty() && !rs->bof() && !rs->eof() ? rs->value(d->keyColumn) : QVariant();
    rs->requery();
    bool found = false;
    if (key.isValid() && !key.isNull()) {
        for (qint64 p = 0; p < rs->recordCount() && !found; ++p)
            found = rs->valueAt(p, rs->field(d->keyColumn).index()) == key && rs->setAbsolutePosition(p + 1);
    }
    if (!found && rs->recordCount() > 0)
        rs->moveFirst();
    showRow();
    updateButtons();
}

void RecordNavigator::moveFirst()
{
    if (!d->allowMove)
        return;
    if (d->rs && d->rs->recordCount() > 0)
        d->rs->moveFirst();
}

void RecordNavigator::movePrevious()
{
    if (!d->allowMove)
        return;
    if (!d->rs || d->rs->recordCount() <= 0)
        return;
    d->rs->movePrevious();
    if (d->rs->bof())
        d->rs->moveFirst();
}

void RecordNavigator::moveNext()
{
    if (!d->allowMove)
        return;
    if (!d->rs || d->rs->recordCount() <= 0)
        return;
    d->rs->moveNext();
    if (d->rs->eof())
        d->rs->moveLast();
}

void RecordNavigator::moveLast()
{
    if (!d->allowMove)
        return;
    if (d->rs && d->rs->recordCount() > 0)
        d->rs->moveLast();
}

void RecordNavigator::updateButtons()
{
    Recordset* rs = d->rs;
    const bool open = rs && rs->isOpen();
    const bool onRow = open && !rs->bof() && !rs->eof();
    const bool browsing = d->mode == BrowseMode;
    const bool entry = d->mode == EntryMode;
    const qint64 pos = onRow ? rs->absolutePosition() : -1;
    const qint64 count = open ? rs->recordCount() : 0;
    const bool move = browsing && d->allowMove && count > 0;
    d->first->setEnabled(move && pos != 1);
    d->previous->setEnabled(move && pos != 1);
    d->next->setEnabled(move && pos != count);
    d->last->setEnabled(move && pos != count);
    d->add->setEnabled(open && browsing && d->allowAdd);
    d->edit->setEnabled(browsing && onRow && d->allowUpdate);
    d->del->setEnabled(browsing && onRow && d->allowDelete);
    d->save->setEnabled(open && entry);
    d->cancel->setEnabled(open && entry);
    d->print->setEnabled(open && !entry && d->allowPrint);
    d->lines->setEnabled(open && onRow && !entry && d->allowLines);
}

} // namespace vrk
