/*
 * Shows production work orders one at a time: a header recordset stepped by the navigator, and
 * under it two grids with the material and the cost lines of the current order. A move of the
 * header lands in rs0_MoveComplete, which takes the order's number into m_broj and reloads lines,
 * customer, product and totals by it. A save passes the beforeSave handlers first and then posle,
 * which creates or adjusts the lines in the database and reads the order again. Costing, posting
 * and line creation are left to RadniNalog on the same connection, so the window re-reads rows
 * after them instead of patching what it shows. The grids' models point into the line recordsets,
 * so lines are let go through odvojiStavke before those recordsets are replaced or closed.
 */
#include "production/forms/frmRNalog.h"
#include "production/forms/OdbijanjeNaStatusu.h"
#include "production/forms/SifraArtikla.h"

#include "core/launch/RunControls.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/SacuvaneStavke.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "production/engine/KnjizenjeNaloga.h"
#include "production/engine/ProizvodnjaTabele.h"
#include "production/engine/RadniNalog.h"
#include "production/forms/ObaveznaKolona.h"
#include "production/forms/PozivProcedure.h"
#include "production/forms/UrednikSastava.h"
#include "production/forms/ZaglavljeNaloga.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QDate>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace vrk::production {

namespace {

// One header box. The order of the table's entries gives the layout row and the tab order, while
// index says which txtObvez element is meant; the two differ, as the first entry, RNalog, is box
// 3.
struct Polje
{
    // Position in txtObvez, which proveri and the save checks use as a literal number, so
    // renumbering a box means changing those too.
    int index;
    // Header column shown in the box, handed over as its DataField property.
    const char* kolona;
    const char* natpis;
    // Longest text accepted; 0 sets no limit, as for the dates and the amounts.
    int duzina;
    bool desno;
};

// In tab order.
constexpr Polje kPolja[] = {
    {3, "RNalog", "Radni nalog br.", 15, false},
    {4, "Datum", "Datum:", 0, false},
    {5, "Magacin", "Magacin materijala", 10, false},
    {13, "Status", "Status", 1, false},
    {0, "Partner", "Naručilac (F4)", 6, false},
    {1, "Narucilac", "Ime i prezime:", 30, false},
    {2, "RokIzrade", "rok izrade", 0, false},
    {6, "Objekat", "Magacin gotovih proizvoda:", 10, false},
    {7, "Sifra", "Šifra Proizvoda:", 13, false},
    {8, "Naruceno", "Naručena količina:", 0, true},
    {9, "Kolicina", "Ostvarena količina:", 0, true},
    {12, "DatumZav", "Završeno dana:", 0, false},
    {10, "Cena", "Cijena koštanja:", 0, true},
    {11, "ProdCena", "Prodajna Cijena:", 0, true},
};

} // namespace

