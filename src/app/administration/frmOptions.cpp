/*
 * Shows the program options in a modal dialog and saves them to two places. Text boxes, check
 * boxes and option buttons tied to columns write into the open configuration row (rsOpcije) as the
 * user edits, and cmdApply_Click stores that row, while the formats, colour, tax rate and table
 * style reach the shared options and the ini file only on Apply. Ucitaj() has to succeed before
 * the window is shown, because it opens the connection and both recordsets. Closing through
 * done(), a failed load and the destructor all end in zatvaranje(), which reloads the stored firm
 * and configuration and releases the database objects.
 */
#include "app/administration/frmOptions.h"
#include "ui/util/MojModulForme.h"

#include "app/start/frmServer.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/FirmRecord.h"
#include "core/session/OpenConnection.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/clsUser.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "core/settings/OptionReader.h"
#include "db/ConnectionHelpers.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/DetachedProcess.h"

#include <QtGui/QIntValidator>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

using vrk::app::appState;

namespace {

// The position in this list is the index of the text box: txtOpcije[i] loads from and writes to
// kKoloneTekst[i]. Changing the order here without the layout in the constructor would put values
// in the wrong columns. Index 6, Opcija1, is the save interval in minutes, which chkOpcije1 also
// writes.
const char* const kKoloneTekst[7] = {"Objekat",      "DuzinaSifre",    "MaskaArtikal", "DuzinaPartner",
                                     "MaskaPartner", "MaskaArtikalIz", "Opcija1"};
// Same pairing for chkOpcije[i]; a tick is stored as 1 and a cleared box as 0.
const char* const kKoloneDaNe[4] = {"BarKod", "Kartice", "DajNule", "DajNulePartner"};

// Caption, tool tip and operation of one button. The two option button groups on the first page
// reuse it for captions and tips alone and leave operacija null, and savet may be null as well.
struct Alat
{
    const char* natpis;
    const char* savet;
    // Key in the [Windows] section of the ini file under which komandaAlata() finds the command
    // line.
    const char* operacija;
};

// The buttons of the "Windows" tab in their order, and what each starts.
constexpr Alat kAlati[10] = {
    {"Datum/Vreme ...", "Podešavanje sistemskog vremena i datuma (Date/Time)", "Time_Date_Settings"},
    {"Region ...", "Regionalno podešavanje windows-a (oblik cifara, datuma, valute) - Regional settings",
     "Regional_Settings"},
    {"Ekran ...", "Podešavanje ekrana, pozadine, screen saver-a, rezolucije - Display properties", "Display_Settings"},
    {"Internet ...", "Podešavanje interneta, konekcija ...", "Internet_Settings"},
    {"Tastatura ...", "Podešavanje tastature", "Keyboard_Settings"},
    {"Miš ...", "Podešavanje miša", "Mouse_Settings"},
    {"Modem ...", "Podešavanje modema", "Modem_Settings"},
    {"System ...", "Podešavanje sistema (samo ako znate o čemu se radi)", "System_Settings"},
    {"Sys lozinka ...", "Password settings", "Password_Settings"},
    {"Zvukovi ...", "Podešavanje zvukova za određene standardne operacije u windows-u", "Sounds_Settings"},
};

QString u8(const char* t)
{
    return QString::fromUtf8(t);
}

// Writes one ini value through the same function that reads with "GET"; its result is not checked
// by the callers here.
QString ini(const char* sekcija, const char* kljuc, const QString& vrednost)
{
    return MojModul::IniVrednost(QStringLiteral("WRITE"), QLatin1String(sekcija), QLatin1String(kljuc), vrednost);
}

// Names a widget and hands it back, so that it can be created, named and stored in one expression.
// The names also matter at run time: eventFilter() finds cmdBoja by its name. A null savet leaves
// the tool tip unset.
template <class W>
W* imenuj(W* w, const QString& ime, const char* savet = nullptr)
{
    w->setObjectName(ime);
    if (savet)
        w->setToolTip(u8(savet));
    return w;
}

} // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Opcije programa"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // The colour picker is held in a callable member, so it can be replaced without touching the
    // button's handler. An invalid colour, which QColorDialog returns on cancel, means no change.
    izborBoje = [this](const QColor& pocetna) {
        return QColorDialog::getColor(pocetna, this, QStringLiteral("Izbor boje za fakture"));
    };

    tbsOptions = imenuj(new QTabBar, QStringLiteral("tbsOptions"));
    tbsOptions->addTab(QStringLiteral("Opsta podesavanja"));
    tbsOptions->addTab(QStringLiteral("Podaci o firmi"));
    tbsOptions->addTab(QStringLiteral("Windows"));
    m_stranice = new QStackedWidget;

    // Page 0: the configuration row and the program values.
    auto* pic0 = imenuj(new QWidget, QStringLiteral("picOptions_0"));
    auto* fra1 = imenuj(new QGroupBox(u8("Opšti parametri programa")), QStringLiteral("fraSample1"));
    auto* g = new QGridLayout(fra1);
    // Rows close together: the whole page stands on a 1366 x 768 screen.
    g->setVerticalSpacing(2);
    for (int i = 0; i < 7; ++i)
        txtOpcije[i] = imenuj(new QLineEdit, QStringLiteral("txtOpcije_%1").arg(i));
    // The two code lengths and the minutes. The upper limit is the largest qint16, the type to
    // which cmdApply_Click converts Opcija1.
    for (int i : {1, 3, 6})
        txtOpcije[i]->setValidator(new QIntValidator(0, 32767, txtOpcije[i]));
    // In the order of kKoloneDaNe. The two equal captions belong to different masks: index 2
    // stands beside the article mask, index 3 beside the partner mask.
    const char* const daNe[4] = {"Da li koristite BarKod?", "Da li se vode robne kartice:", "dodaj nule ispred",
                                 "dodaj nule ispred"};
    for (int i = 0; i < 4; ++i)
        chkOpcije[i] = imenuj(new QCheckBox(u8(daNe[i])), QStringLiteral("chkOpcije_%1").arg(i));
    // Next free grid row. The lambda below captures it by reference and advances it, as do the
    // direct addWidget calls, so the order of these statements is the order on the screen.
    int r = 0;
    auto red = [&](const char* natpis, QWidget* w, QWidget* desno = nullptr) {
        auto* l = new QLabel(u8(natpis));
        l->setBuddy(w);
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
        if (desno)
            g->addWidget(desno, r, 2);
        ++r;
    };
    red("Objekat koji se najčešće koristi:", txtOpcije[0]);
    g->addWidget(chkOpcije[1], r++, 1);
    g->addWidget(chkOpcije[0], r++, 1);
    auto* fraArt = new QGroupBox(QStringLiteral("Unos artikla preko oznake"));
    auto* la = new QHBoxLayout(fraArt);
    const Alat art[4] = {{"&Artikal", nullptr, nullptr},
                         {"Bar&kod", nullptr, nullptr},
                         {"&Sifra", "Interna šifra koja se automacki generiše", nullptr},
                         {"Sifra kod &dobav.", "Šifra artikla kod dobavljača", nullptr}};
    // Qt makes option buttons exclusive among siblings with the same parent. The separate group
    // boxes therefore keep this choice independent of the letterhead choice below. The index of
    // the button is the value stored in the column.
    for (int i = 0; i < 4; ++i) {
        optArtSifBar[i] = imenuj(new QRadioButton(u8(art[i].natpis)), QStringLiteral("optArtSifBar_%1").arg(i),
                                 art[i].savet);
        la->addWidget(optArtSifBar[i]);
        connect(optArtSifBar[i], &QRadioButton::clicked, this,
                [this, i] { upisiUPolje(QStringLiteral("artikal_barkod_sifra"), i); });
    }
    g->addWidget(fraArt, r++, 0, 1, 3);
    red("Osnovna dužina šifre artikla:", txtOpcije[1]);
    red("maska šifre", txtOpcije[2], chkOpcije[2]);
    red("maska artikla za štampu na izveštajima", txtOpcije[5]);
    red("Osnovna dužina šifre partnera:", txtOpcije[3]);
    red("maska šifre", txtOpcije[4], chkOpcije[3]);
    auto* fraMem = new QGroupBox(QStringLiteral("Opcije za prikaz memoranduma:"));
    auto* lm = new QVBoxLayout(fraMem);
    const Alat mem[4] = {
        {"&Bez memoranduma",
         "Ovo koristite kada štampate na papir koji već ima prethodno odštampan memorandum", nullptr},
        {"&Grafički (slika)", "Slika sadrži sve potrebne podatke (znak, adresu i sve ostalo što je potrebno)", nullptr},
        {"S&lika + Tekst",
         "Definisan je logotip (znak) kao slika a tekst za adresu se generise iz podataka o firmi", nullptr},
        {"&Tekst iz naziva firme", nullptr, nullptr}};
    for (int i = 0; i < 4; ++i) {
        optMemor[i] = imenuj(new QRadioButton(u8(mem[i].natpis)), QStringLiteral("optMemor_%1").arg(i), mem[i].savet);
        lm->addWidget(optMemor[i]);
        connect(optMemor[i], &QRadioButton::clicked, this, [this, i] { upisiUPolje(QStringLiteral("Memorandum"), i); });
    }
    g->addWidget(fraMem, r++, 0, 1, 3);
    chkOpcije1 = imenuj(new QCheckBox(QStringLiteral("Automatski snimaj podatke")), QStringLiteral("chkOpcije1"),
                        "Automatski snimaj podatke svakih XX minuta na lokalni disk");
    auto* minuta = new QHBoxLayout;
    minuta->addWidget(chkOpcije1);
    minuta->addWidget(new QLabel(QStringLiteral("Na svakih")));
    minuta->addWidget(txtOpcije[6]);
    minuta->addWidget(new QLabel(QStringLiteral("minuta")));
    g->addLayout(minuta, r++, 0, 1, 3);

    txtFormat = imenuj(new QLineEdit, QStringLiteral("txtFormat"), "Format prodajne cene na tabelama i dokumentima");
    txtFormatNC = imenuj(new QLineEdit, QStringLiteral("txtFormatNC"));
    txtFormatMP = imenuj(new QLineEdit, QStringLiteral("txtFormatMP"));
    txtFormatKolicine = imenuj(new QLineEdit, QStringLiteral("txtFormatKolicine"));
    red("Format prodajne cene:", txtFormat);
    red("Format nabavne cene:", txtFormatNC);
    red("Format MP cene:", txtFormatMP);
    red("Format količine:", txtFormatKolicine);
    chkXpStil = imenuj(new QCheckBox(QStringLiteral("XP stil tabela")), QStringLiteral("chkXpStil"));
    g->addWidget(chkXpStil, r++, 1);
    txtOpcije1 = imenuj(new QLineEdit, QStringLiteral("txtOpcije1"));
    red("Stopa PDV %", txtOpcije1);
    // Part of the layout, out of the user's reach.
    chkPDV = imenuj(new QCheckBox(QStringLiteral("PDV Aktivan")), QStringLiteral("chkPDV"));
    auto* Label2 = imenuj(new QLabel(QStringLiteral("Boja dokumenata")), QStringLiteral("Label2"));
    Text1 = imenuj(new QLineEdit(QStringLiteral("800000")), QStringLiteral("Text1"));
    Text1->installEventFilter(this);
    picBoja = imenuj(new QWidget, QStringLiteral("picBoja"));
    picBoja->setAutoFillBackground(true);
    auto* cmdBoja = imenuj(new QPushButton(QStringLiteral("...")), QStringLiteral("cmdBoja"), "Selektor boje");
    chkCeneFazno = imenuj(new QCheckBox(QStringLiteral("Prodajne cene za faznu robu sa PDV")),
                          QStringLiteral("chkCeneFazno"));
    // These controls are in no layout, so they need fra1 as parent to be owned and to be found by
    // findChild. The explicit hide() keeps them hidden when the page is shown. They still carry
    // values: chkPDV and Text1, for example, are filled on load and written back by Apply.
    for (QWidget* w : {static_cast<QWidget*>(chkPDV), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Text1),
                       picBoja, static_cast<QWidget*>(cmdBoja), static_cast<QWidget*>(chkCeneFazno)}) {
        w->setParent(fra1);
        w->hide();
    }
    auto* cmdBaza = imenuj(new QPushButton(QStringLiteral("Baza podataka")), QStringLiteral("cmdBaza"));
    auto* l0 = new QGridLayout(pic0);
    l0->addWidget(fra1, 0, 0);
    l0->addWidget(cmdBaza, 0, 1, Qt::AlignTop);

    auto* pic1 = imenuj(new QWidget, QStringLiteral("picOptions_1"));
    auto* pic2 = imenuj(new QWidget, QStringLiteral("picOptions_2"));
    auto* fra3 = imenuj(new QGroupBox(u8("Podešavanje sistemskih osobina Windows-a")), QStringLiteral("fraSample3"));
    auto* g3 = new QGridLayout(fra3);
    for (int i = 0; i < 10; ++i) {
        cmdSys[i] = imenuj(new QPushButton(u8(kAlati[i].natpis)), QStringLiteral("cmdSys_%1").arg(i), kAlati[i].savet);
        g3->addWidget(cmdSys[i], i / 2, i % 2);
        // Captured by value, so each button keeps its own operation after the loop ends.
        const QString op = QLatin1String(kAlati[i].operacija);
        connect(cmdSys[i], &QPushButton::clicked, this, [this, op] { pokreniAlat(op); });
    }
    (new QVBoxLayout(pic2))->addWidget(fra3);
    m_stranice->addWidget(pic0);
    m_stranice->addWidget(pic1);
    m_stranice->addWidget(pic2);

    auto* cmdDnevnik = imenuj(new QPushButton(QStringLiteral("...")), QStringLiteral("cmdDnevnik"));
    cmdVrkIni = imenuj(new QPushButton(u8("&Detaljna podešavanja")), QStringLiteral("cmdVrkIni"));
    cmdOK = imenuj(new QPushButton(QStringLiteral("&OK")), QStringLiteral("cmdOK"));
    cmdCancel = imenuj(new QPushButton(QStringLiteral("&Ponisti")), QStringLiteral("cmdCancel"));
    auto* cmdApply = imenuj(new QPushButton(QStringLiteral("&Upisi")), QStringLiteral("cmdApply"));
    // Push buttons in a QDialog are auto-default, so Enter in a text box could otherwise press one
    // of these and, with OK, close the window.
    for (QPushButton* b : {cmdDnevnik, cmdVrkIni, cmdOK, cmdCancel, cmdApply})
        b->setAutoDefault(false);
    auto* dugmad = new QHBoxLayout;
    dugmad->addWidget(cmdDnevnik);
    dugmad->addWidget(cmdVrkIni);
    dugmad->addStretch();
    dugmad->addWidget(cmdOK);
    dugmad->addWidget(cmdCancel);
    dugmad->addWidget(cmdApply);
    auto* l = new QVBoxLayout(this);
    l->addWidget(tbsOptions);
    l->addWidget(m_stranice);
    l->addLayout(dugmad);

    // Bound controls write into the configuration row as the user edits.
    for (int i = 0; i < 7; ++i)
        connect(txtOpcije[i], &QLineEdit::textEdited, this,
                [this, i](const QString& t) { upisiUPolje(QLatin1String(kKoloneTekst[i]), t); });
    for (int i = 0; i < 4; ++i)
        connect(chkOpcije[i], &QCheckBox::clicked, this,
                [this, i](bool on) { upisiUPolje(QLatin1String(kKoloneDaNe[i]), on ? 1 : 0); });
    // Ticking the box sets 120 minutes and clearing it sets 0, the value that stands for no
    // automatic saving. setText() does not emit textEdited, so the row has to be written here
    // explicitly.
    connect(chkOpcije1, &QCheckBox::clicked, this, [this](bool on) {
        if (m_ucitava)
            return;
        const QString t = on ? QStringLiteral("120") : QStringLiteral("0");
        txtOpcije[6]->setText(t);
        upisiUPolje(QStringLiteral("Opcija1"), t);
    });
    // Takes effect at once, without Apply: the value goes to the ini file and the flag is then set
    // from what is read back. toggled also fires on setChecked(), so loading an option that is
    // already on passes through here too.
    connect(chkCeneFazno, &QCheckBox::toggled, this, [](bool on) {
        auto& o = vrk::app::opcije();
        o.CeneAlkoholMpKalk = false;
        ini("FAZNIporez", "cene_alkohol_mpkalk", on ? QStringLiteral("1") : QStringLiteral("0"));
        o.CeneAlkoholMpKalk = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("FAZNIporez"),
                                                    QStringLiteral("cene_alkohol_mpkalk"))
                              == QLatin1String("1");
    });
    connect(cmdBoja, &QPushButton::clicked, this, [this] {
        const QColor c = izborBoje ? izborBoje(QColor::fromRgb(Text1->text().toUInt(nullptr, 16))) : QColor();
        if (c.isValid()) {
            postaviBoju(c);
            // The mask drops the alpha byte, leaving RRGGBB without leading zeros: 0xFF0080FF
            // becomes 0x0080FF and is shown as 80FF. Text1 and m_boja must change together, since
            // Apply takes the shared colour from m_boja and the ini text from Text1.
            Text1->setText(QString::number(c.rgb() & 0xFFFFFF, 16).toUpper());
        }
    });
    // Connected only now because adding the first tab already emits currentChanged, at a time when
    // the pages do not exist yet.
    connect(tbsOptions, &QTabBar::currentChanged, this, &frmOptions::stranica);
    connect(cmdBaza, &QPushButton::clicked, this, [this] {
        frmServer dlg(this);
        dlg.exec();
    });
    connect(cmdVrkIni, &QPushButton::clicked, this, [] {
        vrk::app::otvoriFormu(QStringLiteral("frmIniVrkSys"), {appState().Konfiguracija}, true);
    });
    connect(cmdDnevnik, &QPushButton::clicked, this, &frmOptions::cmdDnevnik_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);
    // Has to come after the layouts, which give the controls their parents; a widget created later
    // would not be covered. Through the filter the dialog sees a key before the focused control
    // does.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    MojModul::PostaviFontForme(this);
    MojModul::EnterKaoTab(this);
}

