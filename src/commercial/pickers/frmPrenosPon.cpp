/*
 * Copies the items of one customer order into an in-memory recordset owned by the caller and lets
 * the user filter them and set quantities. Prikaz runs pripremi, the modal loop and zavrsi in that
 * order, and registruj wraps it for callers that know the form only by name. The two grids have a
 * model each but stand on the same recordset, so they share its rows, filter and sort: the first
 * tab filters by the panel, the second by quantity. An edit open in the first grid is committed
 * before the second tab filters and before the items are handed back.
 */
#include "commercial/pickers/frmPrenosPon.h"

#include "core/registry/Forme.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/FormKeys.h"
#include "ui/util/IzborArtikala.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>
#include <QtSql/QSqlQuery>

namespace vrk::commercial {

namespace {

using T = ado::DataType;

// The columns handed back: name, type, least width (0: unlimited) and the
// column of the order query it is filled from, whose width it takes where
// that is larger, so nothing is cut.
struct Polje
{
    const char* ime;
    T tip;
    int duzina;
    const char* izvor;
};
// The source column serves the width alone; the values are copied field by field in pripremi. A
// new column therefore needs an entry here and a setValue there.
const Polje kPolja[] = {
    {"Sifra", T::Integer, 0, "Sifra"},          {"Artikal", T::VarWChar, 13, "Artikal"},
    {"Barkod", T::VarWChar, 13, "Barkod"},      {"Naziv", T::VarWChar, 100, "NazivArtikla"},
    {"JM", T::VarWChar, 3, "JM"},               {"Stanje", T::Double, 0, nullptr},
    {"Rezervisano", T::Double, 0, nullptr},     {"Cena", T::Currency, 0, nullptr},
    {"Rabat", T::Double, 0, nullptr},           {"Stopa", T::Integer, 0, nullptr},
    {"Tarifa", T::VarWChar, 2, "Tarifa"},       {"Pakovanje", T::Double, 0, nullptr},
    {"Paketa", T::Double, 0, nullptr},          {"Kolicina", T::Double, 0, nullptr},
    {"Kategorija", T::Integer, 0, nullptr},     {"Grupa", T::Integer, 0, nullptr},
};

// The placeholders take the location first and the order's number second, as UcitajStavkePorudzbe
// binds them. The number is compared with Dokument, while the lines are joined to their header by
// Broj.
const char* const kPorudzba =
    "SELECT a.Sifra, a.Artikal, a.Barkod, a.NazivArtikla, a.JM, a.Pakovanje, a.Kategorija, a.Grupa, s.Zalihe, "
    "s.Rezervacija, i.Paketa, i.Kolicina, i.Cena, i.Rabat, i.Tarifa "
    "FROM ((PorudzbaKupca0 h INNER JOIN PorudzbaKupca i ON h.Broj = i.Broj) "
    "INNER JOIN Artikli a ON i.Sifra = a.Sifra) LEFT JOIN Stanje s ON a.Sifra = s.Sifra "
    "WHERE s.Objekat = ? AND h.Dokument = ?";

// Invoiced quantity by article over every invoice naming the order.
const char* const kFakturisano =
    "SELECT r.Sifra, SUM(r.Kolicina) FROM Racun r INNER JOIN Racun0 h ON r.Broj = h.Broj WHERE h.Porudzba = ? "
    "GROUP BY r.Sifra";

// Gives a plain double for the Double columns Rabat and Paketa; 3.14159 becomes 3.14.
double zaokruzeno(const QVariant& v)
{
    return MojModul::ZaokruziIznos(v, 2).toDouble();
}

// Walks the shared partner list for the first row with this code and returns its firm name. An
// empty answer means no list, a closed list or no such partner; the caller puts its own text in
// the title then.
QString nazivPartnera(const QString& partner)
{
    master::Partner* p = master::cPartner();
    if (!p)
        p = master::napraviCPartner();
    ado::Recordset* lista = p ? p->Recordset() : nullptr;
    if (!lista || !lista->isOpen())
        return {};
    // The search runs on a clone, so the row at which other users of the shared list stand does
    // not move.
    const std::unique_ptr<ado::Recordset> trazi = lista->clone();
    for (bool ok = trazi->moveFirst(); ok && !trazi->eof(); ok = trazi->moveNext())
        if (MojModul::NzTekst(trazi->value(QStringLiteral("Partner"))) == partner)
            return MojModul::NzTekst(trazi->value(QStringLiteral("NazivFirme")));
    return {};
}

} // namespace

frmPrenosPon::frmPrenosPon(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrenosPon"));
    setWindowTitle(QStringLiteral("Prenos sa ponude"));
    setSizeGripEnabled(true);
    napraviKontrole();
    // Esc is the window's before any control's.
    installFormKeyHandler(this, [this](QWidget*, QKeyEvent* e) {
        // Returning false lets every other key, and Esc with a modifier, go on to the control that
        // has the focus.
        if (e->key() != Qt::Key_Escape || e->modifiers() != Qt::NoModifier)
            return false;
        esc();
        return true;
    });
}

frmPrenosPon::~frmPrenosPon()
{
    // The models are members and die before the grids, which are child widgets deleted later by
    // the base class. Detaching here keeps the grids from holding a dead model when zavrsi was not
    // run.
    grid->setModel(nullptr);
    grid2->setModel(nullptr);
}

void frmPrenosPon::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* p = new QGridLayout(Picture1);
    p->setContentsMargins(0, 0, 0, 0);
    txtFilter = new QLineEdit(Picture1);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    cboKat = new QComboBox(Picture1);
    cboKat->setObjectName(QStringLiteral("cboKat"));
    cboGrupa = new QComboBox(Picture1);
    cboGrupa->setObjectName(QStringLiteral("cboGrupa"));
    comIzlaz = new QPushButton(QStringLiteral("&Prenos"), Picture1);
    comIzlaz->setObjectName(QStringLiteral("comIzlaz"));
    comIzlaz->setAutoDefault(false);
    // Column counter of the panel: the labels stand in row 0 and their controls in row 1. After
    // the three pairs k is 3, which puts the button in the fourth column.
    int k = 0;
    for (const auto& [natpis, w] : {std::pair<const char*, QWidget*>{"&Filter po nazivu, šifri ili barkodu", txtFilter},
                                    {"&Kategorija", cboKat},
                                    {"&Grupa artikla", cboGrupa}}) {
        auto* l = new QLabel(QString::fromUtf8(natpis), Picture1);
        l->setBuddy(w);
        p->addWidget(l, 0, k);
        p->addWidget(w, 1, k++);
    }
    p->addWidget(comIzlaz, 1, k);
    glavni->addWidget(Picture1);

