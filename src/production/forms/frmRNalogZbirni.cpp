/*
 * Edits collective work orders in one window: the order header, the products ordered and the
 * materials they need. The header recordset m_rs0 lives as long as the window and is moved by the
 * Navigator; each move runs rs0_MoveComplete, which opens the product lines (m_rsProizv) and
 * material lines (m_rs1) of order m_broj and binds them to the two grids. Navigator actions pass
 * through pre and posle, which detach the grids while the header is edited and bind them again
 * afterwards. Calculating materials, posting and checking norms are left to ZbirniNalog, after
 * which the lines are read again where they may have changed. Code that replaces or closes the
 * line recordsets must call odvojiGridove first, because the grid models hold plain pointers to
 * them.
 */
#include "production/forms/frmRNalogZbirni.h"

#include "core/launch/RunControls.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/SacuvaneStavke.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "production/engine/ProizvodnjaTabele.h"
#include "production/engine/ZbirniNalog.h"
#include "production/forms/ObaveznaKolona.h"
#include "production/forms/PozivProcedure.h"
#include "production/forms/UrednikSastava.h"
#include "production/forms/ZaglavljeNaloga.h"
#include "production/forms/SifraArtikla.h"
#include "production/forms/OdbijanjeNaStatusu.h"
#include "production/forms/MagacinStavke.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QDate>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::production {

namespace {

// One header field: index is its place in txtObvez, while its place in kPolja gives the row on
// screen and the tab order. The two differ, so checks by index (0 customer, 5 and 6 warehouses)
// survive a reordering of the screen. A duzina of 0 sets no length limit.
struct Polje
{
    int index;
    const char* kolona;
    const char* natpis;
    int duzina;
};

// In tab order.
constexpr Polje kPolja[] = {
    {1, "RNalog", "Radni nalog br.", 15}, {2, "Datum", "Datum:", 0},
    {0, "Partner", "Naručilac (F4)", 6},  {5, "Magacin", "Magacin materijala", 10},
    {6, "Objekat", "Magacin gotovih proizvoda:", 10}, {3, "DatumZav", "Završeno dana:", 0},
    {4, "Status", "Status", 1},
};

// Numbers a grid posts to itself; they come back through postEvent and are told apart in
// porukaGrida.
constexpr int kPorukaArtikla = 1;
constexpr int kPorukaOtkaza = 27;

// Cena × Kolicina to 3 decimals, half to even; 0 when either is empty.
Money iznos(const QVariant& cena, const QVariant& kolicina)
{
    if (cena.isNull() || kolicina.isNull())
        return Money();
    // Both factors are first brought to 4 decimals, then the product to 3. A price of 1.2345 and
    // quantity 1 give 1.234, since the half goes to the even digit.
    return MojModul::ZaokruziIznos(cena, 4).multipliedBy(MojModul::ZaokruziIznos(kolicina, 4), 3);
}

// A setting of the section, "20" when empty (and written back so).
QString magacinIzPodesavanja(const char* kljuc)
{
    const QString k = QLatin1String(kljuc);
    QString v = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Proizvodnja"), k).trimmed();
    // The reader can answer with an error text instead of a value, so those texts and anything
    // starting with # count as no setting at all. Without this test such a text would become the
    // warehouse of new orders.
    if (v.isEmpty() || v == QLatin1String("POGRESNA VREDNOST KLJUCA") || v.startsWith(u'#')
        || v == QLatin1String("ERROR KeyValue")) {
        v = QStringLiteral("20");
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Proizvodnja"), k, v);
    }
    return v;
}

// Tells whether a failed write broke a unique key. The SQLSTATE or the native number is enough
// alone, so the test does not depend on which of them the driver fills in; 2601 and 2627 are SQL
// Server's duplicate key errors.
bool duplikat(int broj, const QString& sqlState)
{
    return sqlState == u"23000" || sqlState == u"23505" || broj == 2601 || broj == 2627 || broj == 6160;
}

} // namespace

