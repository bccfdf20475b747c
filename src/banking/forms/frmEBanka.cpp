/*
 * The window loads a bank statement into a grid, colours each line by how its account was found,
 * and lets the user correct accounts and partners before booking or printing. m_iz holds the
 * statement and its lines, m_kn books them, and the form mostly passes clicks and keys on to these
 * two. Control runs from Prikaz, which prepares the engine and the stored settings, to
 * cmdUvoz_Click, which calls the reader and then enables the commands. A button's handler calls
 * ZavrsiUnos first, so that a cell still being typed reaches the model before it is used. The
 * visibility of fraIzvod doubles as the sign that a statement is on screen.
 */
#include "banking/forms/frmEBanka.h"

#include "banking/forms/CitaciIzvoda.h"
#include "banking/forms/KonverterIzvoda.h"

#include "banking/engine/FolderIzvoda.h"
#include "banking/engine/IzvodEBanke.h"
#include "banking/engine/KnjizenjeIzvoda.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/settings/SettingsFiles.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "platform/core/VbFormat.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/frmIzvestaji.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridStil.h"
#include "platform/dialogs/MessageService.h"
#include "platform/settings/Registry.h"
#include "platform/shell/DesktopOpener.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace vrk::banking {

namespace {

// Shared by the grid styles, the legend and the counters, so a change here keeps all of them in
// step. The first three are backgrounds; kSiva is used for text.
const QColor kZelena(192, 255, 192);
const QColor kPlava(200, 225, 255);
const QColor kCrvena(255, 192, 192);
const QColor kSiva(128, 128, 128);

// Fifteen twips make a pixel at 96 dots per inch. Integer division drops the remainder: px(16000)
// is 1066, not 1066.67.
int px(int twips)
{
    return twips / 15;
}

// Can be null while no database is open. Callers test it, except the constructor, which relies on
// the test in registruj.
ado::Connection* con()
{
    return db::runState().conBaza;
}

} // namespace

// Needs an open connection, since it is dereferenced at once. The two engine objects come before
// napravi because the widgets' handlers and grid styles built there reach into m_iz and m_kn.
frmEBanka::frmEBanka(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEBanka"));
    setWindowTitle(QStringLiteral("Elektronska banka"));
    // Closing destroys the window together with the loaded statement, and the QPointer in
    // registruj then turns null.
    setAttribute(Qt::WA_DeleteOnClose);
    ado::Connection* c = con();
    m_iz = std::make_unique<IzvodEBanke>(*c);
    // Built on *m_iz, so m_iz has to exist first and must not be replaced while m_kn is in use.
    m_kn = std::make_unique<KnjizenjeIzvoda>(*c, *m_iz);
    napravi();
    // cmdUvoz_Click reads through this pointer rather than calling UcitajIzvod directly, so
    // another reader can be put in its place.
    citacIzvoda = &UcitajIzvod;
    connect(cmdDrugiFolder, &QPushButton::clicked, this, [this] {
        ZavrsiUnos();
        UcitajIzDrugogFoldera(*this);
    });
    connect(cmdUputstvo, &QPushButton::clicked, this, [this] { PrikaziUputstvo(*this); });
}

// Defined here, where the engine classes are complete types, as unique_ptr needs for deleting
// them.
frmEBanka::~frmEBanka() = default;

void frmEBanka::registruj()
{
    // One window; a second opening brings it forward.
    app::registrujFormu(QStringLiteral("frmEBanka"), [](const QVariantList&, bool) {
        // A QPointer, not a plain pointer: the window deletes itself on close, and a plain static
        // would then dangle at the next opening.
        static QPointer<frmEBanka> jedan;
        // Tested before the window is created, because the constructor dereferences the
        // connection.
        if (!con())
            return app::Ishod::greska(0, QStringLiteral("Baza nije otvorena."));
        // Prikaz runs once for each new window. A window already open is only raised, so its
        // statement and unsaved corrections stay as they were.
        if (!jedan) {
            jedan = new frmEBanka;
            jedan->Prikaz();
        } else {
            jedan->show();
            jedan->raise();
            jedan->activateWindow();
        }
        app::Ishod i;
        i.forma = jedan.data();
        return i;
    });
}

