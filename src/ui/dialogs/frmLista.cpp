/*
 * Lets the user pick a row from a clone of the caller's recordset and hands back the value of one
 * field. pripremi makes the clone, binds it to the grid through a model and connects its
 * moveComplete signal to tekuciIzbor, so that a move of the clone refreshes sIzbor. After the
 * modal loop zavrsi carries the clone's position over to the caller and takes the binding apart.
 * The grid has to let go of the model before the model and the clone are destroyed.
 */
#include "ui/dialogs/frmLista.h"
#include "db/TipoviPolja.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/Twips.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

using vrk::ado::Recordset;

// Without a parent the active window takes its place, so the modal list belongs to the form the
// user is working in.
frmLista::frmLista(QWidget* parent) : QDialog(parent ? parent : QApplication::activeWindow())
{
    setObjectName(QStringLiteral("frmLista"));
    setModal(true);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Text1"));
    m_grid = new vrk::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("lista"));
    m_grid->setAllowUpdate(false);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblNaslov"));
    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("picDugmad"));
    auto* ok = new QPushButton(QStringLiteral("&Prenesi"), buttons);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setToolTip(QStringLiteral("Prenos odabrane stavke u formu iz koje je pozvana lista"));
    // Enter must not press a button by default: eventFilter turns it into a step to the next
    // control.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("&Odustani"), buttons);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setToolTip(QStringLiteral("Zatvori listu i ne vraćaj ništa u formu iz koje je pozvana"));
    cancel->setAutoDefault(false);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_search);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_title);
    layout->addWidget(buttons);
    resize(vrk::twipsToPixelsX(4800), vrk::twipsToPixelsY(3600));

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &frmLista::reject);
    connect(m_search, &QLineEdit::textChanged, this, &frmLista::trazi);
    connect(m_grid, &vrk::DataGrid::doubleClicked, this, [this] {
        // After a search without a hit the list stands on its first row while sIzbor is empty, so
        // the value is taken again before accepting.
        tekuciIzbor();
        accept();
    });
    connect(m_grid, &vrk::DataGrid::headClick, this, &frmLista::klikNaslova);
    connect(m_grid, &vrk::DataGrid::scrolled, this, [this] { m_grid->autoSizeColumns(); });
    for (QWidget* w : QList<QWidget*>{m_search, m_grid->view(), ok, cancel})
        w->installEventFilter(this);
    // Done last: the size set above is needed to fit the list on the screen, and the focus is
    // still on the control that called it.
    postavi();
}

frmLista::~frmLista()
{
    // The smart pointers are destroyed before the base class deletes the child widgets, so the
    // grid would otherwise outlive its model. m_model is declared after m_rs and so goes first,
    // while its recordset still exists.
    m_grid->setModel(nullptr);
}

void frmLista::postavi()
{
    // Next to the control the user works in: below a grid's current cell,
    // over a text box (taking its size and look), else at the control.
    QWidget* control = QApplication::focusWidget();
    // With no focused control, or one inside this list, there is nothing to stand next to and the
    // default place stays.
    if (!control || control->window() == this)
        return;
    QPoint at = control->mapToGlobal(QPoint(0, 0));
    if (vrk::DataGrid* grid = vrk::DataGrid::fromWidget(control)) {
        // A grid without a current column reports a negative one; column 0 is used then. If the
        // cell has no valid rectangle, the grid's top left corner serves.
        const QRect cell = grid->cellRect(grid->currentRow(), std::max(0, grid->currentColumn()));
        at = cell.isValid() ? grid->mapToGlobal(cell.bottomLeft()) : grid->mapToGlobal(QPoint(0, 0));
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
        m_search->setFixedHeight(box->height());
        m_search->setFont(box->font());
        m_search->setPalette(box->palette());
        // The list grows to the width of a wider text box but does not shrink to a narrower one.
        resize(std::max(width(), box->width()), height());
    }
    // Kept whole on the screen.
    if (const QScreen* screen = control->screen()) {
        const QRect avail = screen->availableGeometry();
        // Right and bottom come first, left and top last, so a list larger than the screen still
        // shows its top left corner. With a right edge of 1919 and a width of 400, x = 1800
        // becomes 1519.
        at.setX(std::min(at.x(), avail.right() - width()));
        at.setY(std::min(at.y(), avail.bottom() - height()));
        at.setX(std::max(at.x(), avail.left()));
        at.setY(std::max(at.y(), avail.top()));
    }
    move(at);
}

