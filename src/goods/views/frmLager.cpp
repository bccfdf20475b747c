// The lager list window: opening, the option controls and how they depend
// on one another, the location and supplier fields, the panel toggle,
// resizing and keys.  The selection and the grid's layout are in
// frmLagerIzbor.cpp, the choice lists in frmLagerListe.cpp, the print and
// the buttons below the print in frmLagerStampa.cpp.
#include "goods/views/frmLager.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/session/OpcijeStampe.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/frmLista.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/StampaTabele.h"
#include "ui/util/ListeArtikala.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include "platform/widgets/DatumPolje.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace vrk::goods {

namespace {

// Twips per pixel at 96 dpi: 1440 / 96 = 15. The panel heights and the grid widths handed to
// PostaviSirinuNaziva are in twips, while Qt's sizes are in pixels, so values cross this factor in
// both directions.
constexpr int kTwip = 15;

// One picker shared by the whole process, not one per window. It is built on first use and starts
// empty, which makes cmdList_Click fall back to the modal list.
frmLager::IzborDobavljaca& izborDobavljaca()
{
    static frmLager::IzborDobavljaca izbor;
    return izbor;
}

// The box belongs to roditelj, but the caller still has to put it into a layout.
QCheckBox* polje(QWidget* roditelj, const char* ime, const QString& natpis)
{
    auto* c = new QCheckBox(natpis, roditelj);
    c->setObjectName(QString::fromLatin1(ime));
    return c;
}

} // namespace

// The order matters. upit dereferences the open connection, so conBaza must be set before a window
// is made. The panel height needs the finished layout, and Form_Load writes into controls that
// napraviKontrole has to create first. Closing deletes the object, so a pointer to the window must
// not be used after that.
frmLager::frmLager(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLager"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lager lista"));
    upit = std::make_unique<LagerLista>(*db::runState().conBaza);
    napraviKontrole();
    picLager->setFixedHeight(visinaOtvorenihOpcija());
    Form_Load();
}

int frmLager::visinaOtvorenihOpcija() const
{
    // The designed height, or what the options' rows need in the screen's
    // font: no box is squeezed below its own line.
    const int trazeno = picLager->layout() ? picLager->layout()->minimumSize().height() : 0;
    // The design gives 2775 / 15 = 185 pixels. If the rows need 210 in a larger font, the panel
    // gets 210; if they need 170, it stays at 185.
    return std::max(kVisinaOtvoreno / kTwip, trazeno);
}

frmLager::~frmLager()
{
    // The members, m_model among them, are destroyed before the QWidget base deletes its child
    // controls, so the grid outlives its model. Detaching here covers a window deleted without
    // having gone through closeEvent.
    gridStanje->setModel(nullptr);
}

// Affects windows that are already open too, because cmdList_Click reads the picker at each call.
// An empty function brings the modal list back.
void frmLager::postaviIzborDobavljaca(IzborDobavljaca izbor)
{
    izborDobavljaca() = std::move(izbor);
}