// Builds the widgets and wires the signals but reads no data; that is left to OtvoriPodatke. The
// header recordset already exists here, still closed, because its moveComplete signal is connected
// below. The line recordsets do not exist yet, which is why the grid handlers test them before
// use.
frmRNalog::frmRNalog(QWidget* parent) : QWidget(parent), m_rs0(std::make_unique<ado::Recordset>())
{
    setObjectName(QStringLiteral("frmRNalog"));
    setWindowTitle(QStringLiteral("Radni nalog za proizvodnju / preradu"));
    // Closing deletes the window, so a pointer got from Prikaz is good only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    m_con = db::runState().conBaza;

    auto* glavni = new QVBoxLayout(this);
    auto* okvir = new QGroupBox(this);
    okvir->setObjectName(QStringLiteral("Okvir"));
    auto* g = new QGridLayout(okvir);
    // Rows close together: the order and both grids stand whole in the main
    // window at 1366 x 768.
    g->setVerticalSpacing(2);
    for (int i = 0; i < 14; ++i) {
        txtObvez[i] = new QLineEdit(okvir);
        txtObvez[i]->setObjectName(QStringLiteral("txtObvez_%1").arg(i));
        // The filter on the boxes is what runs proveri when one is left and what notes the ordered
        // quantity on entry.
        txtObvez[i]->installEventFilter(this);
    }
    for (int i = 0; i < 4; ++i) {
        lblPartner[i] = new QLabel(okvir);
        lblPartner[i]->setObjectName(QStringLiteral("lblPartner_%1").arg(i));
        lblPartner[i]->setProperty("tag", QLatin1String(kKolonePartneraNaloga[i]));
        lblArt[i] = new QLabel(okvir);
        lblArt[i]->setObjectName(QStringLiteral("lblArt_%1").arg(i));
    }
    int red = 0;
    QWidget* prethodni = nullptr;
    // Table order becomes both the layout row and the tab chain: each box is linked to the one
    // before it, and the first has none to link to.
    for (const Polje& p : kPolja) {
        QLineEdit* t = txtObvez[p.index];
        t->setProperty("DataField", QLatin1String(p.kolona));
        if (p.duzina > 0)
            t->setMaxLength(p.duzina);
        if (p.desno)
            t->setAlignment(Qt::AlignRight);
        auto* l = new QLabel(QString::fromUtf8(p.natpis), okvir);
        l->setBuddy(t);
        g->addWidget(l, red, 0);
        g->addWidget(t, red, 1);
        ++red;
        if (prethodni)
            setTabOrder(prethodni, t);
        prethodni = t;
    }
    txtObvez[0]->setToolTip(
        QStringLiteral("Šifra obveznika, ako vam nije poznata pritisnite F4 za traženje u šifarniku obveznika"));
    txtObvez[0]->setProperty("Tag", QStringLiteral("Partner"));
    // The customer's data beside its code, the product's beside its id.
    const char* natpisiPartnera[4] = {nullptr, "Mjesto", "Telefoni", "kontakt"};
    const char* natpisiArtikla[4] = {nullptr, "Artikal:", "Jm:", "Pakovanje:"};
    // The offsets tie these labels to rows of kPolja: Partner is its entry 4 and Sifra its entry
    // 8, counted from 0, so the customer's labels take rows 4 to 7 and the product's rows 8 to 11.
    // Inserting or moving a field in the table means changing both offsets.
    for (int i = 0; i < 4; ++i) {
        if (natpisiPartnera[i])
            g->addWidget(new QLabel(QLatin1String(natpisiPartnera[i]), okvir), 4 + i, 2);
        g->addWidget(lblPartner[i], 4 + i, 3);
        if (natpisiArtikla[i])
            g->addWidget(new QLabel(QLatin1String(natpisiArtikla[i]), okvir), 8 + i, 2);
        g->addWidget(lblArt[i], 8 + i, 3);
    }
    g->setColumnStretch(3, 1);
    glavni->addWidget(okvir);

    grdStavke = new DataGrid(this);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    grdStavke->setCaption(QStringLiteral("Utrošeni materijal za izradu"));
    // The position in this list is the column number used below: 5 is the price and 6 the amount,
    // which the fetch handler computes and IzracunajZbirove gives a footer.
    const std::pair<const char*, const char*> mat[] = {{"Magacin", "Magacin"}, {"Sifra", "Sifra"}, {"Naziv", "Naziv"},
                                                       {"Norma", "Norma"},     {"Kolicina", "Kolicina"},
                                                       {"Cijena", "Cena"},     {"Iznos", ""},
                                                       {"Operater", "Operater"}, {"Broj", "Broj"}};
    for (const auto& [natpis, polje] : mat)
        grdStavke->addColumn(QLatin1String(natpis), QLatin1String(polje));
    grdStavke->column(5)->setNumberFormat(QStringLiteral("0.00"));
    grdStavke->column(6)->setNumberFormat(QStringLiteral("0.00"));
    // The computed amount stands with the other numbers.
    grdStavke->column(6)->setAlignment(DataGridColumn::Right);
    grdStavke->setColumnFooters(true);
    // Material lines come only from the explosion.
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowUpdate(false);
    grdStavke->setAllowDelete(false);
    // Works out the amount of a material line when the grid asks for it. A line found in
    // m_materijal, by item and warehouse, shows that amount rounded half-even to 2 decimals, so
    // 10.125 becomes 10.12. Any other line shows price times quantity, the quantity first rounded
    // to 4 decimals and the product to 2: 2.5 at 1.20 gives 3.00. A Null price or quantity gives
    // zero.
    connect(grdStavke, &DataGrid::unboundColumnFetch, this, [this](int row, int column, QVariant* value) {
        if (column != 6 || !m_rs1 || !m_rs1->isOpen())
            return;
        const QVariant c = m_rs1->valueAt(row, m_rs1->fields().indexOf(QStringLiteral("Cena")));
        const QVariant k = m_rs1->valueAt(row, m_rs1->fields().indexOf(QStringLiteral("Kolicina")));
        // A line its warehouse's requisition issued shows what was issued:
        // the amounts add up to the footer and to the cost price.
        const auto i = m_materijal.poStavci.constFind(MaterijalNaloga::kljuc(
            MojModul::NzCeo(m_rs1->valueAt(row, m_rs1->fields().indexOf(QStringLiteral("Sifra")))),
            MojModul::NzTekst(m_rs1->valueAt(row, m_rs1->fields().indexOf(QStringLiteral("Magacin"))))));
        if (i != m_materijal.poStavci.constEnd()) {
            *value = QVariant::fromValue(i->rounded(2, Rounding::HalfEven));
            return;
        }
        *value = (c.isNull() || k.isNull())
                     ? QVariant::fromValue(Money())
                     : QVariant::fromValue(MojModul::NzIznos(c).multipliedBy(MojModul::ZaokruziIznos(k, 4), 2));
    });
    glavni->addWidget(grdStavke, 1);

    grdRad = new DataGrid(this);
    grdRad->setObjectName(QStringLiteral("grdRad"));
    grdRad->setCaption(QStringLiteral("Troškovi energije, radne snage ..."));
    const std::pair<const char*, const char*> rad[] = {
        {"RedBroj", "RedBroj"}, {"Sifra", "Sifra"},   {"Opis Troškova (energija,rad...)", "Opis"},
        {"Kolicina", "Kolicina"}, {"Cijena", "Cena"}, {"Iznos", "Iznos"}, {"Broj", "Broj"}};
    // The captions are UTF-8 text ("Troškova").
    for (const auto& [natpis, polje] : rad)
        grdRad->addColumn(QString::fromUtf8(natpis), QLatin1String(polje));
    // The description is looked up by the cost's code in the handler below, so it is not for
    // typing.
    grdRad->column(2)->setLocked(true);
    grdRad->column(4)->setNumberFormat(QStringLiteral("0.00"));
    grdRad->column(5)->setNumberFormat(QStringLiteral("0.00"));
    grdRad->setColumnFooters(true);
    // Editing starts switched off; posle turns it on when the navigator enters its lines mode and
    // off again when it leaves it.
    grdRad->setAllowAddNew(false);
    grdRad->setAllowUpdate(false);
    grdRad->setAllowDelete(false);
    // Names come from m_troskovi, filled once in OtvoriPodatke; a code missing there shows an
    // empty description. The rounding line's code is tested first because its name comes from
    // nazivZaokruzenja, not from that table.
    connect(grdRad, &DataGrid::unboundColumnFetch, this, [this](int row, int column, QVariant* value) {
        if (column != 2 || !m_rsR || !m_rsR->isOpen())
            return;
        const int sifra = MojModul::NzCeo(m_rsR->valueAt(row, m_rsR->fields().indexOf(QStringLiteral("Sifra"))));
        *value = sifra == kSifraZaokruzenja ? nazivZaokruzenja() : m_troskovi.value(sifra);
    });
    // A new line gets the number of the order on screen. ucitajStavke selects by Broj, so without
    // it the line would not come back with its order.
    connect(grdRad, &DataGrid::newRowStarted, this, [this] {
        if (m_rsR && m_rsR->isOpen())
            m_rsR->setValue(QStringLiteral("Broj"), m_broj);
    });
    // A cost line names its cost and carries the line number the user
    // types for a line added by hand: one without either is refused in
    // words, not by the database's constraint, and keeps what was typed.
    odbijRedBez(grdRad, {{1, "Unesite šifru troška."}, {0, "Unesite redni broj troška."}});
    connect(grdRad, &DataGrid::beforeUpdate, this, [this](bool* cancel) {
        if (*cancel || !m_rsR || !m_rsR->isOpen() || m_rsR->bof() || m_rsR->eof())
            return;
        // A line typed with its quantity and price and no amount of its own
        // gets the amount they give; an amount typed for a lump-sum cost stays.
        const Money iznos = MojModul::NzIznos(m_rsR->value(QStringLiteral("Iznos")));
        // Zero counts as not typed, so clearing an amount to 0 has it worked out again from
        // quantity and price.
        if (iznos.isZero())
            m_rsR->setValue(QStringLiteral("Iznos"),
                            QVariant::fromValue(iznosTroska(MojModul::ZaokruziIznos(m_rsR->value(QStringLiteral("Kolicina")), 4),
                                                            MojModul::NzIznos(m_rsR->value(QStringLiteral("Cena"))))));
    });
    // The totals are read from the stored order, not summed from the grid, so they are refreshed
    // after a line is written or deleted, not before.
    connect(grdRad, &DataGrid::afterUpdate, this, &frmRNalog::IzracunajZbirove);
    connect(grdRad, &DataGrid::afterDelete, this, &frmRNalog::IzracunajZbirove);
    glavni->addWidget(grdRad);

    auto* dugmad = new QHBoxLayout;
    cmdObracun = new QPushButton(QStringLiteral("Obračunaj"), this);
    cmdObracun->setObjectName(QStringLiteral("cmdObracun"));
    cmdKnjizi = new QPushButton(QStringLiteral("Knjiži"), this);
    cmdKnjizi->setObjectName(QStringLiteral("cmdKnjizi"));
    Navigator = new RecordNavigator(this);
    Navigator->setLinesButtonVisible(true);
    dugmad->addWidget(Navigator, 1);
    dugmad->addWidget(cmdObracun);
    dugmad->addWidget(cmdKnjizi);
    // Made last but inserted at position 0, so the navigator and the buttons stand above the
    // header.
    glavni->insertLayout(0, dugmad);

    connect(cmdObracun, &QPushButton::clicked, this, &frmRNalog::Obracunaj);
    connect(cmdKnjizi, &QPushButton::clicked, this, &frmRNalog::Knjizi);
    connect(Navigator, &RecordNavigator::beforeAction, this, &frmRNalog::pre);
    // The checks run from cheap to costly and stop at the first refusal, so the user gets one
    // message at a time: empty boxes, then the two warehouses, then the product. This handler is
    // connected before the next one, and Qt calls them in that order, so the next sees its verdict
    // in odbij.
    connect(Navigator, &RecordNavigator::beforeSave, this, [this](bool* odbij) {
        *odbij = odbijPraznoZaglavlje(txtObvez,
                                      {{0, "Unesite naručioca."},
                                       {5, "Unesite magacin materijala."},
                                       {6, "Unesite magacin gotovih proizvoda."},
                                       {7, "Unesite šifru proizvoda."},
                                       {8, "Unesite poručenu količinu.", true}},
                                      windowTitle());
        *odbij = *odbij
                 || odbijNepostojeciMagacin(m_objekat, m_con, txtObvez,
                                            {{5, "Magacin materijala"}, {6, "Magacin gotovih proizvoda", true}}, windowTitle());
        // A product saved without its box being left is checked here.
        if (!*odbij && !procitajSifruArtikla(txtObvez[7]->text(), QStringLiteral("Ne postoji artikal"), windowTitle())) {
            *odbij = true;
            txtObvez[7]->setFocus();
        }
    });
    // The quantities the order held before this save: the lines follow
    // what changed.
    connect(Navigator, &RecordNavigator::beforeSave, this, [this](bool* odbij) {
        // Emptied on every save, so that quantities of an order saved earlier cannot reach
        // StavkePremaZaglavlju in posle. For a new order it stays empty, as there is nothing
        // stored to compare with.
        m_ranije = {};
        if (*odbij || !naRedu() || m_rs0->editMode() == ado::EditMode::Add)
            return;
        RadniNalog n(*m_con);
        const qint32 broj = MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")));
        // An order whose documents name its product keeps it.
        if (!n.CitajOsnov(broj, m_ranije) || !n.SmeDrugiProizvod(broj, m_ranije, MojModul::NzCeo(txtObvez[7]->text()))) {
            *odbij = true;
            MojModul::PrikaziPoruku(n.poruka(), MsgExclamation, windowTitle());
            txtObvez[7]->setFocus();
        }
    });
    connect(Navigator, &RecordNavigator::afterAction, this, &frmRNalog::posle);
    connect(Navigator, &RecordNavigator::actionError, this,
            [](const QString& kod, const QString& opis, const QString& broj) {
                vrk::showMessage(QStringLiteral("Greska u pristupu podacima ") + (broj.isEmpty() ? kod : broj)
                                     + QStringLiteral(" ") + opis,
                                 MsgOkOnly);
            });
    // Every finished move of the header reloads the rest of the window through this one
    // connection; code that changes the row without a move calls rs0_MoveComplete itself.
    connect(m_rs0.get(), &ado::Recordset::moveComplete, this, [this] { rs0_MoveComplete(); });
    MojModul::EnterKaoTab(this);
    // In the cost lines as well: Enter goes on to the line's next cell.
    MojModul::EnterKaoTabUGridu(this, grdRad);
}