// Builds the widgets and wires them; no statement is read here. The legend labels are the one
// group left out of the layouts, as rasporedi places them by hand.
void frmEBanka::napravi()
{
    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(0, 0, 0, 0);
    napraviMeni();
    // Found by object name, so the name given in napraviMeni must match and napraviMeni must have
    // run already.
    glavni->setMenuBar(findChild<QMenuBar*>(QStringLiteral("meni")));

    picTop = new QWidget(this);
    picTop->setObjectName(QStringLiteral("picTop"));
    auto* top = new QVBoxLayout(picTop);
    auto* komande = new QHBoxLayout;
    const auto dugme = [&](const QString& ime, const QString& natpis, const QString& opis) {
        auto* b = new QPushButton(natpis, picTop);
        b->setObjectName(ime);
        b->setToolTip(opis);
        komande->addWidget(b);
        return b;
    };
    cmdUvoz = dugme(QStringLiteral("cmdUvoz"), QStringLiteral("&Otvori"),
                    QStringLiteral("Otvori izvod (novi PDF izvodi iz Downloads se prvo sami pretvore)"));
    cmdDrugiFolder = dugme(QStringLiteral("cmdDrugiFolder"), QStringLiteral("Drugi folder..."),
                           QStringLiteral("Izvod iz drugog foldera (stariji izvod, USB, mreža) - PDF, HTM ili XML"));
    // The number i is the index into cmdSnimi and the case in the switch below; OmoguciKomande and
    // the menu use the same numbers. Position in the row follows the order of the list, not the
    // number, so 7 stands before 3, and 4 is not used.
    struct S
    {
        int i;
        const char* natpis;
        const char* opis;
    };
    const S snimi[] = {
        {1, "Štam&pa", "Štampaj izvod"},
        {2, "&Knjiži izvod", "Kreiraj nalog za knjiženje izvoda"},
        {5, "F4 - partneri", "Traženje kupaca i dobavljača (F4)"},
        {6, "F6 - konta", "Otvori Kontni plan"},
        {7, "Upiši žiro račune",
         "Upisuje žiro račune iz izvoda: partnerima, a za ostala konta u kontni plan (uz pitanje kad konto već ima drugi "
         "račun). Knjiženje izvoda ih ne upisuje."},
        {3, "&Izlaz", "Izlaz iz forme"},
    };
    for (const S& s : snimi) {
        cmdSnimi[s.i] = dugme(QStringLiteral("cmdSnimi_%1").arg(s.i), QString::fromUtf8(s.natpis),
                              QString::fromUtf8(s.opis));
        // A copy for the lambda to keep: s refers to an element of a local array that is gone by
        // the time a button is clicked.
        const int i = s.i;
        connect(cmdSnimi[i], &QPushButton::clicked, this, [this, i] {
            // Without this a value still in the cell editor would be missing from the printout or
            // the booking.
            ZavrsiUnos();
            switch (i) {
            case 1: StampajIzvod(); break;
            case 2: KnjiziIzvod(); break;
            case 3: close(); break;
            case 5: TraziPartnera(); break;
            case 6: OtvoriKontniPlan(); break;
            case 7: UpisiZiroRacune(); break;
            }
        });
    }
    cmdVrsta = dugme(QStringLiteral("cmdVrsta"), QStringLiteral("&Vrsta naloga"),
                     QStringLiteral("Vrsta naloga za izvode ovog žiro računa (oznaka naloga, npr. HB). Mijenja se i u "
                                    "Finansijsko > Vrste promena."));
    cmdUputstvo = dugme(QStringLiteral("cmdUputstvo"), QStringLiteral("&Uputstvo"),
                        QStringLiteral("Uputstvo za uvoz izvoda (F1)"));
    komande->addStretch();
    connect(cmdUvoz, &QPushButton::clicked, this, &frmEBanka::cmdUvoz_Click);
    connect(cmdVrsta, &QPushButton::clicked, this, [this] {
        ZavrsiUnos();
        PromijeniVrstuNaloga();
    });
    top->addLayout(komande);

    auto* polja = new QHBoxLayout;
    auto* lk = new QLabel(QStringLiteral("Konto žiro računa (F6)"), picTop);
    lk->setObjectName(QStringLiteral("lblKonto"));
    txtKonto = new QLineEdit(picTop);
    txtKonto->setObjectName(QStringLiteral("txtKonto"));
    txtKonto->setToolTip(QStringLiteral("Konto žiro računa ovog izvoda. F6 otvara kontni plan."));
    txtKonto->setMaxLength(10);
    lblKontoNaziv = new QLabel(picTop);
    lblKontoNaziv->setObjectName(QStringLiteral("lblKontoNaziv"));
    Label2 = new QLabel(QStringLiteral("Putanja:"), picTop);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtPutanjaIzvodi = new QLineEdit(QStringLiteral("c:\\Izvodi\\"), picTop);
    txtPutanjaIzvodi->setObjectName(QStringLiteral("txtPutanjaIzvodi"));
    txtPutanjaIzvodi->setReadOnly(true);
    // A read-only line edit has no double-click signal, so eventFilter catches the event instead.
    txtPutanjaIzvodi->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{lk, txtKonto, lblKontoNaziv, Label2, txtPutanjaIzvodi})
        polja->addWidget(w);
    top->addLayout(polja);
    // textChanged also fires when the code sets the text, so an account chosen through F6 is
    // checked just like a typed one.
    connect(txtKonto, &QLineEdit::textChanged, this, &frmEBanka::PrikaziKontoIzvoda);

    fraIzvod = new QGroupBox(QStringLiteral("Račun: "), picTop);
    fraIzvod->setObjectName(QStringLiteral("fraIzvod"));
    auto* zag = new QHBoxLayout(fraIzvod);
    // Nine labels, indexes 0 to 8. cmdUvoz_Click clears 7 and 8 by index, so the count cannot
    // shrink without changing it too.
    for (int i = 0; i < 9; ++i) {
        auto* l = new QLabel(fraIzvod);
        l->setObjectName(QStringLiteral("lblIzvod_%1").arg(i));
        zag->addWidget(l);
        lblIzvod << l;
    }
    // Stays hidden until PrikaziStavke shows it. OsvjeziStatus and PrikaziKontoIzvoda read this
    // state to know whether a statement is displayed.
    fraIzvod->hide();
    top->addWidget(fraIzvod);

    auto* status = new QHBoxLayout;
    lblStatus = new QLabel(picTop);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblPravila = new QLabel(picTop);
    lblPravila->setObjectName(QStringLiteral("lblPravila"));
    // A label paints no background of its own by default; without this the palette colour set in
    // postaviOpise would not be seen.
    lblPravila->setAutoFillBackground(true);
    lblBezKonta = new QLabel(picTop);
    lblBezKonta->setObjectName(QStringLiteral("lblBezKonta"));
    lblBezKonta->setAutoFillBackground(true);
    lblPravila->hide();
    lblBezKonta->hide();
    status->addWidget(lblStatus);
    status->addWidget(lblPravila);
    status->addWidget(lblBezKonta);
    status->addStretch();
    top->addLayout(status);

    // The order must match the colours and tips in postaviOpise, which pairs them with these
    // labels by index.
    const char* legenda[] = {" Zeleno: nađeno po žiro računu", " Plavo: po ranijem knjiženju, provjerite",
                             " Crveno: nema konta ili partnera", " Siv račun: zbirni račun banke"};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(legenda[i]), picTop);
        l->setObjectName(QStringLiteral("lblLegenda_%1").arg(i));
        l->setAutoFillBackground(true);
        lblLegenda << l;
    }
    glavni->addWidget(picTop);

    grdStavke = new DataGrid(this);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    // Lines come from the statement alone; the user may correct them but not add or remove any.
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowDelete(false);
    grdStavke->setColumnFooters(true);
    glavni->addWidget(grdStavke, 1);
    // Runs before the typed value is stored, so setting cancel keeps an unknown account or partner
    // out of the model.
    connect(grdStavke, &DataGrid::beforeColUpdate, this,
            [this](int c, const QVariant&, const QVariant& nova, bool* cancel) { provjeriCeliju(c, nova, cancel); });
    // The row is committed at once instead of when the cursor leaves it, because the colours and
    // counters are worked out from the model. The whole viewport is repainted, since an account or
    // partner changes the colour of the entire line.
    connect(grdStavke, &DataGrid::afterColUpdate, this, [this](int) {
        if (grdStavke->isRowChanged())
            grdStavke->commitRow();
        grdStavke->view()->viewport()->update();
        OsvjeziStatus();
    });
    connect(grdStavke, &DataGrid::afterUpdate, this, &frmEBanka::OsvjeziStatus);
    connect(grdStavke, &DataGrid::mouseDown, this, [this](int dugme, int, const QPoint& poz) {
        // Button 2 is the right one; other buttons keep their usual effect.
        if (dugme != 2)
            return;
        // The position arrives relative to the grid, but rowAt counts from the top of the
        // viewport, below the header, hence the mapping. Under the last line rowAt gives -1, which
        // PrikaziMeniZbirnog turns away.
        const int red = grdStavke->view()->rowAt(grdStavke->view()->viewport()->mapFrom(grdStavke, poz).y());
        PrikaziMeniZbirnog(red, grdStavke->mapToGlobal(poz));
    });
    // Each line coloured by how its account was found; a collective
    // account's cell grey; a learned line tells where its account came from.
    postaviStilReda(grdStavke, [this](const QVariant& bm, StanjeCelije, StilCelije& stil) {
        // The bookmark is used as the row index in m_iz. A line with none of the three colours
        // keeps the normal background.
        switch (m_iz->BojaReda(bm.toInt())) {
        case IzvodEBanke::Crvena: stil.pozadina = kCrvena; break;
        case IzvodEBanke::Plava: stil.pozadina = kPlava; break;
        case IzvodEBanke::Zelena: stil.pozadina = kZelena; break;
        }
        return true;
    });
    postaviStilCelije(grdStavke, [this](const QVariant& bm, int kolona, StanjeCelije, StilCelije& stil) {
        // Only the giro account cell of a collective line is changed, and only its text colour, so
        // the grey mark can be read along with the line's background.
        if (kolona != IzvodEBanke::kZiroRacun || !m_iz->JeZbirniRed(bm.toInt()))
            return false;
        stil.tekst = kSiva;
        return true;
    });
    postaviOpisCelije(grdStavke, [this](const QVariant& bm, int) {
        const int r = bm.toInt();
        // Only blue lines get a tip, as their account was derived from earlier bookings and wants
        // a look. Where no source is recorded for the line, the general sentence is shown.
        if (m_iz->BojaReda(r) != IzvodEBanke::Plava)
            return QString();
        const QString izvor = m_iz->IzvorKonta.value(r);
        return izvor.isEmpty() ? QStringLiteral("Konto je popunjen po nazivu i svrsi iz ranijih knjiženja. Pogledajte "
                                                "ga prije knjiženja.")
                               : izvor;
    });
    postaviOpise();
    resize(px(16000), px(8000));
}