// Builds the controls, then connects them, then installs the key filter. The signals are live
// before Form_Load runs, so a value set there can already reach a handler unless the signal is one
// that code doesn't raise, such as clicked, or is blocked.
void frmLager::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(0, 0, 0, 0);
    glavni->setSpacing(2);
    picLager = new QWidget(this);
    picLager->setObjectName(QStringLiteral("picLager"));
    picLager->setFixedHeight(kVisinaOtvoreno / kTwip);
    glavni->addWidget(picLager);
    gridStanje = new DataGrid(this);
    gridStanje->setObjectName(QStringLiteral("gridStanje"));
    gridStanje->hide();
    glavni->addWidget(gridStanje, 1);
    // Until the first list is laid out the grid is hidden: the panel stays
    // along the top edge.
    glavni->addStretch();

    auto* p = new QGridLayout(picLager);
    p->setContentsMargins(4, 4, 4, 4);
    p->setVerticalSpacing(2);
    // Puts the label in column k and the field beside it in k + 1, over raspon columns. With k = 4
    // and raspon = 3 the label is in column 4 and the field takes columns 5 to 7.
    auto red = [&](int r, int k, const QString& natpis, QWidget* w, int raspon = 1) {
        p->addWidget(new QLabel(natpis, picLager), r, k);
        p->addWidget(w, r, k + 1, 1, raspon);
    };
    Text1 = new QLineEdit(picLager);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral(
        "Šifra objekta ili VP za sve magacina, MP za prodavnice ili šifre obj. razdvojene zarezom."));
    cboObj = new QComboBox(picLager);
    cboObj->setObjectName(QStringLiteral("cboObj"));
    red(0, 0, QStringLiteral("Objekat:"), Text1);
    p->addWidget(cboObj, 0, 2, 1, 2);
    txtDobavljac = new QLineEdit(picLager);
    txtDobavljac->setObjectName(QStringLiteral("txtDobavljac"));
    cmdList = new QPushButton(QStringLiteral("..."), picLager);
    cmdList->setObjectName(QStringLiteral("cmdList"));
    cmdList->setToolTip(QStringLiteral("Izaberi dobavljača"));
    red(1, 0, QStringLiteral("Dobavljač:"), txtDobavljac);
    p->addWidget(cmdList, 1, 2);
    lblDobavljac = new QLabel(picLager);
    lblDobavljac->setObjectName(QStringLiteral("lblDobavljac"));
    p->addWidget(lblDobavljac, 2, 0, 1, 4);
    txtPorizvodjac = new QLineEdit(picLager);
    txtPorizvodjac->setObjectName(QStringLiteral("txtPorizvodjac"));
    red(3, 0, QStringLiteral("Proizvođač:"), txtPorizvodjac);
    const QString natpisiKat[2] = {QStringLiteral("Grupa:"), QStringLiteral("Kategorija:")};
    for (int i = 0; i < 2; ++i) {
        cboKat[i] = new QComboBox(picLager);
        cboKat[i]->setObjectName(QStringLiteral("cboKat%1").arg(i));
        cboKat[i]->setToolTip(QStringLiteral("Selektujte kategoriju artikla"));
        txtKat[i] = new QLineEdit(picLager);
        txtKat[i]->setObjectName(QStringLiteral("txtKat%1").arg(i));
        // The code isn't typed here at the start: choosing in the combo beside it fills the field
        // through cboKat_Click.
        txtKat[i]->setEnabled(false);
        red(i, 4, natpisiKat[i], txtKat[i]);
        p->addWidget(cboKat[i], i, 6, 1, 2);
    }
    cboArt = new QComboBox(picLager);
    cboArt->setObjectName(QStringLiteral("cboArt"));
    red(2, 4, QStringLiteral("ID robe:"), cboArt, 3);
    const QString natpisiArt[2] = {QStringLiteral("Od artikla:"), QStringLiteral("Do artikla:")};
    const QString savetiArt[2] = {QStringLiteral("Unesite šifru ili početni deo šifre artikla od kog želite prikaz"),
                                  QStringLiteral("Granica do kog artikla treba selektovati lager")};
    for (int i = 0; i < 2; ++i) {
        txtArt[i] = new QLineEdit(picLager);
        txtArt[i]->setObjectName(QStringLiteral("txtArt%1").arg(i));
        txtArt[i]->setToolTip(savetiArt[i]);
        // The first pair takes columns 4 and 5, the second 6 and 7, so both ends of the range
        // share row 3.
        red(3, 4 + 2 * i, natpisiArt[i], txtArt[i]);
    }
    cmdIzbor = new QPushButton(QStringLiteral("S&elektuj"), picLager);
    cmdIzbor->setObjectName(QStringLiteral("cmdIzbor"));
    cmdIzbor->setStyleSheet(QStringLiteral("background-color: #80FF80"));
    cmdIzbor->setToolTip(QStringLiteral("Selektuj lager listu po izabranom kriterijumu (nemorate da pritiskate uvek ovo "
                                        "dugme mozete istro postici sa PageDown)"));
    p->addWidget(cmdIzbor, 0, 8, 2, 1);

    Frame1 = new QGroupBox(QStringLiteral("Izbor kolona za prikaz  / nivo zaliha"), picLager);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(Frame1);
    const char* kolone[8] = {"&1. Zalihe",   "&2. Nabavna cena", "&3. Prodajna cena", "&4. Vrednost",
                             "&MP cena",     "Cena sa P&DV",     "Rezervacije",       "Slobodne zalihe"};
    for (int i = 0; i < 8; ++i) {
        chkKolone[i] = polje(Frame1, "chkKolone", QString::fromUtf8(kolone[i]));
        // Replaces the common name given by polje, so that each of the eight boxes can be found by
        // its own number.
        chkKolone[i]->setObjectName(QStringLiteral("chkKolone%1").arg(i));
        // Fills downwards, four to a column: box 5 lands in row 1, column 1. Column 2 is left for
        // the stock level buttons, which exclude one another because they share Frame1 as parent.
        f1->addWidget(chkKolone[i], i % 4, i / 4);
    }
    const char* nivoi[4] = {"&5. Postoje zalihe", "&6. Stanje 0", "&7. Kritične zalihe", "&8. Stanje"};
    for (int i = 0; i < 4; ++i) {
        optStanje[i] = new QRadioButton(QString::fromUtf8(nivoi[i]), Frame1);
        optStanje[i]->setObjectName(QStringLiteral("optStanje%1").arg(i));
        f1->addWidget(optStanje[i], i, 2);
        connect(optStanje[i], &QRadioButton::clicked, this, [this, i] { optStanje_Click(i); });
    }
    p->addWidget(Frame1, 4, 0, 1, 5);

    Frame3 = new QGroupBox(picLager);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QVBoxLayout(Frame3);
    chkDan = polje(Frame3, "chkDan", QStringLiteral("Stanje na &Dan:"));
    DTPicker1 = new DatumPolje(Frame3);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPicker1->setCalendarPopup(true);
    f3->addWidget(chkDan);
    f3->addWidget(DTPicker1);
    p->addWidget(Frame3, 4, 5, 1, 1);

    auto* opcijeDesno = new QVBoxLayout;
    chkZbirno = polje(picLager, "chkZbirno", QStringLiteral("&Zbirno"));
    chkZbirno->setToolTip(QStringLiteral("Zbirno za sve objekte (ako ste izabrali VP, MP ...)"));
    chkPoObj = polje(picLager, "chkPoObj", QStringLiteral("Lager lista po &objektima"));
    chkNeGrupe = polje(picLager, "chkNeGrupe", QStringLiteral("&Bez grupa"));
    chkCijenik = polje(picLager, "chkCijenik", QStringLiteral("&Cijenovnik"));
    chkLagerTarife = polje(picLager, "chkLagerTarife", QStringLiteral("Lager po &tarifama pdv"));
    chkLagerKategorije = polje(picLager, "chkLagerKategorije", QStringLiteral("Lager po kategorijama"));
    chkLagerKategorije->setProperty("Tag", QStringLiteral("Zbirni Lager Po Kategorijama"));
    chkLagerGrupe = polje(picLager, "chkLagerGrupe", QStringLiteral("Lager po programima"));
    chkLagerGrupe->setProperty("Tag", QStringLiteral("Zbirni lager po programima"));
    for (QCheckBox* c : {chkZbirno, chkPoObj, chkNeGrupe, chkCijenik, chkLagerTarife, chkLagerKategorije, chkLagerGrupe})
        opcijeDesno->addWidget(c);
    p->addLayout(opcijeDesno, 4, 6, 1, 2);

    auto* dugmad = new QVBoxLayout;
    cmdStampa = new QPushButton(QStringLiteral("Štam&pa"), picLager);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    dugmad->addWidget(cmdStampa);
    const char* extra[7] = {"P&opis", "u &Html", "u &Excel", "&Kartica", "Esc - izlaz", ">", "Pošalji na POS"};
    const char* saveti[7] = {
        "Štampa blanko popisne liste po selektovanom kriterijumu",
        "Export lager liste u HTML fajl za slanje na web ili slanje kao priveska uz mail",
        "Export lager liste u Excel bez formatiranja",
        "Prikaz kartice za artikal na kom se trenutno nalazite u tabeli lager liste",
        "",
        "Prikazi/Skloni opcije i povecaj tabelu (isto postižete sa PageUP)",
        "Pošalji sve artikle iz lager lite na fiskalni štampač"};
    for (int i = 0; i < 7; ++i) {
        cmdExtra[i] = new QPushButton(QString::fromUtf8(extra[i]), picLager);
        cmdExtra[i]->setObjectName(QStringLiteral("cmdExtra%1").arg(i));
        cmdExtra[i]->setToolTip(QString::fromUtf8(saveti[i]));
        dugmad->addWidget(cmdExtra[i]);
        connect(cmdExtra[i], &QPushButton::clicked, this, [this, i] { cmdExtra_Click(i); });
    }
    p->addLayout(dugmad, 0, 9, 5, 1);

    connect(cmdIzbor, &QPushButton::clicked, this, &frmLager::cmdIzbor_Click);
    connect(cmdStampa, &QPushButton::clicked, this, &frmLager::cmdStampa_Click);
    // activated is raised by the user's choice and not by setCurrentIndex. Text1_Change can
    // therefore move the combo to match typed text without cboObj_Click writing the text back.
    connect(cboArt, qOverload<int>(&QComboBox::activated), this, [this](int) { cboArt_Click(); });
    connect(cboObj, qOverload<int>(&QComboBox::activated), this, [this](int) { cboObj_Click(); });
    connect(Text1, &QLineEdit::textChanged, this, &frmLager::Text1_Change);
    connect(txtDobavljac, &QLineEdit::textChanged, this, &frmLager::txtDobavljac_Change);
    connect(cmdList, &QPushButton::clicked, this, &frmLager::cmdList_Click);
    // Unlike the two combos above, these also answer to changes made in code, which is how the
    // index set by txtKat_Validate gets its code written into the text field.
    for (int i = 0; i < 2; ++i)
        connect(cboKat[i], qOverload<int>(&QComboBox::currentIndexChanged), this, [this, i](int) { cboKat_Click(i); });
    // clicked isn't raised by setChecked. The handlers below can tick and untick one another's
    // boxes without setting off a chain of calls, but code that ticks a box must call the handler
    // itself if it wants the effects.
    connect(chkDan, &QCheckBox::clicked, this, &frmLager::chkDan_Click);
    connect(chkPoObj, &QCheckBox::clicked, this, &frmLager::chkPoObj_Click);
    connect(chkLagerTarife, &QCheckBox::clicked, this, &frmLager::chkLagerTarife_Click);
    connect(chkLagerKategorije, &QCheckBox::clicked, this, &frmLager::chkLagerKategorije_Click);
    connect(chkLagerGrupe, &QCheckBox::clicked, this, &frmLager::chkLagerGrupe_Click);
    connect(chkCijenik, &QCheckBox::clicked, this, &frmLager::chkCijenik_Click);
    connect(DTPicker1, &QDateEdit::dateChanged, this, &frmLager::DTPicker1_Change);

    // Key preview: the window sees every key of its controls first.  Only
    // the controls that take the focus: a key a control leaves unused goes
    // on to its parents, which must not act on it a second time.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && w != gridStanje && !gridStanje->isAncestorOf(w))
            w->installEventFilter(this);
    // The loop left the grid out, so its view gets the filter once here. obradiTaster tells the
    // grid's keys apart by this object.
    gridStanje->view()->installEventFilter(this);
}