// The signals are cut first, because detaching and closing recordsets could otherwise call back
// into a window already being destroyed. Then the lines go, then the navigator lets go of the
// header recordset, and only after that is it closed.
frmRNalog::~frmRNalog()
{
    m_rs0->disconnect(this);
    Navigator->disconnect(this);
    odvojiStavke();
    Navigator->setRecordset(nullptr);
    MojModul::ZatvoriRecordset(m_rs0);
}

// Creates and shows the window, or returns nullptr when the order headers cannot be opened. That
// window was never shown, so WA_DeleteOnClose does not apply and it is deleted here.
frmRNalog* frmRNalog::Prikaz()
{
    auto* f = new frmRNalog;
    if (!f->OtvoriPodatke()) {
        delete f;
        return nullptr;
    }
    MojModul::PostaviFontForme(f);
    app::prikaziFormu(f);
    return f;
}

// Opens the headers and loads what the window looks up, then stands on the last order. Only a
// failure to open the headers stops it; if the cost names cannot be read, the error is cleared and
// the descriptions stay empty.
bool frmRNalog::OtvoriPodatke()
{
    if (!otvoriZaglavljaNaloga(m_con, *m_rs0))
        return false;
    if (!master::cArtikal())
        master::napraviCArtikal();
    m_partner = master::Partner::napravi();
    m_objekat = std::make_unique<master::Objekat>(m_con);
    {
        QSqlQuery q;
        if (m_con->select(q, QStringLiteral("SELECT RezTrosakID, NazivRezTroska FROM RezTrosak")))
            while (q.next())
                m_troskovi.insert(MojModul::NzCeo(q.value(0)), MojModul::NzTekst(q.value(1)));
        m_con->clearErrors();
    }
    Navigator->setActive(true);
    Navigator->setRecordset(m_rs0.get());
    Navigator->setKeyColumn(QStringLiteral("RNalog"));
    Navigator->setFormMode(RecordNavigator::BrowseMode);
    if (m_rs0->recordCount() > 0)
        m_rs0->moveLast();
    // Called outright so that the window is brought in line even when no move took place. With no
    // orders it stops at naRedu and loads nothing.
    rs0_MoveComplete();
    return true;
}