// Covers a dialog destroyed without passing through done(). Even one that was never loaded reloads
// the configuration and closes the connections here; after a normal close the call does nothing.
frmOptions::~frmOptions()
{
    zatvaranje();
}

// The dialog result is dropped, because OK and Apply have already stored everything themselves. On
// a failed load the user has seen the message and no window appears.
void frmOptions::Prikaz()
{
    if (Ucitaj())
        exec();
}

// Opens the system database, fills the controls and returns false after a message if a needed
// table, row, column or value is missing. The result of opening the connection is not tested here,
// since otvoriTabele() begins with ensureOpen(). After a failure everything has already been
// released by zatvaranje().
bool frmOptions::Ucitaj()
{
    m_ucitava = true;
    conSistem = std::make_unique<vrk::ado::Connection>();
    vrk::app::openWithCredentials(*conSistem, vrk::db::runState().SisKonekcija);
    cmdVrkIni->setVisible(vrk::app::prava().PravoSuperuser);
    // A tool without a command in the ini file gets a disabled button.
    for (int i = 0; i < 10; ++i)
        cmdSys[i]->setEnabled(!komandaAlata(QLatin1String(kAlati[i].operacija)).isEmpty());
    if (!otvoriTabele()) {
        vrk::showMessage(QStringLiteral("Nemoguće otvaranje potrebnih tabela za podešavanje opcija programa"));
        m_ucitava = false;
        zatvaranje();
        return false;
    }
    prikaziVrednosti();
    m_ucitava = false;
    return true;
}