// Builds the controls and wires the signals but opens no data; OtvoriTabele has to follow before
// the window is of use. m_rs0 is created here, still closed, so that its moveComplete can be
// connected once for the life of the window.
frmRNalogZbirni::frmRNalogZbirni(QWidget* parent) : QWidget(parent), m_rs0(std::make_unique<ado::Recordset>())
{
    setObjectName(QStringLiteral("frmRNalogZbirni"));
    setWindowTitle(QStringLiteral("Radni nalog za proizvodnju specifikacija"));
    // The window deletes itself when closed, so the pointer returned by Prikaz must not be deleted
    // by the caller or kept past the closing.
    setAttribute(Qt::WA_DeleteOnClose);
    m_con = db::runState().conBaza;

    auto* glavni = new QVBoxLayout(this);
    auto* okvir = new QGroupBox(this);
    okvir->setObjectName(QStringLiteral("Okvir"));
    auto* g = new QGridLayout(okvir);
    // The fields are created by index first and placed in a second loop in the order of kPolja, as
    // the layout order is not the index order.
    for (int i = 0; i < 7; ++i) {
        txtObvez[i] = new QLineEdit(okvir);
        txtObvez[i]->setObjectName(QStringLiteral("txtObvez_%1").arg(i));
        txtObvez[i]->installEventFilter(this);
    }
    int red = 0;
    QWidget* prethodni = nullptr;
    for (const Polje& p : kPolja) {
        QLineEdit* t = txtObvez[p.index];
        t->setProperty("DataField", QLatin1String(p.kolona));
        if (p.duzina > 0)
            t->setMaxLength(p.duzina);
        auto* l = new QLabel(QString::fromUtf8(p.natpis), okvir);
        l->setBuddy(t);
        g->addWidget(l, red, 0);
        g->addWidget(t, red, 1);
        ++red;
        // Each field is chained to the one placed before it. Qt would otherwise tab in order of
        // creation, which here is the index order: 0, 1, 2 and so on instead of 1, 2, 0.
        if (prethodni)
            setTabOrder(prethodni, t);
        prethodni = t;
    }
    txtObvez[0]->setToolTip(
        QStringLiteral("Šifra obveznika, ako vam nije poznata pritisnite F4 za traženje u šifarniku obveznika"));
    const char* natpisiPartnera[4] = {nullptr, "Mjesto", "Telefoni", "kontakt"};
    for (int i = 0; i < 4; ++i) {
        lblPartner[i] = new QLabel(okvir);
        lblPartner[i]->setObjectName(QStringLiteral("lblPartner_%1").arg(i));
        lblPartner[i]->setProperty("tag", QLatin1String(kKolonePartneraNaloga[i]));
        // The first row, with no caption in the list, shows its value alone; the others get a
        // caption in the column before it.
        if (natpisiPartnera[i])
            g->addWidget(new QLabel(QLatin1String(natpisiPartnera[i]), okvir), i, 2);
        g->addWidget(lblPartner[i], i, 3);
    }
    chkFilterPro = new QCheckBox(QStringLiteral("Filter za proizvod"), okvir);
    chkFilterPro->setObjectName(QStringLiteral("chkFilterPro"));
    g->addWidget(chkFilterPro, 5, 3);
    g->setColumnStretch(3, 1);
    glavni->addWidget(okvir);

    grdProizvodi = new DataGrid(this);
    grdProizvodi->setObjectName(QStringLiteral("grdProizvodi"));
    grdProizvodi->setCaption(QStringLiteral("Proizvodi"));
    // The order of this list fixes the column numbers used below: 0 is the code, 3 the quantity, 4
    // the price and 5 the amount. Inserting a column means changing the handlers, formats and
    // widths that use these numbers. Iznos is not stored; its cells are filled on request through
    // unboundColumnFetch.
    const std::pair<const char*, const char*> pro[] = {{"Šifra", "Sifra"},       {"Naziv", "Opis"},
                                                       {"Naručeno", "Naruceno"}, {"Količina", "Kolicina"},
                                                       {"Cijena", "Cena"},       {"Iznos", ""},
                                                       {"Prod. cijena", "ProdCena"}};
    for (const auto& [natpis, polje] : pro)
        grdProizvodi->addColumn(QString::fromUtf8(natpis), QLatin1String(polje));
    grdProizvodi->column(4)->setNumberFormat(QStringLiteral("0.0000"));
    grdProizvodi->column(5)->setNumberFormat(QStringLiteral("0.00"));
    grdProizvodi->column(5)->setLocked(true);
    // The computed amounts stand with the other numbers.
    grdProizvodi->column(5)->setAlignment(DataGridColumn::Right);
    grdProizvodi->setColumnFooters(true);

    grdStavke = new DataGrid(this);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    grdStavke->setCaption(QStringLiteral("Materijal"));
    // Here too the positions are used by number: 0 warehouse, 1 code, 2 name, 5 price, 6 computed
    // amount.
    const std::pair<const char*, const char*> mat[] = {{"Magacin", "Magacin"}, {"Sifra", "Sifra"},   {"Naziv", "Naziv"},
                                                       {"Norma", "Norma"},     {"Kolicina", "Kolicina"},
                                                       {"Cijena", "Cena"},     {"Iznos", ""},      {"Proizvod", "ProizvodId"}};
    for (const auto& [natpis, polje] : mat)
        grdStavke->addColumn(QLatin1String(natpis), QLatin1String(polje));
    // The name is joined in from Artikli and is no column of RNalog1, so it is not for typing; it
    // follows from the code.
    grdStavke->column(2)->setLocked(true);
    grdStavke->column(6)->setLocked(true);
    grdStavke->column(5)->setNumberFormat(QStringLiteral("0.0000"));
    grdStavke->column(6)->setNumberFormat(QStringLiteral("0.00"));
    grdStavke->column(6)->setAlignment(DataGridColumn::Right);
    grdStavke->setColumnFooters(true);
    // Codes and numbers take what their values need, so that beside each
    // other on a common screen both grids show every column, the name
    // still readable.
    for (int c : {0, 2, 3, 4, 5, 6})
        grdProizvodi->column(c)->setWidth(c == 0 ? 900 : 1100);
    for (int c : {0, 1, 3, 4, 5, 6, 7})
        grdStavke->column(c)->setWidth(c <= 1 || c == 7 ? 900 : 1100);
    // Both grids start read-only. The rights to add, change and delete lines are given and taken
    // back in posle, when the Navigator enters or leaves the lines.
    for (DataGrid* d : {grdProizvodi, grdStavke}) {
        d->setAllowAddNew(false);
        d->setAllowUpdate(false);
        d->setAllowDelete(false);
    }
    auto* gridovi = new QHBoxLayout;
    gridovi->addWidget(grdProizvodi, 1);
    gridovi->addWidget(grdStavke, 1);
    glavni->addLayout(gridovi, 1);

    // Serves both grids: the caller says which column is the amount, and requests for other
    // columns are left untouched. The price and quantity are read by row number, so the current
    // row does not move while the grid paints.
    const auto iznosKolone = [this](DataGrid* d, ado::Recordset* rs, int kolona, int row, int column, QVariant* value) {
        if (column != kolona || !rs || !rs->isOpen())
            return;
        *value = QVariant::fromValue(iznos(rs->valueAt(row, rs->fields().indexOf(QStringLiteral("Cena"))),
                                           rs->valueAt(row, rs->fields().indexOf(QStringLiteral("Kolicina")))));
        Q_UNUSED(d);
    };
    // The lambda keeps its own copy of iznosKolone, which is local to the constructor, and asks
    // for m_rsProizv at each call. A pointer taken once would go stale, since the recordset is
    // replaced with every order shown.
    connect(grdProizvodi, &DataGrid::unboundColumnFetch, this, [=, this](int row, int column, QVariant* value) {
        iznosKolone(grdProizvodi, m_rsProizv.get(), 5, row, column, value);
    });
    connect(grdStavke, &DataGrid::unboundColumnFetch, this, [=, this](int row, int column, QVariant* value) {
        iznosKolone(grdStavke, m_rs1.get(), 6, row, column, value);
    });
    // A new product line gets its order number at once, because the recordset selects by RNalogId
    // but does not fill it in for new rows.
    connect(grdProizvodi, &DataGrid::newRowStarted, this, [this] {
        if (m_rsProizv && m_rsProizv->isOpen())
            m_rsProizv->setValue(QStringLiteral("RNalogId"), m_broj);
    });
    connect(grdStavke, &DataGrid::newRowStarted, this, [this] {
        if (!m_rs1 || !m_rs1->isOpen())
            return;
        m_rs1->setValue(QStringLiteral("Broj"), m_broj);
        m_rs1->setValue(QStringLiteral("Operater"), app::appState().KorisnikId);
        // A material line typed by hand belongs to no product. Code 0 marks that, and with the
        // product filter on such lines are not among those shown for a product.
        m_rs1->setValue(QStringLiteral("ProizvodId"), 0);
        // The order's material warehouse is only a starting value; each line keeps its own and may
        // be given another.
        m_rs1->setValue(QStringLiteral("Magacin"), naRedu() ? m_rs0->value(QStringLiteral("Magacin")) : QVariant());
    });
    // A product is taken only with a usable norm.
    connect(grdProizvodi, &DataGrid::beforeColUpdate, this,
            [this](int column, const QVariant&, const QVariant& nova, bool* cancel) {
                if (column != 0)
                    return;
                // The code first: letters or a number no item has are told
                // as what they are, not as a product 0 without a norm.
                const std::optional<qint32> sifra =
                    procitajSifruArtikla(nova.toString(), QStringLiteral("Neispravna šifra proizvoda"), windowTitle());
                if (!sifra) {
                    *cancel = true;
                    return;
                }
                const qint32 id = *sifra;
                if (id == 0)
                    return;
                // Setting cancel keeps the typed code in its cell and stops afterColUpdate from
                // being the place where a product without a norm is discovered, after its prices
                // were already looked up.
                if (!VidiNormu(id)) {
                    // Said in words: on the status bar alone the line
                    // seemed taken and was never stored.
                    const QString poruka = QString::fromUtf8(kBezNorme) + QStringLiteral(" %1").arg(id);
                    app::statusText(poruka);
                    MojModul::PrikaziPoruku(poruka, MsgExclamation);
                    *cancel = true;
                }
            });
    connect(grdProizvodi, &DataGrid::afterColUpdate, this, [this](int column) {
        if (column == 0) {
            // The lookup of the item is posted instead of being done here, so that porukaGrida
            // runs it as a step of its own, after the column's update has been handled.
            grdProizvodi->postMessage(kPorukaArtikla);
        } else if (column == 3 && m_rsProizv && m_rsProizv->isOpen()) {
            // A typed quantity also becomes the ordered quantity when that is empty or zero.
            // Typing 12 with nothing ordered sets Naruceno to 12, while an ordered 10 stays 10. A
            // quantity of zero is not copied.
            const QVariant k = m_rsProizv->value(QStringLiteral("Kolicina"));
            const QVariant n = m_rsProizv->value(QStringLiteral("Naruceno"));
            if ((n.isNull() || MojModul::ZaokruziIznos(n, 4).isZero()) && k.toString().trimmed() != QLatin1String("0")
                && !MojModul::ZaokruziIznos(k, 4).isZero())
                m_rsProizv->setValue(QStringLiteral("Naruceno"), k);
        }
    });
    kolonaSifreArtikla(grdStavke, 1, QStringLiteral("Neispravna šifra materijala"));
    recimoNeispravnuSifru(grdProizvodi, 0, QStringLiteral("Neispravna šifra proizvoda"));
    // The product refused for its norm is told so too, until it is mended.
    skidajOdbijanjaGrida(grdProizvodi, {QString::fromUtf8(kBezNorme)});
    connect(grdStavke, &DataGrid::afterColUpdate, this, [this](int column) {
        if (column == 1)
            grdStavke->postMessage(kPorukaArtikla);
    });
    connect(grdProizvodi, &DataGrid::postEvent, this, [this](int m) { porukaGrida(grdProizvodi, m); });
    connect(grdStavke, &DataGrid::postEvent, this, [this](int m) { porukaGrida(grdStavke, m); });
    for (DataGrid* d : {grdProizvodi, grdStavke}) {
        connect(d, &DataGrid::error, this, [this, d](int broj, bool* prikazi, const QString& sqlState) {
            // Other errors keep the grid's own message; just the duplicate key is replaced by
            // words of our own.
            if (!duplikat(broj, sqlState))
                return;
            *prikazi = false;
            showMessage(QStringLiteral("Dupliranje stavke u tabeli nije dozvoljeno"), MsgCritical);
            d->setFocus();
        });
        // Escape is swallowed so that the grid does not act on it as well; otkazi decides whether
        // a line edit is dropped or the focus leaves the grid.
        connect(d, &DataGrid::keyPressed, this, [this, d](QKeyEvent* e, bool* swallow) {
            if (e->key() != Qt::Key_Escape)
                return;
            *swallow = true;
            otkazi(d);
        });
    }
    connect(grdStavke, &DataGrid::afterUpdate, this, &frmRNalogZbirni::PrikaziIznose);
    connect(grdStavke, &DataGrid::afterDelete, this, &frmRNalogZbirni::PrikaziIznose);
    connect(grdProizvodi, &DataGrid::afterUpdate, this, &frmRNalogZbirni::PrikaziIznose);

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
    // The button row is created last but inserted at the top of the window.
    glavni->insertLayout(0, dugmad);

    connect(cmdObracun, &QPushButton::clicked, this, &frmRNalogZbirni::Obracunaj);
    connect(cmdKnjizi, &QPushButton::clicked, this, &frmRNalogZbirni::KnjiziNalog);
    connect(Navigator, &RecordNavigator::beforeAction, this, &frmRNalogZbirni::pre);
    // Setting odbij stops the save. The warehouses are looked up only when no required field is
    // empty, so the user is told of one problem at a time.
    connect(Navigator, &RecordNavigator::beforeSave, this, [this](bool* odbij) {
        *odbij = odbijPraznoZaglavlje(txtObvez,
                                      {{0, "Unesite naručioca."},
                                       {5, "Unesite magacin materijala."},
                                       {6, "Unesite magacin gotovih proizvoda."}},
                                      windowTitle());
        *odbij = *odbij
                 || odbijNepostojeciMagacin(m_objekat, m_con, txtObvez,
                                            {{5, "Magacin materijala"}, {6, "Magacin gotovih proizvoda", true}}, windowTitle());
    });
    connect(Navigator, &RecordNavigator::afterAction, this, &frmRNalogZbirni::posle);
    connect(Navigator, &RecordNavigator::actionError, this,
            [](const QString& kod, const QString& opis, const QString& broj) {
                showMessage(QStringLiteral("Greska u pristupu podacima ") + (broj.isEmpty() ? kod : broj)
                                + QStringLiteral(" ") + opis,
                            MsgOkOnly);
            });
    // The header recordset is never replaced, so one connection is enough. The product recordset
    // is new for each order and is connected again in rs0_MoveComplete.
    connect(m_rs0.get(), &ado::Recordset::moveComplete, this, [this] { rs0_MoveComplete(); });
    MojModul::EnterKaoTab(this);
    // In the lines as well: Enter goes on to the line's next cell; a
    // product refused keeps its cell, with the cursor, to be mended.
    MojModul::EnterKaoTabUGridu(this, grdProizvodi);
    MojModul::EnterKaoTabUGridu(this, grdStavke);
    // A line without its product or material is refused in words at its
    // write and kept as typed, not left to the table's own refusal.
    odbijRedBez(grdProizvodi, {{0, "Unesite šifru proizvoda."}});
    odbijRedBez(grdStavke, {{1, "Unesite šifru materijala."}, {0, "Unesite magacin materijala."}});
    odbijNepostojeciMagacinReda(grdStavke, 0, m_con);
}