// True when the header recordset stands on a row. An empty recordset fails it, so the actions that
// read the current order test this first.
bool frmRNalog::naRedu() const
{
    return m_rs0->isOpen() && !m_rs0->bof() && !m_rs0->eof();
}

// The order matters: the views drop their models, then the models go, and the recordsets last,
// because each model holds a plain pointer to its recordset. It may be called when nothing is
// loaded, as ucitajStavke does the first time.
void frmRNalog::odvojiStavke()
{
    grdStavke->setModel(nullptr);
    grdRad->setModel(nullptr);
    m_model1.reset();
    m_modelR.reset();
    MojModul::ZatvoriRecordset(m_rs1);
    MojModul::ZatvoriRecordset(m_rsR);
}

// Loads both grids for m_broj, which must be set beforehand. The material is a read-only join, and
// the left join keeps a line whose item is missing from Artikli, with an empty name. The costs are
// opened for editing, from their own table alone. A query that fails leaves its grid without a
// model.
void frmRNalog::ucitajStavke()
{
    odvojiStavke();
    m_rs1 = std::make_unique<ado::Recordset>();
    if (m_rs1->open(QStringLiteral("SELECT RNalog1.*, Artikli.NazivArtikla AS Naziv, Artikli.Jm FROM RNalog1 "
                                   "LEFT JOIN Artikli ON RNalog1.Sifra = Artikli.Sifra WHERE RNalog1.Broj = ? "
                                   "ORDER BY RNalog1.Magacin, RNalog1.Sifra"),
                    *m_con, ado::CursorType::Static, ado::LockType::ReadOnly, {m_broj})) {
        m_model1 = std::make_unique<ado::RecordsetModel>(m_rs1.get());
        grdStavke->setModel(m_model1.get());
    }
    m_rsR = std::make_unique<ado::Recordset>();
    if (m_rsR->open(QStringLiteral("SELECT * FROM RNalogR WHERE Broj = ? ORDER BY RedBroj"), *m_con,
                    ado::CursorType::Static, ado::LockType::Optimistic, {m_broj})) {
        m_modelR = std::make_unique<ado::RecordsetModel>(m_rsR.get());
        grdRad->setModel(m_modelR.get());
    }
    m_con->clearErrors();
    // Adding or editing a header switches the grids off; loading the lines is what brings them
    // back.
    grdStavke->setEnabled(true);
    grdRad->setEnabled(true);
    grdStavke->setFocusPolicy(Qt::StrongFocus);
    grdRad->setFocusPolicy(Qt::StrongFocus);
}

