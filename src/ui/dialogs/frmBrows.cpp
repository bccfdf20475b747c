/*
 * Shows an open recordset in a grid inside a modal window and lets the user edit, total, print and
 * export it. pripremi() ties recordset, model and grid together, preferably over a clone so that
 * the caller's own position stays put while the user browses. Menu commands and totals then work
 * on m_browse, which is either that clone or the caller's recordset. Esc goes through reject(),
 * which settles a pending edit before it closes; closing goes through closeEvent() and
 * zatvaranje(), which ask about an unsaved row, pass the position back and release everything.
 */
#include "ui/dialogs/frmBrows.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/Twips.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/MojModulGrid.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

using vrk::ado::CursorOption;
using vrk::ado::EditMode;
using vrk::ado::Recordset;

namespace {
// Asked both by Esc and by closing, so the two ways out put the same question.
const QString PitanjeUpisa = QStringLiteral("Da li želite upis promena koje ste uneli u tabelu");

bool isTotalled(int type)
{
    // Currency, single and double; integers and decimals are not totalled.
    return type == 6 || type == 4 || type == 5;
}
}

frmBrows::frmBrows(QWidget* parent) : QDialog(parent ? parent : QApplication::activeWindow())
{
    setObjectName(QStringLiteral("frmBrows"));
    setWindowTitle(QStringLiteral("Tabela"));
    setModal(true);
    m_grid = new vrk::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("Browse"));
    // A double click totals; typing or F2 edits.
    m_grid->view()->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    m_grid->setRecordViewValueWidth(6000);

    auto* menuBar = new QMenuBar(this);
    QMenu* tabela = menuBar->addMenu(QStringLiteral("Tabela"));
    tabela->setObjectName(QStringLiteral("mnuNavig"));
    struct Item { const char* caption; QKeySequence key; };
    // The position here is the index passed to komanda() and must match enum Tabela. The entry
    // without a caption is the separator; it keeps index 2, so that for example deleting stays at
    // 4.
    const Item items[8] = {{"&Vrh Tabele", QKeySequence(Qt::Key_F8)},
                           {"&Dno tabele", QKeySequence(Qt::Key_F9)},
                           {nullptr, {}},
                           {"&Unos nove stavke", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
                           {"&Brisanje tekućeg reda", QKeySequence(Qt::CTRL | Qt::Key_T)},
                           {"&Trazi", QKeySequence(Qt::CTRL | Qt::Key_F)},
                           {"&Stampa", QKeySequence(Qt::CTRL | Qt::Key_P)},
                           {"&Export u Excel", QKeySequence(Qt::CTRL | Qt::Key_E)}};
    for (int i = 0; i < 8; ++i) {
        QAction* a = items[i].caption ? tabela->addAction(QString::fromUtf8(items[i].caption)) : tabela->addSeparator();
        a->setObjectName(QStringLiteral("mnuTabela_%1").arg(i));
        if (items[i].caption) {
            a->setShortcut(items[i].key);
            connect(a, &QAction::triggered, this, [this, i] { komanda(i); });
        }
        m_tabela << a;
    }
    QMenu* opcije = menuBar->addMenu(QStringLiteral("&Opcije"));
    opcije->setObjectName(QStringLiteral("mnuTab"));
    QAction* font = opcije->addAction(QStringLiteral("&Font - Izbor vrste slova"));
    font->setObjectName(QStringLiteral("mnuGrid_0"));
    connect(font, &QAction::triggered, this, [this] { MojModulGrid::PostaviFontKontrole(m_grid, true); });
    opcije->addSeparator()->setObjectName(QStringLiteral("mnuGrid_1"));
    QAction* exit = opcije->addAction(QStringLiteral("Izlaz"));
    exit->setObjectName(QStringLiteral("mnuGrid_2"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    // Goes to close() and not to reject(), so this command closes in one step, with the question
    // asked in zatvaranje().
    connect(exit, &QAction::triggered, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    const int margin = vrk::twipsToPixelsX(60);
    layout->setContentsMargins(0, 0, margin, margin);
    layout->addWidget(m_grid);
    resize(vrk::twipsToPixelsX(9600), vrk::twipsToPixelsY(6000));

    connect(m_grid, &vrk::DataGrid::doubleClicked, this, &frmBrows::sumiraj);
    connect(m_grid, &vrk::DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* swallow) {
        // Outside an edit the asterisk totals the columns, and it is swallowed because typing a
        // key would otherwise start editing the cell. Inside an edit it is an ordinary character.
        if (e->text() == QLatin1String("*") && !m_grid->isEditing()) {
            *swallow = true;
            sumiraj();
        }
    });
    // Covers deletions started in the grid itself; the menu command calls deleteRow() on the
    // recordset and does not pass here.
    connect(m_grid, &vrk::DataGrid::beforeDelete, this, [](bool* cancel) {
        const int answer = vrk::showMessage(QStringLiteral("Brisanje tekućeg reda tabele"), vrk::MsgYesNo | vrk::MsgQuestion,
                                            QApplication::applicationDisplayName());
        *cancel = answer != vrk::MsgYes;
    });
    // Error number 0 is kept from the user; for other numbers the grid's own choice stands.
    connect(m_grid, &vrk::DataGrid::error, this, [](int number, bool* show) {
        if (number == 0)
            *show = false;
    });
}

frmBrows::~frmBrows()
{
    // The grid is a child widget and is destroyed after the members of this class, so it must let
    // go of the model here, before m_model and m_clone are destroyed.
    oslobodi();
}

QAction* frmBrows::stavkaTabele(int index) const
{
    // An index outside the menu gives null; index 2 gives the separator.
    return index >= 0 && index < m_tabela.size() ? m_tabela.at(index) : nullptr;
}

bool frmBrows::pripremi(Recordset* rs, const QString& mCaption)
{
    MojModulGrid::PostaviFontKontrole(m_grid, false);
    if (!mCaption.isEmpty())
        setWindowTitle(mCaption);
    // A recordset that is missing or closed is turned down before anything is attached to the
    // grid.
    if (!rs || !rs->isOpen())
        return false;
    m_caller = rs;
    // With bookmarks the window moves about in a clone, and m_caller is kept only to receive the
    // final position. Without them there is no way to pass a position back, so the caller's
    // recordset itself is browsed and m_browse equals m_caller.
    if (rs->supports(CursorOption::Bookmark)) {
        m_clone = rs->clone();
        if (!m_clone)
            return false;
        m_browse = m_clone.get();
        // The clone is given the caller's filter so that both show the same rows. If that fails
        // the window is not shown at all, rather than with other rows.
        if (rs->hasFilter() && !m_browse->setFilter(rs->filter()))
            return false;
    } else {
        m_browse = rs;
    }
    m_model = std::make_unique<vrk::ado::RecordsetModel>(m_browse);
    m_grid->setModel(m_model.get());

    // What the user may do follows from what the browsed recordset supports; the grid and the menu
    // items below get the same answers.
    const bool add = m_browse->supports(CursorOption::AddNew);
    const bool update = m_browse->supports(CursorOption::Update);
    const bool del = m_browse->supports(CursorOption::Delete);
    m_grid->setAllowAddNew(add);
    m_grid->setAllowUpdate(update);
    m_grid->setAllowDelete(del);
    // The window asks its own question about a row being typed when it
    // closes; the grid leaves the row to it.
    m_grid->setWritesRowAtClose(false);
    m_tabela[UnosNoveStavke]->setEnabled(add);
    m_tabela[BrisanjeReda]->setEnabled(del);
    return true;
}

void frmBrows::Prikaz(Recordset* rs, const QString& mCaption)
{
    if (!pripremi(rs, mCaption)) {
        // A failed filter leaves a clone behind, which is closed here.
        oslobodi();
        return; // nothing to show: the window goes without a word
    }
    exec();
}

void frmBrows::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Column widths are adjusted only for the table view and only when there are rows.
    if (!m_grid->isRecordView() && imaRedova())
        MojModulGrid::PodesiSirineKolona(m_grid);
}

bool frmBrows::imaRedova() const
{
    // A count of zero or less means no rows, so the callers do not move in an empty recordset.
    return m_browse && m_browse->isOpen() && m_browse->recordCount() > 0;
}

bool frmBrows::naRedu() const
{
    // True only on a real row, neither before the first nor after the last; deleting and reading a
    // bookmark depend on it.
    return m_browse && m_browse->isOpen() && !m_browse->bof() && !m_browse->eof();
}

void frmBrows::komanda(int index)
{
    if (!m_browse)
        return;
    // Every command starts from the table view; adding a row switches to the record view again
    // below.
    if (m_grid->isRecordView())
        m_grid->setRecordView(false);
    switch (index) {
    case VrhTabele:
        if (imaRedova())
            m_browse->moveFirst();
        break;
    case DnoTabele:
        if (imaRedova())
            m_browse->moveLast();
        break;
    case UnosNoveStavke:
        if (m_browse->eof() || !m_grid->allowAddNew())
            break;
        m_grid->setRecordView(true);
        m_browse->moveLast();
        // Rows count from 0, so with 12 rows the last one is 11 and index 12 is the line for a new
        // one.
        m_grid->setCurrentRow(m_grid->rowCount()); // the new-row line
        m_grid->setFocus();
        break;
    case BrisanjeReda:
        if (!naRedu())
            break;
        // The menu deletes at once, without a question.
        if (!m_browse->deleteRow())
            break;
        // Stands on the row after the deleted one, or on the last row when there is none after it:
        // deleting the fifth of five rows ends on the fourth.
        if (!m_browse->moveNext() || m_browse->eof())
            m_browse->moveLast();
        break;
    case Trazi:
        MojModulGrid::UkljuciFilterGridaTrazi(m_grid, m_browse);
        break;
    case Stampa:
    case ExportUExcel: {
        // A reference, so the tool made below replaces the one held by cGrid(). When none can be
        // made, nothing is printed or exported.
        auto& tool = MojModulGrid::cGrid();
        tool = GridAlat::napravi();
        if (!tool)
            break;
        tool->setRsGrid(m_browse);
        tool->setGrdTabela(m_grid);
        if (index == Stampa)
            tool->Stampa(windowTitle());
        else
            tool->ExportUExcel(windowTitle());
        break;
    }
    default:
        break;
    }
}

void frmBrows::sumiraj()
{
    if (!m_browse || !m_browse->isOpen())
        return;
    // The values are read through a separate clone, so the current row in the grid does not move.
    auto clone = m_browse->clone();
    if (!clone)
        return;
    struct Total { vrk::DataGridColumn* column; int field; vrk::Money sum; };
    QList<Total> totals;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        vrk::DataGridColumn* col = m_grid->column(c);
        // A column whose data field is not found in the recordset gives an invalid field and gets
        // no total.
        const vrk::ado::Field f = clone->field(col->dataField());
        if (f.isValid() && isTotalled(f.type()))
            totals.append({col, f.index(), {}});
    }
    if (totals.isEmpty())
        return;
    // The question comes only above the limit: 1000 rows are totalled at once, 1001 only after a
    // Yes.
    if (clone->recordCount() > 1000
        && MojModul::PrikaziPoruku(QStringLiteral("Tabela je dugacka, da li stvarno zelite sumiranje numerickih kolona"),
                                   vrk::MsgYesNo | vrk::MsgQuestion, QStringLiteral("Sumiranje")) != vrk::MsgYes)
        return;
    const qint64 rows = clone->recordCount();
    for (qint64 r = 0; r < rows; ++r) {
        for (Total& t : totals) {
            const QVariant v = clone->valueAt(r, t.field);
            if (v.isNull() || !v.isValid())
                continue;
            // Floating-point values are turned into Money one by one before adding, so the sum
            // itself is never kept as a double.
            t.sum += v.userType() == qMetaTypeId<vrk::Money>() ? v.value<vrk::Money>()
                                                               : vrk::Money::fromDouble(v.toDouble());
        }
    }
    m_grid->setColumnFooters(true);
    for (const Total& t : totals)
        t.column->setFooterText(vrk::VbFormat::money(t.sum, t.column->numberFormat()));
}