// Builds the menu bar and, apart from it, the context menu for collective accounts. Booking and
// printing go through their buttons, while the remaining items call their methods directly.
void frmEBanka::napraviMeni()
{
    auto* meni = new QMenuBar(this);
    meni->setObjectName(QStringLiteral("meni"));
    QMenu* izvodi = meni->addMenu(QStringLiteral("Izvodi"));
    const auto stavka = [this](QMenu* m, const QString& ime, const QString& natpis, const QKeySequence& precica,
                               std::function<void()> radnja) {
        QAction* a = m->addAction(natpis);
        a->setObjectName(ime);
        a->setShortcut(precica);
        // The shortcut works while the focus is in this window or a child of it. Qt judges that by
        // the widgets the action was added to, which is why addAction below puts it on the window
        // as well as in the menu.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, std::move(radnja));
        return a;
    };
    stavka(izvodi, QStringLiteral("mnuOtvori"), QStringLiteral("Otvori izvod iz E-banke"), QKeySequence(Qt::CTRL | Qt::Key_O),
           [this] { cmdUvoz_Click(); });
    stavka(izvodi, QStringLiteral("mnuKnjizi"), QStringLiteral("Knjiži izvod u finansijsko"),
           QKeySequence(Qt::CTRL | Qt::Key_K), [this] {
               // Clicking the button takes the same path as the mouse, ZavrsiUnos included. The
               // button is disabled before a statement is loaded and again after booking, and the
               // shortcut respects both.
               if (cmdSnimi[2]->isEnabled())
                   cmdSnimi[2]->click();
           });
    izvodi->addSeparator();
    stavka(izvodi, QStringLiteral("mnuStampa"), QStringLiteral("Štampaj Izvod"), QKeySequence(Qt::CTRL | Qt::Key_P),
           [this] {
               if (cmdSnimi[1]->isEnabled())
                   cmdSnimi[1]->click();
           });
    izvodi->addSeparator();
    stavka(izvodi, QStringLiteral("mnuIzlaz"), QStringLiteral("Izlaz"), QKeySequence(Qt::CTRL | Qt::Key_I),
           [this] { close(); });
    QMenu* trazenje = meni->addMenu(QStringLiteral("Traženje"));
    // F4 and F6 are shown here as shortcuts, but a press of the key itself goes through event and
    // keyPressEvent.
    stavka(trazenje, QStringLiteral("mnuPartneri"), QStringLiteral("Kupci / dobavljači"), QKeySequence(Qt::Key_F4),
           [this] { TraziPartnera(); });
    stavka(trazenje, QStringLiteral("mnuKontniPlan"), QStringLiteral("Kontni Plan"), QKeySequence(Qt::Key_F6),
           [this] { OtvoriKontniPlan(); });
    QMenu* opcije = meni->addMenu(QStringLiteral("Opcije"));
    // The index in this list is the value stored as "Tip", and TipIzvoda is that index plus one.
    // Reordering the list would change the meaning of settings already saved.
    const char* formati[] = {"Halkom E-Banka (NLB, Addiko, Erste)", "CKB E-Banka on line (sa CD om)",
                             "E-mon Office Banking XML (sve banke, i PDF izvodi)", "HbKlik Hipotekarna Banka"};
    const QKeySequence precice[] = {QKeySequence(Qt::CTRL | Qt::Key_H), QKeySequence(),
                                    QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence()};
    for (int i = 0; i < 4; ++i) {
        QAction* a = stavka(opcije, QStringLiteral("mnuOpc_%1").arg(i), QString::fromUtf8(formati[i]), precice[i],
                            [this, i] { IzaberiFormat(i); });
        // No action group keeps these exclusive: IzaberiFormat sets every mark itself. That also
        // restores the mark when the current format is picked again and Qt has just toggled it
        // off.
        a->setCheckable(true);
        // CKB is reached only through the stored setting.
        a->setVisible(i != 1);
        mnuOpc << a;
    }
    // Not part of the menu bar. PrikaziMeniZbirnog finds it by this object name and opens it at
    // the mouse.
    auto* zbir = new QMenu(QStringLiteral("Zbirni račun"), this);
    zbir->setObjectName(QStringLiteral("mnuZbir0"));
    mnuZbir = zbir->addAction(QStringLiteral("Zbirni račun banke"));
    mnuZbir->setObjectName(QStringLiteral("mnuZbir"));
    mnuZbir->setCheckable(true);
    // triggered comes from a user's choice only, so setChecked in PrikaziMeniZbirnog does not set
    // off a change.
    connect(mnuZbir, &QAction::triggered, this, &frmEBanka::mnuZbir_Click);
}