void frmRNalog::rs0_MoveComplete()
{
    // What was refused or said of the order shown so far (its product
    // without a norm among it) is not said of another order or a new one.
    skiniOdbijanje({QString::fromUtf8(kBezNorme)});
    // During an add the row has no stored lines, and posle fills the window for it.
    if (!naRedu() || m_rs0->editMode() == ado::EditMode::Add)
        return;
    m_broj = MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")));
    ucitajStavke();
    const QString partner = MojModul::NzTekst(m_rs0->value(QStringLiteral("Partner")));
    // The customer is looked up again only when the code differs from the last one loaded, so
    // stepping through orders of one customer does not repeat the lookup.
    if (m_partner && partner != m_ucitaniPartner) {
        m_partner->setPartner(partner);
        m_ucitaniPartner = partner;
        prikaziPartnera();
    }
    master::clsArtikal* art = master::cArtikal();
    const qint32 sifra = MojModul::NzCeo(m_rs0->value(QStringLiteral("Sifra")));
    // The item object is shared outside this window, so its own code is compared, not one
    // remembered here: another user of it may have loaded a different item since.
    if (art && art->Sifra() != sifra)
        art->setSifra(sifra);
    prikaziArtikal();
    IzracunajZbirove();
}

void frmRNalog::prikaziPartnera()
{
    prikaziPartneraNaloga(m_partner.get(), lblPartner);
}

void frmRNalog::prikaziArtikal()
{
    master::clsArtikal* art = master::cArtikal();
    // Item code 0 means that no item is loaded, and the labels are blanked.
    const bool ima = art && art->Sifra() != 0;
    lblArt[0]->setText(ima ? art->NazivArtikla : QString());
    lblArt[1]->setText(ima ? art->Artikal() : QString());
    lblArt[2]->setText(ima ? art->JM() : QString());
    lblArt[3]->setText(ima ? QString::number(art->Pakovanje) : QString());
}

// Reads the totals and the issued material of order m_broj and shows them in the footers. With
// m_broj 0, or when the totals cannot be read, both footers show zero and m_materijal is emptied,
// so the amounts of the order before do not linger.
void frmRNalog::IzracunajZbirove()
{
    ZbiroviNaloga z;
    RadniNalog n(*m_con);
    const bool ok = m_broj != 0 && n.IzracunajZbirove(m_broj, z);
    m_ukupno = z.ukupno();
    if (!ok || !n.CitajMaterijal(m_broj, m_materijal))
        m_materijal = {};
    // The amounts in column 6 depend on m_materijal, which has just changed without the model
    // knowing, so the grid is told to repaint.
    grdStavke->view()->viewport()->update();
    grdStavke->column(6)->setFooterText(VbFormat::money(ok ? z.materijal : Money(), QStringLiteral("#,##0.00")));
    grdRad->column(5)->setFooterText(VbFormat::money(ok ? z.troskovi : Money(), QStringLiteral("#,##0.00")));
}