// Returns false for a null or closed recordset and for an unknown field, before anything is
// changed. A later failure can leave m_rs set, which Prikaz clears. rs is kept as a plain pointer
// and must live until zavrsi.
bool frmLista::pripremi(Recordset* rs, const QString& sPolje, const QString& title)
{
    if (!rs || !rs->isOpen() || !rs->field(sPolje).isValid())
        return false;
    m_caller = rs;
    m_rs = rs->clone();
    if (!m_rs)
        return false;
    // The clone gets the caller's filter, so that the list offers the same rows.
    if (rs->hasFilter() && !m_rs->setFilter(rs->filter()))
        return false;
    m_resultField = rs->field(sPolje).name();
    m_searchField = m_resultField;
    // Connected before the first move, so that moveFirst below already fills sIzbor.
    connect(m_rs.get(), &Recordset::moveComplete, this, &frmLista::tekuciIzbor);
    m_model = std::make_unique<vrk::ado::RecordsetModel>(m_rs.get());
    m_grid->setModel(m_model.get());
    m_title->setText(title);
    if (m_rs->recordCount() > 0)
        m_rs->moveFirst();
    tekuciIzbor();
    return true;
}

void frmLista::zavrsi()
{
    // The caller stands on the row the list stood on, also after cancelling.
    if (m_caller && m_rs && m_caller->supports(vrk::ado::CursorOption::Bookmark) && !m_rs->bof() && !m_rs->eof())
        m_caller->setBookmark(m_rs->bookmark());
    // Taken apart from the user's side down: grid, model, recordset. In another order the grid or
    // the model would point at a destroyed object.
    m_grid->setModel(nullptr);
    m_model.reset();
    m_rs.reset();
}

void frmLista::Prikaz(Recordset* rs, const QString& sPolje, const QString& title)
{
    if (!pripremi(rs, sPolje, title)) {
        // A field the recordset lacks: the list closes without a word.
        m_grid->setModel(nullptr);
        m_model.reset();
        m_rs.reset();
        return;
    }
    m_search->setFocus();
    exec();
    zavrsi();
}

// Off the rows, before the first or after the last, sIzbor keeps its last value.
void frmLista::tekuciIzbor()
{
    if (m_rs && !m_rs->bof() && !m_rs->eof())
        sIzbor = m_rs->value(m_resultField);
}

namespace {

// The typed text as a literal of the criterion: an apostrophe doubled, the
// wildcard and bracket characters each in brackets, so "O'Brien" and a code
// holding '*' are searched as they are typed.
QString tekstZaLike(const QString& text)
{
    // A*1 becomes A[*]1 and O'Brien becomes O''Brien; the trailing wildcard is added later by
    // trazi, so it stays a wildcard.
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c == u'\'')
            out += QStringLiteral("''");
        else if (c == u'*' || c == u'%' || c == u'?' || c == u'#' || c == u'[' || c == u']')
            out += u'[' + QString(c) + u']';
        else
            out += c;
    }
    return out;
}

} // namespace

void frmLista::trazi(const QString& text)
{
    if (!m_rs || m_rs->recordCount() == 0)
        return;
    if (text.isEmpty()) {
        m_rs->moveFirst();
        return;
    }
    // For the text 12 and a numeric field Sifra the criterion is "Sifra = 12"; for the text Be and
    // a text field Naziv it is "Naziv Like 'Be*'".
    const vrk::ado::Field f = m_rs->field(m_searchField);
    const QString criterion = ModSQLBuild::JeNumerickiTip(f.type())
        ? m_searchField + QStringLiteral(" = ") + text
        : m_searchField + QStringLiteral(" Like '") + tekstZaLike(text) + QStringLiteral("*'");
    // Remembered because a find that fails may leave the recordset off the row it started from.
    const vrk::ado::Bookmark here = m_rs->bookmark();
    if (m_rs->find(criterion, 0, vrk::ado::SearchDirection::Forward))
        return; // sIzbor follows the move
    if (m_rs->lastError().isError()) {
        // A criterion the recordset refuses (letters for a number): stay.
        m_rs->setBookmark(here);
        return;
    }
    // The order matters: moveFirst fills sIzbor through tekuciIzbor, and the line after it empties
    // it again, so a text that matches no row yields no value.
    m_rs->moveFirst();
    sIzbor = QString();
}

// Changes the searched field alone; the value returned still comes from m_resultField. A heading
// whose column has no field in the recordset is ignored.
void frmLista::klikNaslova(int column)
{
    const vrk::DataGridColumn* c = m_grid->column(column);
    if (!c || !m_rs || !m_rs->field(c->dataField()).isValid())
        return;
    m_searchField = m_rs->field(c->dataField()).name();
    if (m_rs->recordCount() > 0)
        m_rs->moveFirst();
}

// Esc and the window's close button also end here through QDialog, so each way of cancelling
// leaves sIzbor empty.
void frmLista::reject()
{
    sIzbor = QString();
    QDialog::reject();
}

void frmLista::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_grid->autoSizeColumns();
}

bool frmLista::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves to the next control, as Tab.
            MojModul::PosaljiTab();
            // The key is consumed, otherwise the dialog or the focused control would handle Enter
            // as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
