/*
 * Lets the user pick one of a partner's offers or orders and adjust the quantities of its items,
 * which go back to the caller in the caller's own recordset. The entry points run the same
 * sequence: pripremi opens the list, exec lets the user work, and zavrsi settles the result. A
 * change of row or filter, or a click on the stock box, reloads the items through UcitajStavke.
 * The items are cut off from the database once read, so edits stay in memory. The dialog owns the
 * list and both models but only borrows the item recordset, which must outlive it.
 */
#include "commercial/pickers/frmPonude.h"

#include "core/registry/Forme.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/TipoviPolja.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/FormKeys.h"
#include "ui/grid/GridFilter.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk::commercial {

namespace {

// What differs between the three kinds of document.
struct Izvor
{
    const char* lista;     // the listed table
    const char* kljuc;     // key of a list row
    const char* stavke;    // the item table
    const char* veza;      // the item table's column that names its head
    bool samoOdobrene;     // only orders approved for invoicing
    const char* redosled;  // the items in the order they were entered
};

// Chooses the table and column names by kind. Offers leave the switch and take the last return,
// which therefore also serves as the default.
Izvor izvor(frmPonude::Vrsta v)
{
    switch (v) {
    case frmPonude::Vrsta::Porudzbe:
        return {"PorudzbeKupca", "Id", "PorudzbeKupcaStavke", "PorudzbeKupcaId", true, " ORDER BY i.Id"};
    case frmPonude::Vrsta::StarePorudzbe: return {"PorudzbaKupca0", "Broj", "PorudzbaKupca", "Broj", false, ""};
    case frmPonude::Vrsta::Ponude: break;
    }
    return {"Ponuda0", "Broj", "Ponuda", "Broj", false, " ORDER BY i.RedBroj"};
}

// One grid column: its caption, its field and its number format, where an empty format leaves the
// column's default.
struct Kolona
{
    const char* natpis;
    const char* polje;
    const char* format;
};

// Adds the columns in the given order and locks each one except izmenljiva. With no name given
// every column is locked, as in the document list.
void dodajKolone(DataGrid* g, std::initializer_list<Kolona> kolone, const QString& izmenljiva = {})
{
    for (const Kolona& k : kolone) {
        DataGridColumn* c = g->addColumn(QString::fromUtf8(k.natpis), QString::fromLatin1(k.polje));
        if (*k.format)
            c->setNumberFormat(QString::fromLatin1(k.format));
        c->setLocked(izmenljiva.isEmpty() || izmenljiva.compare(QLatin1String(k.polje), Qt::CaseInsensitive) != 0);
    }
}

} // namespace

frmPonude::frmPonude(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPonude"));
    setWindowTitle(QStringLiteral("Ponude"));
    setSizeGripEnabled(true);
    napraviKontrole();
    // Esc is the window's before any control's: it leaves as "&Izlaz" does.
    installFormKeyHandler(this, [this](QWidget*, QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape || e->modifiers() != Qt::NoModifier)
            return false;
        comIzlaz_Click();
        return true;
    });
}

// The models are members and are destroyed before the base class deletes the child grids, so the
// grids must release them here first.
frmPonude::~frmPonude()
{
    grid->setModel(nullptr);
    gridst->setModel(nullptr);
}

