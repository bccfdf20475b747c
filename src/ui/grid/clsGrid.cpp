/*
 * Binds a tool to one grid and its recordset, and runs filtering, sorting, row moves, deleting and
 * printing on that pair. Binding connects the grid's signals and, when no recordset was set
 * before, looks for one on the surrounding form and then in the grid's model. Filtering runs in
 * two stages: the grid's filter event builds a condition into m_filter and posts a message, and
 * the handler of that message changes the recordset. The pieces share m_grid, m_rs and m_filter,
 * and most methods return quietly while the grid or the recordset is null.
 */
#include "ui/grid/clsGrid.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridSource.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/grid/GridFilter.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/StampaTabele.h"
#include "ui/util/JavniRecordset.h"

#include <QtCore/QEvent>
#include <QtGui/QCursor>
#include <QtWidgets/QMenu>

namespace {

// Numbers posted to the grid with postMessage and received again in postEvent, which ignores all
// others. They must stay different from each other, since the number alone tells removing from
// applying.
constexpr int PorukaUkloni = 100;
constexpr int PorukaPrimeni = 101;

QString naslovAplikacije()
{
    return vrk::app::appState().NaslovAplikacije;
}

// The toolbar button "tabela" shows whether a grid tool is at work.
void slikaDugmeta(const QString& kljuc, bool iGax)
{
    // One program title changes the button on every call, a second one only when iGax is set. The
    // constructor and destructor pass false, binding a grid passes true, so under the second title
    // the button follows the bound grid and not the life of the tool.
    const QString n = naslovAplikacije();
    if (n == QLatin1String("Vrk Pro") || (iGax && n == QLatin1String("Vrk Gax")))
        vrk::app::dugmeTabela(kljuc);
}

} // namespace

clsGrid::clsGrid()
{
    slikaDugmeta(QStringLiteral("tabela"), false);
}

clsGrid::~clsGrid()
{
    // Unbinds before the button changes, so no grid signal or form event reaches a tool that is
    // half gone.
    otpusti();
    slikaDugmeta(QStringLiteral("note"), false);
}

vrk::ado::Recordset* clsGrid::rsGrid() const { return m_rs; }
// A recordset set here before setGrdTabela wins over the search made there; to have a new grid's
// own recordset looked up, set nullptr first.
void clsGrid::setRsGrid(vrk::ado::Recordset* rs) { m_rs = rs; }
vrk::DataGrid* clsGrid::grdTabela() const { return m_grid; }
QWidget* clsGrid::gForma() const { return m_forma; }

void clsGrid::registruj()
{
    // The factory makes a new object at each call, so tools made through it share no binding or
    // filter.
    GridAlat::postaviProizvodjaca([] { return std::make_unique<clsGrid>(); });
}

// Undoes a binding: signals, grid and form. m_rs and m_filter are kept, which is why a later
// setGrdTabela can find a recordset already in place. Calling it with nothing bound does no harm,
// and setGrdTabela and the destructor rely on that.
void clsGrid::otpusti()
{
    for (const auto& v : std::as_const(m_veze))
        disconnect(v);
    m_veze.clear();
    m_grid = nullptr;
    if (m_forma)
        m_forma->removeEventFilter(this);
    m_forma = nullptr;
}

