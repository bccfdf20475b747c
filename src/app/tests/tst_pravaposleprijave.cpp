// A user works with his own rights from the moment he logs in, whichever
// way he logged in: at the start, by a new login over his own firm, over a
// firm he may not open, after a superuser or after another limited user.
// The program is started as the administration program leaves it (firms
// 01, 02 and 03, three users without administration) with every library's
// forms registered and the real chooser of firms, and driven as a user
// drives it: the chooser by keys and the mouse, the main window through
// every item of its menus, its toolbar and its shortcuts.
#include "testsupport/TestMain.h"
#include "app/DomainServices.h"
#include "app/Module1.h"
#include "app/ProgramServices.h"
#include "app/RunObjects.h"
#include "app/frmMain.h"
#include "app/menu/MeniStablo.h"
#include "core/registry/Forme.h"
#include "core/schema/SystemAdministration.h"
#include "core/session/AppState.h"
#include "core/session/FirmYearConnections.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/security/LoginPrompt.h"
#include "platform/security/Rights.h"
#include "platform/security/UserStore.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDate>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using vrk::app::appState;
using vrk::db::runState;

namespace {

const QString kLozinkaProbe = QStringLiteral("Tajna-1234");

class PrijavaPoRedu : public vrk::security::LoginPrompt
{
public:
    QString login = QStringLiteral("admin");
    bool askCredentials(const QString&, const QString&, vrk::security::Credentials& a) override
    {
        a.login = login;
        a.password = kLozinkaProbe;
        return true;
    }
    bool askAdministrator(const QString&, const QString&, vrk::security::NewAdministrator&) override { return false; }
};

// Who logs in: his firms and his rights (key, levels).
struct KorisnikProbe
{
    const char* login;
    QStringList firme;
    QList<QPair<QString, QList<int>>> prava;
};

const QList<KorisnikProbe>& korisniciProbe()
{
    static const QList<KorisnikProbe> k{
        // Only the code lists, to look at.
        {"ana", {QStringLiteral("01")}, {{QStringLiteral("Sifarnici"), {1}}}},
        // A bookkeeper of two firms.
        {"boris",
         {QStringLiteral("01"), QStringLiteral("02")},
         {{QStringLiteral("Finansijsko"), {1}},
          {QStringLiteral("Glavna knjiga"), {1, 2, 3, 4}},
          {QStringLiteral("FinKD"), {1, 2, 3}},
          {QStringLiteral("FinIzvestaji"), {1}},
          {QStringLiteral("FinBlagajna"), {1, 2}},
          {QStringLiteral("Sifarnici"), {1, 2}},
          {QStringLiteral("Partneri"), {1, 2, 3}},
          {QStringLiteral("Artikli"), {1}},
          {QStringLiteral("Robno"), {1}},
          {QStringLiteral("VP Faktura"), {1, 2, 3}},
          {QStringLiteral("DUDEdoror"), {1}}}},
        // A shop's till, of the third firm only.
        {"ceca",
         {QStringLiteral("03")},
         {{QStringLiteral("Maloprodaja"), {1}},
          {QStringLiteral("MP Faktura"), {1, 2}},
          {QStringLiteral("MP Pazar"), {1}},
          {QStringLiteral("Sifarnici"), {1}},
          {QStringLiteral("Artikli"), {1}}}}};
    return k;
}

const KorisnikProbe& korisnikProbe(const QString& login)
{
    for (const KorisnikProbe& k : korisniciProbe())
        if (login == QLatin1String(k.login))
            return k;
    qFatal("no user %s", qPrintable(login));
}

// The chooser's buttons only a superuser is shown.
const char* const kDugmadSuperusera[] = {"cmdNoviKor(0)", "cmdNoviKor(1)", "cmdGodina"};

// Items the walk does not click: they end the program, log in anew or
// change the firm, which the walk's own steps do by their ways.
const QStringList kKrajRada = {QStringLiteral("mnuExit_0"), QStringLiteral("mnuExit_2"), QStringLiteral("mnuExit_3"),
                           QStringLiteral("mnuExit_5"), QStringLiteral("Stop"), QStringLiteral("mnuOpenDatabase")};

// What the left-open items of the system menu are: whoever works may use
// them, each refusing by itself what is not his.
const QStringList kOtvorenoSvima = {QStringLiteral("mnuKompres"), QStringLiteral("mnuSnimi"),
                               QStringLiteral("mnuSnimiWs"), QStringLiteral("mnuExportImport_0"),
                               QStringLiteral("mnuExportImport_1")};

// The program's commands that leave it (a browser, a remote service, the
// help viewer): the walk notes them and does not run them.
const QStringList kVanProgramaPP = {QStringLiteral("frmMain.mnuTeamViewer"), QStringLiteral("frmMain.mnuAzurirajSve"),
                                  QStringLiteral("frmMain.mnuHelpContents"), QStringLiteral("frmMain.mnuServis")};

// What one visit of the chooser saw and did.
struct PosetaBiraca
{
    QStringList ponudjeno;       // firm codes in its list
    QStringList administracija;  // the superuser's buttons it showed
    QStringList modalno;         // windows any of its buttons opened
};

} // namespace