// Builds the controls in code, starting in the state of the first tab: the list visible, the items
// and the stock box hidden. The signals are connected last, so adding the first tab, which makes
// it current, does not call TabStrip1_Click on a half-built window.
void frmPonude::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* p = new QHBoxLayout(Picture1);
    p->setContentsMargins(0, 0, 0, 0);
    labTitl = new QLabel(Picture1);
    labTitl->setObjectName(QStringLiteral("labTitl"));
    QFont f = labTitl->font();
    f.setBold(true);
    labTitl->setFont(f);
    chkZalihe = new QCheckBox(QStringLiteral("Sa zalihama"), Picture1);
    chkZalihe->setObjectName(QStringLiteral("chkZalihe"));
    chkZalihe->hide();
    comIzlaz = new QPushButton(QStringLiteral("&Izlaz"), Picture1);
    comIzlaz->setObjectName(QStringLiteral("comIzlaz"));
    comIzlaz->setAutoDefault(false);
    p->addWidget(labTitl, 1);
    p->addWidget(chkZalihe);
    p->addWidget(comIzlaz);
    glavni->addWidget(Picture1);

    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    grid->setAllowUpdate(false);
    dodajKolone(grid, {{" Dokument", "Dokument", ""},
                       {" Datum", "Datum", ""},
                       {" Valuta", "Valuta", ""},
                       {"Partner", "Partner", ""},
                       {" Naziv partnera", "NazivFirme", ""},
                       {"Iznos ", "Iznos", "#,##0.00"}});
    grid->setFilterBar(true);
    gridst = new DataGrid(this);
    gridst->setObjectName(QStringLiteral("gridst"));
    gridst->setAllowAddNew(false);
    gridst->setAllowDelete(false);
    gridst->setAllowUpdate(true);
    // Only the quantity is the user's to change: it is what the caller takes.
    dodajKolone(gridst,
                {{"Sifra", "Sifra", ""},
                 {"Barkod", "Barkod", ""},
                 {"Naziv", "NazivArtikla", ""},
                 {"Zalihe ", "Zalihe", ""},
                 {"Cena ", "Cena", "#,##0.00"},
                 {"Kolicina ", "Kolicina", "#0.00"},
                 {"Rabat", "Rabat", ""}},
                QStringLiteral("Kolicina"));
    gridst->hide();
    glavni->addWidget(grid, 1);
    glavni->addWidget(gridst, 1);
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("&1. Ponude"));
    TabStrip1->addTab(QStringLiteral("&2. Stavke ponude"));
    glavni->addWidget(TabStrip1);
    resize(800, 500);

    connect(comIzlaz, &QPushButton::clicked, this, &frmPonude::comIzlaz_Click);
    connect(chkZalihe, &QCheckBox::clicked, this, [this] { UcitajStavke(); });
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });
    connect(grid, &DataGrid::filterChanged, this, [this](int) { DajFilter(); });
    // Moving between columns of the same row must not reload, because UcitajStavke reads the items
    // afresh and would drop the quantities typed so far.
    connect(grid, &DataGrid::rowColChanged, this, [this](int zadnji, int) {
        if (zadnji != grid->currentRow())
            UcitajStavke();
    });
}

// Prepares the dialog for one kind of document and must succeed before exec. The caller's
// recordset is closed at once, so it holds no old rows if this returns false, which happens
// without an open database or when the list query fails.
bool frmPonude::pripremi(Vrsta vrsta, const QString& sPartnera, const QString& sObjekta, ado::Recordset& stavke)
{
    m_vrsta = vrsta;
    m_con = db::runState().conBaza;
    SifraPartnera = sPartnera;
    SifraObjekta = sObjekta;
    // Only offers fall back to location "01"; for both kinds of orders an empty location stays
    // empty.
    if (vrsta == Vrsta::Ponude && SifraObjekta.trimmed().isEmpty())
        SifraObjekta = QStringLiteral("01");
    rsStavke = &stavke;
    rsStavke->close();
    if (!m_con)
        return false;
    const Izvor z = izvor(vrsta);
    rsLista = std::make_unique<ado::Recordset>();
    // Table names cannot be bound as parameters, so they come from the fixed entries of izvor,
    // while the partner is bound. For orders the condition becomes "WHERE t.Partner = ? AND
    // t.Status = 3". The inner join leaves out documents whose partner is not in Partneri.
    const QString sql = QStringLiteral("SELECT t.*, p.NazivFirme FROM %1 t INNER JOIN Partneri p ON t.Partner = p.Partner "
                                       "WHERE t.Partner = ?%2 ORDER BY t.Datum, t.Dokument")
                            .arg(QLatin1String(z.lista),
                                 z.samoOdobrene ? QStringLiteral(" AND t.Status = 3") : QString());
    if (!rsLista->open(sql, *m_con, ado::CursorType::Static, ado::LockType::ReadOnly, {SifraPartnera})) {
        rsLista.reset();
        return false;
    }
    m_modelListe = std::make_unique<ado::RecordsetModel>(rsLista.get());
    grid->setModel(m_modelListe.get());
    if (rsLista->recordCount() > 0)
        rsLista->moveFirst();
    if (vrsta == Vrsta::Ponude)
        labTitl->setText(QStringLiteral("Partner: ") + SifraPartnera + QStringLiteral(", Objekat: ") + SifraObjekta);
    UcitajStavke();
    MojModul::PostaviFontForme(this);
    return true;
}