void clsGrid::setGrdTabela(vrk::DataGrid* grid)
{
    // The old grid's connections must go first; otherwise its events would go on acting on the
    // newly bound grid.
    otpusti();
    m_grid = grid;
    if (grid) {
        // The connections are collected in m_veze so that otpusti can cut exactly these and leave
        // the connections others made to the grid.
        m_veze << connect(grid, &vrk::DataGrid::error, this, &clsGrid::onError)
               << connect(grid, &vrk::DataGrid::filterChanged, this, [this](int) { FilterChange(); })
               << connect(grid, &vrk::DataGrid::mouseDown, this,
                          [this](int dugme, int, const QPoint&) { onMouseDown(dugme); })
               << connect(grid, &vrk::DataGrid::postEvent, this, &clsGrid::postEvent);
    }
    slikaDugmeta(grid ? QStringLiteral("tabela") : QStringLiteral("note"), true);
    // A recordset set by the caller, or kept from an earlier binding, stays.
    if (m_rs || !grid)
        return;
    // The grid's object name picks the form property to read: grdStavke gives rs1, grid gives rs0.
    // Under another name the form is not searched, m_forma stays null, and the recordset comes
    // from the grid's model.
    const QString ime = grid->objectName();
    QString svojstvo;
    if (ime == QLatin1String("grdStavke"))
        svojstvo = QStringLiteral("rs1");
    else if (ime == QLatin1String("grid"))
        svojstvo = QStringLiteral("rs0");
    if (!svojstvo.isEmpty()) {
        // The search begins at the grid's parent. The form found is also watched for its Close
        // event, so that the binding ends with it.
        if (QWidget* forma = MojModulForme::FormaSaRecordsetom(grid->parentWidget(), svojstvo)) {
            m_forma = forma;
            forma->installEventFilter(this);
            m_rs = MojModulForme::JavniRecordset(forma, svojstvo);
        }
    }
    // Otherwise the recordset the grid shows (an in-memory array has none).
    if (!m_rs)
        m_rs = vrk::gridsource::recordsetOf(grid->model());
}

bool clsGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The form is closing: its grid goes with it; whether it closes is the form's.
    if (watched == m_forma && event->type() == QEvent::Close)
        otpusti();
    // The base class answers false, so the event goes on to the form even after the binding was
    // dropped.
    return QObject::eventFilter(watched, event);
}

// poruka is the grid's flag for showing a message: false means a handler already dealt with the
// error. A null pointer counts as not dealt with, and the message is shown.
void clsGrid::onError(int broj, bool* poruka)
{
    // A form that answered the error itself has said what there is to say.
    if (poruka && !*poruka)
        return;
    vrk::showMessage(QStringLiteral("Greška u podacima unetim u tabelu") + QString::number(broj),
                     vrk::MsgInformation, naslovAplikacije());
}

void clsGrid::onMouseDown(int dugme)
{
    // Right or middle button: the main window's table menu.
    if (dugme <= 1)
        return;
    // Without a table menu in the main window the click does nothing here.
    if (QMenu* meni = vrk::app::mnuTabela0())
        meni->popup(QCursor::pos());
}

// ---- filter bar --------------------------------------------------------------

void clsGrid::FilterBar()
{
    if (!m_grid)
        return;
    // Switches the bar over and then reads the state back, so the columns below are prepared only
    // when the bar is really on.
    m_grid->setFilterBar(!m_grid->filterBar());
    if (!m_grid->filterBar())
        return; // a filter already applied stays
    for (int i = 0; i < m_grid->columnCount(); ++i) {
        vrk::DataGridColumn* c = m_grid->column(i);
        if (!c->isVisible())
            continue;
        // The article code is typed bare in the filter box, without its mask.
        if (c->name().compare(QLatin1String("Artikal"), Qt::CaseInsensitive) == 0
            || c->caption().compare(QLatin1String("Artikal"), Qt::CaseInsensitive) == 0) {
            c->setEditMask(QString());
            c->setNumberFormat(QString());
        }
        // A column that refuses focus or is locked could not take a condition, so both limits are
        // lifted while the filter bar is being opened.
        c->setAllowFocus(true);
        c->setLocked(false);
    }
}