// For the year "2024" and today 10 May 2024 the range is 1 January to 10 May, with the value 10
// May. For "2025" on the same day the whole of 2025 is open and the value is 1 January 2025. For
// "2023" the range runs on to today. A text that is no number gives year 0, which QDate holds
// invalid: najranije is then invalid and the other two are today.
void frmLager::PraviloDatuma(const QDate& danas, const QString& godina, QDate& najranije, QDate& najkasnije,
                             QDate& vrednost)
{
    const int g = godina.toInt();
    const QDate y1(g, 1, 1);
    const QDate y2(g, 12, 31);
    najkasnije = danas < y1 ? y2 : danas;
    najranije = y1;
    vrednost = danas < y1 ? y1 : danas;
}

// Sets the starting state after the controls exist. The suppliers, choice lists and locations are
// loaded while the first group combo is still empty, as it is when the constructor calls this.
void frmLager::Form_Load()
{
    colObjekti.clear();
    if (cboKat[0]->count() == 0) {
        OtvoriDobavljace();
        PuniListe();
        PuniObjekte();
    }
    if (!app::prekidaci().Supermarket)
        cmdExtra[6]->hide();
    SifraObjekta = app::konfiguracija().PodrazumevaniObjekat;
    rsStanje = std::make_shared<ado::Recordset>();
    // rsStanje is a fresh recordset at this point, so there is nothing yet to print or to send to
    // the POS.
    cmdStampa->setEnabled(false);
    cmdExtra[6]->setEnabled(false);
    // A check that fails counts as no right; a disabled box keeps its tick.
    m_pravoZalihe = app::imaPravo(QStringLiteral("Zalihe"), 1);
    chkKolone[0]->setChecked(true);
    chkKolone[2]->setChecked(true);
    chkKolone[3]->setChecked(true);
    optStanje[0]->setChecked(true);
    chkKolone[0]->setEnabled(m_pravoZalihe);
    chkKolone[1]->setEnabled(m_pravoZalihe);
    cmdExtra[3]->setEnabled(m_pravoZalihe);
    // With PDV active, the column for the price with PDV is shown and ticked from the starting
    // date on, and hidden and unticked before it.
    if (app::opcije().PdvAktivan) {
        const bool pdv = QDate::currentDate() >= app::opcije().DatumPocetkaPdv;
        chkKolone[5]->setVisible(pdv);
        chkKolone[5]->setChecked(pdv);
    }
    QDate od, doDana, vrednost;
    PraviloDatuma(QDate::currentDate(), app::appState().Godina, od, doDana, vrednost);
    // Setting the range or the value can raise dateChanged, which would run DTPicker1_Change
    // although the user chose no date. The block lasts to the end of the method.
    const QSignalBlocker b(DTPicker1);
    // An invalid bound is replaced by a wide one, so a working year that can't be read leaves the
    // picker usable.
    DTPicker1->setMaximumDate(doDana.isValid() ? doDana : QDate(9999, 12, 31));
    DTPicker1->setMinimumDate(od.isValid() ? od : QDate(1900, 1, 1));
    if (vrednost.isValid())
        DTPicker1->setDate(vrednost);
    // The picker waits for "Stanje na Dan:" to be ticked.
    DTPicker1->setEnabled(false);
    // Comes after the general stock right and has the last word on this box: the purchase price
    // column follows its own right.
    chkKolone[1]->setEnabled(app::prava().PravoNabavneCene);
    // Compares the first five letters with case set aside, so the rest of the firm's name doesn't
    // matter. A match also ticks reservations and free stock.
    if (app::appState().NazivFirme.left(5).toUpper() == QLatin1String("PLUVA")) {
        chkKolone[6]->setChecked(true);
        chkKolone[7]->setChecked(true);
    }
    MojModul::PostaviFontForme(this);
    update();
}