class TstPravaPosleprijave : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<vrk::test::ScriptedMessageService> poruke;
    PrijavaPoRedu prijava;
    QString sistemska;         // the system database's connection text
    QString izbor;             // the firm the chooser is to pick
    QList<PosetaBiraca> posete;      // the chooser's visits since the last clear
    QStringList otvaraneForme; // registered names opened since the last clear
    QTimer vozac;

    // The system database as its tables hold it: firms, years, users,
    // their rights and firm limits, the settings.
    QStringList sistemskiPodaci()
    {
        vrk::ado::Connection c;
        if (!c.open(sistemska))
            return {QStringLiteral("no system database")};
        QStringList redovi;
        for (const char* t : {"Firma", "Godine", "secUsers", "secRights", "secUsersFirma", "Ini"}) {
            QSqlQuery q;
            if (!c.select(q, QStringLiteral("SELECT * FROM ") + QLatin1String(t)))
                continue;
            QStringList tabela;
            while (q.next()) {
                QStringList polja;
                for (int i = 0; i < q.record().count(); ++i)
                    polja << q.record().fieldName(i) + u'=' + q.value(i).toString();
                tabela << QLatin1String(t) + u':' + polja.join(u'|');
            }
            tabela.sort();
            redovi << tabela;
        }
        return redovi;
    }

    bool pripremi(int dialect)
    {
        home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", home->filePath(QStringLiteral("state")).toLocal8Bit());
        runState() = vrk::db::RunState{};
        appState() = vrk::app::AppState{};
        appState().ImePrograma = QStringLiteral("vrk");
        vrk::app::opcije() = vrk::app::Opcije{};
        vrk::app::resetIniTableCache();
        const QString server = dialect == 3 ? vrk::test::postgresServerSpec() : QString();
        const QString godina = QString::number(QDate::currentDate().year());
        vrk::app::SystemAdministration admin(home->filePath(QStringLiteral("data/vrk")), server, [](const QString&) {});
        bool ok = admin.demo(godina, kLozinkaProbe);
        for (const auto& [sifra, naziv] : {std::pair{"02", "Druga firma"}, std::pair{"03", "Treca firma"}})
            ok = ok && admin.addFirm(QLatin1String(sifra), QLatin1String(naziv))
                 && admin.addYear(QLatin1String(sifra), godina);
        ok = ok && admin.addUser(QStringLiteral("sef"), QStringLiteral("Drugi administrator"), true, {},
                                 [] { return kLozinkaProbe; });
        for (const KorisnikProbe& k : korisniciProbe())
            ok = ok && admin.addUser(QLatin1String(k.login), QLatin1String(k.login), false, k.firme,
                                     [] { return kLozinkaProbe; });
        if (!ok) {
            qWarning("%s", qPrintable(admin.error()));
            return false;
        }
        sistemska = admin.systemConnectionText();
        {
            vrk::ado::Connection c;
            if (!c.open(sistemska))
                return false;
            vrk::security::UserStore store(c);
            for (const KorisnikProbe& k : korisniciProbe()) {
                vrk::security::Rights r;
                for (const auto& [kljuc, nivoi] : k.prava)
                    for (int n : nivoi)
                        r.grant(kljuc, n);
                const auto u = store.findByLogin(QLatin1String(k.login));
                if (!u || !store.setRights(u->id, r))
                    return false;
            }
        }
        runState() = vrk::db::RunState{};
        vrk::app::resetIniTableCache();
        poruke = std::make_unique<vrk::test::ScriptedMessageService>();
        prijava = PrijavaPoRedu{};
        vrk::app::runObjects().prompt = &prijava;
        izbor = QStringLiteral("01");
        posete.clear();
        return true;
    }

    static void ukloniServerskeBaze()
    {
        const QString server = vrk::test::postgresServerSpec();
        if (server.isEmpty())
            return;
        auto spec = vrk::ado::ConnectionSpec::parse(server);
        spec.dialect = vrk::ado::Dialect::Postgres;
        vrk::ado::Connection admin;
        if (!admin.open(spec))
            return;
        const int g = QDate::currentDate().year();
        QStringList baze{QStringLiteral("\"VRKSys\"")};
        for (const char* f : {"01", "02", "03"})
            baze << QStringLiteral("vrk_%1_%2").arg(QLatin1String(f)).arg(g);
        for (const QString& db : baze)
            // clean-up only
            (void)admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + db + QStringLiteral(" WITH (FORCE)"));
    }

    // The chooser, each time it shows: the firms it offers, the superuser's
    // buttons it shows once its lower part is open, every other button it
    // shows tried by the mouse and the superuser's keys tried, and then the
    // firm `izbor` typed and taken by "Izbor".
    void vozi()
    {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dlg || dlg->objectName() != u"frmKnj" || dlg->property("vozen").toBool())
            return;
        dlg->setProperty("vozen", true);
        PosetaBiraca p;
        // A window a button opens is noted and closed, also while the
        // button waits for it.
        QTimer ugnjezdeno;
        ugnjezdeno.setInterval(20);
        auto modalno = [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w != dlg) {
                p.modalno << w->objectName();
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                else
                    w->close();
            }
        };
        connect(&ugnjezdeno, &QTimer::timeout, this, modalno);
        ugnjezdeno.start();
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdUvecaj")), Qt::LeftButton);
        for (const char* ime : kDugmadSuperusera)
            if (auto* b = dlg->findChild<QPushButton*>(QLatin1String(ime)); b && b->isVisible())
                p.administracija << QLatin1String(ime);
        auto* tabela = dlg->findChild<QTableView*>();
        for (int r = 0; tabela && r < tabela->model()->rowCount(); ++r)
            p.ponudjeno << tabela->model()->index(r, 0).data().toString().trimmed();
        // "Sve" and back, then every other button he sees except the two
        // that end the choice; the superuser's keys go nowhere for him.
        auto* sve = dlg->findChild<QPushButton*>(QStringLiteral("cmdNoviKor(2)"));
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(sve, Qt::LeftButton);
            modalno();
        }
        for (QPushButton* b : dlg->findChildren<QPushButton*>()) {
            const QString ime = b->objectName();
            if (!b->isVisible() || ime == u"cmdOk" || ime == u"cmdCancel" || ime == u"cmdNoviKor(2)")
                continue;
            QTest::mouseClick(b, Qt::LeftButton);
            modalno();
        }
        for (Qt::Key k : {Qt::Key_P, Qt::Key_N, Qt::Key_G}) {
            QTest::keyClick(dlg, k, Qt::AltModifier);
            modalno();
        }
        ugnjezdeno.stop();
        posete << p;
        auto* kod = dlg->findChild<QLineEdit*>(QStringLiteral("txtKnj"));
        kod->setFocus();
        QTest::keyClick(kod, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(kod, izbor);
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        if (dlg->isVisible())
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    }

    // Logs in anew through "Izlaz iz programa" > "Prijava korisnika".
    void novaPrijava(frmMain* g, const QString& login, const QString& firma)
    {
        prijava.login = login;
        izbor = firma;
        g->akcija(QStringLiteral("mnuExit_5"))->trigger();
    }

    // F12 to a firm, by the chooser.
    void promeniFirmu(frmMain* g, const QString& firma)
    {
        izbor = firma;
        g->akcija(QStringLiteral("mnuOpenDatabase"))->trigger();
    }

    // Every named item of the window (menus, their items, the toolbar's
    // buttons) with whether the user reaches it now.
    // As the menus decide it, except that the toolbar's look-ups, the
    // till button and the goods menu count as enabled: they are enabled once
    // the shared lists are read, for every user alike (on a server a while
    // after the window shows); whether he sees them is his.
    static bool njegovaStavka(const QAction* a)
    {
        static const QStringList spremni{QStringLiteral("Artikli"), QStringLiteral("Partneri"),
                                         QStringLiteral("Kasa"), QStringLiteral("mnuRobno0")};
        if (!a || !a->isVisible() || (!a->isEnabled() && !spremni.contains(a->objectName())))
            return false;
        for (QObject* o : a->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o))
                return njegovaStavka(m->menuAction());
        return true;
    }
    static QMap<QString, bool> dostupno(frmMain* g)
    {
        QMap<QString, bool> m;
        for (QAction* a : g->findChildren<QAction*>())
            if (!a->isSeparator() && !a->objectName().isEmpty())
                m.insert(a->objectName(), njegovaStavka(a));
        return m;
    }

    static QStringList razlike(const QMap<QString, bool>& a, const QMap<QString, bool>& b)
    {
        QStringList r;
        for (auto it = a.cbegin(); it != a.cend(); ++it)
            if (b.value(it.key(), !it.value()) != it.value())
                r << it.key() + (it.value() ? QStringLiteral("+") : QStringLiteral("-"));
        return r;
    }

    // Every item of the window, in the registry's order, clicked and its
    // shortcut pressed: one he does not reach does nothing; one he reaches
    // runs (the forms it opens are noted, not opened; the program's own
    // commands run, every question answered with its first button, every
    // window they open closed), and nothing of it writes the system
    // database.  Answers what went wrong.
    QStringList prosetaj(frmMain* g)
    {
        QStringList greske;
        const QStringList pre = sistemskiPodaci();
        QString tekuca;
        QStringList prozori;
        QTimer zatvarac;
        zatvarac.setInterval(20);
        connect(&zatvarac, &QTimer::timeout, this, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                prozori << tekuca + u':' + w->objectName();
                if (auto* dlg = qobject_cast<QDialog*>(w))
                    dlg->reject();
                else
                    w->close();
            }
        });
        zatvarac.start();
        vrk::app::postaviPosmatraca([&](const QString& ime, const QVariantList&, int dubina) {
            otvaraneForme << tekuca + u':' + ime;
            return dubina == 0 && ime.startsWith(QLatin1String("frmMain.")) && !kVanProgramaPP.contains(ime);
        });
        QApplication::setActiveWindow(g);
        for (QAction* a : g->findChildren<QAction*>()) {
            const QString ime = a->objectName();
            if (a->isSeparator() || a->menu() || ime.isEmpty() || kKrajRada.contains(ime))
                continue;
            tekuca = ime;
            otvaraneForme.clear();
            prozori.clear();
            poruke->clear();
            const int deca = g->mdiArea()->subWindowList().size();
            // What he reaches now (a command before may have readied a
            // toolbar button): that he clicks; the rest only by its keys.
            const bool njegova = vrk::app::stavkaDostupna(a);
            if (njegova)
                a->trigger();
            for (const QKeySequence& k : a->shortcuts())
                if (!k.isEmpty())
                    QTest::keySequence(g, k);
            QTest::qWait(1);
            const bool nesto = !otvaraneForme.isEmpty() || !prozori.isEmpty() || !poruke->texts().isEmpty()
                               || g->mdiArea()->subWindowList().size() != deca;
            if (!njegova && nesto)
                greske << QStringLiteral("%1 not his, yet: %2 %3 %4")
                              .arg(ime, otvaraneForme.join(u','), prozori.join(u','), poruke->texts().join(u','));
            for (QMdiSubWindow* w : g->mdiArea()->subWindowList())
                w->close();
        }
        vrk::app::postaviPosmatraca({});
        zatvarac.stop();
        const QStringList posle = sistemskiPodaci();
        for (const QString& r : pre)
            if (!posle.contains(r))
                greske << QStringLiteral("system database, gone: ") + r;
        // A setting read for the first time is written with its default,
        // whoever reads it; every setting that was there stays as it was.
        auto kljuc = [](const QString& red) { return red.section(u'|', 0, -2); };
        QStringList kljuceviPre;
        for (const QString& r : pre)
            kljuceviPre << kljuc(r);
        for (const QString& r : posle)
            if (!pre.contains(r) && !(r.startsWith(QLatin1String("Ini:")) && !kljuceviPre.contains(kljuc(r))))
                greske << QStringLiteral("system database, new: ") + r;
        return greske;
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase()
    {
        vrk::registerDomainServices();
        vrk::app::installProgramServices();
        vozac.setInterval(20);
        connect(&vozac, &QTimer::timeout, this, [this] { vozi(); });
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && vrk::test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(pripremi(dialect));
        vozac.start();
    }
    void cleanup()
    {
        vozac.stop();
        vrk::app::postaviPosmatraca({});
        vrk::app::releaseRunObjects();
        vrk::app::runObjects().prompt = nullptr;
        runState() = vrk::db::RunState{};
        appState() = vrk::app::AppState{};
        vrk::app::prava() = vrk::app::PravaKorisnika{};
        ukloniServerskeBaze();
        poruke.reset();
        home.reset();
    }

    // A superuser works in a firm; a limited user logs in anew over it,
    // who may not open it: he is told, and the chooser he gets is his,
    // without the superuser's buttons.  Whatever he tries there, the firms,
    // their records and years stay as they were; he works in his own firm.
    void chooserAfterSuperuserIsHis_data()
    {
        QTest::addColumn<QString>("pre");     // the superuser before him
        QTest::addColumn<QString>("firma");   // the superuser's firm at the new login
        QTest::addColumn<QString>("login");
        QTest::addColumn<QStringList>("njegove");
        QTest::newRow("codes only, over 03") << "admin" << "03" << "ana" << QStringList{"01"};
        QTest::newRow("bookkeeper, over 03") << "admin" << "03" << "boris" << QStringList{"01", "02"};
        QTest::newRow("till, over 01") << "sef" << "01" << "ceca" << QStringList{"03"};
        QTest::newRow("till, over 02") << "admin" << "02" << "ceca" << QStringList{"03"};
    }
    void chooserAfterSuperuserIsHis()
    {
        QFETCH(QString, pre);
        QFETCH(QString, firma);
        QFETCH(QString, login);
        QFETCH(QStringList, njegove);
        prijava.login = pre;
        QVERIFY(Module1::Main());
        frmMain* g = Module1::GlavnaForma();
        QVERIFY(g);
        if (appState().SifraFirme != firma)
            promeniFirmu(g, firma);
        QCOMPARE(appState().SifraFirme, firma);
        // The superuser's own chooser shows him his buttons.
        posete.clear();
        promeniFirmu(g, firma);
        QCOMPARE(posete.size(), 1);
        QCOMPARE(posete.first().administracija.size(), 3);
        QVERIFY(!posete.first().modalno.isEmpty());
        const QStringList pre0 = sistemskiPodaci();
        posete.clear();
        poruke->clear();
        novaPrijava(g, login, njegove.first());
        QCOMPARE(appState().KorisnikLogin, login);
        QCOMPARE(poruke->texts().value(0), QStringLiteral("Nemate pravo pristupa knjigovodstvu %1.").arg(firma));
        QCOMPARE(posete.size(), 1);
        QCOMPARE(posete.first().ponudjeno, njegove);
        QCOMPARE(posete.first().administracija, QStringList{});
        QCOMPARE(posete.first().modalno, QStringList{});
        QVERIFY(g->isVisible());
        QCOMPARE(appState().SifraFirme, njegove.first());
        QVERIFY(!vrk::app::prava().PravoSuperuser);
        // F12 again: his chooser still.
        posete.clear();
        promeniFirmu(g, njegove.last());
        QCOMPARE(posete.size(), 1);
        QCOMPARE(posete.first().administracija, QStringList{});
        QCOMPARE(appState().SifraFirme, njegove.last());
        QCOMPARE(sistemskiPodaci(), pre0);
    }

    // A window that does not close (its work not saved) stops the new
    // login before it asks anybody: the window never passes to the next
    // user with the rights of the one before.  Closed, the login goes on.
    void newLoginStopsAtAWindowLeftOpen()
    {
        class Nesacuvano : public QWidget
        {
        public:
            bool pusti = false;
            void closeEvent(QCloseEvent* e) override { pusti ? e->accept() : e->ignore(); }
        };
        QVERIFY(Module1::Main());
        frmMain* g = Module1::GlavnaForma();
        QVERIFY(g);
        auto* forma = new Nesacuvano;
        forma->setObjectName(QStringLiteral("frmNesacuvano"));
        QMdiSubWindow* prozor = g->mdiArea()->addSubWindow(forma);
        prozor->show();
        const QStringList pre = sistemskiPodaci();
        novaPrijava(g, QStringLiteral("ana"), QStringLiteral("01"));
        QCOMPARE(appState().KorisnikLogin, QStringLiteral("admin"));
        QVERIFY(vrk::app::prava().PravoSuperuser);
        QCOMPARE(g->mdiArea()->subWindowList().size(), 1);
        QVERIFY(g->isVisible());
        forma->pusti = true;
        novaPrijava(g, QStringLiteral("ana"), QStringLiteral("01"));
        QCOMPARE(appState().KorisnikLogin, QStringLiteral("ana"));
        QVERIFY(!vrk::app::prava().PravoSuperuser);
        QVERIFY(g->mdiArea()->subWindowList().isEmpty());
        QCOMPARE(sistemskiPodaci(), pre);
    }

    // Another firm's books that do not open for the logged-in user: a
    // refusal of his rights is told as his refusal; every other failure (no
    // such firm, its database gone) is not, so the forms keep their own text.
    void refusalOfRightsToldApart_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("firma");
        QTest::addColumn<bool>("bezBaze");   // firm 02's database is gone
        QTest::addColumn<bool>("otvorena");
        QTest::addColumn<QString>("odbijeno");
        QTest::newRow("limited, another's firm") << "ana" << "02" << false << false
                                                 << "Nemate pravo pristupa knjigovodstvu 02.";
        QTest::newRow("limited, no such firm") << "ana" << "09" << false << false
                                               << "Nemate pravo pristupa knjigovodstvu 09.";
        QTest::newRow("limited, his own") << "ana" << "01" << false << true << "";
        QTest::newRow("bookkeeper, his second") << "boris" << "02" << false << true << "";
        QTest::newRow("bookkeeper, his second gone") << "boris" << "02" << true << false << "";
        QTest::newRow("superuser, no such firm") << "admin" << "09" << false << false << "";
        QTest::newRow("superuser, database gone") << "admin" << "02" << true << false << "";
    }
    void refusalOfRightsToldApart()
    {
        QFETCH(QString, login);
        QFETCH(QString, firma);
        QFETCH(bool, bezBaze);
        QFETCH(bool, otvorena);
        QFETCH(QString, odbijeno);
        if (bezBaze) {
            vrk::ado::Connection c;
            QVERIFY(c.open(sistemska));
            QVERIFY(c.execute(QStringLiteral("UPDATE Godine SET Baza = ? WHERE Sifra = '02'"),
                              {home->filePath(QStringLiteral("nema/VRK02.db"))}));
        }
        prijava.login = login;
        QVERIFY(Module1::Main());
        std::unique_ptr<vrk::ado::Connection> druga;
        QCOMPARE(MojModul::OtvoriBazuGodine(druga, firma) && druga && druga->isOpen(), otvorena);
        QCOMPARE(MojModul::OdbijenPristup(druga), odbijeno);
    }

    // Every item of the window, walked after each way a limited user comes
    // to work: he reaches the same items as after his own start in the
    // same firm, no item he does not reach does anything, and none of what
    // he reaches writes the system database.  The items every user keeps
    // stay open to him.  A superuser after limited users gets all of his
    // back.
    void walkAfterEveryLogin_data()
    {
        QTest::addColumn<QString>("login");
        for (const KorisnikProbe& k : korisniciProbe())
            QTest::newRow(k.login) << QString::fromLatin1(k.login);
        QTest::newRow("superuser") << "sef";
    }
    void walkAfterEveryLogin()
    {
        QFETCH(QString, login);
        const bool superuser = login == u"sef";
        const QString svoja = superuser ? QStringLiteral("01") : korisnikProbe(login).firme.first();
        // His own start, in his firm: what he reaches there is his.
        prijava.login = login;
        izbor = svoja;
        QVERIFY(Module1::Main());
        frmMain* g = Module1::GlavnaForma();
        QVERIFY(g);
        if (appState().SifraFirme != svoja)
            promeniFirmu(g, svoja);
        QCOMPARE(appState().SifraFirme, svoja);
        const QMap<QString, bool> njegovo = dostupno(g);
        for (const QString& ime : kOtvorenoSvima)
            QVERIFY2(njegovo.value(ime), qPrintable(ime));
        for (const QString& ime : {QStringLiteral("mnuAdmin"), QStringLiteral("mnuUsers"), QStringLiteral("mnuSQL")})
            QVERIFY2(njegovo.value(ime) == superuser, qPrintable(ime));
        QStringList greske = prosetaj(g);
        QVERIFY2(greske.isEmpty(), qPrintable(QStringLiteral("start: ") + greske.join(u'\n')));

        // Each way back to work in his firm; the superuser works in the
        // firm given first.
        struct Put
        {
            QString naziv;
            QString pre;    // who works before him
            QString firma;  // where that one works
        };
        const QString tudja = svoja == u"03" ? QStringLiteral("01") : QStringLiteral("03");
        const QString drugi = login == u"ana" ? QStringLiteral("boris") : QStringLiteral("ana");
        QList<Put> putevi{{QStringLiteral("superuser in his firm"), QStringLiteral("admin"), svoja},
                          {QStringLiteral("superuser in another's firm"), superuser ? QStringLiteral("admin")
                                                                                    : QStringLiteral("sef"),
                           tudja},
                          {QStringLiteral("himself again"), login, svoja},
                          {QStringLiteral("another limited user"), drugi, korisnikProbe(drugi).firme.first()}};
        if (superuser)
            putevi << Put{QStringLiteral("the till's user"), QStringLiteral("ceca"), QStringLiteral("03")};
        for (const Put& p : putevi) {
            novaPrijava(g, p.pre, p.firma);
            QCOMPARE(appState().KorisnikLogin, p.pre);
            if (appState().SifraFirme != p.firma)
                promeniFirmu(g, p.firma);
            QCOMPARE(appState().SifraFirme, p.firma);
            posete.clear();
            novaPrijava(g, login, svoja);
            QCOMPARE(appState().KorisnikLogin, login);
            // A superuser may stay in the firm left open; he goes home by F12.
            if (superuser && appState().SifraFirme != svoja) {
                QVERIFY(posete.isEmpty());
                promeniFirmu(g, svoja);
                posete.clear();
            }
            QCOMPARE(appState().SifraFirme, svoja);
            for (const PosetaBiraca& v : std::as_const(posete))
                QVERIFY2(v.administracija.isEmpty() && v.modalno.isEmpty(),
                         qPrintable(p.naziv + u' ' + v.administracija.join(u',') + v.modalno.join(u',')));
            const QStringList r = razlike(dostupno(g), njegovo);
            QVERIFY2(r.isEmpty(), qPrintable(p.naziv + QStringLiteral(": ") + r.join(u' ')));
            greske = prosetaj(g);
            QVERIFY2(greske.isEmpty(), qPrintable(p.naziv + QStringLiteral(": ") + greske.join(u'\n')));
        }
    }
};

VRK_TEST_MAIN(TstPravaPosleprijave)
#include "tst_pravaposleprijave.moc"
