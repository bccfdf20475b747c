// The item master form's controls: the three pages, the check boxes and
// buttons beside the navigator, the menus, captions, tags and tool tips.
#include "master/items/frmArtikli.h"

#include "master/barcodes/BarkodSlika.h"

#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <tuple>

namespace vrk::master {

namespace {

// The "Tag" value that napraviDetalje puts on the controls of the supermarket variant.
const QString kPos = QStringLiteral("pos");

// One tool tip for four boxes: txtKategorija and the brand, season and collection codes.
const QString kTipKategorije = QStringLiteral("Komercijalna kategorija artikla. Ako je ne znate onda izaberite iz liste.");

} // namespace

// napraviKontrole has to come first: it creates the controls and fills m_kontrole. Until it has
// run, txt and lbl find nothing and return null, so code that looks a control up by name belongs
// after it.
frmArtikli::frmArtikli(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmArtikli"));
    setWindowTitle(QStringLiteral("Artikli"));
    napraviKontrole();
    poveziPravila();
    poveziPolja();
}

// Makes a text box and registers it under its name in m_kontrole, the table through which txt, lbl
// and prikazi find controls. The names must be unique over all pages, since a second insert under
// the same name replaces the first. The "DataField" property holds the name of the record column;
// an empty kolona leaves the property unset. The box reports its events to the form's eventFilter.
// It is not placed anywhere yet: the caller adds it to a layout.
QLineEdit* frmArtikli::polje(const QString& ime, const QString& kolona, QWidget* roditelj)
{
    auto* e = new QLineEdit(roditelj);
    e->setObjectName(ime);
    if (!kolona.isEmpty())
        e->setProperty("DataField", kolona);
    e->installEventFilter(this);
    m_kontrole.insert(ime, e);
    return e;
}

// The counterpart of polje for labels, used for captions and for labels that show a value. It sets
// no column and no event filter, and the caller places the label.
QLabel* frmArtikli::natpis(const QString& ime, const QString& tekst, QWidget* roditelj)
{
    auto* l = new QLabel(tekst, roditelj);
    l->setObjectName(ime);
    m_kontrole.insert(ime, l);
    return l;
}

// Null when the name is unknown or belongs to another kind of control: txt("cboTip") is null
// although cboTip is registered. Several callers use the result unchecked, so a renamed box must
// be renamed in those calls too.
QLineEdit* frmArtikli::txt(const QString& ime) const
{
    return qobject_cast<QLineEdit*>(m_kontrole.value(ime));
}

QLabel* frmArtikli::lbl(const QString& ime) const
{
    return qobject_cast<QLabel*>(m_kontrole.value(ime));
}

// Names that are not registered are skipped without a message. A control on a page that is itself
// hidden keeps the setting and follows it once the page is shown.
void frmArtikli::prikazi(const QStringList& imena, bool vidljivo)
{
    for (const QString& ime : imena)
        if (QWidget* w = m_kontrole.value(ime))
            w->setVisible(vidljivo);
}

// Builds the form from the top down: menus, navigator with its check boxes and buttons, tab bar,
// then the three pages. The order matters. The menus need the main layout, the check boxes and
// buttons need Navigator as their parent, and the connections to cmdTrazi[1] and the txtTip boxes
// need the details page.
void frmArtikli::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    // The window keeps the size it has: a page needing more room does not
    // grow it, since every resize brings the details page forward.
    glavni->setSizeConstraint(QLayout::SetNoConstraint);
    napraviMenije();