// The connection is checked before the window is made because the constructor dereferences it. The
// window has no parent and deletes itself on closing, so the pointer returned in forma is good
// until then.
void frmLager::registruj()
{
    app::registrujFormu(QStringLiteral("frmLager"), [](const QVariantList&, bool) {
        // The list reads the open firm-year's books.
        if (!db::runState().conBaza)
            return app::Ishod::greska(0, QStringLiteral("Nije otvorena nijedna baza."));
        auto* f = new frmLager();
        app::prikaziFormu(f);
        f->setWindowState(f->windowState() | Qt::WindowMaximized);
        f->show();
        app::Ishod i;
        i.forma = f;
        return i;
    });
}

// ---- code choice, location and supplier ------------------------------------------------------------

void frmLager::cboArt_Click()
{
    const int pos = cboArt->currentIndex();
    static const char* polja[] = {"Artikal", "Barkod", "Sifra", "SifraKodDobavljaca", "KatBroj"};
    const QString polje = pos >= 0 && pos < 5 ? QString::fromLatin1(polja[pos]) : QStringLiteral("Sifra");
    if (pos < 0)
        return;
    // Before the first list is laid out there are no columns, and the choice is just remembered.
    if (gridStanje->columnCount() > 0) {
        DataGridColumn* c = gridStanje->column(0);
        c->setDataField(polje);
        c->setCaption(polje);
    }
    app::opcijeStampe().IzborSifreArtikla = qint16(pos);
}