// Signals are cut first, so that closing the recordsets does not call back into a window being
// destroyed. The Navigator must let go of m_rs0 before it is closed: as a child widget it is
// deleted by the QWidget base, after this class's members are gone.
frmRNalogZbirni::~frmRNalogZbirni()
{
    m_rs0->disconnect(this);
    Navigator->disconnect(this);
    odvojiGridove();
    Navigator->setRecordset(nullptr);
    MojModul::ZatvoriRecordset(m_rs0);
}

// Creates, fills and shows the window; returns null when the order headers cannot be opened. The
// two warehouse settings are read before that, to be used as defaults for new orders.
frmRNalogZbirni* frmRNalogZbirni::Prikaz()
{
    auto* f = new frmRNalogZbirni;
    f->m_magacin = magacinIzPodesavanja("MagacinMaterijala");
    f->m_objekatProizvoda = magacinIzPodesavanja("MagacinProizvoda");
    if (!f->OtvoriTabele()) {
        // The window was not shown yet, so no closing would trigger its self-deletion and it is
        // deleted by hand.
        delete f;
        return nullptr;
    }
    MojModul::PostaviFontForme(f);
    app::prikaziFormu(f);
    return f;
}

bool frmRNalogZbirni::OtvoriTabele()
{
    if (!otvoriZaglavljaNaloga(m_con, *m_rs0))
        return false;
    // cArtikal is shared by the program, so it is made only if nobody has made it yet.
    if (!master::cArtikal())
        master::napraviCArtikal();
    m_partner = master::Partner::napravi();
    Navigator->setActive(true);
    Navigator->setRecordset(m_rs0.get());
    Navigator->setKeyColumn(QStringLiteral("RNalog"));
    Navigator->setFormMode(RecordNavigator::BrowseMode);
    if (m_rs0->recordCount() > 0)
        m_rs0->moveLast();
    // Called directly as well, not left to the signal of moveLast alone. A second run for the same
    // order opens the lines again but skips the partner, whose code is already in
    // m_ucitaniPartner; with no orders it returns at once.
    rs0_MoveComplete();
    return true;
}