namespace {
// The visible columns with a condition, matched with the recordset's fields;
// false with the column's name when a column binds no field of it.
bool koloneFiltera(vrk::DataGrid* grid, vrk::ado::Recordset* rs, QList<vrk::grid::UslovKolone>& kolone,
                   QString& nepoznata)
{
    for (int i = 0; i < grid->columnCount(); ++i) {
        const vrk::DataGridColumn* c = grid->column(i);
        // The trimmed text only decides whether there is a condition: blanks or a lone * mean
        // none. The text handed on below is the untrimmed one, so blanks typed around a value
        // still reach the code that builds the condition.
        const QString t = c->filterText().trimmed();
        if (!c->isVisible() || t.isEmpty() || t == QLatin1String("*"))
            continue;
        const vrk::ado::Field f = rs->field(c->dataField());
        if (c->dataField().isEmpty() || !f.isValid()) {
            // A column bound to no field has no field name to report, so its caption stands in for
            // it.
            nepoznata = c->dataField().isEmpty() ? c->caption() : c->dataField();
            return false;
        }
        kolone.append({f.name(), f.type(), c->filterText()});
    }
    // True with an empty list means that no visible column carries a condition, which is not an
    // error.
    return true;
}
} // namespace

QString clsGrid::napraviFilter(int* greska, QString* opis)
{
    *greska = 0;
    // With nothing to filter the result is empty and greska stays 0, which FilterChange takes as a
    // wish to remove the filter.
    if (!m_grid || !m_rs || !m_rs->isOpen()) {
        m_filter.clear();
        return m_filter;
    }
    QList<vrk::grid::UslovKolone> kolone;
    QString nepoznata;
    vrk::grid::IzrazFiltera r;
    // An unknown column is turned into the same kind of result as a failed condition, so both go
    // through the one error branch below.
    if (!koloneFiltera(m_grid, m_rs, kolone, nepoznata))
        r = {QStringLiteral("0"), vrk::ado::ErrItemNotFound,
             QStringLiteral("Kolona %1 ne postoji u tabeli.").arg(nepoznata)};
    else
        r = vrk::grid::kriterijumFiltera(kolone, vrk::db::runState().TipBaze);
    // Order matters here: ponistiFilter empties m_filter, so the "0" that marks an unusable filter
    // has to be stored after it. postEvent never applies a filter of "0".
    if (!r.ok()) {
        *greska = r.greska;
        *opis = r.opis;
        ponistiFilter();
        m_filter = QStringLiteral("0");
        return m_filter;
    }
    m_filter = r.izraz;
    return m_filter;
}

// Gives the conditions as SQL text for a query, where napraviFilter gives a criterion for the
// recordset. On success m_filter is left alone, so asking for the text does not change what
// postEvent would apply.
QString clsGrid::FilterStr()
{
    if (!m_grid || !m_rs)
        return {};
    QList<vrk::grid::UslovKolone> kolone;
    QString nepoznata;
    // The database type of the running program is the starting value; a recordset with an active
    // connection overrides it, since the SQL must suit the database that will run it.
    vrk::ado::Dialect dialekt = vrk::ado::Dialect(vrk::db::runState().TipBaze);
    if (vrk::ado::Connection* c = m_rs->activeConnection())
        dialekt = c->dialect();
    vrk::grid::IzrazFiltera r;
    if (koloneFiltera(m_grid, m_rs, kolone, nepoznata))
        r = vrk::grid::sqlFiltera(kolone, dialekt);
    else
        r.greska = vrk::ado::ErrItemNotFound;
    if (!r.ok()) {
        ponistiFilter();
        m_filter = QStringLiteral("0");
        // Joined with " and " to a form's own condition: it must hold for no row.
        return QStringLiteral("1 = 0");
    }
    return r.izraz;
}