    Navigator = new RecordNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    auto kvacica = [this](const char* ime, const QString& tekst, const QString& savet) {
        auto* c = new QCheckBox(tekst, Navigator);
        c->setObjectName(QLatin1String(ime));
        c->setToolTip(savet);
        m_kontrole.insert(QLatin1String(ime), c);
        return c;
    };
    // Without setAutoDefault(false) a QDialog would let Return in a text box press one of these
    // buttons.
    auto dugme = [this](const char* ime, const QString& tekst, const QString& savet, QWidget* roditelj) {
        auto* b = new QPushButton(tekst, roditelj);
        b->setObjectName(QLatin1String(ime));
        b->setToolTip(savet);
        b->setAutoDefault(false);
        m_kontrole.insert(QLatin1String(ime), b);
        return b;
    };
    chkKopi = kvacica("chkKopi", QStringLiteral("&Kopiraj"),
                      QStringLiteral("Ako je uključeno onda se novi artikal otvara kao kopija trenutno aktivnog "
                                     "artikla. Normalno je da stavite novi šifru i promenite naziv da bi ga upisali."));
    chkRupa = kvacica("chkRupa", QStringLiteral("Sl.šifre"),
                      QStringLiteral("Pronađi prvu slobodnu šifru u kategoriji (samo kod unosa artikala)"));
    chkCode128 = kvacica("chkCode128", QStringLiteral("Code128"),
                         QStringLiteral("Ako je uključeno onda je dozvoljen unos barkodova po standardu Code128 "
                                        "(desetocifreni barkodovi sa slobodnim tekstom)"));
    cmdStanje = dugme("cmdStanje", QStringLiteral("&Stanje"),
                      QStringLiteral("Stanje zaliha za aktivni artikal i unos minimalnih zaliha"), Navigator);
    cmdExtra = dugme("cmdExtra", QStringLiteral("&Extra"), QString(), Navigator);
    cmdVelicine = dugme("cmdVelicine", QStringLiteral("Veličine"), QString(), Navigator);
    // The controls join the navigator's own row, provided its layout is a box layout; with another
    // layout they would remain children of Navigator without a place in it. The casts give the
    // braced list a single element type, which the loop needs.
    if (auto* nl = qobject_cast<QBoxLayout*>(Navigator->layout()))
        for (QWidget* w : {static_cast<QWidget*>(chkKopi), static_cast<QWidget*>(chkRupa),
                           static_cast<QWidget*>(chkCode128), static_cast<QWidget*>(cmdStanje),
                           static_cast<QWidget*>(cmdExtra), static_cast<QWidget*>(cmdVelicine)})
            nl->addWidget(w);
    glavni->addWidget(Navigator);

    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    const QStringList kartice = {QStringLiteral("&1. Tabela"), QStringLiteral("&2. Detalji"),
                                 QStringLiteral("&3. Ostali podaci")};
    // The tab data gives each tab a key free of the numbering and the & of its caption. The keys
    // do not simply repeat the captions: the third tab reads "Ostali podaci" but its key is
    // "Opis". The tab's index is also the index of its page in picOkvir, so the two lists and the
    // pages must stay in the same order.
    const QStringList kljucevi = {QStringLiteral("Tabela"), QStringLiteral("Detalji"), QStringLiteral("Opis")};
    for (int i = 0; i < kartice.size(); ++i) {
        tbsOpcije->addTab(kartice[i]);
        tbsOpcije->setTabData(i, kljucevi[i]);
    }
    tbsOpcije->setTabToolTip(2, QStringLiteral("Ostali podaci o artiklu"));
    // A right click on the tab bar opens the same menu object that stands in the menu bar as
    // "Prenos sifara". The signal gives the point relative to the tab bar, while popup wants
    // screen coordinates, hence mapToGlobal.
    tbsOpcije->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tbsOpcije, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { mnuExport->popup(tbsOpcije->mapToGlobal(p)); });
    glavni->addWidget(tbsOpcije);

    picOkvir[0] = new QWidget(this);
    auto* l0 = new QVBoxLayout(picOkvir[0]);
    l0->setContentsMargins(0, 2, 0, 2);
    m_grid = new DataGrid(picOkvir[0]);
    m_grid->setObjectName(QStringLiteral("grid"));
    l0->addWidget(m_grid);
    picOkvir[1] = napraviDetalje();
    // Connected here because cmdTrazi[1] exists only after napraviDetalje has returned.
    connect(cmdTrazi[1], &QPushButton::clicked, this, [this] { SledeciPlu(); });
    picOkvir[2] = napraviOstalo();
    // The three pages lie below each other in the main layout, each with stretch 1. A hidden page
    // takes no room there, so a single visible page gets all the height left under the tab bar.
    for (int i = 0; i < 3; ++i) {
        picOkvir[i]->setObjectName(QStringLiteral("picOkvir_%1").arg(i));
        glavni->addWidget(picOkvir[i], 1);
    }
    // This connection must come after the tabs and pages are made. Adding the first tab to an
    // empty QTabBar makes it current and emits currentChanged, which would call izaberiTab while
    // picOkvir was still without its pages. As it stands, izaberiTab is not called by the building
    // of the tabs.
    connect(tbsOpcije, &QTabBar::currentChanged, this, &frmArtikli::izaberiTab);

    connect(Navigator, &RecordNavigator::beforeAction, this, &frmArtikli::Navigator_BeforeAction);
    connect(Navigator, &RecordNavigator::afterAction, this, &frmArtikli::Navigator_AfterAction);
    connect(Navigator, &RecordNavigator::actionError, this,
            [this](const QString& kod, const QString& opis) { Navigator_Error(kod, opis); });
    // textChanged also fires when a program sets the text, unlike textEdited, so txtTip_Change
    // runs both for typing and for a value put into the box by code. The argument tells the boxes
    // apart: 0 is the item type, 1 the group.
    for (int i : {0, 1})
        connect(txt(QStringLiteral("txtTip_%1").arg(i)), &QLineEdit::textChanged, this, [this, i] { txtTip_Change(i); });
}