    for (DataGrid** g : {&grid, &grid2}) {
        *g = new DataGrid(this);
        (*g)->setObjectName(g == &grid ? QStringLiteral("grid") : QStringLiteral("grid2"));
        (*g)->setAllowAddNew(false);
        (*g)->setAllowDelete(false);
        (*g)->setAllowUpdate(true);
        // Both grids get the same columns. The field must be a name from kPolja, and an empty
        // format leaves the column's number format untouched.
        const struct
        {
            const char* natpis;
            const char* polje;
            const char* format;
        } kolone[] = {{"Sifra", "Sifra", ""},          {"Barkod", "Barkod", ""},
                      {"Naziv", "Naziv", ""},          {"Zalihe ", "Stanje", ""},
                      {"Cena ", "Cena", "#,##0.00"},   {"Rezervacija", "Rezervisano", "Fixed"},
                      {"Paketa ", "Paketa", ""},       {"Kolicina ", "Kolicina", "#0.00"}};
        for (const auto& c : kolone) {
            DataGridColumn* col = (*g)->addColumn(QString::fromLatin1(c.natpis), QString::fromLatin1(c.polje));
            if (*c.format)
                col->setNumberFormat(QString::fromLatin1(c.format));
            // What goes into the invoice is the user's; the rest is read.
            col->setLocked(qstrcmp(c.polje, "Kolicina") != 0 && qstrcmp(c.polje, "Paketa") != 0);
        }
        glavni->addWidget(*g, 1);
    }
    // The tab signal is connected only further down, so the starting state, first grid shown and
    // second hidden, is set by hand.
    grid2->hide();
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("&1. Izbor artikala"));
    TabStrip1->addTab(QStringLiteral("&2. Izabrani artikli"));
    glavni->addWidget(TabStrip1);
    resize(900, 550);

    // The activated signal comes only from a choice by the user. Refilling or resetting the boxes
    // in code does not raise it, so such code has to call PostaviFilter or PuniKategorijeGrupe
    // itself.
    connect(cboGrupa, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i < 0)
            return;
        PuniKategorijeGrupe(QString::number(cboGrupa->itemData(i).toInt()));
        PostaviFilter();
    });
    connect(cboKat, qOverload<int>(&QComboBox::activated), this, [this](int) { PostaviFilter(); });
    // Unlike the signal of the boxes, textChanged is also raised when code clears the field; esc
    // relies on this.
    connect(txtFilter, &QLineEdit::textChanged, this, [this] { PostaviFilter(); });
    connect(comIzlaz, &QPushButton::clicked, this, &frmPrenosPon::comIzlaz_Click);
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });
    connect(grid, &DataGrid::headClick, this, [this](int kolona) {
        // The recordset is missing until pripremi has run, and a click may fall on no column.
        // Sorting the shared recordset reorders the second grid as well.
        if (DataGridColumn* c = grid->column(kolona); c && rsPrenos && rsPrenos->isOpen())
            rsPrenos->setSort(c->dataField());
    });
}