// Gives the legend and the two counters the grid's own colours. The blue counter is for learned
// lines and the red one for lines without an account, as in the grid.
void frmEBanka::postaviOpise()
{
    const QColor pozadina[] = {kZelena, kPlava, kCrvena, Qt::white};
    const char* opisi[] = {
        "Partner ili konto su nađeni po žiro računu (i kad ih je program naučio iz ranijih knjiženja).",
        "Konto je popunjen po nazivu i svrsi iz ranijih knjiženja. Pogledajte ga prije knjiženja.",
        "Stavka nema konto, ili ima konto kupaca/dobavljača bez partnera.",
        "Zbirni račun banke (POS, uplate gotovine): konto se traži po nazivu i svrsi, ne po računu. Desni klik na "
        "stavku: označi ili skini oznaku."};
    for (int i = 0; i < 4; ++i) {
        QPalette p = lblLegenda[i]->palette();
        p.setColor(QPalette::Window, pozadina[i]);
        // The fourth entry explains a text colour, so it is written in grey on white instead of
        // getting a coloured background.
        if (i == 3)
            p.setColor(QPalette::WindowText, kSiva);
        lblLegenda[i]->setPalette(p);
        lblLegenda[i]->setToolTip(QString::fromUtf8(opisi[i]));
    }
    QPalette p = lblPravila->palette();
    p.setColor(QPalette::Window, kPlava);
    lblPravila->setPalette(p);
    p = lblBezKonta->palette();
    p.setColor(QPalette::Window, kCrvena);
    lblBezKonta->setPalette(p);
}

// First showing of a new window. The engine and its tables are made ready before the window
// appears, so no click can reach them unprepared.
void frmEBanka::Prikaz()
{
    m_iz->PripremiIzvod();
    m_iz->pravila().ProvjeriTabeluPravila();
    m_kn->ProvjeriTabele();
    m_iz->pravila().ProvjeriTabeluKontaPoRacunu();
    m_iz->zbirni().ProvjeriTabeluZbirnih();
    txtKonto->clear();
    rasporedi();
    const settings::Registry reg = app::userRegistry();
    const QString tip = reg.value(QStringLiteral("VrkPro"), QStringLiteral("Ebanka"), QStringLiteral("Tip"),
                                  QStringLiteral("2"));
    for (int i = 0; i < mnuOpc.size(); ++i)
        mnuOpc[i]->setChecked(tip == QString::number(i));
    // Turns the stored menu index into TipIzvoda: "0" gives 1, "2" gives 3 and "3" gives 4.
    // Anything else, "1" included, gives 2. With nothing stored the default "2" leads to type 3.
    TipIzvoda = tip == QLatin1String("0") ? 1 : tip == QLatin1String("2") ? 3 : tip == QLatin1String("3") ? 4 : 2;
    // Nothing is loaded yet, so only opening, the instructions and the exit are left to use.
    OmoguciKomande(false);
    // Must precede PrikaziFolder, which displays PutanjaIzvoda for the types other than 3 and
    // replaces the text with FolderIzvoda() for type 3.
    PostaviPutanjuIzvoda();
    PrikaziFolder();
    app::prikaziFormu(this);
}