// True when the header has a row whose values may be read. Methods that use m_broj or header
// values ask this first, as an empty table stands at its beginning or end.
bool frmRNalogZbirni::naRedu() const
{
    return m_rs0->isOpen() && !m_rs0->bof() && !m_rs0->eof();
}

// The order matters: the grids release the models, the models are destroyed, and only then are the
// recordsets they point to closed. The grids stay disabled and out of the tab order until
// rs0_MoveComplete or the Lines action enables them.
void frmRNalogZbirni::odvojiGridove()
{
    grdStavke->setModel(nullptr);
    grdProizvodi->setModel(nullptr);
    m_model1.reset();
    m_modelProizv.reset();
    // Cut before either recordset closes; a move signalled during closing would otherwise run
    // rsProizv_MoveComplete and set a filter on m_rs1 as it goes away.
    if (m_rsProizv)
        m_rsProizv->disconnect(this);
    MojModul::ZatvoriRecordset(m_rs1);
    MojModul::ZatvoriRecordset(m_rsProizv);
    for (DataGrid* d : {grdProizvodi, grdStavke}) {
        d->setEnabled(false);
        d->setFocusPolicy(Qt::NoFocus);
    }
}

void frmRNalogZbirni::rs0_MoveComplete()
{
    // What was refused in the order shown so far is not said of another.
    skiniOdbijanje({QString::fromUtf8(kBezNorme)});
    // A row being added has no stored lines. Its number was set in posle and the grids are already
    // detached, so nothing is bound until it is saved or cancelled.
    if (!naRedu() || m_rs0->editMode() == ado::EditMode::Add)
        return;
    m_broj = MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")));
    odvojiGridove();
    m_rs1 = std::make_unique<ado::Recordset>();
    // The query joins two tables. Naming RNalog1 as the unique table directs updates and deletes
    // to it, and leaves Artikli untouched.
    m_rs1->setUniqueTable(QStringLiteral("RNalog1"));
    if (m_rs1->open(QStringLiteral("SELECT RNalog1.*, Artikli.NazivArtikla AS Naziv, Artikli.Jm FROM RNalog1 "
                                   "LEFT JOIN Artikli ON RNalog1.Sifra = Artikli.Sifra WHERE RNalog1.Broj = ? "
                                   "ORDER BY RNalog1.ProizvodId, RNalog1.Magacin, RNalog1.Sifra"),
                    *m_con, ado::CursorType::Static, ado::LockType::Optimistic, {m_broj})) {
        m_model1 = std::make_unique<ado::RecordsetModel>(m_rs1.get());
        grdStavke->setModel(m_model1.get());
    }
    m_rsProizv = std::make_unique<ado::Recordset>();
    if (m_rsProizv->open(QStringLiteral("SELECT * FROM RNalogProizvod WHERE RNalogId = ? ORDER BY Sifra"), *m_con,
                         ado::CursorType::Static, ado::LockType::Optimistic, {m_broj})) {
        // Connected after the opening, so moves made while opening do not reach the filter code.
        connect(m_rsProizv.get(), &ado::Recordset::moveComplete, this, [this] { rsProizv_MoveComplete(); });
        m_modelProizv = std::make_unique<ado::RecordsetModel>(m_rsProizv.get());
        grdProizvodi->setModel(m_modelProizv.get());
    }
    m_con->clearErrors();
    for (DataGrid* d : {grdProizvodi, grdStavke}) {
        d->setEnabled(true);
        d->setFocusPolicy(Qt::StrongFocus);
    }
    const QString partner = MojModul::NzTekst(m_rs0->value(QStringLiteral("Partner")));
    // Moving between orders of one customer does not load the partner again; only a changed code
    // does.
    if (m_partner && partner != m_ucitaniPartner) {
        m_partner->setPartner(partner);
        m_ucitaniPartner = partner;
        prikaziPartnera();
    }
    PrikaziIznose();
}