void frmPrenosPon::PuniKategorije()
{
    ui::puniKategorije(cboKat, *m_con, 4, QStringLiteral("Sve kategorije"));
    ui::puniKategorije(cboGrupa, *m_con, 2, QStringLiteral("Sve grupe"));
    // Choosing the top group refills the categories for the group key 0.
    PuniKategorijeGrupe(QStringLiteral("0"));
}

// Refills the categories for one group and filters again, since the category chosen before may no
// longer be in the box. While pripremi is still filling the boxes rsPrenos is closed, and
// PostaviFilter returns at once.
void frmPrenosPon::PuniKategorijeGrupe(const QString& sGrupa)
{
    ui::puniKategorije(cboKat, *m_con, 4, QStringLiteral("Sve kategorije"), sGrupa);
    PostaviFilter();
}

bool frmPrenosPon::UcitajStavkePorudzbe(ado::Recordset& rsPorudzba)
{
    // Qt keeps override cursors on a stack, so this needs exactly one restore. For that reason a
    // failed query does not return early but runs through to the end with ok set to false.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString naziv = nazivPartnera(SifraPartnera);
    if (naziv.isEmpty())
        naziv = QStringLiteral("Partner nepoznat!");
    setWindowTitle(QStringLiteral("Prenos sa ponude - br. ") + BrojPorudzbe + QStringLiteral(" ,  ") + naziv);
    bool ok = rsPorudzba.open(QLatin1String(kPorudzba), *m_con, ado::CursorType::Static, ado::LockType::ReadOnly,
                              {SifraObjekta, BrojPorudzbe});
    // What earlier invoices of this order took, read once for every row.
    m_fakturisano.clear();
    if (ok) {
        QSqlQuery q;
        ok = m_con->select(q, QLatin1String(kFakturisano), {BrojPorudzbe});
        while (ok && q.next())
            m_fakturisano.insert(q.value(0).toInt(), q.value(1).toDouble());
    }
    QApplication::restoreOverrideCursor();
    return ok;
}

// Looks in the sums read by UcitajStavkePorudzbe, so it means something only after that call. The
// code is trimmed and read as a number, " 120 " as 120; an article never invoiced for this order
// gives 0.
double frmPrenosPon::daj_stanje(const QString& sSif) const
{
    return m_fakturisano.value(sSif.trimmed().toInt(), 0.0);
}