// Opens the firm's row first, because its Konfiguracija column selects the options row, then loads
// the bound controls from that row. Any false return makes Ucitaj() give up the whole dialog, so
// no control is left bound to a missing column.
bool frmOptions::otvoriTabele()
{
    using vrk::ado::CursorType;
    using vrk::ado::LockType;
    if (!conSistem->ensureOpen())
        return false;
    rsFirma = std::make_unique<vrk::ado::Recordset>();
    if (!rsFirma->open(QStringLiteral("SELECT * FROM Firma WHERE Sifra = ?"), *conSistem, CursorType::Static,
                       LockType::Optimistic, {appState().SifraFirme})
        || rsFirma->eof())
        return false;
    rsOpcije = std::make_unique<vrk::ado::Recordset>();
    // With an OpcijeVrk table the row belongs to the firm's configuration; without it, one row of
    // Opcije serves instead.
    const bool ok = MojModul::PostojiTabela(QStringLiteral("OpcijeVrk"), conSistem.get())
                        ? rsOpcije->open(QStringLiteral("SELECT * FROM OpcijeVrk WHERE Konfiguracija = ?"), *conSistem,
                                         CursorType::Static, LockType::Optimistic,
                                         {rsFirma->value(QStringLiteral("Konfiguracija")).toString()})
                        : rsOpcije->open(QStringLiteral("SELECT * FROM Opcije LIMIT 1"), *conSistem,
                                         CursorType::Static, LockType::Optimistic);
    if (!ok || rsOpcije->eof())
        return false;
    for (int i = 0; i < 7; ++i) {
        const vrk::ado::Field f = rsOpcije->field(QLatin1String(kKoloneTekst[i]));
        if (!f.isValid())
            return false;
        // Limits typing to the width of the column. Sizes of 32767 and above are passed over
        // because that is already the default limit of QLineEdit, and a size of 0 or less gives no
        // usable limit.
        if (f.definedSize() > 0 && f.definedSize() < 32767)
            txtOpcije[i]->setMaxLength(f.definedSize());
        txtOpcije[i]->setText(MojModul::NzTekst(f.value()));
    }
    vrk::ado::Field opcija1 = rsOpcije->field(QStringLiteral("Opcija1"));
    if (opcija1.isNull()) {
        // No interval stored: none, kept at once.
        if (!opcija1.setValue(QStringLiteral("0")) || !rsOpcije->update())
            return false;
        txtOpcije[6]->setText(QStringLiteral("0"));
    }
    // Any interval other than 0 counts as switched on: 120 ticks the box, 0 clears it.
    chkOpcije1->setChecked(txtOpcije[6]->text().trimmed() != QLatin1String("0"));
    for (int i = 0; i < 4; ++i) {
        const vrk::ado::Field f = rsOpcije->field(QLatin1String(kKoloneDaNe[i]));
        if (!f.isValid())
            return false;
        chkOpcije[i]->setChecked(f.toBool());
    }
    // The letterhead mode comes from the loaded configuration, not from the row. Both numbers are
    // used below as indexes into arrays of four buttons, so anything outside 0 to 3, or a null
    // article mode, stops the load.
    const int memorandum = vrk::app::konfiguracija().Memorandum;
    const vrk::ado::Field art = rsOpcije->field(QStringLiteral("artikal_barkod_sifra"));
    if (memorandum < 0 || memorandum > 3 || !art.isValid() || art.isNull() || art.toInt() < 0 || art.toInt() > 3)
        return false;
    const int artIndex = art.toInt();
    optMemor[memorandum]->setChecked(true);
    optArtSifBar[artIndex]->setChecked(true);
    // As the click of each selected button would: the row takes the
    // program's letterhead mode and is in edit from here on.
    upisiUPolje(QStringLiteral("Memorandum"), memorandum);
    upisiUPolje(QStringLiteral("artikal_barkod_sifra"), artIndex);
    tbsOptions->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits nothing when the first tab is already
    // current, and the pages would then not be enabled and disabled.
    stranica(0);
    return true;
}