// Builds the details page as a grid of blocks, each three columns wide: caption, box, and whatever
// stands beside the box. The par calls fill the blocks from the top down in the order written, so
// adding or moving a call shifts every row after it, including the check boxes and the button
// placed by hand at the end.
QWidget* frmArtikli::napraviDetalje()
{
    auto* okvir = new QWidget(this);
    auto* g = new QGridLayout(okvir);
    int red = 0, kol = 0;
    // One labelled row: the caption, the box and what stands beside it.
    auto par = [&](const QString& imeNatpisa, const QString& tekst, QWidget* w, QWidget* dodatak = nullptr) {
        QLabel* l = imeNatpisa.isEmpty() ? nullptr : natpis(imeNatpisa, tekst, okvir);
        if (l) {
            // The buddy makes the & in a caption work: Alt+C on "Fakturna &Cijena:" moves the
            // focus to txtCena_1. Without a buddy a QLabel prints the & as a plain character.
            l->setBuddy(w);
            g->addWidget(l, red, kol);
        }
        g->addWidget(w, red, kol + 1);
        if (dodatak)
            g->addWidget(dodatak, red, kol + 2);
        // A block holds rows 0 to 19. The 20th call, lblISBN, fills row 19, so lblPLU starts the
        // second block at row 0, column 3. The 40th call, lblAkciza, fills that one, and lblLot
        // starts the third at column 6.
        if (++red > 19) {
            red = 0;
            kol += 3;
        }
    };
    // Makes an empty drop-down list and registers it. It gets no DataField: where a text box
    // stands beside the list, that box names the record column.
    auto lista = [&](const char* ime, const QString& savet = QString()) {
        auto* c = new QComboBox(okvir);
        c->setObjectName(QLatin1String(ime));
        c->setToolTip(savet);
        m_kontrole.insert(QLatin1String(ime), c);
        return c;
    };
    // The number is part of the control's name and says nothing about its place: txtCena_13
    // follows txtCena_2 on the page. Numbers 8 and 10 are taken by napraviOstalo, which registers
    // its boxes in the same table, so a new box here needs a number unused on both pages.
    auto cena = [&](int i, const QString& kolona, const QString& savet = QString()) {
        QLineEdit* e = polje(QStringLiteral("txtCena_%1").arg(i), kolona, okvir);
        e->setToolTip(savet);
        return e;
    };

    // Mind the crossed names: txtSifra is bound to the column Artikal, the code the user types,
    // while the column Sifra, the number assigned automatically, belongs to txtSifra0 beside it.
    QLineEdit* txtSifra = polje(QStringLiteral("txtSifra"), QStringLiteral("Artikal"), okvir);
    txtSifra->setToolTip(QStringLiteral("Šifra artikla koja se koristi za unos"));
    QLineEdit* txtSifra0 = polje(QStringLiteral("txtSifra0"), QStringLiteral("Sifra"), okvir);
    txtSifra0->setToolTip(QStringLiteral("Numerička šifra koja se automacki dodeljuje"));
    par(QStringLiteral("lblSifra"), QStringLiteral("Šifra:"), txtSifra, txtSifra0);
    par(QStringLiteral("lblNaziv"), QStringLiteral("Naziv &Artikla:"), polje(QStringLiteral("txtNaziv"), QStringLiteral("NazivArtikla"), okvir));
    cboTarifa = lista("cboTarifa");
    par(QStringLiteral("lblTarifa"), QStringLiteral("Tarifa poreza:"), polje(QStringLiteral("txtTarifa"), QStringLiteral("Tarifa"), okvir), cboTarifa);
    par(QStringLiteral("lblJM"), QStringLiteral("JM:"), polje(QStringLiteral("txtArt_0"), QStringLiteral("Jm"), okvir));
    cboTip = lista("cboTip", QStringLiteral("Tip artikla izaberite Roba ili Usluge"));
    QLineEdit* tip0 = polje(QStringLiteral("txtTip_0"), QStringLiteral("Tip"), okvir);
    tip0->setToolTip(QStringLiteral("Opšti tip artikla (0 - roba, 1 - usluge, 2 - troškovi)"));
    par(QStringLiteral("lblTip"), QStringLiteral("Tip artikla:"), tip0, cboTip);
    cboGrupa = lista("cboGrupa", QStringLiteral("Opšta robna grupa artikla"));
    // Despite its name, txtTip_1 holds the column Grupa and not a type. It shares the name with
    // txtTip_0 because napraviKontrole connects the two in one loop by their numbers.
    par(QStringLiteral("lblGrupa"), QStringLiteral("Grupa artikla:"), polje(QStringLiteral("txtTip_1"), QStringLiteral("Grupa"), okvir), cboGrupa);
    cboKategorija = lista("cboKategorija", QStringLiteral("Komercijalna kategorija artikla"));
    QLineEdit* kat = polje(QStringLiteral("txtKategorija"), QStringLiteral("Kategorija"), okvir);
    kat->setToolTip(kTipKategorije);
    par(QStringLiteral("Label1_0"), QStringLiteral("Komercijalna kategorija:"), kat, cboKategorija);
    // par creates and registers the caption, so its tool tip can be set only afterwards, by
    // looking the label up.
    lbl(QStringLiteral("Label1_0"))->setToolTip(QStringLiteral("Komercijalna kategorija artikla"));
    cboPodgrupa = lista("cboPodgrupa", QStringLiteral("Komercijalno grupisanje artikla"));
    QLineEdit* pg = polje(QStringLiteral("txtPodgrupa"), QStringLiteral("Podgrupa"), okvir);
    pg->setToolTip(QStringLiteral("Komercijalna podgrupa koja se definiše na osnovu potreba izveštavanja. "));
    par(QStringLiteral("Label1_1"), QStringLiteral("Robna grupa:"), pg, cboPodgrupa);
    lbl(QStringLiteral("Label1_1"))->setToolTip(QStringLiteral("Komercijalna kategorija artikla"));
    // lblDobavljac_0 is an empty label beside the supplier's code box, not the caption; the
    // caption is lblDobavljacNatpis.
    QLabel* lblDobavljac = natpis(QStringLiteral("lblDobavljac_0"), QString(), okvir);
    par(QStringLiteral("lblDobavljacNatpis"), QStringLiteral("&Dobavljač:"), polje(QStringLiteral("txtDobavljac_0"), QStringLiteral("Dobavljac"), okvir), lblDobavljac);
    par(QStringLiteral("lblSifraKodDob"), QStringLiteral("Šifra kod dobavljača:"), polje(QStringLiteral("txtArt_4"), QStringLiteral("SifraKodDobavljaca"), okvir));
    par(QStringLiteral("lblCena"), QStringLiteral("Prod. Cijena:"), cena(0, QStringLiteral("Cena")));
    par(QStringLiteral("lblFakCena"), QStringLiteral("Fakturna &Cijena:"), cena(1, QStringLiteral("FakCena"), QStringLiteral("Poslednja Fakturna Cijena od dobavljača")));
    par(QStringLiteral("lblRabat"), QStringLiteral("Rabat:"), cena(2, QStringLiteral("Rabat")));
    par(QStringLiteral("lblNabCena"), QStringLiteral("Nabavna:"), cena(13, QStringLiteral("NabCena"), QStringLiteral("Nabavna Cijena")));
    par(QStringLiteral("lblMPCena"), QStringLiteral("MP Cijena:"), cena(5, QStringLiteral("MPCena"), QStringLiteral("Maloprodajna Cijena")));
    par(QStringLiteral("lblPakovanje"), QStringLiteral("Komercijalno &Pakovanje:"), cena(3, QStringLiteral("Pakovanje"), QStringLiteral("Komercijalno pakovanje (minimalno za prodaju u VP)")));
    par(QStringLiteral("Label5_4"), QStringLiteral("Gramaža:"), cena(4, QStringLiteral("Grama")));
    cmdTrazi[0] = new QPushButton(QStringLiteral("&X ..."), okvir);
    cmdTrazi[0]->setObjectName(QStringLiteral("cmdTrazi_0"));
    cmdTrazi[0]->setToolTip(QStringLiteral("Dodaj vise Barkodiva za ovaj artikal"));
    cmdTrazi[0]->setAutoDefault(false);
    m_kontrole.insert(QStringLiteral("cmdTrazi_0"), cmdTrazi[0]);
    par(QStringLiteral("lblBarkod0"), QStringLiteral("Bark&od:"), polje(QStringLiteral("txtBarkod"), QStringLiteral("Barkod"), okvir), cmdTrazi[0]);
    // The barcode picture draws the code; the rendered code goes to lblBarkod.
    Barcod1 = new BarkodSlika(okvir);
    m_kontrole.insert(QStringLiteral("Barcod1"), Barcod1);
    par(QStringLiteral("lblBarkod"), QString(), Barcod1);
    par(QStringLiteral("lblISBN"), QStringLiteral("Kataloški broj:"), polje(QStringLiteral("txtArt_1"), QStringLiteral("ISBN"), okvir));
    cmdTrazi[1] = new QPushButton(QStringLiteral("..."), okvir);
    cmdTrazi[1]->setObjectName(QStringLiteral("cmdTrazi_1"));
    cmdTrazi[1]->setToolTip(QStringLiteral("Daj novi PLU broj ovom artiklu"));
    cmdTrazi[1]->setAutoDefault(false);
    m_kontrole.insert(QStringLiteral("cmdTrazi_1"), cmdTrazi[1]);
    QLineEdit* plu = polje(QStringLiteral("txtPLU"), QStringLiteral("Plu"), okvir);
    plu->setToolTip(QStringLiteral("PLU artikla za vagu (ako je izabran tip artikla 1 - 3) ako je tip artikla 4 onda je "
                                   "ovo brzi artikal za artikle bez barkoda"));
    par(QStringLiteral("lblPLU"), QStringLiteral("Plu vaga:"), plu, cmdTrazi[1]);
    QLineEdit* pluFp = polje(QStringLiteral("txtPluFp"), QStringLiteral("PluFP"), okvir);
    pluFp->setToolTip(QStringLiteral("PLU artikla na fiskalnom štampaču"));
    // The cash register name has no caption of its own: it takes the third column in the row of
    // txtPluFp.
    QLineEdit* nazivKasa = polje(QStringLiteral("txtNazivKasa"), QStringLiteral("NazivKasa"), okvir);
    nazivKasa->setToolTip(QStringLiteral("Naziv za kasu"));
    par(QStringLiteral("lblPluFp"), QStringLiteral("Plu FP:"), pluFp, nazivKasa);
    par(QStringLiteral("lblOpis"), QStringLiteral("Održavanje/Opis:"), polje(QStringLiteral("txtArt_3"), QStringLiteral("Opis"), okvir));
    QLineEdit* sastav = polje(QStringLiteral("txtArt_8"), QStringLiteral("Sastav"), okvir);
    sastav->setToolTip(QStringLiteral("Sirovinski sastav za štampu etiketa i deklaracija"));
    par(QStringLiteral("lblSastav"), QStringLiteral("Sastav:"), sastav);
    par(QStringLiteral("lblProizvodjac"), QStringLiteral("Proizvođač:"), polje(QStringLiteral("txtDobavljac_1"), QStringLiteral("Proizvodjac"), okvir),
        polje(QStringLiteral("txtProizvodjacIme"), QStringLiteral("ProizvodjacIme"), okvir));
    par(QStringLiteral("lblZemlja"), QStringLiteral("Zemlja porekla:"), polje(QStringLiteral("txtArt_9"), QStringLiteral("Zemlja"), okvir));
    par(QStringLiteral("lblZemljaUvoza"), QStringLiteral("Zemlja uvoza:"), polje(QStringLiteral("txtArt_11"), QStringLiteral("ZemljaUvoza"), okvir));
    QLineEdit* konto = polje(QStringLiteral("txtKonto"), QStringLiteral("Konto"), okvir);
    konto->setToolTip(QStringLiteral("Opciono KONTO. Ako se unese onda se prihod od prodaje ovog artikla knjiži na ovaj konto."));
    par(QStringLiteral("lblKonto"), QStringLiteral("Konto:"), konto);
    par(QStringLiteral("lblCarina"), QStringLiteral("Carina %"), polje(QStringLiteral("txtCarina"), QStringLiteral("Carina"), okvir));
    par(QStringLiteral("lblTezina"), QStringLiteral("Bruto Težina 1 kom:"), cena(9, QStringLiteral("Tezina")));
    par(QStringLiteral("lblNetoTezina"), QStringLiteral("Neto Težina:"), cena(11, QStringLiteral("NetoTezina"), QStringLiteral("Neto težina 1 komada")));
    par(QStringLiteral("lblTrPak"), QStringLiteral("Transportno Pak."), cena(6, QStringLiteral("TrPak"), QStringLiteral("Transportno pakovanje")));
    par(QStringLiteral("lblPaleta"), QStringLiteral("Komada na paleti:"), cena(7, QStringLiteral("Paleta"), QStringLiteral("Broj transportnih paketa na paleti")));
    par(QStringLiteral("Label5_13"), QStringLiteral("Multi faktor"),
        cena(12, QStringLiteral("MultiFaktor"),
             QStringLiteral("Minimalna količin koja se može prodati (komericijalno pakovanje MORA biti deljivo sa ovom količinom)")));
    par(QStringLiteral("lblVelicina"), QStringLiteral("Veličina:"), polje(QStringLiteral("txtVelicina"), QStringLiteral("Velicina"), okvir));
    par(QStringLiteral("lblBoja"), QStringLiteral("B&oja:"), polje(QStringLiteral("txtBoja"), QStringLiteral("Boja"), okvir));
    cboBrend = lista("cboBrend");
    cboSezona = lista("cboSezona");
    cboKolekcija = lista("cboKolekcija");
    // ime + 3 skips the letters "txt", so txtBrendID is bound to the column BrendID. A name added
    // to this list must therefore be "txt" followed by the exact column name. The boxes are made
    // first and put in their rows below, where txt finds them again.
    for (const char* ime : {"txtBrendID", "txtSezonaID", "txtKolekcijaID"}) {
        const QString kolona = QString::fromLatin1(ime + 3);
        polje(QLatin1String(ime), kolona, okvir)->setToolTip(kTipKategorije);
    }
    par(QStringLiteral("lblBrend"), QStringLiteral("Bren&d:"), txt(QStringLiteral("txtBrendID")), cboBrend);
    par(QStringLiteral("lblSezona"), QStringLiteral("Sezona:"), txt(QStringLiteral("txtSezonaID")), cboSezona);
    par(QStringLiteral("lblKolekcija"), QStringLiteral("Kolekcija:"), txt(QStringLiteral("txtKolekcijaID")), cboKolekcija);
    par(QStringLiteral("lblAkciza"), QStringLiteral("Akciza:"), polje(QStringLiteral("txtAkciza"), QStringLiteral("Akciza"), okvir));
    par(QStringLiteral("lblLot"), QStringLiteral("LOT:"), polje(QStringLiteral("txtLot"), QStringLiteral("Lot"), okvir));
    cboHladnjenje = lista("cboHladnjenje", QStringLiteral("Izbor režima hladjenja"));
    par(QStringLiteral("lblHladId"), QStringLiteral("Hladjenje:"), cboHladnjenje);
    auto* mobilne = new QCheckBox(QStringLiteral("&Mobilne Porudžbe"), okvir);
    mobilne->setObjectName(QStringLiteral("chkMobileOrders"));
    mobilne->setProperty("DataField", QStringLiteral("MobileOrders"));
    mobilne->setToolTip(QStringLiteral("Ako se artikal koristi za poručivanje preko uređaja na terenu (Mobile Orders)"));
    m_kontrole.insert(mobilne->objectName(), mobilne);
    auto* aktivan = new QCheckBox(QStringLiteral("&Aktivan"), okvir);
    aktivan->setObjectName(QStringLiteral("chkAktivan"));
    // The box is called Aktivan but is bound to the column Status.
    aktivan->setProperty("DataField", QStringLiteral("Status"));
    aktivan->setToolTip(QStringLiteral("Status artikla. Ako više nije aktivan neće se pojavljivati u spisku artikala na "
                                       "F3 tj. traženju"));
    m_kontrole.insert(aktivan->objectName(), aktivan);
    // After 42 par calls red is 2 and kol is 6, so the check boxes land in row 2, columns 7 and 8,
    // and the button below goes to row 3, column 8. They bypass par because they need no caption;
    // red is not advanced, so a par call added after them would fall into the same row.
    g->addWidget(mobilne, red, kol + 1);
    g->addWidget(aktivan, red, kol + 2);
    cmdKnjige = new QPushButton(QStringLiteral("Dalje  >>"), okvir);
    cmdKnjige->setObjectName(QStringLiteral("cmdKnjige"));
    cmdKnjige->setToolTip(QStringLiteral("Prikaz ostalih podataka o artikli (proizvodjač, min,max zalihe ...)"));
    cmdKnjige->setAutoDefault(false);
    connect(cmdKnjige, &QPushButton::clicked, this, [this] { cmdKnjige_Click(); });
    g->addWidget(cmdKnjige, red + 1, kol + 2);

    // Tags: the supermarket variant's controls, and the boxes that take a
    // partner chosen in the partner search.
    for (const char* ime : {"txtNazivKasa", "cboKolekcija", "cboSezona", "cboBrend", "txtPluFp", "txtVelicina", "txtBoja",
                            "cmdTrazi_1", "txtCena_4", "txtPLU", "lblKolekcija", "lblSezona", "lblBrend", "lblPluFp",
                            "lblVelicina", "lblBoja", "Label5_4", "lblPLU"})
        if (QWidget* w = m_kontrole.value(QLatin1String(ime)))
            w->setProperty("Tag", kPos);
    // These names are not tested for null, so each must stay a registered line edit.
    // txtDobavljac_1 is the producer's code, bound to Proizvodjac, and not a second supplier.
    for (const char* ime : {"txtDobavljac_0", "txtDobavljac_1", "txtProizvodjacIme"})
        txt(QLatin1String(ime))->setProperty("Tag", QStringLiteral("Partner"));
    return okvir;
}