// Loads the items of the current document into the caller's recordset. Quantities typed before are
// lost with every call, since the rows are read again from the database. On each early return
// after the close the recordset stays closed, which zavrsi later reads as no result.
void frmPonude::UcitajStavke()
{
    if (!rsStavke)
        return;
    // The grid and its model are released before the recordset under them is closed.
    gridst->setModel(nullptr);
    m_modelStavki.reset();
    rsStavke->close();
    if (!rsLista || !rsLista->isOpen() || rsLista->recordCount() == 0)
        return;
    const Izvor z = izvor(m_vrsta);
    // The grid row is turned into a position of rsLista through its bookmark. With no valid grid
    // row, as right after opening, the recordset stays where it was, on its first row.
    const int red = grid->currentRow();
    if (red >= 0 && red < grid->rowCount())
        rsLista->setBookmark(grid->bookmark(red).toLongLong());
    if (rsLista->bof() || rsLista->eof())
        return;
    const QVariant kljuc = rsLista->value(QLatin1String(z.kljuc));
    if (kljuc.isNull())
        return;
    // Decides three pieces of the query together: the Zalihe column, the join to Stanje and the
    // location condition. For orders without stock the text reads FROM (PorudzbeKupcaStavke i
    // INNER JOIN PorudzbeKupca h ON i.PorudzbeKupcaId = h.Id) and ends in WHERE h.Id = ? ORDER BY
    // i.Id.
    const bool saZalihama = chkZalihe->checkState() != Qt::Unchecked;
    // An item whose article is gone never shows; with the stock, neither
    // does one without a stock row at the location.
    QString sql = QStringLiteral("SELECT i.*, a.JM, a.Barkod, a.Artikal, a.NazivArtikla%1 FROM (%2 i INNER JOIN %3 h "
                                 "ON i.%4 = h.%5) INNER JOIN Artikli a ON i.Sifra = a.Sifra%6 WHERE h.%5 = ?%7")
                      .arg(saZalihama ? QStringLiteral(", s.Zalihe") : QString(), QLatin1String(z.stavke),
                           QLatin1String(z.lista), QLatin1String(z.veza), QLatin1String(z.kljuc),
                           saZalihama ? QStringLiteral(" LEFT JOIN Stanje s ON a.Sifra = s.Sifra") : QString(),
                           saZalihama ? QStringLiteral(" AND s.Objekat = ?") : QString());
    // A server database joins in any order it likes: the lines keep theirs.
    sql += QLatin1String(z.redosled);
    // The values follow the order of the question marks: the document key first, then the
    // location, which is added only when the query has its condition.
    QVariantList v{kljuc};
    if (saZalihama)
        v << SifraObjekta;
    if (!rsStavke->open(sql, *m_con, ado::CursorType::Static, ado::LockType::Optimistic, v)) {
        MojModul::PrijaviGresku(QStringLiteral("frmPonude.UcitajStavke"), 0, m_con->lastErrorText(), true, true, m_con);
        return;
    }
    // From here on the items live in memory only: edits are kept against
    // the item table's rows but never written there.
    rsStavke->setUniqueTable(QLatin1String(z.stavke));
    rsStavke->setActiveConnection(nullptr);
    prikaziStavke();
}

// Makes a new model over the freshly opened items; UcitajStavke has already detached and destroyed
// the previous one.
void frmPonude::prikaziStavke()
{
    m_modelStavki = std::make_unique<ado::RecordsetModel>(rsStavke);
    gridst->setModel(m_modelStavki.get());
    if (rsStavke->recordCount() > 0)
        rsStavke->moveFirst();
}