// Prepares everything short of showing the window. False means that one of the order's queries
// failed; the recordset is then closed and no grid is bound to it. An order without items is no
// failure and leaves the recordset open and empty.
bool frmPrenosPon::pripremi(const QString& sObjekta, const QString& sPartnera, const QString& sPorudzba,
                            ado::Connection& veza, ado::Recordset& prenos)
{
    SifraObjekta = sObjekta.isEmpty() ? QStringLiteral("01") : sObjekta;
    SifraPartnera = sPartnera;
    BrojPorudzbe = sPorudzba;
    // Has to be set before PuniKategorije, which dereferences it.
    m_con = &veza;
    bModalResult = false;
    rsPrenos = &prenos;
    // Closed before the boxes are filled, so their filtering finds nothing to work on, and before
    // the fields are appended anew.
    rsPrenos->close();
    PuniKategorije();
    ado::Recordset rsPorudzba;
    if (!UcitajStavkePorudzbe(rsPorudzba))
        return false;
    for (const Polje& p : kPolja) {
        int duzina = p.duzina;
        if (p.izvor && duzina > 0) {
            // Widens a text column to its source and never narrows it: Naziv has 100, so a source
            // of 150 gives 150, while a source of 60 leaves 100. A source that reports no width
            // makes the column unlimited.
            const int izvor = rsPorudzba.field(QLatin1String(p.izvor)).definedSize();
            duzina = izvor <= 0 ? 0 : qMax(duzina, izvor);
        }
        rsPrenos->appendField(QLatin1String(p.ime), int(p.tip), duzina);
    }
    rsPrenos->open();
    const auto v = [&rsPorudzba](const char* ime) { return rsPorudzba.value(QLatin1String(ime)); };
    for (bool ok = rsPorudzba.moveFirst(); ok && !rsPorudzba.eof(); ok = rsPorudzba.moveNext()) {
        rsPrenos->addNew();
        rsPrenos->setValue(QStringLiteral("Sifra"), v("Sifra"));
        rsPrenos->setValue(QStringLiteral("Artikal"), v("Artikal"));
        rsPrenos->setValue(QStringLiteral("Barkod"), v("Barkod"));
        rsPrenos->setValue(QStringLiteral("Naziv"), v("NazivArtikla"));
        rsPrenos->setValue(QStringLiteral("JM"), v("JM"));
        rsPrenos->setValue(QStringLiteral("Stanje"), v("Zalihe"));
        // A missing reservation stays empty. Otherwise what was already invoiced for this order is
        // taken off: 10 reserved and 4 invoiced leave 6.
        const QVariant rezervacija = v("Rezervacija");
        if (!rezervacija.isNull())
            rsPrenos->setValue(QStringLiteral("Rezervisano"),
                               MojModul::NzBroj(rezervacija) - daj_stanje(MojModul::NzTekst(v("Sifra"))));
        rsPrenos->setValue(QStringLiteral("Cena"), QVariant::fromValue(MojModul::ZaokruziIznos(v("Cena"), 2)));
        rsPrenos->setValue(QStringLiteral("Rabat"), zaokruzeno(v("Rabat")));
        rsPrenos->setValue(QStringLiteral("Tarifa"), v("Tarifa"));
        rsPrenos->setValue(QStringLiteral("Pakovanje"), v("Pakovanje"));
        rsPrenos->setValue(QStringLiteral("Paketa"), zaokruzeno(v("Paketa")));
        // A missing quantity is kept missing and not turned into 0.
        rsPrenos->setValue(QStringLiteral("Kolicina"), v("Kolicina").isNull() ? QVariant() : QVariant(MojModul::NzBroj(v("Kolicina"))));
        rsPrenos->setValue(QStringLiteral("Kategorija"), v("Kategorija"));
        rsPrenos->setValue(QStringLiteral("Grupa"), v("Grupa"));
        (void)rsPrenos->update();  // a row held in memory only
    }
    // One model for each grid over the one recordset, so a quantity entered in the first is what
    // the second shows and filters on.
    m_model = std::make_unique<ado::RecordsetModel>(rsPrenos);
    m_model2 = std::make_unique<ado::RecordsetModel>(rsPrenos);
    grid->setModel(m_model.get());
    grid2->setModel(m_model2.get());
    if (rsPrenos->recordCount() > 0)
        rsPrenos->moveFirst();
    MojModul::PostaviFontForme(this);
    return true;
}

// Runs after the modal loop however the window was left. The close box does not pass through
// comIzlaz_Click, so the open edit is committed here again; after the button there is nothing left
// to commit.
void frmPrenosPon::zavrsi()
{
    if (grid->isEditing() || grid->isRowChanged())
        grid->commitRow();
    if (rsPrenos && rsPrenos->isOpen() && rsPrenos->editMode() != ado::EditMode::None)
        (void)rsPrenos->update();  // a row held in memory only
    // The grids let go of the models before these are destroyed, and from then on nothing in the
    // window reads the caller's recordset.
    grid->setModel(nullptr);
    grid2->setModel(nullptr);
    m_model.reset();
    m_model2.reset();
}

bool frmPrenosPon::Prikaz(const QString& sObjekta, const QString& sPartnera, const QString& sPorudzba,
                          ado::Connection& veza, ado::Recordset& prenos)
{
    if (!pripremi(sObjekta, sPartnera, sPorudzba, veza, prenos))
        return false;
    // The result of exec is not used; whether the transfer was confirmed is told by bModalResult
    // alone.
    exec();
    zavrsi();
    return true;
}

// Builds the filter of the first tab from the panel. It does nothing until the recordset is open,
// so the controls may call it at any time.
void frmPrenosPon::PostaviFilter()
{
    if (!rsPrenos || !rsPrenos->isOpen())
        return;
    // Dropped first, so that an empty panel leaves the whole list and hasFilter false, on which
    // esc depends.
    rsPrenos->clearFilter();
    qint32 kategorija = 0, grupa = 0;
    // Index 0 is the entry for all. A chosen category takes the place of the group: with group 2
    // and category 7 only the 7 is passed on and grupa stays 0.
    if (cboKat->currentIndex() > 0)
        kategorija = cboKat->currentData().toInt();
    else if (cboGrupa->currentIndex() > 0)
        grupa = cboGrupa->currentData().toInt();
    // The text is plain text: a quote, "%" or "*" in it is searched for.
    if (!kategorija && !grupa && txtFilter->text().trimmed().isEmpty())
        return;
    rsPrenos->setFilter(ui::izaberiArtikle(*rsPrenos, kategorija, grupa, txtFilter->text()));
}

