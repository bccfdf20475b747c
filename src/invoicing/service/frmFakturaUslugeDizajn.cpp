// The controls of the service-invoice form, by the names and captions the
// other parts of the form use.
#include "invoicing/service/frmFakturaUsluge.h"

#include "platform/widgets/MenuShortcuts.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk::invoicing {

namespace {

// Sets the object name and hands the same pointer back in its own type, so a control is created,
// named and stored in its member in one statement. It takes no ownership: the parent given to the
// constructor owns the control. The pointer must not be null.
template <typename T>
T* imenovan(T* w, const QString& ime)
{
    w->setObjectName(ime);
    return w;
}

// Names one control of an array by the array's name and its index: niz("picOkvir", 0) gives
// "picOkvir_0". Menu items are named the same way, by their own number and not by their place in
// the menu.
QString niz(const char* ime, int i)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(ime)).arg(i);
}

} // namespace

// Builds the whole form, in an order that matters. The menu bar must exist before napraviMenije()
// adds to it, the navigator before napraviStavke() hands it the line grid, and the three pages
// with their layouts before the two methods that fill them. The tab bar and the navigator are
// connected last, when the controls are in place.
void frmFakturaUsluge::napraviDizajn()
{
    auto* l = new QVBoxLayout(this);
    meni = new QMenuBar(this);
    l->setMenuBar(meni);
    napraviMenije();

    auto* vrh = new QHBoxLayout;
    Navigator = imenovan(new RecordNavigator(this), QStringLiteral("Navigator"));
    Navigator->setLinesButtonVisible(true);
    pbFaktura = imenovan(new QProgressBar(this), QStringLiteral("pbFaktura"));
    // Hidden, the bar takes no height, so the tabs sit directly under the top row until it is
    // shown.
    pbFaktura->hide();
    vrh->addWidget(Navigator, 1);
    cmdUpis = imenovan(new QPushButton(QStringLiteral("&Knjiži"), this), QStringLiteral("cmdUpis"));
    cmdUpis->setToolTip(QStringLiteral("Knjiženje dokumenta."));
    cmdUExcel = imenovan(new QPushButton(QStringLiteral("Excel"), this), QStringLiteral("cmdUExcel"));
    cmdUExcel->setToolTip(QStringLiteral("Izvoz dokumenta u Excel"));
    cmdPdf = imenovan(new QPushButton(QStringLiteral("Pdf"), this), QStringLiteral("cmdPdf"));
    cmdPdf->setToolTip(QStringLiteral("Izvoz dokumenta u Pdf i slanje na e-mail"));
    for (auto* b : {cmdUpis, cmdUExcel, cmdPdf})
        vrh->addWidget(b);
    connect(cmdUpis, &QPushButton::clicked, this, [this] { cmdUpis_Click(); });
    connect(cmdUExcel, &QPushButton::clicked, this, [this] { cmdUExcel_Click(); });
    connect(cmdPdf, &QPushButton::clicked, this, [this] { cmdPdf_Click(); });
    fraObjekat = imenovan(new QGroupBox(this), QStringLiteral("fraObjekat"));
    auto* lo = new QHBoxLayout(fraObjekat);
    auto* lblObjekat = new QLabel(QStringLiteral("&Objekat"), fraObjekat);
    txtObjekat = imenovan(new QLineEdit(fraObjekat), QStringLiteral("txtObjekat"));
    cboObjekat = imenovan(new QComboBox(fraObjekat), QStringLiteral("cboObjekat"));
    txtObjekat->setToolTip(QStringLiteral("Šifra objekta iz koga se izdaje roba ili 40 ako se dokument odnosi na usluge."));
    lblObjekat->setBuddy(txtObjekat);
    lo->addWidget(lblObjekat);
    lo->addWidget(txtObjekat);
    lo->addWidget(cboObjekat, 1);
    vrh->addWidget(fraObjekat);
    l->addLayout(vrh);
    l->addWidget(pbFaktura);

    tbsOpcije = imenovan(new QTabBar(this), QStringLiteral("tbsOpcije"));
    // Caption, tab data and tooltip of each tab. The row's index ties the tab to its page: tab i
    // belongs to picOkvir[i], so a change in the order of rows changes which page a caption stands
    // for. The tab data names the tab apart from its visible caption.
    const char* kartice[3][3] = {{"&1. Tabela", "Tabela", "Tabelarni prikaz računa"},
                                 {"&2. Detalji", "Detalji", "Unos i izmena računa"},
                                 {"&3. Stanje", "kupac", "Finansijsko Stanje kupca"}};
    for (int i = 0; i < 3; ++i) {
        tbsOpcije->addTab(QString::fromUtf8(kartice[i][0]));
        tbsOpcije->setTabData(i, QString::fromUtf8(kartice[i][1]));
        tbsOpcije->setTabToolTip(i, QString::fromUtf8(kartice[i][2]));
        picOkvir[size_t(i)] = imenovan(new QWidget(this), niz("picOkvir", i));
        // The page's layout has to be a QVBoxLayout: the methods that fill pages 1 and 2 cast
        // layout() back to a box layout and use the result unchecked.
        auto* pl = new QVBoxLayout(picOkvir[size_t(i)]);
        pl->setContentsMargins(0, 0, 0, 0);
    }
    l->addWidget(tbsOpcije);

    grid = imenovan(new DataGrid(picOkvir[0]), QStringLiteral("grid"));
    picOkvir[0]->layout()->addWidget(grid);
    // Heading, field and number format. The heading differs from the field in one column: "Kupac"
    // shows the field Partner.
    const char* lista[][3] = {{"Dokument", "Dokument", ""}, {"Datum", "Datum", "dd.MM.yy"},
                              {"Iznos", "Iznos", "#,##0.00"}, {"Objekat", "Objekat", ""},
                              {"Kupac", "Partner", ""},       {"NazivFirme", "NazivFirme", ""},
                              {"Valuta", "Valuta", "dd.MM"},  {"Placeno", "Placeno", ""},
                              {"Knjizeno", "Knjizeno", ""},   {"Promena", "Promena", ""},
                              {"Broj", "Broj", ""},           {"Protokol", "Protokol", ""}};
    for (const auto& k : lista) {
        DataGridColumn* c = grid->addColumn(QString::fromUtf8(k[0]), QLatin1String(k[1]));
        // The test looks at the first character, so a column without a format needs an empty
        // string here; a null pointer would be read through.
        if (*k[2])
            c->setNumberFormat(QLatin1String(k[2]));
    }
    grid->setMultiSelect(1);

    // Both calls append to the vertical layout of page 1, so their order is the order on the
    // screen: the header frame above, the lines below it.
    napraviZaglavlje();
    napraviStavke();
    // The pages stand one under another in the same layout with equal stretch. With one visible at
    // a time, that one gets all the height below the tabs; two left visible would share it.
    for (QWidget* p : picOkvir)
        l->addWidget(p, 1);
    picOkvir[0]->hide();
    picOkvir[2]->hide();
    // The tab is chosen before currentChanged is connected, so tbsOpcije_Click() does not run
    // while the form is being built. That is why pages 0 and 2 are hidden by hand just above, to
    // agree with index 1.
    tbsOpcije->setCurrentIndex(1);
    connect(tbsOpcije, &QTabBar::currentChanged, this, [this](int) { tbsOpcije_Click(); });

    // Until the list arrives only the navigator stands.
    Frame1->hide();
    grdStavke->hide();
    connect(Navigator, &RecordNavigator::beforeSave, this, [this](bool* odbij) { Navigator_PreUpisa(odbij); });
    connect(Navigator, &RecordNavigator::beforeAction, this, [this](int a) { Navigator_PreAkcije(a); });
    connect(Navigator, &RecordNavigator::afterAction, this, [this](int a) { Navigator_PosleAkcije(a); });
    // The signal carries four texts and Navigator_Greska() takes three: the third is dropped, and
    // the fourth arrives as the cause.
    connect(Navigator, &RecordNavigator::actionError, this,
            [this](const QString& kod, const QString& opis, const QString&, const QString& uzrok) {
                Navigator_Greska(kod, opis, uzrok);
            });
}