// Turns the filter bar into one condition on rsLista, joining the filled columns with AND. If any
// text cannot be used, the whole filter is dropped along with the typed texts, not just the column
// at fault. The items are reloaded at the end in either case, because the current document may
// have changed.
void frmPonude::DajFilter()
{
    if (!rsLista)
        return;
    const int kolona = grid->currentColumn();
    QStringList uslovi;
    bool ok = true;
    for (int i = 0; i < grid->columnCount() && ok; ++i) {
        const DataGridColumn* c = grid->column(i);
        const QString t = c->filterText().trimmed();
        if (t.isEmpty())
            continue;
        const ado::Field f = rsLista->field(c->dataField());
        ok = f.isValid();
        if (!ok)
            break;
        const QString polje = QLatin1Char('[') + c->dataField() + QLatin1Char(']');
        // Every typed text is a value: quoted, or checked to be a date or a number.
        if (ModSQLBuild::JeDatumskiTip(f.type())) {
            const QDate d = grid::procitajDatum(t);
            // A date still being typed filters nothing yet; letters never fit.
            static const QRegularExpression uKucanju(QStringLiteral("^[0-9./-]+$"));
            // Text made only of digits, dots, slashes and hyphens is skipped while it is not yet a
            // date, and the other columns still filter. Text such as "abc" sets ok to false, which
            // ends the loop and clears the filter.
            if (!d.isValid()) {
                ok = uKucanju.match(t).hasMatch();
                continue;
            }
            uslovi << polje + QLatin1Char('=') + grid::kriterijumDatum(d);
        } else if (ModSQLBuild::JeNumerickiTip(f.type())) {
            bool broj = false;
            // A decimal comma is accepted: "12,5" becomes 12.5. Seventeen significant digits are
            // enough to carry a double into the text and back unchanged.
            const double x = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&broj);
            ok = broj;
            uslovi << polje + QLatin1Char('=') + QString::number(x, 'g', 17);
        } else {
            // The added asterisk makes this a match on the beginning, so typing "ab" passes "ab*"
            // on. The text goes in untrimmed, although a box with only spaces was skipped above.
            uslovi << polje + QStringLiteral(" LIKE ") + grid::kriterijumTekst(c->filterText() + QLatin1Char('*'));
        }
    }
    // The comma expression clears the filter and yields true, so having no conditions counts as
    // success.
    if (ok)
        ok = uslovi.isEmpty() ? (rsLista->clearFilter(), true) : rsLista->setFilter(uslovi.join(QStringLiteral(" AND ")));
    if (!ok)
        OcistiFilter();
    // Puts the user back in the column where they were typing, also after the filter was cleared.
    grid->setCurrentColumn(kolona);
    UcitajStavke();
}

void frmPonude::OcistiFilter()
{
    grid->clearFilterTexts();
    if (rsLista)
        rsLista->clearFilter();
}

// Swaps the two grids by tab index, where 1 is the items. The stock box shows only with the items,
// as it affects nothing else.
void frmPonude::TabStrip1_Click()
{
    const bool stavke = TabStrip1->currentIndex() == 1;
    gridst->setVisible(stavke);
    grid->setVisible(!stavke);
    chkZalihe->setVisible(stavke);
    (stavke ? gridst : grid)->raise();
}

void frmPonude::comIzlaz_Click()
{
    // A quantity still being typed sits in the grid, not in the recordset, so the row is committed
    // before the window goes away.
    if (gridst->isEditing() || gridst->isRowChanged())
        gridst->commitRow();
    hide();
    // done ends the exec of the entry points; a window that is not modal is only hidden.
    if (isModal())
        done(QDialog::Accepted);
}