// The first three entries are fixed groups with their own marks. From 3 on, the combo's index is
// also the index in colObjekti, so the two must be filled in the same order. Setting the text runs
// Text1_Change, which finds the same entry again.
void frmLager::cboObj_Click()
{
    const int i = cboObj->currentIndex();
    if (i < 0)
        return;
    if (i == 0)
        Text1->setText(QStringLiteral("S"));
    else if (i == 1)
        Text1->setText(QStringLiteral("VP"));
    else if (i == 2)
        Text1->setText(QStringLiteral("MP"));
    else if (i < colObjekti.size())
        Text1->setText(colObjekti.at(i));
}

// The reverse of cboObj_Click. The search starts at 3 because the places before it stand for the
// groups. Text that matches nothing, such as a half-typed code, leaves the combo without a choice.
void frmLager::Text1_Change()
{
    const QString t = Text1->text();
    int i = -1;
    if (t == QLatin1String("S"))
        i = 0;
    else if (t == QLatin1String("VP"))
        i = 1;
    else if (t == QLatin1String("MP"))
        i = 2;
    else
        for (int k = 3; k < colObjekti.size(); ++k)
            if (colObjekti.at(k) == t) {
                i = k;
                break;
            }
    const QSignalBlocker b(cboObj);
    cboObj->setCurrentIndex(i);
}