// Takes the first folder it finds: the stored one, then the cloud folder, then the documents
// folder. A folder found by searching is stored, so the next opening stops at the first step. If
// none is found, PutanjaIzvoda is left alone and the field keeps its initial text.
void frmEBanka::PostaviPutanjuIzvoda()
{
    settings::Registry reg = app::userRegistry();
    QString p = reg.value(QStringLiteral("VrkPro"), QStringLiteral("Izvodi"), QStringLiteral("IzvodiPutanja"));
    if (p.isEmpty()) {
        // The firm's shared cloud folder when statements wait there.
        const QString oblak = qEnvironmentVariable("OneDriveCommercial");
        const QString oblakIzvodi = oblak + QStringLiteral("/vrk/Izvodi");
        // An unset variable leaves oblak empty, and the path would then start at the root, so that
        // is ruled out first. An existing folder without a .zap or .izv file does not count
        // either.
        if (!oblak.isEmpty()
            && !QDir(oblakIzvodi).entryList({QStringLiteral("*.zap"), QStringLiteral("*.izv")}, QDir::Files).isEmpty()) {
            p = oblakIzvodi;
            reg.setValue(QStringLiteral("VrkPro"), QStringLiteral("Izvodi"), QStringLiteral("IzvodiPutanja"), p);
        }
    }
    if (p.isEmpty()) {
        // The desktop's documents folder, or its "Izvodi" sub-folder.
        const QString dokumenti = QDir::homePath() + QStringLiteral("/Documents");
        // If there is no such folder, p stays empty and nothing is stored, so the search is
        // repeated at the next opening.
        if (QDir(dokumenti).exists()) {
            p = dokumenti;
            if (QDir(dokumenti + QStringLiteral("/Izvodi")).exists())
                p += QStringLiteral("/Izvodi");
            reg.setValue(QStringLiteral("VrkPro"), QStringLiteral("Izvodi"), QStringLiteral("IzvodiPutanja"), p);
        }
    }
    if (p.isEmpty())
        return;
    PutanjaIzvoda = p;
    txtPutanjaIzvodi->setText(p);
}

// Type 3 reads from the folder given by FolderIzvoda(); the other types use the folder the user
// picked. Label, text and tip change together, because a double click does something different in
// each case.
void frmEBanka::PrikaziFolder()
{
    if (TipIzvoda == 3) {
        Label2->setText(QStringLiteral("Folder izvoda:"));
        txtPutanjaIzvodi->setText(FolderIzvoda());
        txtPutanjaIzvodi->setToolTip(QStringLiteral("Folder iz kog „Otvori” čita izvode. Dvoklik otvara folder."));
    } else {
        Label2->setText(QStringLiteral("Putanja:"));
        if (!PutanjaIzvoda.isEmpty())
            txtPutanjaIzvodi->setText(PutanjaIzvoda);
        txtPutanjaIzvodi->setToolTip(
            QStringLiteral("Folder u koji se snimaju izvodi preuzeti iz banke (dvoklik mijenja folder)"));
    }
}

// Stores the menu index i, not TipIzvoda: choosing the third item stores "2" and sets type 3, and
// Prikaz later turns "2" back into 3.
void frmEBanka::IzaberiFormat(int i)
{
    for (int j = 0; j < mnuOpc.size(); ++j)
        mnuOpc[j]->setChecked(j == i);
    TipIzvoda = i + 1;
    settings::Registry reg = app::userRegistry();
    reg.setValue(QStringLiteral("VrkPro"), QStringLiteral("Ebanka"), QStringLiteral("Tip"), QString::number(i));
    PrikaziFolder();
}

void frmEBanka::OmoguciKomande(bool omoguci)
{
    // Command 3, the exit, is left out on purpose of this list and so stays enabled.
    for (int i : {1, 2, 5, 6, 7})
        cmdSnimi[i]->setEnabled(omoguci);
    cmdVrsta->setEnabled(omoguci);
    // The engine is asked for the order type only when the commands go on; otherwise the button
    // carries its plain caption.
    cmdVrsta->setText(omoguci ? m_kn->PrikaziVrstuNaDugmetu() : QStringLiteral("&Vrsta naloga"));
}

// Pushes a half-finished edit into the model. Needed because a menu shortcut can run while the
// cell editor is still open, without any change of focus to close it.
void frmEBanka::ZavrsiUnos()
{
    if (grdStavke->isEditing()) {
        // Moving the focus from the editor to the view makes the editor hand over its value, which
        // then passes through provjeriCeliju. Focus outside the grid is left where it is.
        if (QWidget* e = QApplication::focusWidget())
            if (grdStavke->isAncestorOf(e) && e != grdStavke->view())
                grdStavke->view()->setFocus();
    }
    // Comes after the editor is closed, as closing it may be what marks the row as changed.
    if (grdStavke->isRowChanged())
        grdStavke->commitRow();
}

// Recounts the learned lines and those without an account. It has to be called after every direct
// change through m_iz->postavi, which the grid's own signals do not report.
void frmEBanka::OsvjeziStatus()
{
    IzvodEBanke::Brojevi b;
    // isVisibleTo asks whether the frame itself was hidden, regardless of whether the window is on
    // screen yet; isVisible would be false in a window not yet shown.
    if (fraIzvod->isVisibleTo(this) && m_iz->StavkeIzvoda())
        b = m_iz->Prebroji();
    lblPravila->setText(m_iz->TekstPravila(b.naucenih));
    lblPravila->setVisible(b.naucenih > 0);
    lblBezKonta->setText(IzvodEBanke::TekstBezKonta(b.bezKonta));
    lblBezKonta->setVisible(b.bezKonta > 0);
}

void frmEBanka::PrikaziKontoIzvoda()
{
    if (!con())
        return;
    // The qualifier is needed: the member function of the same name would otherwise hide the free
    // function that does the lookup.
    const StanjeKonta s = banking::PrikaziKontoIzvoda(*con(), txtKonto->text(), fraIzvod->isVisibleTo(this));
    QPalette p = txtKonto->palette();
    // The normal colour is taken from the application's palette, because the field's own may still
    // be red from the previous check.
    p.setColor(QPalette::Base, s.crveno ? kCrvena : QApplication::palette().color(QPalette::Base));
    txtKonto->setPalette(p);
    QPalette l = lblKontoNaziv->palette();
    l.setColor(QPalette::WindowText, s.crveno ? QColor(192, 0, 0) : QApplication::palette().color(QPalette::WindowText));
    lblKontoNaziv->setPalette(l);
    lblKontoNaziv->setText(s.natpis);
}