// Fills the controls that are not bound to the row from the values the program is using now. The
// colour number is read as RRGGBB: 255 is shown as FF and gives blue.
void frmOptions::prikaziVrednosti()
{
    const qint32 boja = vrk::app::prekidaci().Boja;
    Text1->setText(QString::number(quint32(boja), 16).toUpper());
    postaviBoju(QColor::fromRgb(QRgb(boja)));
    const auto& o = vrk::app::opcije();
    if (o.CeneAlkoholMpKalk)
        chkCeneFazno->setChecked(true);
    txtFormat->setText(o.FormatPrCena);
    txtFormatNC->setText(o.FormatNabCena);
    txtFormatMP->setText(o.FormatMPCena);
    txtFormatKolicine->setText(o.FormatKolicina);
    txtOpcije1->setText(vrk::app::settingText(QVariant::fromValue(o.Stopa)));
    chkPDV->setChecked(o.PdvAktivan);
    chkXpStil->setChecked(o.XpStil);
}

// Changes the row in memory only; the database is written by update() in Apply. The controls are
// connected before the load, so a call without an open row has to be harmless and simply returns.
// Clearing the error keeps one refused value from lingering on the recordset.
void frmOptions::upisiUPolje(const QString& kolona, const QVariant& vrednost)
{
    if (!rsOpcije || !rsOpcije->isOpen() || rsOpcije->eof())
        return;
    // A value the column refuses stays out of the row; Apply tells.
    if (!rsOpcije->setValue(kolona, vrednost))
        rsOpcije->clearError();
}