// Switches costing and posting together, except that posting also needs the procedure RNalogKnjizi
// in the database and stays off without it.
void frmRNalog::dugmad(bool ukljucena)
{
    cmdObracun->setEnabled(ukljucena);
    cmdKnjizi->setEnabled(ukljucena && MojModul::PostojiProcedura(QStringLiteral("RNalogKnjizi"), m_con));
}

// Runs before the navigator acts, which is the one moment its own deletion can still be called
// off; the other actions pass untouched.
void frmRNalog::pre(int akcija)
{
    if (akcija == RecordNavigator::Delete) {
        // The order goes with its documents and lines, not by the navigator alone.
        Navigator->cancelAction();
        BrisiNalog();
    }
}

// Brings the window in line after the navigator has acted. Adding and editing detach the lines and
// disable the grids, and saving or cancelling loads them again, so a new path out of editing must
// end in rs0_MoveComplete or osveziRed too.
void frmRNalog::posle(int akcija)
{
    switch (akcija) {
    case RecordNavigator::AddNew: {
        for (QLabel* l : lblPartner)
            l->clear();
        for (QLabel* l : lblArt)
            l->clear();
        dugmad(false);
        odvojiStavke();
        // The new order has no lines yet: its footers say so, not the last order's.
        m_broj = 0;
        IzracunajZbirove();
        grdStavke->setEnabled(false);
        grdRad->setEnabled(false);
        grdStavke->setFocusPolicy(Qt::NoFocus);
        grdRad->setFocusPolicy(Qt::NoFocus);
        // The new number is the highest stored one plus 1, and the order's mark is that number
        // padded to four digits with the last two of the year: after 41, in year 2024, number 42
        // is marked 0042/24. Four digits is a minimum, so 12345 is written whole.
        const qint32 broj = MojModul::NzCeo(m_con->scalar(QStringLiteral("SELECT MAX(Broj) FROM RNalog"))) + 1;
        m_con->clearErrors();
        const QDate danas = QDate::currentDate();
        const QString godina = app::appState().Godina;
        m_rs0->setValue(QStringLiteral("Broj"), broj);
        m_rs0->setValue(QStringLiteral("RNalog"),
                        QStringLiteral("%1/%2").arg(broj, 4, 10, QLatin1Char('0')).arg(godina.right(2)));
        m_rs0->setValue(QStringLiteral("Partner"), QStringLiteral("0000"));
        m_rs0->setValue(QStringLiteral("Operater"), app::appState().KorisnikId);
        m_rs0->setValue(QStringLiteral("Datum"), danas);
        m_rs0->setValue(QStringLiteral("DatumZav"), danas.addDays(1));
        m_rs0->setValue(QStringLiteral("RokIzrade"), danas.addDays(1));
        m_rs0->setValue(QStringLiteral("Magacin"), QStringLiteral("03"));
        m_rs0->setValue(QStringLiteral("Objekat"), QStringLiteral("01"));
        m_rs0->setValue(QStringLiteral("Status"), 0);
        // The defaults were set in the recordset, not in the boxes; this puts them on screen.
        Navigator->showCurrentRow();
        break;
    }
    case RecordNavigator::Edit:
        dugmad(false);
        odvojiStavke();
        grdStavke->setEnabled(false);
        grdRad->setEnabled(false);
        break;
    case RecordNavigator::Save: {
        dugmad(true);
        if (!naRedu())
            break;
        // Taken from the header again, because adding had set m_broj to 0.
        m_broj = MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")));
        const QVariant n = m_con->scalar(QStringLiteral("SELECT COUNT(*) FROM RNalog1 WHERE Broj = ?"), {m_broj});
        m_con->clearErrors();
        RadniNalog nalog(*m_con);
        // An order without material lines gets them from the product's norm. One that has them is
        // adjusted instead, using the quantities beforeSave kept in m_ranije. The header is
        // already saved by now, so a failure here is reported but does not undo it.
        if (MojModul::NzCeo(n) == 0) {
            if (!nalog.KreirajStavkeIzNormativa(m_broj))
                app::statusText(nalog.poruka());
        } else if (!nalog.StavkePremaZaglavlju(m_broj, m_ranije)) {
            // An order whose product or quantities changed takes its lines along.
            MojModul::PrijaviGresku(QStringLiteral("StavkePremaZaglavlju"), -1, nalog.poruka(), true, true, m_con);
        } else if (!nalog.poruka().isEmpty()) {
            app::statusText(nalog.poruka());
        }
        // The lines were detached when the add or edit began; this loads them back, together with
        // what was just created or changed.
        osveziRed();
        break;
    }
    case RecordNavigator::Cancel:
        dugmad(true);
        rs0_MoveComplete();
        break;
    // The same action comes on entering and on leaving the lines, told apart by the navigator's
    // mode. Editing opens for the cost grid alone, and costing and posting are off while it is
    // open.
    case RecordNavigator::Lines: {
        const bool stavke = Navigator->formMode() == RecordNavigator::LinesMode;
        grdRad->setAllowAddNew(stavke);
        grdRad->setAllowUpdate(stavke);
        grdRad->setAllowDelete(stavke);
        grdRad->setEnabled(true);
        dugmad(!stavke);
        if (stavke)
            grdRad->setFocus();
        else
            stavkeKaoSacuvane();
        break;
    }
    case RecordNavigator::Print:
        StampajNalog();
        break;
    default:
        break;
    }
}