// Ends the borrowing of the caller's recordset and says whether it holds items. The result is true
// only if the list still exists with at least one document and the items are open; otherwise the
// recordset is closed, so the caller can also tell from its state.
bool frmPonude::zavrsi()
{
    grid->setModel(nullptr);
    gridst->setModel(nullptr);
    m_modelListe.reset();
    m_modelStavki.reset();
    // Clearing rsStavke makes any later UcitajStavke return at once and leave the caller's rows
    // alone.
    ado::Recordset* stavke = std::exchange(rsStavke, nullptr);
    // Closed by its box (the list is gone), or no document current.
    const bool ima = stavke && rsLista && rsLista->isOpen() && rsLista->recordCount() > 0 && stavke->isOpen();
    if (!ima && stavke)
        stavke->close();
    // An edit still pending on the current row is written into the in-memory rows before the
    // caller reads them.
    if (ima && stavke->editMode() != ado::EditMode::None)
        if (!stavke->update())
            MojModul::PrijaviGresku(QStringLiteral("frmPonude"), stavke->lastError().number, stavke->lastError().description, true, true);
    return ima;
}

// Shows the partner's offers and blocks until the window closes. False means that the list could
// not be opened or that stavke came back closed.
bool frmPonude::Prikaz(const QString& sPartnera, const QString& sObjekta, ado::Recordset& stavke)
{
    if (!pripremi(Vrsta::Ponude, sPartnera, sObjekta, stavke))
        return false;
    exec();
    return zavrsi();
}

bool frmPonude::PrikazPorudzbe(const QString& sPartnera, const QString& sObjekta, ado::Recordset& stavke)
{
    if (!pripremi(Vrsta::Porudzbe, sPartnera, sObjekta, stavke))
        return false;
    exec();
    return zavrsi();
}

bool frmPonude::PrikazPorudzbaKupca0(const QString& sPartnera, const QString& sObjekta, ado::Recordset& stavke)
{
    if (!pripremi(Vrsta::StarePorudzbe, sPartnera, sObjekta, stavke))
        return false;
    exec();
    return zavrsi();
}

// Also takes Esc pressed with a modifier, which the handler set in the constructor lets through.
// Passing it on to QDialog could reject the dialog without comIzlaz_Click committing the edited
// row.
void frmPonude::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        comIzlaz_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPonude::closeEvent(QCloseEvent* event)
{
    // The close box releases the list: the caller gets nothing.
    grid->setModel(nullptr);
    m_modelListe.reset();
    // zavrsi finds no list after this and therefore closes the caller's items, which is how the
    // close box differs from "&Izlaz".
    rsLista.reset();
    QDialog::closeEvent(event);
}

void frmPonude::registruj()
{
    const struct
    {
        const char* ime;
        Vrsta vrsta;
    } imena[] = {{"frmPonude.Prikaz", Vrsta::Ponude},
                 {"frmPonude.PrikazPorudzbe", Vrsta::Porudzbe},
                 {"frmPonude.PrikazPorudzbaKupca0", Vrsta::StarePorudzbe}};
    for (const auto& i : imena) {
        // The lambda runs long after this function and its local array are gone, so it captures a
        // copy of the kind.
        const Vrsta vrsta = i.vrsta;
        app::registrujFormu(QString::fromLatin1(i.ime), [vrsta](const QVariantList& a, bool) {
            // The arguments are the partner, the location and the recordset to fill, in that
            // order. value() gives an empty variant for an absent one, so the cast yields nullptr
            // and the call ends with an error instead of a crash.
            auto* stavke = qobject_cast<ado::Recordset*>(a.value(2).value<QObject*>());
            if (!stavke)
                return app::Ishod::greska(5, QStringLiteral("Nije dat skup zapisa za stavke."));
            frmPonude f;
            if (!f.pripremi(vrsta, a.value(0).toString(), a.value(1).toString(), *stavke)) {
                ado::Connection* c = db::runState().conBaza;
                const QString tekst = c ? c->lastErrorText() : QStringLiteral("Baza nije otvorena.");
                MojModul::PrijaviGresku(QStringLiteral("frmPonude"), 0, tekst, true, true, c);
                return app::Ishod::greska(0, tekst);
            }
            f.exec();
            // The outcome is ok even when nothing was chosen; the caller sees that from its
            // recordset, which zavrsi has closed in that case.
            f.zavrsi();
            return app::Ishod::ok();
        });
    }
}

} // namespace vrk::commercial