void clsGrid::FilterChange()
{
    if (!m_rs || !m_grid)
        return;
    // A closed recordset is opened first, because napraviFilter answers an empty filter for a
    // closed one and the typed condition would be lost.
    if (!m_rs->isOpen() && !m_rs->open()) {
        vrk::showMessage(QStringLiteral("Greska kod filtriranja clsGrid:\n") + m_rs->lastError().description,
                         vrk::MsgInformation, naslovAplikacije());
        ponistiFilter();
        return;
    }
    int greska = 0;
    QString opis;
    const QString f = napraviFilter(&greska, &opis);
    // By now napraviFilter has already cleared the typed conditions and posted the removal, so
    // these error branches only choose the message and return.
    if (greska == vrk::ado::ErrInvalidArgument) {
        vrk::showMessage(QStringLiteral("Greska kod filtriranja: vrednost koju ste uneli nije istog tipa kao "
                                        "kolona u kojoj se filter postavlja "),
                         vrk::MsgInformation, naslovAplikacije());
        return;
    }
    if (greska == vrk::ado::ErrItemNotFound)
        return; // cleared without a message
    if (greska != 0) {
        vrk::showMessage(QStringLiteral("Greska kod filtriranja clsGrid:\n") + opis, vrk::MsgInformation,
                         naslovAplikacije());
        return;
    }
    // The recordset changes once the grid has finished its filter event.
    if (!f.isEmpty() && f != QLatin1String("0"))
        m_grid->postMessage(PorukaPrimeni);
    else
        ponistiFilter();
}

// Clears the stored condition and the filter boxes at once, but the recordset's own filter goes
// later, when PorukaUkloni arrives in postEvent.
void clsGrid::ponistiFilter()
{
    m_filter.clear();
    if (!m_grid)
        return;
    m_grid->clearFilterTexts();
    m_grid->postMessage(PorukaUkloni);
}

void clsGrid::postEvent(int poruka)
{
    if (poruka != PorukaPrimeni && poruka != PorukaUkloni)
        return;
    if (!m_grid || !m_rs)
        return;
    // Remembered here and set again at the end, so the cursor stays in the column the user was
    // working in.
    const int kolona = m_grid->currentColumn();
    // Checked again because m_filter may have been cleared between the posting and the arrival of
    // the message; an apply message then does nothing.
    if (poruka == PorukaPrimeni && !m_filter.isEmpty() && m_filter != QLatin1String("0")) {
        bool ok = true;
        if (m_bTrazi) {
            // Find mode: the first matching row, or stay where it was.
            const bool imaRed = !m_rs->bof() && !m_rs->eof();
            // 0 stands for no row to return to, when the recordset was before its first or past
            // its last row.
            const vrk::ado::Bookmark bm = imaRed ? m_rs->bookmark() : 0;
            if (!m_rs->find(m_filter, 0, vrk::ado::SearchDirection::Forward, vrk::ado::FindStart::First)) {
                // Finding no match is not a failure: ok turns false only when the recordset holds
                // an error, so a search without a hit goes back to the old row without a report.
                ok = !m_rs->lastError().isError();
                if (bm)
                    m_rs->setBookmark(bm);
                else
                    m_rs->moveFirst();
            }
        } else {
            ok = m_rs->setFilter(m_filter);
        }
        if (!ok)
            MojModul::PrijaviGresku(QStringLiteral("clsGrid.PostEvent"), m_rs->lastError().number,
                                    m_rs->lastError().description, true, false);
    } else if (poruka == PorukaUkloni && m_rs->hasFilter()) {
        // An empty condition takes the filter off; the hasFilter test above spares the recordset
        // the call when none is set.
        if (!m_rs->setFilter(QString()))
            MojModul::PrijaviGresku(QStringLiteral("clsGrid.PostEvent"), m_rs->lastError().number,
                                    m_rs->lastError().description, true, false);
    }
    if (kolona >= 0)
        m_grid->setCurrentColumn(kolona);
}

// ---- rows ----------------------------------------------------------------------

void clsGrid::MoveFirst()
{
    if (m_grid)
        m_grid->moveFirst();
}

void clsGrid::MoveLast()
{
    if (m_grid)
        m_grid->moveLast();
}

void clsGrid::Sort(const QString& smer)
{
    if (!m_grid || !m_rs)
        return;
    const vrk::DataGridColumn* c = m_grid->column(m_grid->currentColumn());
    if (!c || c->dataField().isEmpty())
        return;
    // A column the recordset cannot sort by simply leaves the order as it was.
    const int kolona = m_grid->currentColumn();
    // Field and direction form one sort text: a field Naziv with smer DESC gives "Naziv DESC".
    m_rs->setSort(c->dataField() + QLatin1Char(' ') + smer);
    // Drops the error of a refused sort, so that later code reading lastError does not take it for
    // its own.
    m_rs->clearError();
    m_grid->setCurrentColumn(kolona);
}