// Builds the page of the remaining data as a single block of rows. Its par is simpler than the one
// in napraviDetalje: the caption is required, there is no break into further blocks, and no buddy
// is set, so an & in a caption would be printed instead of giving a shortcut.
QWidget* frmArtikli::napraviOstalo()
{
    auto* okvir = new QWidget(this);
    auto* g = new QGridLayout(okvir);
    int red = 0;
    auto par = [&](const QString& imeNatpisa, const QString& tekst, QWidget* w, QWidget* dodatak = nullptr) {
        g->addWidget(natpis(imeNatpisa, tekst, okvir), red, 0);
        g->addWidget(w, red, 1);
        if (dodatak)
            g->addWidget(dodatak, red, 2);
        ++red;
    };
    auto* fraKanal = new QGroupBox(okvir);
    fraKanal->setObjectName(QStringLiteral("fraKanal"));
    m_kontrole.insert(fraKanal->objectName(), fraKanal);
    auto* kl = new QHBoxLayout(fraKanal);
    // A single & in a check box caption marks a shortcut, so "C && C" is what shows as "C & C".
    const QStringList kanali = {QStringLiteral("KA1"), QStringLiteral("C && C"), QStringLiteral("HM"), QStringLiteral("SM"),
                                QStringLiteral("LG"),  QStringLiteral("MG"),     QStringLiteral("SG"), QStringLiteral("KA8")};
    // The eight boxes are named chkKanal_0 to chkKanal_7 but are not put into m_kontrole, so
    // prikazi cannot reach them one by one. The frame around them is registered and shows or hides
    // them together.
    for (int i = 0; i < kanali.size(); ++i) {
        auto* c = new QCheckBox(kanali[i], fraKanal);
        c->setObjectName(QStringLiteral("chkKanal_%1").arg(i));
        kl->addWidget(c);
    }
    kl->addWidget(natpis(QStringLiteral("lblKanal_0"), QStringLiteral("00000000"), fraKanal));
    kl->addWidget(natpis(QStringLiteral("lblKanal_1"), QStringLiteral("0"), fraKanal));
    par(QStringLiteral("lblLabels_16"), QStringLiteral("Kanal prodaje:"), polje(QStringLiteral("txtArt_10"), QStringLiteral("Kanal"), okvir), fraKanal);
    par(QStringLiteral("lblDimenzije"), QStringLiteral("Dimenzije x * y * z:"), polje(QStringLiteral("txtCena_10"), QStringLiteral("Dimenzije"), okvir));
    par(QStringLiteral("lblZapremina"), QStringLiteral("Zapremina:"), polje(QStringLiteral("txtCena_8"), QStringLiteral("Zapremina"), okvir),
        natpis(QStringLiteral("lblM3"), QStringLiteral("m3"), okvir));
    // The number in the tuple goes into the name, not the row: chkKasa_1 stands above chkKasa_0.
    // The captions go through fromUtf8 because letters such as č are outside Latin-1; the column
    // names are plain ASCII. red++ places the box in the current row and leaves red at the next
    // free one.
    for (const auto& [i, tekst, kolona] : {std::tuple{1, "Dozvoljena slobodna cena na kasi", "Slobodnacena"},
                                          std::tuple{0, "Dozvoljena decimalna količina", "Decimale"}}) {
        auto* c = new QCheckBox(QString::fromUtf8(tekst), okvir);
        c->setObjectName(QStringLiteral("chkKasa_%1").arg(i));
        c->setProperty("DataField", QLatin1String(kolona));
        m_kontrole.insert(c->objectName(), c);
        g->addWidget(c, red++, 1);
    }
    par(QStringLiteral("lblKalo"), QStringLiteral("Kalo %:"), polje(QStringLiteral("txtArt_7"), QStringLiteral("Kalo"), okvir));
    par(QStringLiteral("lblRokTrajanja"), QStringLiteral("Rok Trajanja:"), polje(QStringLiteral("txtArt_6"), QStringLiteral("RokTrajanja"), okvir));
    par(QStringLiteral("lblMaxZalihe"), QStringLiteral("Maksimalne zalihe:"), polje(QStringLiteral("txtArt_2"), QStringLiteral("MaxZalihe"), okvir));
    par(QStringLiteral("lblMinZalihe"), QStringLiteral("Minimalne zalihe:"), polje(QStringLiteral("txtArt_5"), QStringLiteral("MinZalihe"), okvir));
    par(QStringLiteral("lblIzdavac"), QStringLiteral("Izdavač"), polje(QStringLiteral("txtKnjiga_1"), QStringLiteral("Izdavac"), okvir));
    par(QStringLiteral("lblPisac"), QStringLiteral("Pisac"), polje(QStringLiteral("txtKnjiga_0"), QStringLiteral("Pisac"), okvir));
    // These two rows end in empty labels instead of boxes, so they have no column. Their numbers
    // run against the order on the page: lblKnjigaOpis_1 is the name and lblKnjigaOpis_0 below it
    // the code.
    par(QStringLiteral("lblKnjigaNaziv"), QStringLiteral("Naziv"), natpis(QStringLiteral("lblKnjigaOpis_1"), QString(), okvir));
    par(QStringLiteral("lblKnjigaSifra"), QStringLiteral("Šifra"), natpis(QStringLiteral("lblKnjigaOpis_0"), QString(), okvir));
    // red is now the first unused row. Giving it all the stretch collects the spare height at the
    // bottom and keeps the rows above close together.
    g->setRowStretch(red, 1);
    return okvir;
}