// Products and materials another workstation stored into this order, or
// changed, while its lines were open here: the grids read them too, and
// their totals then add up the order as stored.
void frmRNalogZbirni::stavkeKaoSacuvane()
{
    if (!naRedu())
        return;
    // Answers true, meaning nothing to read again, also for a recordset that is closed or has an
    // edit pending. Reading again in the middle of an edit would lose what was typed.
    const auto kaoSacuvane = [this](const std::unique_ptr<ado::Recordset>& rs, const db::StavkeDokumenta& s) {
        return !rs || !rs->isOpen() || rs->editMode() != ado::EditMode::None
               || db::stavkeKaoSacuvane(*m_con, *rs, s);
    };
    // One difference is enough: if the products differ, the materials are not compared, since both
    // are read again below anyway.
    if (kaoSacuvane(m_rsProizv, {QStringLiteral("RNalogProizvod"),
                                 {{QStringLiteral("RNalogId"), m_broj}},
                                 {QStringLiteral("Sifra"), QStringLiteral("Naruceno"), QStringLiteral("Kolicina"),
                                  QStringLiteral("Cena")}})
        && kaoSacuvane(m_rs1, {QStringLiteral("RNalog1"),
                               {{QStringLiteral("Broj"), m_broj}},
                               {QStringLiteral("Sifra"), QStringLiteral("Magacin"), QStringLiteral("ProizvodId"),
                                QStringLiteral("Kolicina"), QStringLiteral("Cena")}}))
        return;
    rs0_MoveComplete();
    // Opening the lines again drops the product filter, and the handler was connected too late to
    // see the opening move, so it is run by hand to set the filter once more.
    rsProizv_MoveComplete();
}

// With the box ticked the material lines follow the product: those of the
// current product only (lines entered by hand have none).
void frmRNalogZbirni::rsProizv_MoveComplete()
{
    if (!m_rs1 || !m_rs1->isOpen() || !m_rsProizv)
        return;
    // With product 1204 current the filter reads ProizvodId = 1204. When there is no current
    // product the filter is left as it was. The tick is read here, when the product row moves.
    if (chkFilterPro->isChecked()) {
        if (m_rsProizv->recordCount() > 0 && !m_rsProizv->bof() && !m_rsProizv->eof())
            m_rs1->setFilter(QStringLiteral("ProizvodId = %1").arg(MojModul::NzCeo(m_rsProizv->value(QStringLiteral("Sifra")))));
    } else if (m_rs1->hasFilter()) {
        m_rs1->setFilter(QString());
    }
}