bool frmBrows::upisiPromene()
{
    // Two steps in a fixed order: update() finishes the row being edited, then updateBatch() sends
    // all the waiting changes. The batch is not tried when the first step fails. Callers check
    // beforehand that m_browse is open.
    bool ok = true;
    if (m_browse->editMode() != EditMode::None)
        ok = m_browse->update();
    if (ok)
        ok = m_browse->updateBatch(vrk::ado::Affect::All);
    if (!ok) {
        // A save the database refused is reported, never dropped silently.
        const QString why = m_browse->lastError().description;
        vrk::showMessage(QStringLiteral("Promene nisu upisane u tabelu.") + (why.isEmpty() ? QString() : QStringLiteral("\n") + why),
                         vrk::MsgExclamation, windowTitle());
    }
    return ok;
}

void frmBrows::reject()
{
    // Esc: a first Esc settles an edit, a second one closes.
    if (!m_browse || !m_browse->isOpen()) {
        close();
        return;
    }
    // Must be read before the focus moves below, since that ends the cell edit and the answer
    // would be lost.
    bool pending = m_grid->isEditing() || m_grid->isRowChanged();
    bool saveFailed = false;
    if (!m_browse->eof() && m_browse->activeConnection()) {
        // The mode is kept from before the question, because after cancelBatch() it no longer
        // tells whether the row was a new one.
        const EditMode mode = m_browse->editMode();
        if (mode == EditMode::InProgress || mode == EditMode::Add) {
            pending = true;
            m_grid->view()->setFocus(); // the cell editor hands over what was typed
            if (MojModul::PrikaziPoruku(PitanjeUpisa, vrk::MsgYesNo | vrk::MsgQuestion) == vrk::MsgYes) {
                // A refused save skips cancelEdit() further down, so what was typed stays for
                // another try.
                saveFailed = !upisiPromene();
            } else {
                // A No drops the changes of the current row only; other changed rows keep theirs.
                m_browse->cancelBatch(vrk::ado::Affect::Current);
                if (mode == EditMode::Add) {
                    // The abandoned new row is gone, so the window steps back to the one before
                    // it, or to the first when there is none before.
                    m_browse->movePrevious();
                    if (m_browse->bof())
                        m_browse->moveFirst();
                }
            }
        }
    }
    if (!saveFailed)
        m_grid->cancelEdit();
    // Something was being edited, so this Esc only settled it and the window stays open, whatever
    // the answer was.
    if (pending) {
        m_grid->setFocus();
        return;
    }
    close();
}

