/*
 * Builds the toolbar's actions from a static table and connects each command button to the
 * function it runs. The table keys become the object names, and the later lookups use the same
 * keys, so the buttons must exist before they are enabled, given a menu or connected. The
 * code-entry button and its drop-down both end in postaviNacin, which writes the entry mode and
 * the article mask into the shared configuration.
 */
#include "app/menu/TrakaAlata.h"

#include "app/frmMain.h"
#include "app/menu/MeniOtvaranje.h"
#include "app/menu/MeniTabela.h"
#include "app/menu/ModStr.h"
#include "app/menu/Module1Komande.h"
#include "core/launch/PodrskaIAzuriranje.h"
#include "core/launch/ProgramInfo.h"
#include "core/registry/GlavniProzor.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"

#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>

namespace vrk::app {

namespace {

// One row of the button table in gradiTrakuAlata. A null kljuc marks a separator, and the other
// pointers of that row are then not read.
struct Dugme
{
    const char* kljuc;
    const char* natpis;
    const char* opis;
    const char* slika;
};

// The code-entry modes of the drop-down: key, text, mode.
struct NacinUnosa
{
    const char* kljuc;
    const char* tekst;
    qint16 nacin;
};

// The order here is the order in the drop-down. The menu shows tekst, while the button takes kljuc
// as its caption: choosing "Šifra" leaves "Sifra" on the button and sets mode 2.
const NacinUnosa kNacini[] = {
    {"Artikal", "Artikal", 0}, {"Barkod", "Barkod", 1}, {"Sifra", "Šifra", 2},
    {"DobSifra", "Šifra kod dobavljača", 3}, {"katbroj", "Kataloško Broj", 4}};

// Mode and mask change together. The configured mask stays in MaskaArtikalOpcija, so a return to
// mode 0 can restore it after another mode has emptied MaskaArtikal.
void postaviNacin(qint16 nacin)
{
    auto& k = konfiguracija();
    k.ArtikalBarkodSifra = nacin;
    // Only the article code has an edit mask.
    k.MaskaArtikal = nacin == 0 ? k.MaskaArtikalOpcija : QString();
}

void trazi()
{
    QWidget* forma = aktivnaForma();
    if (!forma)
        return;
    otvoriIzMenija(QStringLiteral("frmTrazenje"), {QVariant::fromValue(static_cast<QObject*>(forma))});
}

} // namespace

// The table is built on the first call and kept, but the picture is asked from the application's
// current style on each call, so a QApplication must already exist.
QIcon ikonaTrake(const QString& kljuc)
{
    // Our own image list under the design's keys, drawn from the style.
    static const QHash<QString, QStyle::StandardPixmap> slike = {
        {QStringLiteral("Artikal"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Partneri"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("Digitron"), QStyle::SP_ComputerIcon},
        {QStringLiteral("Kasa"), QStyle::SP_DriveHDIcon},
        {QStringLiteral("trazi"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("barkod"), QStyle::SP_FileDialogListView},
        {QStringLiteral("tabela"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("note"), QStyle::SP_FileIcon},
        {QStringLiteral("Stop"), QStyle::SP_DialogCloseButton}};
    const auto it = slike.constFind(kljuc);
    return it == slike.constEnd() ? QIcon() : QApplication::style()->standardIcon(it.value());
}

void postaviSliku(QAction* dugme, const QString& kljuc)
{
    if (!dugme)
        return;
    // The key is stored beside the icon because a QIcon cannot tell which key it was made from.
    dugme->setProperty("slika", kljuc);
    dugme->setIcon(ikonaTrake(kljuc));
}

// The program title is checked first: under "Radnja" the button opens the till without reading the
// setting. Otherwise the TasterF7 entry decides.
void KasaKlik()
{
    if (programTitle() == u"Radnja") {
        ModStr::OtvoriKasu();
        return;
    }
    QString f7 = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("TasterF7"));
    // A missing setting is written back with its default, so the entry exists for the next reading
    // and can be edited.
    if (f7.isEmpty()) {
        f7 = QStringLiteral("FAKTURA");
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("TasterF7"), f7);
    }
    // Case and outer spaces do not matter: " kasa " is compared as KASA. A value outside the three
    // below opens nothing.
    f7 = f7.trimmed().toUpper();
    if (f7 == u"FAKTURA")
        otvoriIzMenija(QStringLiteral("modRobno.OtvoriFakturisanje"), {0});
    else if (f7 == u"FAKTURAUSLUGE")
        otvoriIzMenija(QStringLiteral("modRobno.OtvoriFakturisanje"), {229});
    else if (f7 == u"KASA")
        ModStr::OtvoriKasu();
}

// The caption is the state. "Artikal" turns into "Barkod" with mode 1; every other caption, such
// as "katbroj" left by the drop-down, goes back to "Artikal" with mode 0.
void SifreBarkodKlik(QAction* dugme)
{
    if (dugme->text() == u"Artikal") {
        dugme->setText(QStringLiteral("Barkod"));
        postaviNacin(1);
    } else {
        dugme->setText(QStringLiteral("Artikal"));
        postaviNacin(0);
    }
}

void SifreBarkodIzbor(QAction* dugme, const QString& kljuc)
{
    for (const NacinUnosa& n : kNacini)
        if (kljuc == QLatin1String(n.kljuc))
            postaviNacin(n.nacin);
    // The caption must be the key, since SifreBarkodKlik compares it with "Artikal" to choose the
    // next mode.
    dugme->setText(kljuc);
}

void gradiTrakuAlata(frmMain& glavna, QToolBar* traka)
{
    static const Dugme dugmad[] = {
        {"Artikli", "F3", "Sifarnik artikala", "Artikal"},
        {"Partneri", "F4", "Sifarnik poslovnih partnera", "Partneri"},
        {nullptr, nullptr, nullptr, nullptr},
        {"Kalkulator", "Calc", "Otvori kalkulator", "Digitron"},
        {"Navigator", "", "", ""},
        {"Kasa", "F7", "Otvori fakturisanje", "Kasa"},
        {"trazi", "Trazi", "Traženje podataka u aktivnoj formi", "trazi"},
        {"SifreBarkod", "Artikal", "Izbor tipa sifre koja se unosi", "barkod"},
        {"tabela", "tabela", "Aktiviraj meni za trenutno prikazanu tabelu", "note"},
        {"Stop", "", "Izlaz iz programa", "Stop"}};
    traka->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const Dugme& d : dugmad) {
        if (!d.kljuc) {
            traka->addSeparator()->setObjectName(QStringLiteral("tbSeparator"));
            continue;
        }
        // The main window owns the action; the toolbar only shows it.
        QAction* a = new QAction(QString::fromUtf8(d.natpis), &glavna);
        a->setObjectName(QString::fromLatin1(d.kljuc));
        a->setToolTip(QString::fromUtf8(d.opis));
        postaviSliku(a, QString::fromLatin1(d.slika));
        traka->addAction(a);
    }
    // The results are used without a null check, so a key renamed in the table above must be
    // renamed in the calls below too.
    auto a = [&glavna](const char* ime) { return glavna.akcija(QString::fromLatin1(ime)); };
    // The lists of the shared objects enable these when they are fetched.
    a("Artikli")->setEnabled(false);
    a("Partneri")->setEnabled(false);

    QAction* barkod = a("SifreBarkod");
    barkod->setStatusTip(QStringLiteral("Unos artikla preko artikla,  barkoda ili šifre"));
    auto* meni = new QMenu(&glavna);
    meni->setObjectName(QStringLiteral("SifreBarkodMeni"));
    for (const NacinUnosa& n : kNacini) {
        QAction* x = meni->addAction(QString::fromUtf8(n.tekst));
        x->setObjectName(QStringLiteral("SifreBarkod_") + QString::fromLatin1(n.kljuc));
        x->setData(QString::fromLatin1(n.kljuc));
        // The button is the context object, so the connection ends with it. The key is captured as
        // its own QString copy.
        QObject::connect(x, &QAction::triggered, barkod,
                         [barkod, k = QString::fromLatin1(n.kljuc)] { SifreBarkodIzbor(barkod, k); });
    }
    barkod->setMenu(meni);
    // The button starts hidden, and nothing in this function shows it again.
    barkod->setVisible(false);

    QObject::connect(a("Artikli"), &QAction::triggered, &glavna, [] { Module1::PrikaziStanjeArtikla(); });
    QObject::connect(a("Partneri"), &QAction::triggered, &glavna, [] { Module1::TraziPartnera(); });
    QObject::connect(a("Kalkulator"), &QAction::triggered, &glavna, [] { MojModul::PokreniKalkulator(); });
    QObject::connect(a("Kasa"), &QAction::triggered, &glavna, [] { KasaKlik(); });
    QObject::connect(a("trazi"), &QAction::triggered, &glavna, [] { trazi(); });
    QObject::connect(barkod, &QAction::triggered, &glavna, [barkod] { SifreBarkodKlik(barkod); });
    QObject::connect(a("tabela"), &QAction::triggered, &glavna, [] { DugmeTabelaKlik(); });
    // Leaving goes through close(), so the window's close handling can still refuse it.
    QObject::connect(a("Stop"), &QAction::triggered, &glavna, [&glavna] { glavna.close(); });
}

} // namespace vrk::app