void frmRNalogZbirni::prikaziPartnera()
{
    prikaziPartneraNaloga(m_partner.get(), lblPartner);
}

// Writes the sums of both grids into their footers. A closed or absent recordset sums to zero,
// which is how a new order gets empty totals after its grids are detached.
void frmRNalogZbirni::PrikaziIznose()
{
    const auto zbir = [](ado::Recordset* rs) {
        Money z;
        if (!rs || !rs->isOpen())
            return z;
        // The sum runs over a clone, so the current row of the grid stays where it is and no move
        // is signalled for each line.
        const std::unique_ptr<ado::Recordset> kopija = rs->clone();
        // The sum adds amounts of 3 decimals while cells show 2: two lines of 1.234 show 1.23
        // each, and their total 2.468 shows as 2.47.
        for (kopija->moveFirst(); !kopija->eof(); kopija->moveNext())
            z += iznos(kopija->value(QStringLiteral("Cena")), kopija->value(QStringLiteral("Kolicina")));
        return z;
    };
    const QString f = QStringLiteral("#,##0.00");
    grdStavke->column(6)->setFooterText(VbFormat::money(zbir(m_rs1.get()), f));
    grdProizvodi->column(5)->setFooterText(VbFormat::money(zbir(m_rsProizv.get()), f));
}

// Calculation and posting work on the order as stored, so both buttons are off while its header or
// lines are being edited.
void frmRNalogZbirni::dugmad(bool ukljucena)
{
    cmdObracun->setEnabled(ukljucena);
    cmdKnjizi->setEnabled(ukljucena);
}

// Deleting is taken over from the Navigator, which would remove just the header row;
// ObrisiRadniNalog is given the whole order. Its own action is cancelled even when the deletion
// does not go through, and the window then stays as it was.
void frmRNalogZbirni::pre(int akcija)
{
    if (akcija == RecordNavigator::Delete) {
        Navigator->cancelAction();
        if (!naRedu() || !ObrisiRadniNalog(*m_con, m_broj))
            return;
        const qint64 mesto = m_rs0->absolutePosition();
        odvojiGridove();
        m_rs0->requery();
        if (m_rs0->recordCount() > 0) {
            // Positions count from 1. After deleting order 5 of 12 the window shows the new fifth,
            // the former sixth; after deleting the twelfth it falls back to 11.
            m_rs0->setAbsolutePosition(std::clamp<qint64>(mesto, 1, m_rs0->recordCount()));
            Navigator->showCurrentRow();
            rs0_MoveComplete();
        } else {
            m_broj = 0;
            for (QLineEdit* t : txtObvez)
                t->clear();
        }
    }
}