// Puts the loaded statement on screen: columns, totals, then the account check and counters.
// Expects m_iz to hold its lines already.
void frmEBanka::PrikaziStavke()
{
    grdStavke->clearColumns();
    grdStavke->setModel(m_iz->StavkeIzvoda());
    // Captions and widths are matched to the model's columns by position. StampajIzvod also
    // addresses columns 0, 1, 7 and 11 by number, so a change of order has to be made there too.
    const char* natpisi[] = {"Konto", "Partner", "Naziv", "Žiro račun", "Uplata", "Isplata",
                             "Dokument", "Svrha", "Datum", "Šif.pl.", "Poziv", "Izvod"};
    const int sirine[] = {900, 900, 2800, 2200, 1300, 1300, 1500, 3500, 1100, 600, 1800, 700};
    Money uplate, isplate;
    for (int r = 0; r < m_iz->brojStavki(); ++r) {
        // Each amount becomes Money before it is added, so that binary fractions do not pile up:
        // in doubles 0.1 + 0.2 is already not exactly 0.3.
        uplate += Money::fromDouble(m_iz->StavkeIzvoda()->value(r, IzvodEBanke::kUplata).toDouble());
        isplate += Money::fromDouble(m_iz->StavkeIzvoda()->value(r, IzvodEBanke::kIsplata).toDouble());
    }
    for (int c = 0; c < 12; ++c) {
        // A column that setModel has already provided is reused; addColumn fills in only when
        // there is none at this position.
        DataGridColumn* col = grdStavke->column(c);
        if (!col)
            col = grdStavke->addColumn(QString::fromUtf8(natpisi[c]));
        col->setCaption(QString::fromUtf8(natpisi[c]));
        col->setWidth(sirine[c]);
        // Only the account and the partner can be edited, the same two columns that provjeriCeliju
        // checks. The rest is the bank's data.
        col->setLocked(c != IzvodEBanke::kKonto && c != IzvodEBanke::kPartner);
        if (c == IzvodEBanke::kUplata || c == IzvodEBanke::kIsplata)
            col->setNumberFormat(QStringLiteral("Fixed"));
        else if (c == IzvodEBanke::kDatum)
            col->setNumberFormat(db::runState().FormatDatuma);
    }
    grdStavke->column(IzvodEBanke::kUplata)->setFooterText(VbFormat::money(uplate, QStringLiteral("#,##0.00")));
    grdStavke->column(IzvodEBanke::kIsplata)->setFooterText(VbFormat::money(isplate, QStringLiteral("#,##0.00")));
    // Shown before the two calls at the end, since both take a hidden frame to mean that no
    // statement is displayed.
    fraIzvod->show();
    grdStavke->setFocus();
    grdStavke->setCurrentRow(0);
    grdStavke->setCurrentColumn(0);
    PrikaziKontoIzvoda();
    OsvjeziStatus();
}

// Decides whether a typed account or partner may be stored. An empty value is accepted, so a wrong
// entry can be cleared; without a connection nothing can be looked up and the value passes
// unchecked.
void frmEBanka::provjeriCeliju(int kolona, const QVariant& nova, bool* odbij)
{
    const QString v = nova.toString().trimmed();
    if (v.isEmpty() || !con())
        return;
    if (kolona == IzvodEBanke::kKonto) {
        // Looked up by bound value: an apostrophe typed is no criterion.
        QSqlQuery q;
        // A failed query counts as not found, so the value is refused in that case too.
        const bool ima = con()->select(q, QStringLiteral("SELECT Konto FROM KontniPlan WHERE Konto = ?"), {v}) && q.next();
        // The connection is shared by the program, so errors from this lookup are not left behind
        // on it.
        con()->clearErrors();
        *odbij = !ima;
    } else if (kolona == IzvodEBanke::kPartner) {
        master::Partner* p = master::napraviCPartner();
        if (!p) {
            *odbij = true;
            return;
        }
        p->setPartner(v);
        // The name serves as the test of existence: a code without a name is refused.
        if (p->NazivPartnera().isEmpty()) {
            *odbij = true;
            return;
        }
        // The cell takes the partner's normalised code.
        const QString sifra = p->partner();
        if (sifra != nova.toString())
            QMetaObject::invokeMethod(this, [this, sifra, red = grdStavke->currentRow()] {
                m_iz->postavi(red, IzvodEBanke::kPartner, sifra);
                grdStavke->view()->viewport()->update();
                OsvjeziStatus();
            }, Qt::QueuedConnection);
    }
}

// Clears what the previous statement left in the labels, then lets the reader do the work
// according to TipIzvoda.
void frmEBanka::cmdUvoz_Click()
{
    ZavrsiUnos();
    lblIzvod[7]->clear();
    lblIzvod[8]->clear();
    lblStatus->clear();
    if (citacIzvoda)
        citacIzvoda(*this, TipIzvoda);
    // Success is judged by whether the engine holds a statement, not by a result from the reader.
    // With none loaded, the commands stay as they were.
    if (m_iz->imaIzvod())
        OmoguciKomande(true);
}

// Three outcomes: the account needs attention and gets the focus, nothing was booked and the form
// stays as it is, or booking succeeded and the status is shown in green.
void frmEBanka::KnjiziIzvod()
{
    const KnjizenjeIzvoda::Rezultat r = m_kn->KnjiziIzvod(txtKonto->text(), FajlIzvoda);
    if (r.fokusNaKonto) {
        PrikaziKontoIzvoda();
        txtKonto->setFocus();
        return;
    }
    if (!r.proknjizen)
        return;
    cmdVrsta->setText(m_kn->PrikaziVrstuNaDugmetu());
    QPalette p = lblStatus->palette();
    p.setColor(QPalette::WindowText, QColor(0, 128, 0));
    lblStatus->setPalette(p);
    lblStatus->setText(r.status);
    // Keeps a second click, or Ctrl+K, which tests this button, from booking the statement again.
    // cmdUvoz_Click enables it through OmoguciKomande.
    cmdSnimi[2]->setEnabled(false);
    cmdUvoz->setFocus();
}

void frmEBanka::UpisiZiroRacune()
{
    m_kn->UpisiZiroRacune(false);
}

void frmEBanka::PromijeniVrstuNaloga()
{
    m_kn->PromijeniVrstuNaloga(txtKonto->text());
    if (m_iz->imaIzvod())
        cmdVrsta->setText(m_kn->PrikaziVrstuNaDugmetu());
}