// Turns the text to capitals, then looks for its entry: "vp" becomes "VP", selects entry 1 and
// returns false, so the focus may leave. A code that matches no entry returns true.
bool frmLager::Text1_Validate()
{
    const QString velika = Text1->text().toUpper();
    if (velika != Text1->text())
        Text1->setText(velika);
    // A list such as "1,2" has no single entry in the combo, so the combo is cleared and the list
    // accepted; the codes in it are not looked up here.
    if (velika.contains(u',')) {
        const QSignalBlocker b(cboObj);
        cboObj->setCurrentIndex(-1);
        return false;
    }
    // Called directly because setText raises no signal when the text is already in capitals, and
    // the combo must match before its index is tested.
    Text1_Change();
    // "-1" is the value of the three group entries, never a location.
    return cboObj->currentIndex() < 0 || velika == QLatin1String("-1");
}

// The recordset stays with the window: txtDobavljac_Change looks names up in it and cmdList_Click
// shows it as the pick list.
void frmLager::OtvoriDobavljace()
{
    MojModul::OtvoriDobavljace(rsDobavljaci, *db::runState().conBaza);
}

void frmLager::txtDobavljac_Change()
{
    lblDobavljac->setText(MojModul::NazivDobavljaca(rsDobavljaci.get(), txtDobavljac->text()));
}

// Uses the installed picker if there is one, otherwise the modal list over the open suppliers. The
// answer is written as it comes, so an empty one clears the supplier; the name label follows
// through txtDobavljac_Change.
void frmLager::cmdList_Click()
{
    QVariant izbor;
    if (izborDobavljaca()) {
        izbor = izborDobavljaca()(rsDobavljaci.get());
    } else if (rsDobavljaci && rsDobavljaci->isOpen()) {
        frmLista lista(this);
        lista.Prikaz(rsDobavljaci.get(), QStringLiteral("Partner"), QStringLiteral("Pregled dobavljača"));
        izbor = lista.sIzbor;
    }
    txtDobavljac->setText(izbor.toString());
    txtDobavljac->setFocus();
}

// ---- groups, categories and the option boxes -------------------------------------------------------

void frmLager::cboKat_Click(int Index)
{
    // The index is -1 while a combo is empty or has no choice; the old code then stays in the
    // field.
    if (cboKat[Index]->currentIndex() < 0)
        return;
    txtKat[Index]->setText(QString::number(cboKat[Index]->currentData().toInt()));
}