// Lines another workstation stored into this order, or changed, while its
// lines were open here are in the totals, read from the order as stored:
// the grids read them too.
void frmRNalog::stavkeKaoSacuvane()
{
    // A cost line still being edited is left alone, because reloading would throw away what was
    // typed.
    if (!naRedu() || !m_rsR || !m_rsR->isOpen() || m_rsR->editMode() != ado::EditMode::None)
        return;
    const QList<QPair<QString, QVariant>> nalog{{QStringLiteral("Broj"), m_broj}};
    // True from both comparisons means the grids already match the database and keep their place.
    // The first difference found reloads both, even if it is in the cost lines alone.
    if (db::stavkeKaoSacuvane(*m_con, *m_rsR,
                              {QStringLiteral("RNalogR"), nalog,
                               {QStringLiteral("RedBroj"), QStringLiteral("Sifra"), QStringLiteral("Kolicina"),
                                QStringLiteral("Cena"), QStringLiteral("Iznos")}})
        && (!m_rs1 || !m_rs1->isOpen()
            || db::stavkeKaoSacuvane(*m_con, *m_rs1,
                                     {QStringLiteral("RNalog1"), nalog,
                                      {QStringLiteral("Sifra"), QStringLiteral("Magacin"), QStringLiteral("ProizvodId"),
                                       QStringLiteral("Kolicina"), QStringLiteral("Cena")}})))
        return;
    ucitajStavke();
    IzracunajZbirove();
}

// The current header read again from the database, with its lines and totals.
void frmRNalog::osveziRed()
{
    if (!naRedu())
        return;
    // The row is re-read first, since the lines, customer and product are then loaded by the
    // values found in it.
    m_rs0->resync();
    Navigator->showCurrentRow();
    rs0_MoveComplete();
}

void frmRNalog::Obracunaj()
{
    if (!naRedu())
        return;
    IzracunajZbirove();
    RadniNalog n(*m_con);
    if (!n.ObracunajNalog(m_broj))
        MojModul::PrijaviGresku(QStringLiteral("ObracunajNalog"), -1, n.poruka(), true, true, m_con);
    // Runs after a failure as well, so the window shows the order as it is stored and not as it
    // was before the attempt.
    osveziRed();
}

// Posts the order and tells the outcomes apart. Without the procedure the button is switched off
// and nothing is re-read, as nothing was done. After success or an error the order is read again,
// with a message from here on success alone.
void frmRNalog::Knjizi()
{
    if (!naRedu())
        return;
    RadniNalog n(*m_con);
    switch (n.KnjiziNalog(m_broj)) {
    case RadniNalog::Knjizenje::NemaProcedure:
        cmdKnjizi->setEnabled(false);
        return;
    case RadniNalog::Knjizenje::Proknjizeno:
        MojModul::PrikaziPoruku(RadniNalog::porukaKnjizenja(), MsgInformation);
        break;
    case RadniNalog::Knjizenje::Greska:
        break;
    }
    osveziRed();
}

void frmRNalog::BrisiNalog()
{
    if (!naRedu())
        return;
    // The place is noted before the row goes. After the requery it is held within what is left:
    // deleting the 2nd of 5 shows the order that followed it, and deleting the 5th shows the 4th.
    const qint64 mesto = m_rs0->absolutePosition();
    if (!ObrisiRadniNalog(*m_con, m_broj))
        return;
    odvojiStavke();
    m_rs0->requery();
    if (m_rs0->recordCount() > 0) {
        m_rs0->setAbsolutePosition(std::clamp<qint64>(mesto, 1, m_rs0->recordCount()));
        Navigator->showCurrentRow();
        rs0_MoveComplete();
    } else {
        // No order is left, so m_broj must not keep naming the deleted one.
        m_broj = 0;
        for (QLineEdit* t : txtObvez)
            t->clear();
    }
}

void frmRNalog::StampajNalog()
{
    if (!naRedu())
        return;
    const QString naslov = QStringLiteral("Štampa radnog naloga");
    const int izbor = MojModul::PrikaziPoruku(naslov, MsgYesNoCancel, naslov, QStringLiteral("Otvoren;Zatvoren"));
    // The two captions stand for Yes and No, so Yes prints the open form of the order and No the
    // closed one; any other answer prints nothing.
    if (izbor != MsgYes && izbor != MsgNo)
        return;
    auto* f = new reports::frmIzvestaji;
    f->Prikaz(izbor == MsgYes ? QStringLiteral("RNalogOtv") : QStringLiteral("RNalogZatvoren"), nullptr,
              QStringLiteral("Broj = %1").arg(m_broj), QStringLiteral("Proizvodnja.xml"), false, false, 0);
    f->otpusti();
}