void frmArtikli::napraviMenije()
{
    auto* traka = new QMenuBar(this);
    traka->setObjectName(QStringLiteral("menuBar"));
    // layout() is the main layout made in napraviKontrole; it would be null if this method ran
    // before that.
    layout()->setMenuBar(traka);
    auto meni = [&](const char* ime, const QString& naslov) {
        QMenu* m = traka->addMenu(naslov);
        m->setObjectName(QLatin1String(ime));
        // The name is set on the menu and on its menuAction as well, since the action is the
        // object that represents the menu in the bar and carries its visibility and enabled state.
        m->menuAction()->setObjectName(QLatin1String(ime));
        return m;
    };
    mnuArtikal = meni("mnuArtikal", QStringLiteral("&Artikli"));
    const QStringList art = {QStringLiteral("&Unos Barkodova"), QStringLiteral("Kontrola barkodova"),
                             QStringLiteral("Štampa PLU artikala 0"), QStringLiteral("Štampa PLU artikala 1"),
                             QStringLiteral("Štampa PLU artikala 2"), QStringLiteral("Štampa PLU artikala 3"),
                             QStringLiteral("Upis naziva za kasu"), QStringLiteral("Upis internih barkodova za Vage"),
                             QStringLiteral("Konveruj EAN-13 u UPC-A"), QStringLiteral("Konveruj UPC-A u EAN-13")};
    // The position in the list becomes both the index in mnuArt and the number in the object name.
    // The connections below pick the items by that index, so an item inserted in the middle would
    // shift the ones after it to the wrong handlers; a new one goes at the end.
    for (int i = 0; i < art.size(); ++i) {
        QAction* a = mnuArtikal->addAction(art[i]);
        a->setObjectName(QStringLiteral("mnuArt_%1").arg(i));
        mnuArt << a;
    }
    connect(mnuArt.at(0), &QAction::triggered, this, [this] { UnosBarkodova(); });
    connect(mnuArt.at(1), &QAction::triggered, this, [this] { KontrolaBarkodova(); });
    // The four print items differ only in the number they pass: item 2, "Štampa PLU artikala 0",
    // passes 0 and item 5 passes 3. i is captured by value, so each item keeps its own.
    for (int i = 2; i <= 5; ++i)
        connect(mnuArt.at(i), &QAction::triggered, this, [this, i] { StampaPluArtikala(qint16(i - 2)); });
    // One method converts both ways: true goes with the caption EAN-13 to UPC-A, false with the
    // reverse.
    connect(mnuArt.at(8), &QAction::triggered, this, [this] { KonvertujBarkodove(true); });
    connect(mnuArt.at(9), &QAction::triggered, this, [this] { KonvertujBarkodove(false); });
    connect(mnuArt.at(6), &QAction::triggered, this, [this] { PrepisPlu(); });
    connect(mnuArt.at(7), &QAction::triggered, this, [this] { UpisBarkodovaZaVage(); });
    mnuExport = meni("mnuExport", QStringLiteral("Prenos sifara"));
    const QStringList ex = {QStringLiteral("Snimi šifarnik na drugo knjigovodstvo"), QStringLiteral("-"),
                            QStringLiteral("Snimi šifarnik u fajl za prenos"), QStringLiteral("Prijem šifarnika iz fajla sa prenos"),
                            QStringLiteral("Snimi barkodove u fajl"), QStringLiteral("Prenos iz transportnog fajla"),
                            QStringLiteral("Pošalji artikle na Unitech")};
    for (int i = 0; i < ex.size(); ++i) {
        // The entry "-" becomes a separator but still takes a place in mnuEx. It is number 1,
        // which is why the connections below go from 0 to 2.
        QAction* a = ex[i] == QLatin1String("-") ? mnuExport->addSeparator() : mnuExport->addAction(ex[i]);
        a->setObjectName(QStringLiteral("mnuEx_%1").arg(i));
        mnuEx << a;
    }
    connect(mnuEx.at(0), &QAction::triggered, this, [this] { ExportArt(); });
    connect(mnuEx.at(2), &QAction::triggered, this, [this] { SnimiSifarnik(); });
    connect(mnuEx.at(3), &QAction::triggered, this, [this] { PrimiSifarnik(); });
    connect(mnuEx.at(4), &QAction::triggered, this, [this] { SnimiBarkodoveUFajl(); });
    connect(mnuEx.at(5), &QAction::triggered, this, [this] { PrenosTransportnoFajla(); });
    connect(mnuEx.at(6), &QAction::triggered, this, [this] { PosaljiNaUnitech(); });
    // mnuCenovnik0 is the menu in the bar and mnuCenovnik the item inside it.
    mnuCenovnik0 = meni("mnuCenovnik0", QStringLiteral("Cenovnik"));
    mnuCenovnik = mnuCenovnik0->addAction(QStringLiteral("Unos / Izmena Cenovnika Proizvoda"));
    mnuCenovnik->setObjectName(QStringLiteral("mnuCenovnik"));
}

// Shows or hides the colour and size controls according to bButik. The flag is read at the time of
// the call, so a later change of bButik shows only after another call. The labels and boxes stand
// on the details page and also carry the kPos tag; cmdVelicine sits beside the navigator and has
// no tag.
void frmArtikli::PrikaziButik()
{
    prikazi({QStringLiteral("lblBoja"), QStringLiteral("lblVelicina"), QStringLiteral("txtBoja"),
             QStringLiteral("txtVelicina"), QStringLiteral("cmdVelicine")},
            bButik);
}

} // namespace vrk::master