// Looks for the entry whose data equals the typed code. If entry 3 holds 12, then " 12 " selects
// entry 3. Text that is no number, or a code not in the list, falls back to entry 0, and an empty
// combo gets -1. A change of index rewrites the field through cboKat_Click.
void frmLager::txtKat_Validate(int Index)
{
    bool broj = false;
    const int kod = txtKat[Index]->text().trimmed().toInt(&broj);
    int nadjen = 0;
    if (broj)
        for (int i = 1; i < cboKat[Index]->count(); ++i)
            if (cboKat[Index]->itemData(i).toInt() == kod) {
                nadjen = i;
                break;
            }
    cboKat[Index]->setCurrentIndex(cboKat[Index]->count() > 0 ? nadjen : -1);
}

void frmLager::optStanje_Click(int Index)
{
    // The index of the button is the stock level itself. Form_Load ticks button 0 without raising
    // clicked, which agrees with the starting value 0 of NivoZaliha.
    NivoZaliha = Index;
}

void frmLager::chkDan_Click()
{
    DTPicker1->setEnabled(chkDan->isChecked());
}

// A list by location rules out the one without groups, so that box is unticked and locked.
// Unticking this one unlocks it but doesn't bring an earlier tick back.
void frmLager::chkPoObj_Click()
{
    if (chkPoObj->isChecked()) {
        chkNeGrupe->setChecked(false);
        chkNeGrupe->setEnabled(false);
    } else {
        chkNeGrupe->setEnabled(true);
    }
}

void frmLager::chkLagerTarife_Click()
{
    if (chkLagerTarife->isChecked()) {
        // Ticking brings in both price columns; unticking leaves them as they are.
        chkKolone[4]->setChecked(true);
        chkKolone[5]->setChecked(true);
    }
}

// Summing by category and summing by program exclude each other, and both need the merged list.
// The two price columns are dropped from the sums. Unticking undoes none of this.
void frmLager::chkLagerKategorije_Click()
{
    if (!chkLagerKategorije->isChecked())
        return;
    chkZbirno->setChecked(true);
    chkLagerGrupe->setChecked(false);
    chkKolone[2]->setChecked(false);
    chkKolone[5]->setChecked(false);
}

// The counterpart of chkLagerKategorije_Click; a change to one usually belongs in the other.
void frmLager::chkLagerGrupe_Click()
{
    if (!chkLagerGrupe->isChecked())
        return;
    chkZbirno->setChecked(true);
    chkLagerKategorije->setChecked(false);
    chkKolone[2]->setChecked(false);
    chkKolone[5]->setChecked(false);
}

// A price list shows the sales price alone, so the column frame is locked while it is on.
// Unticking unlocks the controls but neither restores the earlier columns nor selects again.
void frmLager::chkCijenik_Click()
{
    const bool cijenik = chkCijenik->isChecked();
    Frame1->setEnabled(!cijenik);
    if (cijenik) {
        for (QCheckBox* c : chkKolone)
            c->setChecked(false);
        chkKolone[2]->setChecked(true);
        chkPoObj->setEnabled(false);
        // Comes last, so that the selection runs with the columns already set.
        cmdIzbor_Click();
    } else {
        chkPoObj->setEnabled(true);
    }
}

// The date is the day the stock is taken for, so a working table made for another day must not be
// used again.
void frmLager::DTPicker1_Change()
{
    upit->odbaciRadnuTabelu();
}

// ---- panel, resize, buttons and keys ---------------------------------------------------------------

void frmLager::PrikaziSkloniOpcije()
{
    if (OpcijeOtvorene) {
        picLager->setFixedHeight(kVisinaZatvoreno / kTwip);
        // The window keeps its size when the panel changes, so no resizeEvent would come to adjust
        // the name column.
        Form_Resize();
        OpcijeOtvorene = false;
    } else {
        picLager->setFixedHeight(visinaOtvorenihOpcija());
        Form_Resize();
        OpcijeOtvorene = true;
    }
    // Collapsed, only the fields above the column frame stay in view.
    Frame1->setVisible(OpcijeOtvorene);
    Frame3->setVisible(OpcijeOtvorene);
    // Opening the panel again must not unlock the columns while the price list is on, nor, two
    // lines below, the card button for a user without the stock right.
    Frame1->setEnabled(OpcijeOtvorene && !chkCijenik->isChecked());
    Frame3->setEnabled(OpcijeOtvorene);
    cmdExtra[3]->setEnabled(OpcijeOtvorene && m_pravoZalihe);
}