// From a partner cell the found code is written into the line; from anywhere else this is only a
// search.
void frmEBanka::TraziPartnera()
{
    master::Partner* p = master::napraviCPartner();
    if (!p)
        return;
    // Recorded before the search opens, because its window may take the focus away from the grid.
    const bool uGridu = grdStavke->isAncestorOf(QApplication::focusWidget());
    p->Trazi();
    if (uGridu && grdStavke->currentColumn() == IzvodEBanke::kPartner && grdStavke->currentRow() >= 0) {
        // Written straight to the engine, past the grid's editing signals, so the repaint and the
        // recount have to be done here.
        m_iz->postavi(grdStavke->currentRow(), IzvodEBanke::kPartner, p->partner());
        grdStavke->view()->viewport()->update();
        OsvjeziStatus();
    }
}

// The target depends on where the focus was: an account cell of the grid, the account field above
// it, or nothing at all.
void frmEBanka::OtvoriKontniPlan()
{
    // Read before the chart of accounts opens, as the focus may be elsewhere afterwards.
    QWidget* fokus = QApplication::focusWidget();
    const bool uGridu = fokus && grdStavke->isAncestorOf(fokus);
    const bool uKontu = fokus == txtKonto;
    // izaberiKonto is a replaceable function and may be unset; the choice is then an empty string.
    const QString k = m_kn->izaberiKonto ? m_kn->izaberiKonto() : QString();
    if (uGridu && grdStavke->currentColumn() == IzvodEBanke::kKonto && grdStavke->currentRow() >= 0) {
        m_iz->postavi(grdStavke->currentRow(), IzvodEBanke::kKonto, k);
        grdStavke->view()->viewport()->update();
        OsvjeziStatus();
    } else if (uKontu && !k.trimmed().isEmpty()) {
        // A blank choice leaves the field as it was. Setting the text fires textChanged, which
        // checks the account and shows its name.
        txtKonto->setText(k.trimmed());
    }
}

void frmEBanka::PrikaziMeniZbirnog(int red, const QPoint& globalno)
{
    // Right clicks below the last line arrive as -1, and an empty statement has no valid row at
    // all.
    if (red < 0 || red >= m_iz->brojStavki())
        return;
    // popup returns at once, so the row is kept here for mnuZbir_Click, which runs later when the
    // item is chosen.
    m_redMenija = red;
    const IzvodEBanke::StavkaMenija m = m_iz->MeniZbirnog(red);
    mnuZbir->setText(m.natpis);
    mnuZbir->setEnabled(m.omogucen);
    mnuZbir->setChecked(m.oznacen);
    if (auto* meni = findChild<QMenu*>(QStringLiteral("mnuZbir0")))
        meni->popup(globalno);
}

void frmEBanka::mnuZbir_Click()
{
    if (m_redMenija < 0)
        return;
    // The action has toggled its own mark already: it was checked before
    // when it is unchecked now.
    m_iz->PromijeniZbirni(m_redMenija, !mnuZbir->isChecked());
    // All visible lines are repainted, not just the clicked one, since other lines may carry the
    // same account.
    grdStavke->view()->viewport()->update();
    grdStavke->setCurrentRow(m_redMenija);
    OsvjeziStatus();
}

// Prints from the grid on screen, which is rearranged for the paper and then put back. Column
// settings stay altered until vrati is called, so an early return added in between would have to
// call it too.
void frmEBanka::StampajIzvod()
{
    if (!m_iz->imaIzvod() || grdStavke->columnCount() < 12)
        return;
    // The account, partner and statement columns stay off the paper and
    // the purpose gets room; the screen gets its widths back afterwards.
    struct Kolona
    {
        int indeks, sirina;
        bool vidljiva;
    };
    // Both width and visibility are saved, so widths the user has dragged come back as they were
    // and not as the defaults of PrikaziStavke.
    QList<Kolona> sacuvane;
    for (int c : {0, 1, 7, 11})
        sacuvane << Kolona{c, grdStavke->column(c)->width(), grdStavke->column(c)->isVisible()};
    const auto vrati = [&] {
        for (const Kolona& k : sacuvane) {
            grdStavke->column(k.indeks)->setWidth(k.sirina);
            grdStavke->column(k.indeks)->setVisible(k.vidljiva);
        }
    };
    for (int c : {0, 1, 11}) {
        grdStavke->column(c)->setWidth(0);
        grdStavke->column(c)->setVisible(false);
    }
    grdStavke->column(7)->setWidth(3000);

    ado::Recordset& z = *m_iz->rsIzvod0();
    // The heading is read from the current record, so the recordset is placed on its first one.
    z.moveFirst();
    const auto iznos = [&](const char* polje) {
        // Padded to 14 characters, so the amounts of the two balance lines stand under each other
        // in the fixed-width font.
        return MojModul::PoravnajBroj(z.value(QString::fromLatin1(polje)).value<Money>().toDouble(),
                                      QStringLiteral("#,##0.00"), 14);
    };
    const QString izvod = z.value(QStringLiteral("Izvod")).toString();
    const QString ziro = z.value(QStringLiteral("ZiroRacun")).toString().trimmed();
    // Deletes itself on close, and having the form as parent also ties it to this window's
    // lifetime; no pointer is kept.
    auto* izv = new reports::frmIzvestaji(this);
    izv->setAttribute(Qt::WA_DeleteOnClose);
    izv->Ekran = true;
    reports::TableDocument& d = izv->dokument();
    d.page.landscape = true;
    d.page.marginLeft = d.page.marginRight = 567;  // 1 cm
    d.footer = ziro + QStringLiteral(" izvod:") + izvod + QStringLiteral("||Strana %d");
    d.headerFont.name = QStringLiteral("Arial Narrow");
    d.headerFont.size = 8;
    d.start();
    d.font.name = QStringLiteral("Courier New CE");
    d.font.size = 10;
    d.font.bold = true;
    d.paragraph(QStringLiteral("Vlasnik računa : ") + z.value(QStringLiteral("Naziv")).toString().trimmed());
    d.font.bold = false;
    d.paragraph(QStringLiteral("Žiro račun     : ") + ziro);
    d.paragraph(QString());
    d.font.name = QStringLiteral("Tahoma");
    d.font.size = 14;
    d.font.bold = true;
    d.paragraph(QStringLiteral("IZVOD br. ") + izvod + QStringLiteral(" za datum: ")
                + MojModul::FormatDatum(z.value(QStringLiteral("Datum"))));
    d.font.name = QStringLiteral("Courier New CE");
    d.font.size = 10;
    d.paragraph(QStringLiteral("Prethodno Stanje: ") + iznos("PrStanje") + QStringLiteral("\t Uplate: ")
                + iznos("PrometIsplata") + QStringLiteral(" (") + z.value(QStringLiteral("BrIsplata")).toString()
                + QStringLiteral(")  "));
    d.paragraph(QStringLiteral("          Stanje: ") + iznos("Stanje") + QStringLiteral("\tIsplate: ")
                + iznos("PrometUplata") + QStringLiteral(" (") + z.value(QStringLiteral("BrUplata")).toString()
                + QStringLiteral(")  "));
    d.font.bold = false;
    d.paragraph(QString());
    d.font.name = QStringLiteral("Arial Narrow");
    d.font.size = 8;
    izv->grid(grdStavke, false);
    d.skip(1425);
    d.paragraph(QStringLiteral(". "));
    d.end();
    // Called only after the grid has been put into the document, and before the preview appears,
    // so the screen already has its own columns behind it.
    vrati();
    // Set before show, because Qt does not apply a change of modality to a window that is already
    // visible.
    izv->setWindowModality(Qt::ApplicationModal);
    izv->prikaziDokument();
    izv->show();
}