// Keeps the colour for Apply and paints the sample. The sample shows it because autoFillBackground
// was switched on for picBoja.
void frmOptions::postaviBoju(const QColor& boja)
{
    m_boja = boja;
    QPalette p = picBoja->palette();
    p.setColor(QPalette::Window, boja);
    picBoja->setPalette(p);
}

// Returns true when the text must be rejected, so the caller puts the focus back. Accepts
// hexadecimal up to FFFFFF: FF8000 is taken as orange, while 1000000, an empty box or other text
// is refused and the previous colour stays.
bool frmOptions::Text1_Validate()
{
    bool ok = false;
    const uint v = Text1->text().trimmed().toUInt(&ok, 16);
    if (!ok || v > 0xFFFFFF)
        return true;
    postaviBoju(QColor::fromRgb(QRgb(v)));
    return false;
}

int frmOptions::tekuciTab() const
{
    return tbsOptions->currentIndex();
}

// Selecting the tab that is already current emits no signal, so its page is then activated
// directly.
void frmOptions::izaberiTab(int index)
{
    if (tbsOptions->currentIndex() == index)
        stranica(index);
    else
        tbsOptions->setCurrentIndex(index);
}

// Shows the page of a tab and disables the other two. Tab 1 has an empty page: it opens the firm
// form instead and then returns to tab 0. That return emits currentChanged, so this method runs
// again, nested, with index 0 and brings the first page back.
void frmOptions::stranica(int index)
{
    m_stranice->setCurrentIndex(index);
    for (int i = 0; i < 3; ++i)
        m_stranice->widget(i)->setEnabled(i == index);
    if (index != 1)
        return;
    // The arguments follow the parameters of frmKorisnici::Prikaz: firm, year and no new
    // bookkeeping. Only the first four characters of the year are passed, so "2024/1" would become
    // "2024".
    vrk::app::otvoriFormu(QStringLiteral("frmKorisnici"),
                          {appState().SifraFirme, appState().Godina.trimmed().left(4), false}, true);
    tbsOptions->setCurrentIndex(0);
}