// Follows up each Navigator action once it is done. AddNew and Edit detach the grids and switch
// the buttons off; Save and Cancel undo both, the grids through rs0_MoveComplete.
void frmRNalogZbirni::posle(int akcija)
{
    switch (akcija) {
    case RecordNavigator::AddNew: {
        for (QLabel* l : lblPartner)
            l->clear();
        // Forgotten together with the cleared labels. Otherwise cancelling back to an order of the
        // same customer would find the code unchanged and leave the labels blank.
        m_ucitaniPartner.clear();
        dugmad(false);
        odvojiGridove();
        // The new order has no lines yet: its footers say so, not the last order's.
        PrikaziIznose();
        ZbirniNalog z(*m_con);
        // The number is taken when the order is begun, not when it is saved, and is read back from
        // the row after the save.
        const qint32 broj = z.SledeciBroj();
        const QDate danas = QDate::currentDate();
        m_broj = broj;
        m_rs0->setValue(QStringLiteral("Broj"), broj);
        m_rs0->setValue(QStringLiteral("RNalog"), ZbirniNalog::tekstNaloga(broj, app::appState().Godina));
        m_rs0->setValue(QStringLiteral("Partner"), QStringLiteral("0000"));
        m_rs0->setValue(QStringLiteral("Operater"), app::appState().KorisnikId);
        m_rs0->setValue(QStringLiteral("Datum"), danas);
        // The finishing date and the deadline both start one day after today; addDays carries over
        // month ends, so 30 June gives 1 July.
        m_rs0->setValue(QStringLiteral("DatumZav"), danas.addDays(1));
        m_rs0->setValue(QStringLiteral("RokIzrade"), danas.addDays(1));
        m_rs0->setValue(QStringLiteral("Magacin"), m_magacin);
        m_rs0->setValue(QStringLiteral("Objekat"), m_objekatProizvoda);
        // The collective order names no product of its own.
        m_rs0->setValue(QStringLiteral("Sifra"), 0);
        // The values were set in the recordset behind the fields' back, so the Navigator is told
        // to show them.
        Navigator->showCurrentRow();
        break;
    }
    case RecordNavigator::Edit:
        dugmad(false);
        odvojiGridove();
        break;
    case RecordNavigator::Save: {
        dugmad(true);
        if (!naRedu())
            break;
        m_broj = MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")));
        // Products are drawn in only while the order has no material lines. Saving a corrected
        // header of a calculated order therefore leaves its lines alone.
        const QVariant n = m_con->scalar(QStringLiteral("SELECT COUNT(*) FROM RNalog1 WHERE Broj = ?"), {m_broj});
        m_con->clearErrors();
        if (MojModul::NzCeo(n) == 0)
            PopuniProizvode();
        // Read again, the row change binds the products just filled in.
        m_rs0->move(0);
        break;
    }
    case RecordNavigator::Cancel:
        dugmad(true);
        rs0_MoveComplete();
        break;
    case RecordNavigator::Lines: {
        // The action itself has already switched the mode, so the mode read here is the new one:
        // true on entering the lines, false on leaving them.
        const bool stavke = Navigator->formMode() == RecordNavigator::LinesMode;
        for (DataGrid* d : {grdProizvodi, grdStavke}) {
            d->setAllowAddNew(stavke);
            d->setAllowUpdate(stavke);
            d->setAllowDelete(stavke);
            d->setEnabled(true);
            d->setFocusPolicy(Qt::StrongFocus);
        }
        dugmad(!stavke);
        if (stavke)
            grdProizvodi->setFocus();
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

// Fills a saved order with the products of its customer. The order row must be current and m_broj
// set; the shared item is first pointed at the order's finished goods warehouse.
void frmRNalogZbirni::PopuniProizvode()
{
    if (master::clsArtikal* art = master::cArtikal())
        art->setObjekat(MojModul::NzTekst(m_rs0->value(QStringLiteral("Objekat"))).trimmed());
    ZbirniNalog z(*m_con);
    if (!z.UcitajAsortiman(m_broj, MojModul::NzTekst(m_rs0->value(QStringLiteral("Partner")))))
        MojModul::PrijaviGresku(QStringLiteral("UcitajAsortiman"), -1, z.poruka(), true, true, m_con);
}

// Message 1: the item typed in a line's code column gives its name and
// prices; message 27: the edit of the grid is dropped.
void frmRNalogZbirni::porukaGrida(DataGrid* g, int poruka)
{
    if (poruka == kPorukaOtkaza) {
        ado::Recordset* rs = g == grdProizvodi ? m_rsProizv.get() : m_rs1.get();
        if (rs && rs->isOpen() && rs->editMode() != ado::EditMode::None) {
            // Noted before cancelUpdate, which ends the edit and with it the knowledge that the
            // line was new. Dropping a new line leaves no row to stand on, so the last stored one
            // is made current if there is one.
            const bool nov = rs->editMode() == ado::EditMode::Add;
            rs->cancelUpdate();
            if (nov && rs->recordCount() > 0)
                rs->moveLast();
        }
        return;
    }
    if (poruka != kPorukaArtikla || !naRedu())
        return;
    master::clsArtikal* art = master::cArtikal();
    const bool proizvod = g == grdProizvodi;
    ado::Recordset* rs = proizvod ? m_rsProizv.get() : m_rs1.get();
    if (!art || !rs || !rs->isOpen() || rs->bof() || rs->eof())
        return;
    const QString polje = proizvod ? QStringLiteral("RNalogId") : QStringLiteral("Broj");
    // Makes sure the line belongs to this order before anything else is filled in; a number
    // already there is kept.
    if (rs->value(polje).isNull())
        rs->setValue(polje, m_broj);
    // A price depends on the warehouse: products use the order's finished goods warehouse, a
    // material the one on its own line, so the warehouse has to be filled in before the material's
    // code.
    const QString objekat = proizvod ? MojModul::NzTekst(m_rs0->value(QStringLiteral("Objekat"))).trimmed()
                                     : MojModul::NzTekst(rs->value(QStringLiteral("Magacin"))).trimmed();
    if (art->Objekat() != objekat)
        art->setObjekat(objekat);
    art->setSifra(MojModul::NzCeo(rs->value(QStringLiteral("Sifra"))));
    // No such item: the line keeps the code as typed, and no name or price is filled in.
    if (art->Sifra() == 0)
        return;
    rs->setValue(QStringLiteral("Cena"), art->NabCena(QString(), 0).toDouble());
    // Only product lines store a description and a selling price. The name of a material is not
    // stored, it comes from the join with Artikli.
    if (proizvod) {
        rs->setValue(QStringLiteral("ProdCena"), QVariant::fromValue(art->cena));
        rs->setValue(QStringLiteral("Opis"), art->NazivArtikla);
    }
    app::statusText(art->NazivArtikla);
}

void frmRNalogZbirni::otkazi(DataGrid* g)
{
    ado::Recordset* rs = g == grdProizvodi ? m_rsProizv.get() : m_rs1.get();
    // Read before the cancel is posted, since afterwards the edit is gone. The first Escape in a
    // changed line drops the change and stays in the grid; the next one, with nothing to drop,
    // moves on to the Navigator.
    const bool menja = !rs || !rs->isOpen() || rs->editMode() != ado::EditMode::None;
    g->postMessage(kPorukaOtkaza);
    if (!menja)
        Navigator->setFocus();
}

// Asks whether the product has a usable norm and puts any explanation on the status bar; the
// message box is left to the caller.
bool frmRNalogZbirni::VidiNormu(qint32 lProizv)
{
    ZbirniNalog z(*m_con);
    const bool ima = z.VidiNormu(lProizv);
    if (!z.poruka().isEmpty())
        app::statusText(z.poruka());
    return ima;
}

void frmRNalogZbirni::Obracunaj()
{
    if (!naRedu())
        return;
    PrikaziIznose();
    ZbirniNalog z(*m_con);
    switch (z.KreirajMaterijal(m_broj)) {
    case ZbirniNalog::Obracun::NemaNormativa:
        MojModul::PrikaziPoruku(ZbirniNalog::porukaBezNormativa(), MsgInformation);
        app::statusText(QStringLiteral("Nije ispravan normativ"));
        break;
    case ZbirniNalog::Obracun::Greska:
        MojModul::PrijaviGresku(QStringLiteral("KreirajMaterijal"), -1, z.poruka(), true, true, m_con);
        break;
    case ZbirniNalog::Obracun::Uradjen:
        break;
    }
    // Moving by 0 rows signals moveComplete again, so both grids are reopened and show the
    // materials just made. It runs after a failure too, so the grids show what is stored.
    m_rs0->move(0);
}

void frmRNalogZbirni::KnjiziNalog()
{
    if (!naRedu())
        return;
    ZbirniNalog z(*m_con);
    switch (z.KnjiziNalog(m_broj)) {
    // With no posting procedure in the database the button goes off. It comes back with the next
    // Save, Cancel or return from the lines, which switch both buttons on.
    case RadniNalog::Knjizenje::NemaProcedure:
        cmdKnjizi->setEnabled(false);
        return;
    case RadniNalog::Knjizenje::Proknjizeno:
        MojModul::PrikaziPoruku(ZbirniNalog::porukaKnjizenja(), MsgInformation);
        break;
    case RadniNalog::Knjizenje::Greska:
        break;
    }
}

void frmRNalogZbirni::StampajNalog()
{
    if (!naRedu())
        return;
    const QString naslov = QStringLiteral("Štampa radnog naloga");
    // The two captions replace Yes and No, so Yes means the summary report and No the detailed
    // one; any other answer prints nothing.
    const int izbor = MojModul::PrikaziPoruku(naslov, MsgYesNoCancel, naslov, QStringLiteral("Zbirni;Detaljni"));
    if (izbor != MsgYes && izbor != MsgNo)
        return;
    auto* f = new reports::frmIzvestaji;
    f->bSubreport = true;
    f->Prikaz(izbor == MsgYes ? QStringLiteral("RNalogZatvorenZb") : QStringLiteral("RNalogZatvorenDet"), nullptr,
              QStringLiteral("Broj = %1").arg(m_broj), QStringLiteral("Proizvodnja.xml"), false, false);
    f->otpusti();
}

// Checks one header field as it is left: the customer, or a warehouse that must exist. The last
// flag for field 6 marks the finished goods warehouse. Fields without a check pass.
bool frmRNalogZbirni::proveri(int index)
{
    QLineEdit* t = txtObvez[index];
    const QString tekst = t->text();
    if (index == 0)
        return proveriKupcaNaloga(m_partner.get(), m_ucitaniPartner, tekst, lblPartner, false);
    if (index == 5 || index == 6)
        return proveriMagacinNaloga(m_objekat, m_con, tekst, index == 6, windowTitle());
    return true;
}

bool frmRNalogZbirni::eventFilter(QObject* o, QEvent* e)
{
    // Fields are checked only while the header is being typed. The filter is installed before the
    // Navigator is created, hence the test for null. The event is still passed on with false, so
    // the line edit finishes its own loss of focus.
    if (e->type() == QEvent::FocusOut && Navigator && Navigator->formMode() == RecordNavigator::EntryMode
        && vratiOdbijenoPolje(o, e, txtObvez, 7, m_vracam, [this](int i) { return proveri(i); }))
        return false;
    return QWidget::eventFilter(o, e);
}

void frmRNalogZbirni::keyPressEvent(QKeyEvent* e)
{
    // Keys arrive here when the focused child has not used them, so F4 opens the partner search
    // from any header field and not just from the customer's.
    if (e->key() == Qt::Key_F4 && m_partner) {
        // The chosen partner is loaded; the customer field stays as typed.
        m_partner->Trazi();
        m_ucitaniPartner = m_partner->partner();
        prikaziPartnera();
        return;
    }
    // Page Down ends the typing of the header by going straight to the Navigator, where it can be
    // saved.
    if (e->key() == Qt::Key_PageDown && Navigator->formMode() == RecordNavigator::EntryMode) {
        Navigator->setFocus();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmRNalogZbirni::closeEvent(QCloseEvent* e)
{
    // An unfinished header edit is dropped on closing, without asking. This comes before the grids
    // are detached and the window deletes itself.
    if (naRedu() && m_rs0->editMode() != ado::EditMode::None)
        m_rs0->cancelUpdate();
    odvojiGridove();
    QWidget::closeEvent(e);
}

// Wide windows show the two grids side by side, narrow ones one above the
// other, the products taking two thirds.
void frmRNalogZbirni::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (isMinimized())
        return;
    // The layout holding the grids is not kept in a member, so it is found as the nested box
    // layout that contains grdStavke. Items that are plain widgets have no layout and are passed
    // over.
    if (auto* l = qobject_cast<QBoxLayout*>(grdProizvodi->parentWidget()->layout()))
        for (int i = 0; i < l->count(); ++i)
            if (auto* h = qobject_cast<QBoxLayout*>(l->itemAt(i)->layout()); h && h->indexOf(grdStavke) >= 0) {
                // At a width of 1200 the grids stand side by side in equal shares; at 900 they are
                // stacked, 2 to 1 in favour of the products.
                const bool siroko = width() > 1000;
                h->setDirection(siroko ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
                h->setStretchFactor(grdProizvodi, siroko ? 1 : 2);
                h->setStretchFactor(grdStavke, 1);
            }
    // The grids take their new widths before their name columns are
    // measured against them: measured against the whole window's width,
    // a name column side by side pushed every other column out of sight.
    if (layout())
        layout()->activate();
    rastegniKolonu(grdProizvodi, 1, 600);
    rastegniKolonu(grdStavke, 2, 600);
}

} // namespace vrk::production