// With picTop 1066 pixels wide and a widest label of 250, the legend starts at 1066 - 250 - 8 =
// 808. Its four lines stand 19 pixels apart, at 8, 27, 46 and 65.
void frmEBanka::rasporedi()
{
    const int sirina = picTop->width();
    // The legend stands at the right edge by its widest line, so that none
    // runs past it.
    int najsira = 0;
    for (QLabel* l : std::as_const(lblLegenda))
        najsira = std::max(najsira, l->sizeHint().width());
    const int lijevo = sirina - najsira - px(120);
    for (int i = 0; i < lblLegenda.size(); ++i) {
        QLabel* l = lblLegenda[i];
        l->adjustSize();
        l->move(lijevo, px(120) + px(285) * i);
        // Below 744 pixels the legend would run into the controls at the left, so it is hidden. At
        // a width of 990 with the same labels it would start at 732 and disappears.
        l->setVisible(lijevo >= px(11160));
        // The labels lie over widgets managed by the layout and must be on top to be seen.
        l->raise();
    }
}

void frmEBanka::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A minimised window has no useful width, and the legend is placed again when it is restored.
    if (!isMinimized())
        rasporedi();
}

void frmEBanka::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // The first Escape drops the edit in progress; only with nothing being edited does the key
        // close the window.
        if (grdStavke->isRowChanged() || grdStavke->isEditing())
            grdStavke->cancelEdit();
        else
            close();
        e->accept();
        return;
    }
    // Only Shift, Ctrl and Alt are ruled out, so other modifier flags do not stop the key.
    if (e->key() == Qt::Key_F1 && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        PrikaziUputstvo(*this);
        e->accept();
        return;
    }
    // Receives the keys that event has kept from the shortcut system. Both places must test the
    // same keys and modifiers, or a key would be taken there and then do nothing here.
    if ((e->key() == Qt::Key_F6 || e->key() == Qt::Key_F4) && e->modifiers() == Qt::NoModifier) {
        if (e->key() == Qt::Key_F6)
            OtvoriKontniPlan();
        else
            TraziPartnera();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

// A double click on the path opens the folder for type 3, and for the other types lets the user
// choose a new one. Returning true keeps the line edit from also selecting a word.
bool frmEBanka::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtPutanjaIzvodi && e->type() == QEvent::MouseButtonDblClick) {
        if (TipIzvoda == 3) {
            shell::openWithDesktop(QUrl::fromLocalFile(FolderIzvoda()));
        } else {
            // The save dialog shows folders only; the folder it ends in is
            // the choice.
            const QString fajl = MessageService::instance().fileName(
                QStringLiteral("Izaberite folder u koji snimate izvode"),
                PutanjaIzvoda + QStringLiteral("/Izaberite folder"), QStringLiteral("Directories|*.~#~"), true);
            // The dialog answers with a file name inside the chosen folder, so only its directory
            // is kept: "/a/Izvodi/Izaberite folder" becomes "/a/Izvodi". An empty answer leaves
            // the old folder in force.
            const QString izabran = fajl.isEmpty() ? QString() : QFileInfo(fajl).absolutePath();
            if (!izabran.isEmpty()) {
                PutanjaIzvoda = izabran;
                txtPutanjaIzvodi->setText(izabran);
                settings::Registry reg = app::userRegistry();
                // Stored under the key that PostaviPutanjuIzvoda reads first, so this choice wins
                // over its search at the next opening.
                reg.setValue(QStringLiteral("VrkPro"), QStringLiteral("Izvodi"), QStringLiteral("IzvodiPutanja"),
                             izabran);
            }
        }
        return true;
    }
    return QWidget::eventFilter(o, e);
}

bool frmEBanka::event(QEvent* e)
{
    // F4 and F6 are the window's own searches; the main window's menu
    // carries the same keys for its own windows, and Qt would call the pair
    // ambiguous and run neither.  Taken here, the key comes back as a press.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_F6 || k->key() == Qt::Key_F4) && k->modifiers() == Qt::NoModifier) {
            // Accepting a ShortcutOverride tells Qt to skip its shortcuts and deliver an ordinary
            // key press, which reaches keyPressEvent when the focused child does not use it.
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void frmEBanka::closeEvent(QCloseEvent* e)
{
    app::Tajmer100();
    QWidget::closeEvent(e);
}

} // namespace vrk::banking