// Fills page 1 with the document's header and page 2 with the customer's balance. Header boxes
// carry the name of their field in the property "DataField", taken from the tables below, so a box
// is tied to its field by that property and not by its object name.
void frmFakturaUsluge::napraviZaglavlje()
{
    Frame1 = imenovan(new QGroupBox(picOkvir[1]), QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    // Items 9 and 10 show the partner's tax numbers of the list statement.
    const char* polja[13][2] = {
        {"Dokument", ""},
        {"Partner", "Šifra kupca - za izbor iz šifarnika pritisnite * ili F4"},
        {"Ugovor", "Broj Osnovnog Ugovora sa kupcem"},
        {"Konto", "Konto kupca"},
        {"Dana", "Broj dana odloženog plaćanja. Ako je avans onda stavite 0. Ovo automacki izračunava valutu (datum "
                 "dospeća)."},
        {"DatumUgovora", "Datum  Ugovora"},
        {"Opis", "Opis dokumenta"},
        {"TipkPDV", "Tip knjige izlaznih računa za PDV"},
        {"TipuPDV", "Način unosa računa u knjigu izlaznih računa (I-RAČ) za PDV"},
        {"PIB", "PIB (MBR ili JMBR) kupca"},
        {"RegBroj", "PDV registracioni broj"},
        {"Putnik", "Šifra prodavca/komercijaliste"},
        {"PartnerGk", "Šifra kupca u glavnoj knjizi (na koga se knjiži)"}};
    // The index of a box is its row in the table, and the placing below picks boxes by that
    // number: 4 is Dana, 11 is Putnik, 12 is PartnerGk. A new row in the middle would shift the
    // boxes after it, and the bound 13 has to follow the table and the array.
    for (int i = 0; i < 13; ++i) {
        txtZagl[size_t(i)] = imenovan(new QLineEdit(Frame1), niz("txtZagl", i));
        txtZagl[size_t(i)]->setProperty("DataField", QLatin1String(polja[i][0]));
        txtZagl[size_t(i)]->setToolTip(QString::fromUtf8(polja[i][1]));
    }
    for (int i = 0; i < 2; ++i) {
        mskDatum[size_t(i)] = imenovan(new QLineEdit(Frame1), niz("mskDatum", i));
        // With a mask the dots belong to the text: an empty box reads as "..", not as an empty
        // string, so isEmpty() does not tell whether a date was typed.
        mskDatum[size_t(i)]->setInputMask(QStringLiteral("99.99.9999"));
        mskDatum[size_t(i)]->setProperty("DataField", i == 0 ? QStringLiteral("Datum") : QStringLiteral("Valuta"));
        cboPdv[size_t(i)] = imenovan(new QComboBox(Frame1), niz("cboPdv", i));
    }
    // In both lists the position of an entry equals the number its text begins with, so index 2
    // here is "2. Primljeni avansi". An entry inserted or sorted elsewhere would break that match.
    cboPdv[0]->addItems({QStringLiteral("0. Ne unosi se u knjigu"), QStringLiteral("1. Isporuke proizvoda i usluga"),
                         QStringLiteral("2. Primljeni avansi"), QStringLiteral("3. Vlastita potrošnja")});
    cboPdv[1]->addItems({QStringLiteral("0. Ne unosi se u knjigu"), QStringLiteral("1. Oporezivo poreski obveznici"),
                         QStringLiteral("2. Oporezivo krajnja potrošnja"), QStringLiteral("3. Ne podleže oporezivanju"),
                         QStringLiteral("4. Oslobođeno PDV 0% stopa")});
    chkZagl[0] = imenovan(new QCheckBox(QStringLiteral("Sa porezom"), Frame1), niz("chkZagl", 0));
    chkZagl[0]->setProperty("DataField", QStringLiteral("SaPorezom"));
    chkZagl[0]->setToolTip(QStringLiteral("Unosa cejena sa Porezom, ako unosite cijene bez pdv-a onda ovo ne sme da bude "
                                          "uključeno"));
    cboPlacanje = imenovan(new QComboBox(Frame1), QStringLiteral("cboPlacanje"));
    cboPlacanje->setToolTip(QStringLiteral("Način plaćanja - izaberite sa strelicama gore dole."));
    cboPromena = imenovan(new QComboBox(Frame1), QStringLiteral("cboPromena"));
    lblPromena_l = imenovan(new QLabel(Frame1), QStringLiteral("lblPromena"));
    lblKnjizeno = imenovan(new QLabel(QStringLiteral("Knjiženo"), Frame1), QStringLiteral("lblKnjizeno"));
    lblKnjizeno->hide();
    // Its place is kept while it is hidden: the customer's frame beside it
    // stays where it is from a posted document to one not posted.
    {
        QSizePolicy p = lblKnjizeno->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        lblKnjizeno->setSizePolicy(p);
    }
    lblPutnik = imenovan(new QLabel(Frame1), QStringLiteral("lblPutnik"));
    fraKupac = imenovan(new QGroupBox(QStringLiteral("Kupac"), Frame1), QStringLiteral("fraKupac"));
    auto* gk = new QGridLayout(fraKupac);
    lblKupac[0] = imenovan(new QLabel(fraKupac), niz("lblKupac", 0));
    lblKupac[1] = imenovan(new QLabel(QStringLiteral("Naziv:"), fraKupac), niz("lblKupac", 1));

    const char* natpisi[][2] = {{"Broj:", nullptr}, {"datum:", nullptr}, {"valuta:", nullptr}, {"Rok plaćanja:", nullptr},
                                {"Komercijalista:", nullptr}, {"Opis:", nullptr}, {"Tip knjige I-RAČ:", nullptr},
                                {"Način unosa u I-RAČ:", nullptr}};
    // The captions have a numbering of their own, which is not that of the boxes: l[3], "Rok
    // plaćanja:", stands beside txtZagl[4], and l[4], "Komercijalista:", beside txtZagl[11].
    QList<QLabel*> l;
    for (const auto& n : natpisi)
        l << new QLabel(QString::fromUtf8(n[0]), Frame1);
    int r = 0;
    g->addWidget(lblPromena_l, r, 0, 1, 2);
    g->addWidget(cboPromena, r, 2, 1, 2);
    g->addWidget(lblKnjizeno, r, 4);
    ++r;
    g->addWidget(l[0], r, 0); g->addWidget(txtZagl[0], r, 1);
    g->addWidget(l[1], r, 2); g->addWidget(mskDatum[0], r, 3);
    ++r;
    g->addWidget(l[3], r, 0); g->addWidget(txtZagl[4], r, 1);
    g->addWidget(l[2], r, 2); g->addWidget(mskDatum[1], r, 3);
    ++r;
    g->addWidget(l[4], r, 0); g->addWidget(txtZagl[11], r, 1); g->addWidget(lblPutnik, r, 2, 1, 2);
    ++r;
    g->addWidget(l[5], r, 0); g->addWidget(txtZagl[6], r, 1, 1, 3);
    ++r;
    // The box with the book type and the list of its meanings share a row: txtZagl[7] goes with
    // cboPdv[0], and in the next row txtZagl[8] with cboPdv[1].
    g->addWidget(l[6], r, 0); g->addWidget(txtZagl[7], r, 1); g->addWidget(cboPdv[0], r, 2, 1, 2);
    ++r;
    g->addWidget(l[7], r, 0); g->addWidget(txtZagl[8], r, 1); g->addWidget(cboPdv[1], r, 2, 1, 2);
    ++r;
    g->addWidget(cboPlacanje, r, 0, 1, 2); g->addWidget(chkZagl[0], r, 2);
    gk->addWidget(lblKupac[1], 0, 0); gk->addWidget(txtZagl[1], 0, 1); gk->addWidget(txtZagl[12], 0, 2);
    gk->addWidget(lblKupac[0], 1, 0, 1, 3);
    gk->addWidget(txtZagl[9], 2, 0); gk->addWidget(txtZagl[10], 2, 1);
    gk->addWidget(txtZagl[2], 3, 0); gk->addWidget(txtZagl[3], 3, 1); gk->addWidget(txtZagl[5], 3, 2);
    // r was raised seven times from 0 and is 7 here, so the customer's frame spans r + 1 = 8 rows,
    // the full height of the header. A row added above with its own ++r is counted in by itself.
    // Column 6 alone has stretch, so spare width goes to this frame.
    g->addWidget(fraKupac, 0, 6, r + 1, 1);
    g->setColumnStretch(6, 1);
    picOkvir[1]->layout()->addWidget(Frame1);

    // The customer's balance.
    const char* dug[8] = {"", "Ukupno zaduženje:", "Ukupno uplate:", "Kredit limit:", "", "Stanje:", "u valuti", "u valuti"};
    auto* dl = new QGridLayout;
    for (int i = 0; i < 8; ++i)
        Label2[size_t(i)] = imenovan(new QLabel(QString::fromUtf8(dug[i]), picOkvir[2]), niz("Label2", i));
    for (int i = 0; i < 6; ++i) {
        txtStanje[size_t(i)] = imenovan(new QLineEdit(picOkvir[2]), niz("txtStanje", i));
        txtStanje[size_t(i)]->setReadOnly(true);
    }
    // The label for each row of the balance, since labels and boxes are numbered differently. Row
    // 2 pairs txtStanje[2] with Label2[5], "Stanje:", and row 3 pairs txtStanje[3] with Label2[3],
    // "Kredit limit:". DajDugPartnera() fills the boxes by these same numbers.
    const int redLabele[6] = {1, 2, 5, 3, 6, 7};
    for (int i = 0; i < 6; ++i) {
        dl->addWidget(Label2[size_t(redLabele[i])], i, 0);
        dl->addWidget(txtStanje[size_t(i)], i, 1);
    }
    // Label2[4] has no caption of its own: it stands above the figures and receives the partner's
    // name from DajDugPartnera().
    qobject_cast<QVBoxLayout*>(picOkvir[2]->layout())->addWidget(Label2[4]);
    qobject_cast<QVBoxLayout*>(picOkvir[2]->layout())->addLayout(dl);
}

// Builds the document's lines on page 1: the hidden entry row, the line grid, the item list and
// the handlers that join them. It runs after napraviZaglavlje(), so all of this lands below the
// header.
void frmFakturaUsluge::napraviStavke()
{
    auto* red = new QHBoxLayout;
    txtArtikal = imenovan(new QLineEdit(picOkvir[1]), QStringLiteral("txtArtikal"));
    mskNaziv = imenovan(new QLineEdit(picOkvir[1]), QStringLiteral("mskNaziv"));
    txtArtikal->hide();
    mskNaziv->hide();
    red->addWidget(txtArtikal);
    red->addWidget(mskNaziv);
    qobject_cast<QVBoxLayout*>(picOkvir[1]->layout())->addLayout(red);
    grdStavke = imenovan(new DataGrid(picOkvir[1]), QStringLiteral("grdStavke"));
    // Closing the lines writes the line being typed in them.
    Navigator->setLinesGrid(grdStavke);
    // Heading, field, format and default value. The row's position is the column number used in
    // the rest of the form, as 3 for Kolicina, where ProveriDupliArtikal() puts the cursor, so a
    // column moved here must be followed wherever its number is written.
    const char* kolone[18][4] = {
        {"Šifra", "Artikal", "", ""},     {"Naziv Usluge", "Opis", "", ""},  {"JM", "JM", "", ""},
        {"Kolicina", "Kolicina", "#,##0.00", "1"}, {"Popust", "Rabat", "0.0", "0"}, {"Cena", "Cena", "#,##0.00", ""},
        {"Tarifa", "Tarifa", "", ""},     {"Porez", "Porez", "", ""},        {"Stopa", "Stopa", "", ""},
        {"Cena Sa PDV", "", "", ""},      {"Iznos", "Iznos", "#,##0.00", ""}, {"Obj", "Objekat", "", ""},
        {"Konto", "Konto", "", ""},       {"Analitika", "Analitika", "", ""}, {"Broj", "Broj", "", ""},
        {"RedBroj", "RedBroj", "", ""},   {"Operater", "Operater", "", ""}, {"Sifra", "Sifra", "", ""}};
    for (const auto& k : kolone) {
        DataGridColumn* c = grdStavke->addColumn(QString::fromUtf8(k[0]), QLatin1String(k[1]));
        if (*k[2])
            c->setNumberFormat(QLatin1String(k[2]));
        // A new line starts with quantity 1 and discount 0; the other columns have no default
        // here.
        if (*k[3])
            c->setDefaultValue(QLatin1String(k[3]));
    }
    grdStavke->column(0)->setMaxLength(13);
    grdStavke->column(4)->setMaxLength(5);
    grdStavke->column(6)->setMaxLength(4);
    // Name, unit and amount are closed to typing.
    for (int k : {1, 2, 10})
        grdStavke->column(k)->setLocked(true);
    // Broj, RedBroj, Operater and Sifra stay bound to their fields though not shown.
    for (int k : {14, 15, 16, 17})
        grdStavke->column(k)->setVisible(false);
    grdStavke->column(1)->setWidth(3000);
    grdStavke->setColumnFooters(true);
    // The grid starts closed to new lines and to changes; only deleting is allowed until these
    // settings are changed.
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowUpdate(false);
    grdStavke->setAllowDelete(true);
    // The lines take whatever height the header and the totals leave.
    static_cast<QBoxLayout*>(picOkvir[1]->layout())->addWidget(grdStavke, 1);

    // The item list behind the code column: code, name, code.
    DropArtikli = imenovan(new DataGrid(picOkvir[1]), QStringLiteral("DropArtikli"));
    DropArtikli->addColumn(QStringLiteral("Sifra"), QStringLiteral("Artikal"));
    DropArtikli->addColumn(QStringLiteral("Naziv"), QStringLiteral("NazivArtikla"));
    DropArtikli->addColumn(QStringLiteral("Kod"), QStringLiteral("Artikal"));
    DropArtikli->hide();
    connect(DropArtikli, &DataGrid::doubleClicked, this, [this] {
        // The code is read before the list is hidden. A null value leaves the line's code cell as
        // it was, and the focus goes back to the lines in either case.
        const QVariant v = DropArtikli->column(0)->value();
        DropArtikli->hide();
        if (!v.isNull())
            postaviCeliju(0, v);
        grdStavke->setFocus();
    });

    connect(grdStavke, &DataGrid::beforeColEdit, this, [this](int k, int, bool*) { grdStavke_BeforeColEdit(k); });
    // The old value is dropped and the cancel pointer passed on, so grdStavke_BeforeColUpdate()
    // can refuse the new value.
    connect(grdStavke, &DataGrid::beforeColUpdate, this,
            [this](int k, const QVariant&, const QVariant& nova, bool* cancel) { grdStavke_BeforeColUpdate(k, nova, cancel); });
    connect(grdStavke, &DataGrid::afterColUpdate, this, &frmFakturaUsluge::grdStavke_AfterColUpdate);
    connect(grdStavke, &DataGrid::beforeUpdate, this, &frmFakturaUsluge::grdStavke_BeforeUpdate);
    connect(grdStavke, &DataGrid::afterUpdate, this, &frmFakturaUsluge::grdStavke_AfterUpdate);
    // A deleted line leaves the totals as a written one does: recomputed.
    connect(grdStavke, &DataGrid::afterDelete, this, [this] { ZbirDokumenta(); });
    connect(grdStavke, &DataGrid::rowColChanged, this, &frmFakturaUsluge::grdStavke_RowColChange);
    // The move a press makes is the click's until the press is over.
    connect(grdStavke, &DataGrid::mouseDown, this, [this](int, int, const QPoint&) {
        m_klikUStavkama = true;
        // The queued call runs when control is back in the event loop. A direct call would clear
        // the flag before this handler even returned, and no later handler of the same press would
        // see it set.
        QMetaObject::invokeMethod(this, [this] { m_klikUStavkama = false; }, Qt::QueuedConnection);
    });
    // A line begun in another cell than its code is filled as a line with
    // a code no item has: its number, the general tariff and its rate.
    connect(grdStavke, &DataGrid::newRowStarted, this, [this] {
        if (grdStavke->currentColumn() != 0)
            grdStavke->postMessage(10);
    });
    connect(grdStavke, &DataGrid::postEvent, this, &frmFakturaUsluge::grdStavke_PostEvent);
    connect(grdStavke, &DataGrid::error, this, &frmFakturaUsluge::grdStavke_Error);
    connect(grdStavke, &DataGrid::unboundColumnFetch, this, [this](int red, int k, QVariant* v) {
        // Column 9, "Cena Sa PDV", has no field in the table above, so its value is worked out per
        // row. If the column is ever given a field, this handler leaves it alone.
        if (k == 9 && grdStavke->column(9)->dataField().isEmpty())
            *v = cenaSaPdvReda(red);
    });
}

// Builds both menus from tables, with one click handler per menu that gets the item's number.
void frmFakturaUsluge::napraviMenije()
{
    struct Stavka
    {
        // The number is the item's slot in mnuRac or mnuSif, its object name and what the click
        // handler receives. It is independent of the order shown, and the numbers have gaps: after
        // 5 come 8 and 12. The arrays must reach the highest number, 14 for mnuRac.
        int indeks;
        const char* natpis;
        QKeyCombination precica;
    };
    const QKeyCombination nema;
    const Stavka racun[] = {{0, "&1. Štampa", Qt::CTRL | Qt::Key_P},
                            {1, "&2. Storno računa", nema},
                            {2, "-", nema},
                            {3, "&3. Tekst i dodatne opcije fakture", Qt::CTRL | Qt::Key_T},
                            {4, "&4. Podešavanje fakture", nema},
                            {5, "-", nema},
                            {8, "&5. Kopiraj Fakturu", nema},
                            {12, "Kontrola knjiženja faktura", nema},
                            {13, "Rekapitulacija Faktura", nema},
                            {14, "Slanje računa na e-mail (kao PDF)", nema}};
    const Stavka sif[] = {{0, "&1. Artikli", QKeyCombination(Qt::Key_F3)},
                          {1, "&2. Kupci", QKeyCombination(Qt::Key_F4)},
                          {2, "-", nema},
                          {3, "&3. Unos novog kupca", Qt::SHIFT | Qt::Key_F4},
                          {4, "Traženje", Qt::CTRL | Qt::Key_F}};
    auto napravi = [this](QMenu* m, const char* ime, const auto& stavke, QAction** out, auto klik) {
        for (const Stavka& s : stavke) {
            // A caption of "-" makes a separator. It still gets a name and a slot, but no click
            // handler.
            const bool crta = QLatin1String(s.natpis) == QLatin1String("-");
            QAction* a = crta ? m->addSeparator() : m->addAction(QString::fromUtf8(s.natpis));
            a->setObjectName(niz(ime, s.indeks));
            if (s.precica != QKeyCombination()) {
                a->setShortcut(QKeySequence(s.precica));
                // With this context a shortcut works while the focus is in a widget that holds the
                // action or in its children. The action is therefore added to the form too; in the
                // menu alone, the key would not answer from the form's boxes.
                a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
                addAction(a);
            }
            out[s.indeks] = a;
            // The number is captured by value because s is gone once the loop ends, long before
            // the first click.
            if (!crta)
                connect(a, &QAction::triggered, this, [klik, i = s.indeks] { klik(i); });
        }
    };
    mnuRacun = meni->addMenu(QStringLiteral("&Račun"));
    mnuRacun->setObjectName(QStringLiteral("mnuRacun"));
    napravi(mnuRacun, "mnuRac", racun, mnuRac.data(), [this](int i) { mnuRac_Click(i); });
    mnuSifarnici = meni->addMenu(QStringLiteral("Šifarnici"));
    mnuSifarnici->setObjectName(QStringLiteral("mnuSifarnici"));
    napravi(mnuSifarnici, "mnuSif", sif, mnuSif.data(), [this](int i) { mnuSif_Click(i); });
    // The keys of the menu the open lines disable are dead with it.
    shortcutsFollowMenu(mnuRacun);
}

} // namespace vrk::invoicing