void clsGrid::Delete()
{
    if (!m_grid || !m_rs)
        return;
    QWidget* forma = vrk::app::aktivnaForma();
    if (!forma)
        forma = m_grid->window();
    // Deleting needs the keyboard focus inside a data grid; with the focus in another control, or
    // nowhere, nothing is deleted.
    if (!vrk::DataGrid::fromWidget(forma->focusWidget()))
        return;
    // On a form with a record navigator only its lines mode deletes rows.
    if (auto* nav = forma->findChild<vrk::RecordNavigator*>(QStringLiteral("Navigator")))
        if (nav->formMode() != vrk::RecordNavigator::LinesMode)
            return;
    if (!m_grid->allowDelete())
        return;
    // Two or more selected rows are deleted as a group. With one or none selected the recordset's
    // current row is deleted instead, further down.
    const QVariantList izabrani = MojModulGrid::DajSelektovaneRedove(m_rs, m_grid);
    if (izabrani.size() > 1) {
        // One question for all of them, then one write: all go or none.
        const QString pitanje = QStringLiteral("Brisanje zapisa iz tabele (selektovanih redova: %1)")
                                    .arg(izabrani.size());
        if (vrk::showMessage(pitanje, vrk::MsgYesNo | vrk::MsgQuestion, naslovAplikacije()) != vrk::MsgYes)
            return;
        // The selection comes as variants, while the recordset filters by a list of bookmarks,
        // hence the conversion.
        vrk::ado::Bookmarks redovi;
        for (const QVariant& b : izabrani)
            redovi << b.toLongLong();
        // The clone takes the filter that narrows it to the selected rows, and Affect::Group then
        // deletes what that filter holds. The bound recordset's own filter is not replaced for
        // this.
        auto klon = m_rs->clone();
        if (klon && klon->setFilter(redovi) && !klon->deleteRow(vrk::ado::Affect::Group))
            vrk::showMessage(QStringLiteral("Zapisi nisu obrisani: ") + klon->lastError().description,
                             vrk::MsgOkOnly | vrk::MsgCritical, naslovAplikacije());
        return;
    }
    // Without a current row there is nothing to delete, so the question is not asked.
    if (m_rs->bof() || m_rs->eof())
        return;
    if (vrk::showMessage(QStringLiteral("Brisanje zapisa iz tabele"), vrk::MsgYesNo | vrk::MsgQuestion,
                         naslovAplikacije())
        != vrk::MsgYes)
        return;
    m_grid->setFocus();
    if (!m_rs->deleteRow())
        vrk::showMessage(QStringLiteral("Zapis nije obrisan: ") + m_rs->lastError().description,
                         vrk::MsgOkOnly | vrk::MsgCritical, naslovAplikacije());
}

// ---- printing --------------------------------------------------------------------

void clsGrid::Stampa(const QString& naslov)
{
    // More than seven columns print landscape: 8 columns give 1, 7 give 0. The print goes to the
    // screen preview, with an empty line under the title.
    if (!m_grid)
        return;
    // Hidden columns count: the print lays out the grid's columns as declared.
    gStampaGrida(m_grid, naslov, true, m_grid->columnCount() > 7 ? 1 : 0, QString());
}

void clsGrid::gStampaGrida(vrk::DataGrid* tabela, const QString& naslov, bool ekran, int orjentacija,
                           const QString& opisDokumenta)
{
    // Catches every exception, so a failure in the installed printer does not reach the caller.
    // The answer of StampajTabelu is not used: with no printer installed the call ends silently.
    try {
        MojModulGrid::StampajTabelu(tabela, naslov, ekran, orjentacija, opisDokumenta);
    } catch (...) {
        // A failed print leaves the form as it was.
    }
}