// Checks one header box as it is left, by its txtObvez index; false sends the user back to it.
// Boxes without a case here are accepted as typed.
bool frmRNalog::proveri(int index)
{
    QLineEdit* t = txtObvez[index];
    const QString tekst = t->text();
    switch (index) {
    case 0:
        return proveriKupcaNaloga(m_partner.get(), m_ucitaniPartner, tekst, lblPartner, true);
    case 5:
    case 6:
        return proveriMagacinNaloga(m_objekat, m_con, tekst, index == 6, windowTitle());
    case 8:
        if (tekst.isEmpty()) {
            app::statusText(QStringLiteral("Unesite poručenu količinu"));
            return false;
        }
        // The made quantity follows the ordered one as it is typed; passing
        // through the box leaves a made quantity typed since.
        if (tekst != m_narucenoPriUlasku)
            txtObvez[9]->setText(tekst);
        return true;
    case 7: {
        QString s = tekst;
        // Trailing spaces are dropped first, so a box holding nothing but spaces is refused as
        // empty.
        while (s.endsWith(u' '))
            s.chop(1);
        if (s.isEmpty()) {
            app::statusText(QStringLiteral("MORATE UNETI ISPRAVNU SIFRU artikla"));
            return false;
        }
        master::clsArtikal* art = master::cArtikal();
        if (!art)
            return true;
        // Letters are refused as a code no item has is, in words that name
        // them: an order is never stored under a product 0.
        const std::optional<qint32> sifra =
            procitajSifruArtikla(s, QStringLiteral("Ne postoji artikal"), windowTitle(), !napustenoMisem());
        if (!sifra) {
            lblArt[0]->setText(QStringLiteral("Neispravna šifra artikla"));
            for (int i = 1; i < 4; ++i)
                lblArt[i]->clear();
            return false;
        }
        const qint32 id = *sifra;
        app::statusText(art->NazivArtikla);
        prikaziArtikal();
        // A missing norm is a notice, not a refusal: the product is accepted and the order can
        // still be saved.
        if (!VidiNormu(id))
            app::statusText(QString::fromUtf8(kBezNorme) + QStringLiteral(" %1").arg(id));
        return true;
    }
    default:
        return true;
    }
}

// Asks whether the product has a norm and shows whatever message came with the answer, also when
// one was found.
bool frmRNalog::VidiNormu(qint32 lProizv)
{
    RadniNalog n(*m_con);
    const bool ima = n.VidiNormu(lProizv);
    if (!n.poruka().isEmpty())
        app::statusText(n.poruka());
    return ima;
}

// Notes the ordered quantity on entry and checks a box on leaving, the latter only while the
// header is being typed. The event is let through even when the box is refused, so the line edit
// still handles its own change of focus.
bool frmRNalog::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && o == txtObvez[8])
        m_narucenoPriUlasku = txtObvez[8]->text();
    if (e->type() == QEvent::FocusOut && Navigator && Navigator->formMode() == RecordNavigator::EntryMode
        && vratiOdbijenoPolje(o, e, txtObvez, 14, m_vracam, [this](int i) { return proveri(i); }))
        return false;
    return QWidget::eventFilter(o, e);
}

void frmRNalog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4 && m_partner) {
        // The focused widget is noted before the search, which may move the focus. If the search
        // leaves no customer code, the text stays as it was.
        QWidget* polje = focusWidget();
        m_partner->Trazi();
        if (auto* t = qobject_cast<QLineEdit*>(polje); t && !m_partner->partner().isEmpty())
            t->setText(m_partner->partner());
        return;
    }
    if (e->key() == Qt::Key_PageDown && Navigator->formMode() == RecordNavigator::EntryMode) {
        Navigator->setFocus();
        return;
    }
    // The material grid cannot be edited, so Escape in it has nothing to cancel and returns to the
    // navigator.
    if (e->key() == Qt::Key_Escape && grdStavke->isAncestorOf(focusWidget())) {
        Navigator->setFocus();
        return;
    }
    QWidget::keyPressEvent(e);
}

// An add or edit still open is dropped without a question, before the lines are detached and the
// window deletes itself.
void frmRNalog::closeEvent(QCloseEvent* e)
{
    if (naRedu() && m_rs0->editMode() != ado::EditMode::None)
        m_rs0->cancelUpdate();
    odvojiStavke();
    QWidget::closeEvent(e);
}

void frmRNalog::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A minimized window has no useful width to share out. Otherwise column 2, the item's name in
    // one grid and the cost's description in the other, is the one adjusted.
    if (isMinimized())
        return;
    rastegniKolonu(grdStavke, 2, 600);
    rastegniKolonu(grdRad, 2, 600);
}

} // namespace vrk::production