// Stores the configuration row only from the first tab and only while it is in edit; the other
// values are stored from any tab. The load leaves the row in edit, so the first Apply writes it
// even if the user changed nothing. A refused row is reported, and the remaining options are still
// saved.
void frmOptions::cmdApply_Click()
{
    using vrk::ado::EditMode;
    if (tbsOptions->currentIndex() == 0 && rsOpcije && rsOpcije->isOpen()
        && rsOpcije->editMode() != EditMode::None) {
        if (rsOpcije->update()) {
            // The running configuration takes the interval only after the row was stored, and from
            // the row rather than from the text box.
            vrk::app::konfiguracija().Opcija1 =
                qint16(MojModul::NzCeo(rsOpcije->value(QStringLiteral("Opcija1"))));
        } else {
            vrk::showMessage(QStringLiteral("Opcije konfiguracije nisu upisane: ") + rsOpcije->lastError().description,
                             vrk::MsgExclamation, QStringLiteral("Opcije programa"));
        }
    }
    auto& o = vrk::app::opcije();
    vrk::app::prekidaci().Boja = qint32(m_boja.rgb() & 0xFFFFFF);
    o.FormatPrCena = txtFormat->text();
    o.FormatNabCena = txtFormatNC->text();
    o.FormatMPCena = txtFormatMP->text();
    o.FormatKolicina = txtFormatKolicine->text();
    o.XpStil = chkXpStil->isChecked();
    o.PdvAktivan = chkPDV->isChecked();
    // Text that cannot be read as an amount leaves the rate as it was, and that unchanged rate is
    // what goes to the ini file below.
    if (const auto stopa = vrk::app::readAmount(txtOpcije1->text().trimmed()))
        o.Stopa = *stopa;
    ini("Opsti", "Boja", Text1->text());
    ini("Opsti", "XpStil", vrk::app::settingText(o.XpStil));
    ini("Format", "PrCena", o.FormatPrCena);
    ini("Format", "NabCena", o.FormatNabCena);
    ini("Format", "MPCena", o.FormatMPCena);
    ini("Format", "Kolicina", o.FormatKolicina);
    ini("PDV", "Aktivan", vrk::app::settingText(o.PdvAktivan));
    ini("PDV", "Stopa", vrk::app::settingText(QVariant::fromValue(o.Stopa)));
}