void frmPrenosPon::TabStrip1_Click()
{
    const bool izabrani = TabStrip1->currentIndex() == 1;
    grid2->setVisible(izabrani);
    grid->setVisible(!izabrani);
    // The panel is shut off on the second tab because its controls call PostaviFilter, which would
    // replace the quantity filter.
    Picture1->setEnabled(!izabrani);
    (izabrani ? grid2 : grid)->raise();
    if (!izabrani) {
        PostaviFilter();
        return;
    }
    // A quantity still being typed must reach the recordset before the filter is set, or its row
    // would be judged by the old value.
    if (grid->isEditing() || grid->isRowChanged())
        grid->commitRow();
    if (rsPrenos && rsPrenos->isOpen())
        rsPrenos->setFilter(QStringLiteral("Kolicina > 0"));
}

// Confirms the transfer. The flag is set and the edit stored before the window hides, since Prikaz
// goes on to hand the items back once the modal loop ends.
void frmPrenosPon::comIzlaz_Click()
{
    bModalResult = true;
    if (grid->isEditing() || grid->isRowChanged())
        grid->commitRow();
    if (rsPrenos && rsPrenos->isOpen() && rsPrenos->editMode() != ado::EditMode::None)
        (void)rsPrenos->update();  // a row held in memory only
    hide();
    if (isModal())
        done(QDialog::Accepted);
}

// Goes back one step at a time: with a filter in force it resets the panel and the window stays,
// without one it acts as the transfer button, so bModalResult becomes true.
void frmPrenosPon::esc()
{
    if (!rsPrenos || !rsPrenos->isOpen() || !rsPrenos->hasFilter()) {
        comIzlaz_Click();
        return;
    }
    // A filter in force: Esc clears the panel first.  A category chosen on
    // its own is cleared too, else Esc could never get past it.
    if (cboGrupa->currentIndex() != 0) {
        // Resetting the index in code raises no activated signal, hence the explicit refill, which
        // also filters again.
        cboGrupa->setCurrentIndex(0);
        PuniKategorijeGrupe(QStringLiteral("0"));
    } else if (cboKat->currentIndex() > 0 && TabStrip1->currentIndex() == 0) {
        cboKat->setCurrentIndex(0);
        PostaviFilter();
    }
    // Clearing the text filters again by itself through textChanged.
    if (!txtFilter->text().isEmpty())
        txtFilter->clear();
}

void frmPrenosPon::keyPressEvent(QKeyEvent* event)
{
    // Keeps Esc from QDialog, which would reject the dialog and skip both the clearing of the
    // filter and the confirmation.
    if (event->key() == Qt::Key_Escape) {
        esc();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPrenosPon::registruj()
{
    app::registrujFormu(QStringLiteral("frmPrenosPon.Prikaz"), [](const QVariantList& a, bool) {
        // The pointer travels as void*, so its type cannot be checked here: the caller must have
        // stored an ado::Connection*. A missing argument yields nullptr and ends in error 5 below.
        auto* veza = static_cast<ado::Connection*>(a.value(3).value<void*>());
        auto* prenos = qobject_cast<ado::Recordset*>(a.value(4).value<QObject*>());
        if (!veza || !prenos)
            return app::Ishod::greska(5, QStringLiteral("Nije data veza sa bazom ili skup zapisa za stavke."));
        frmPrenosPon f;
        // Set before the window opens, so that a failed opening also leaves an answer of false on
        // the recordset.
        prenos->setProperty("bModalResult", false);
        if (!f.Prikaz(a.value(0).toString(), a.value(1).toString(), a.value(2).toString(), *veza, *prenos)) {
            // Taken once, so that the report and the answer to the caller carry the same text.
            const QString tekst = veza->lastErrorText();
            MojModul::PrijaviGresku(QStringLiteral("frmPrenosPon.Prikaz"), 0, tekst, true, true, veza);
            prenos->close();
            return app::Ishod::greska(0, tekst);
        }
        prenos->setProperty("bModalResult", f.bModalResult);
        return app::Ishod::ok();
    });
}

} // namespace vrk::commercial