bool frmBrows::zatvaranje()
{
    // A row being added is asked of as one being changed, as Esc asks of it:
    // the window never closes over what was typed without a word.
    if (m_browse && m_browse->isOpen() && m_browse->activeConnection()) {
        // Done before the mode is read, so that text still in the cell editor counts as a change
        // of the row.
        if (m_grid->isEditing())
            m_grid->view()->setFocus(); // the cell editor hands over what was typed
        const EditMode mode = m_browse->editMode();
        // A changed row must be a real current row, while a new one is asked about regardless of
        // position. The tests run left to right: saving is tried only after a Yes, and only a
        // failed save stops the closing.
        if (((mode == EditMode::InProgress && naRedu()) || mode == EditMode::Add)
            && MojModul::PrikaziPoruku(PitanjeUpisa, vrk::MsgYesNo | vrk::MsgQuestion) == vrk::MsgYes
            && !upisiPromene())
            return false; // the refused save stays on screen
    }
    // Passes the position back only when a clone was browsed, and must come before oslobodi(),
    // which closes that clone.
    if (m_browse && m_caller && m_browse != m_caller && naRedu() && m_caller->supports(CursorOption::Bookmark))
        m_caller->setBookmark(m_browse->bookmark());
    oslobodi();
    return true;
}

void frmBrows::oslobodi()
{
    // The order matters: the grid lets go of the model, the model goes before the recordset it
    // reads, and the clone is destroyed last. With m_browse null a second run, as from the
    // destructor, finds nothing to close.
    m_grid->setModel(nullptr);
    m_model.reset();
    if (m_browse && m_browse->isOpen())
        m_browse->close(); // the caller's own when it keeps no bookmarks
    m_clone.reset();
    m_browse = nullptr;
}

void frmBrows::closeEvent(QCloseEvent* event)
{
    // The base closeEvent() would call reject(), which here calls close() again, so this one ends
    // the modal loop itself with done(). m_closed keeps the closing steps from running twice.
    if (!m_closed && !zatvaranje()) {
        event->ignore();
        return;
    }
    m_closed = true;
    event->accept();
    QDialog::done(QDialog::Rejected);
}