void frmOptions::cmdOK_Click()
{
    cmdApply_Click();
    accept();
}

// Drops the pending edit of the row before closing. Values already stored by an earlier Apply stay
// stored.
void frmOptions::cmdCancel_Click()
{
    if (tbsOptions->currentIndex() == 0 && rsOpcije && rsOpcije->isOpen()
        && rsOpcije->editMode() != vrk::ado::EditMode::None)
        rsOpcije->cancelUpdate();
    reject();
}

// The options window is hidden while the log is open and is closed afterwards, without Apply. Its
// connection and recordsets stay open until reject() leads to done(). Without a current user
// nothing happens.
void frmOptions::cmdDnevnik_Click()
{
    clsUser* u = vrk::app::cUser();
    if (!u)
        return;
    hide();
    u->Dnevnik();
    reject();
}

// accept() and reject() both come through here, and so does the window's close button, so the
// cleanup does not depend on which way the dialog is closed.
void frmOptions::done(int r)
{
    zatvaranje();
    QDialog::done(r);
}

// Runs its body once per dialog, whichever of done(), a failed load or the destructor comes first.
// The flag is not reset here, so one instance serves one opening. The order matters: UcitajFirmu()
// needs rsFirma still open, and the recordsets are closed before the connection they were opened
// on.
void frmOptions::zatvaranje()
{
    if (m_zatvoren)
        return;
    m_zatvoren = true;
    // The firm's values as read when the dialog opened, and the
    // configuration as stored: an edit never applied is not taken over.
    if (rsFirma && rsFirma->isOpen())
        MojModul::UcitajFirmu(rsFirma.get());
    QString konfiguracija = appState().Konfiguracija;
    Module1::UcitajKonfiguraciju(konfiguracija);
    MojModul::ZatvoriRecordset(rsOpcije);
    MojModul::ZatvoriRecordset(rsFirma);
    MojModul::ZatvoriKonekciju(conSistem);
    MojModul::ZatvoriKonekciju(vrk::db::runState().conSisBaza);
}