void frmLager::Form_Resize()
{
    // Skips a grid that has no list laid out yet, and a minimized window, whose width says nothing
    // about the one it returns to.
    if (isMinimized() || gridStanje->columnCount() < 3)
        return;
    // A grid 1000 pixels wide is passed as 15000 twips; the margin of 1200 is 80 pixels.
    PostaviSirinuNaziva(gridStanje->width() * kTwip, 1200);
}

void frmLager::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Returning true stops the key before the control sees it. Text1_Validate may change the text, so
// the test for Text1 stands before it and other controls losing focus don't run it.
bool frmLager::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && obradiTaster(watched, static_cast<QKeyEvent*>(event)))
        return true;
    // The focus is still on its way to another control during FocusOut, so it is fetched back once
    // that is over. Text1 is the context of the queued call, which is dropped if the window is
    // deleted first.
    if (event->type() == QEvent::FocusOut && watched == Text1 && Text1_Validate())
        QMetaObject::invokeMethod(Text1, [t = Text1] { t->setFocus(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

// True means the key is used up; false passes it on to the control, even where the window has
// acted on it. In the grid, both page keys are left for scrolling.
bool frmLager::obradiTaster(QObject* watched, QKeyEvent* e)
{
    const bool uGridu = watched == gridStanje->view() || watched == gridStanje;
    switch (e->key()) {
    case Qt::Key_PageDown:
        if (uGridu)
            return false;
        cmdIzbor_Click();
        // The grid is hidden until a list has been laid out, and then the focus stays where it
        // was.
        if (gridStanje->isEnabled() && gridStanje->isVisible())
            gridStanje->view()->setFocus();
        return false;
    case Qt::Key_PageUp:
        if (uGridu)
            return false;
        PrikaziSkloniOpcije();
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Key_Enter is the keypad's key and is left to the grid, while the main Return moves on
        // like Tab there too.
        if (e->key() == Qt::Key_Enter && uGridu)
            return false;
        // A location that was refused keeps the focus; the key is used up so that nothing else
        // acts on it.
        if (watched == Text1 && Text1_Validate())
            return true;
        MojModul::PosaljiTab();
        return true;
    case Qt::Key_Escape:
        // Deletion on close is deferred to the event loop, so returning through this object is
        // still possible.
        close();
        return true;
    case Qt::Key_F4:
        if (watched == txtDobavljac) {
            cmdList_Click();
            return true;
        }
        // Elsewhere F4 goes to the control itself; a combo box opens its list with it.
        return false;
    // The keypad's plus and minus resize the grid's font: the grid's own keys.
    case Qt::Key_F:
        // Tests that Ctrl is among the modifiers. A plain F, or one typed in a field outside the
        // grid, passes through as a letter.
        if (uGridu && (e->modifiers() & Qt::ControlModifier)) {
            MojModulGrid::UkljuciFilterGridaTrazi(gridStanje, rsStanje.get());
            return true;
        }
        return false;
    case Qt::Key_P:
        if (uGridu && (e->modifiers() & Qt::ControlModifier)) {
            MojModulGrid::StampajTabelu(gridStanje, QStringLiteral("Lager lista"), true, 0, QString());
            return true;
        }
        return false;
    default: return false;
    }
}

// The parts are released from the outside in: first the grid lets go of the model, then the model
// is destroyed, and the recordset goes last. In another order the grid or the model could reach
// data already gone. rsStanje is shared, so another holder would keep the recordset alive.
void frmLager::closeEvent(QCloseEvent* event)
{
    upit->odbaciRadnuTabelu();
    gridStanje->setModel(nullptr);
    m_model.reset();
    colObjekti.clear();
    rsStanje.reset();
    QWidget::closeEvent(event);
}

} // namespace vrk::goods