// Returns an empty string when there is no command, which Ucitaj() uses to disable the button and
// pokreniAlat() to do nothing.
QString frmOptions::komandaAlata(const QString& operacija)
{
    return MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Windows"), operacija).trimmed();
}

// Splits the stored command line into a program and its arguments: "control timedate.cpl" would
// start control with one argument. The ini file is read at each click, so a changed command works
// without reopening the dialog, though a disabled button stays disabled until then.
void frmOptions::pokreniAlat(const QString& operacija)
{
    const QStringList delovi = vrk::shell::splitCommandLine(komandaAlata(operacija));
    if (delovi.isEmpty())
        return;
    vrk::shell::startDetached(delovi.first(), delovi.mid(1));
}

// Named entry points to the same tools, for callers other than the buttons. Network_Settings has
// no entry in kAlati and so no button on the tab.
void frmOptions::Time_Date_Settings() { pokreniAlat(QStringLiteral("Time_Date_Settings")); }
void frmOptions::Regional_Settings() { pokreniAlat(QStringLiteral("Regional_Settings")); }
void frmOptions::Display_Settings() { pokreniAlat(QStringLiteral("Display_Settings")); }
void frmOptions::Internet_Settings() { pokreniAlat(QStringLiteral("Internet_Settings")); }
void frmOptions::Keyboard_Settings() { pokreniAlat(QStringLiteral("Keyboard_Settings")); }
void frmOptions::Mouse_Settings() { pokreniAlat(QStringLiteral("Mouse_Settings")); }
void frmOptions::Modem_Settings() { pokreniAlat(QStringLiteral("Modem_Settings")); }
void frmOptions::System_Settings() { pokreniAlat(QStringLiteral("System_Settings")); }
void frmOptions::Network_Settings() { pokreniAlat(QStringLiteral("Network_Settings")); }
void frmOptions::Password_Settings() { pokreniAlat(QStringLiteral("Password_Settings")); }
void frmOptions::Sounds_Settings() { pokreniAlat(QStringLiteral("Sounds_Settings")); }

// Handles the keys of the whole dialog and returns true when the key is used up. It is shared by
// eventFilter(), for keys sent to a control, and keyPressEvent(), for keys that reach the dialog
// itself.
bool frmOptions::kljuc(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (ctrl && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)) {
        // Shift+Tab usually arrives as Key_Backtab, but Tab with the Shift modifier is accepted as
        // well.
        const bool nazad = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
        const int n = tbsOptions->count();
        // Adding n - 1 steps back without a negative remainder: with three tabs, back from 0 gives
        // (0 + 2) % 3 = 2, and forward from 2 gives 0. Landing on 1 opens the firm form and ends
        // on tab 0.
        izaberiTab((tbsOptions->currentIndex() + (nazad ? n - 1 : 1)) % n);
        return true;
    }
    if (e->key() == Qt::Key_PageDown) {
        cmdOK->setFocus();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        // Goes through the button so that the pending row edit is cancelled; QDialog's own
        // handling of Escape would call reject() directly.
        cmdCancel->click();
        return true;
    }
    return false;
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the event, so the focused control does not also act on the key.
    if (event->type() == QEvent::KeyPress && kljuc(static_cast<QKeyEvent*>(event)))
        return true;
    // Leaving the colour box with an invalid value brings the focus back to it.
    if (watched == Text1 && event->type() == QEvent::FocusOut && Text1_Validate())
        Text1->setFocus();
    // A double click on the colour text acts as a press of the picker button.
    if (watched == Text1 && event->type() == QEvent::MouseButtonDblClick)
        findChild<QPushButton*>(QStringLiteral("cmdBoja"))->click();
    return QDialog::eventFilter(watched, event);
}

void frmOptions::keyPressEvent(QKeyEvent* event)
{
    // Only keys not used above go to QDialog, so Escape does not reach its default handling.
    if (!kljuc(event))
        QDialog::keyPressEvent(event);
}
