// The main window's shell, the about box and the splash window, headless.
#include "testsupport/TestMain.h"
#include "app/GlavniTajmer.h"
#include "app/Module1.h"
#include "app/cLogo.h"
#include "app/menu/Module1Komande.h"
#include "core/launch/RunControls.h"
#include "core/registry/DeljeniObjekti.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "testsupport/TestDatabase.h"
#include "ui/dialogs/frmBrows.h"
#include "ui/grid/GridAlat.h"
#include "core/session/AppState.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/SettingsFiles.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "commercial/receiving/RegistarPrijema.h"
#include "commercial/receiving/tests/PrijemFixture.h"
#include "core/session/StartDialogs.h"
#include "db/SchemaUpgrade.h"
#include "core/session/modPrs.h"
#include "ledger/cashflow/frmCashFlow.h"
#include "ledger/cashflow/tests/CashFlowFixture.h"
#include "app/frmSplash.h"
#include "db/RunState.h"
#include "platform/settings/Registry.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/widgets/Twips.h"
#include "core/settings/IniVrednost.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTableView>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>

namespace {

// Records what the table menu asks of the grid tool.
class SnimacAlata : public GridAlat
{
public:
    explicit SnimacAlata(QList<std::pair<QString, vrk::DataGrid*>>& p) : m_p(p) {}
    void setRsGrid(vrk::ado::Recordset*) override {}
    void setGrdTabela(vrk::DataGrid* g) override { m_grid = g; }
    vrk::DataGrid* grdTabela() const override { return m_grid; }
    void setBTrazi(bool) override {}
    void FilterBar() override { zapisi(QStringLiteral("FilterBar")); }
    void Delete() override { zapisi(QStringLiteral("Delete")); }
    void Stampa(const QString&) override { zapisi(QStringLiteral("Stampa")); }
    void ExportUExcel(const QString&) override { zapisi(QStringLiteral("ExportUExcel")); }
    void MoveFirst() override { zapisi(QStringLiteral("MoveFirst")); }
    void MoveLast() override { zapisi(QStringLiteral("MoveLast")); }
    void Sort(const QString& smer) override { zapisi(QStringLiteral("Sort ") + smer); }
    void ExportUooCalc(const QString&) override { zapisi(QStringLiteral("ExportUooCalc")); }
    void ExportUHtml() override { zapisi(QStringLiteral("ExportUHtml")); }
    bool MultiSelekt() override { zapisi(QStringLiteral("MultiSelekt")); return false; }
    void CopytoClipp() override { zapisi(QStringLiteral("CopytoClipp")); }
    // The rest of the tool's interface, unused by the table menu (declared
    // without override so the fake fits the interface with or without them).
    virtual bool bTrazi() const { return false; }
    virtual vrk::ado::Recordset* rsGrid() const { return nullptr; }
    virtual QString FilterStr() { return QString(); }
    virtual void FilterChange() {}
    virtual void ExportUExcelNet(const QString&, const QString&) {}
    virtual void gStampaGrida(vrk::DataGrid*, const QString&, bool, int, const QString&) {}

private:
    void zapisi(const QString& s) { m_p.append({s, m_grid}); }
    QList<std::pair<QString, vrk::DataGrid*>>& m_p;
    vrk::DataGrid* m_grid = nullptr;
};

// Rights answered from a table.
struct Prava
{
    QSet<QString> dato;
    void daj(const QString& kljuc, int nivo = 1) { dato.insert(kljuc + u'/' + QString::number(nivo)); }
    vrk::app::ProveraPrava provera()
    {
        return [this](const QString& k, int n) { return dato.contains(k + u'/' + QString::number(n)); };
    }
};

vrk::ado::ConnectionSpec sqliteSpec(const QString& file)
{
    vrk::ado::ConnectionSpec s;
    s.dialect = vrk::ado::Dialect::Sqlite;
    s.database = file;
    return s;
}

// Acts on the next modal window as soon as it shows.
void whenModal(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

// A form with its own "Izlaz" that counts the questions on closing and may
// refuse to close.
class FormaSaIzlazom : public QWidget
{
public:
    FormaSaIzlazom()
    {
        izlaz = new QPushButton(QStringLiteral("&Izlaz"), this);
        izlaz->setObjectName(QStringLiteral("cmdIzlaz"));
        QObject::connect(izlaz, &QPushButton::clicked, this, [this] { close(); });
    }
    QPushButton* izlaz = nullptr;
    int pitanja = 0;
    bool odbija = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++pitanja;
        if (odbija)
            e->ignore();
        else
            e->accept();
    }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<vrk::test::ScriptedMessageService> messages;
    QList<QUrl> opened;
    bool opens = true;

private slots:
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home->filePath(QStringLiteral("config")).toLocal8Bit());
        vrk::db::runState() = vrk::db::RunState{};
        vrk::db::runState().PutBaze = home->filePath(QStringLiteral("data/vrk"));
        QDir().mkpath(vrk::db::runState().PutBaze);
        vrk::app::appState() = vrk::app::AppState{};
        vrk::app::resetIniTableCache();
        messages = std::make_unique<vrk::test::ScriptedMessageService>();
        opened.clear();
        opens = true;
        vrk::shell::setDesktopOpener([this](const QUrl& u) {
            opened << u;
            return opens;
        });
    }
    void cleanup()
    {
        vrk::shell::setDesktopOpener({});
        MojModul::setArhiviranje({});
        messages.reset();
        home.reset();
    }

    void splash()
    {
        frmSplash s;
        QCOMPARE(s.findChild<QLabel*>("lblVersion")->text(), QStringLiteral("Verzija 1.0.2"));
        QCOMPARE(s.findChild<QLabel*>("lblComments")->text(),
                 QStringLiteral("Programski paket za Finansijsko i Robno knjigovodstvo"));
        QVERIFY(s.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!frmSplash::slika().isNull());
    }

    // The links open what their tags hold, whatever they show.
    void aboutLinks()
    {
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("PodrskaHost"),
                              QStringLiteral("https://pomoc.primer.example"));
        frmAbout a;
        QCOMPARE(a.windowTitle(), QStringLiteral("O Programu"));
        QCOMPARE(a.findChild<QLabel*>("lblTitle")->text(), QStringLiteral("Vrk Pro"));
        QCOMPARE(a.findChild<QLabel*>("lblVersion")->text(), QStringLiteral("Verzija 1.0.2"));
        QCOMPARE(a.findChild<QLabel*>("lblWeb_2")->text(), QStringLiteral("Preuzmi - VrkPodrška"));
        QCOMPARE(a.findChild<QLabel*>("lblWeb_1")->toolTip(), QStringLiteral("Pošalji email sa pitanjem u Merolit"));
        QTest::mouseClick(a.findChild<QLabel*>("lblWeb_2"), Qt::LeftButton);
        QTest::mouseClick(a.findChild<QLabel*>("lblWeb_1"), Qt::LeftButton);
        QTest::mouseClick(a.findChild<QLabel*>("Image1"), Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>({QUrl("https://pomoc.primer.example/Podrska"),
                                      QUrl("mailto:podrska@merolit.example"), QUrl("https://www.merolit.example")}));
        // The defaults went into the shared settings.
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("PodrskaEmail")),
                 QStringLiteral("podrska@merolit.example"));
        QVERIFY(messages->shown().isEmpty());

        opens = false;
        a.otvoriLink(0);
        QCOMPARE(messages->last().title, QStringLiteral("Otvaranje URL-a"));
        QCOMPARE(messages->last().style, int(vrk::MsgExclamation));
        a.findChild<QPushButton*>("cmdSysInfo")->click();
        QCOMPARE(messages->last().text, QStringLiteral("System Information Is Unavailable At This Time"));
    }

    void menusAndSwitches()
    {
        frmMain g;
        const QList<std::pair<const char*, const char*>> named{
            {"mnuFin0", "&Finansijsko"}, {"mnuEBank", "&Učitavanje izvoda"}, {"mnuOs0", "&Osnovna Sredstva"},
            {"mnuCashFlow", "&Cash Flow"}, {"mnuMP_10", "&9. Supermarket"}, {"mnuRobno_15", "&Ambalaža"},
            {"mnuFin_5", "&Blagajna"}, {"mnuProizv0", "Pr&oizvodnja"}, {"mnuOpenDatabase", "Izbor knjigovodstva..."},
            {"mnuHelpAbout", "&O programu"}, {"tabela", "tabela"}};
        for (const auto& [name, caption] : named) {
            QAction* a = g.akcija(QString::fromLatin1(name));
            QVERIFY2(a, name);
            QCOMPARE(a->text(), QString::fromUtf8(caption));
        }
        QCOMPARE(g.akcija("mnuOpenDatabase")->shortcut(), QKeySequence(Qt::Key_F12));
        QVERIFY(!g.akcija("mnuCashFlow")->isVisible());
        QVERIFY(!g.akcija("SifreBarkod")->isVisible());
        QVERIFY(g.pbPuni0()->isHidden());

        vrk::app::MeniPoPrekidacima m;
        m.mnuFin0 = false;
        m.mnuCashFlow = true;
        g.primeniPrekidace(m);
        QVERIFY(!g.akcija("mnuFin0")->isVisible());
        QVERIFY(g.akcija("mnuCashFlow")->isVisible());
        QVERIFY(g.akcija("mnuProizv0")->isVisible());  // untouched

        int f12 = 0;
        g.izborKnjigovodstva = [&] { ++f12; };
        g.akcija("mnuOpenDatabase")->trigger();
        QTest::mouseClick(g.lblKnjig(), Qt::LeftButton);
        QCOMPARE(f12, 2);
    }

    // The placement stored at the end is where the next load puts it; the
    // bars come back from the user's options.
    void placementAndArchiving()
    {
        auto reg = vrk::app::userRegistry();
        reg.setValue("Vrk Pro", "Settings", "MainLeft", "1500");
        reg.setValue("Vrk Pro", "Settings", "MainWidth", "9000");
        reg.setValue("Vrk Pro", "Opcije", "StatusBar", "False");
        frmMain g;
        g.Ucitaj();
        QCOMPARE(g.geometry().left(), vrk::twipsToPixelsX(1500));
        QCOMPARE(g.geometry().width(), vrk::twipsToPixelsX(9000));
        QVERIFY(g.statusBar()->isHidden());
        g.show();
        g.move(vrk::twipsToPixelsX(3000), g.y());

        int backups = 0;
        MojModul::setArhiviranje([&] { ++backups; });
        messages->answer(vrk::MsgCancel);  // "Arhiviranje"
        QVERIFY(g.close());
        QCOMPARE(backups, 1);
        QCOMPARE(reg.value("Vrk Pro", "Settings", "MainLeft"), QString::number(vrk::pixelsToTwipsX(g.geometry().left())));
        QCOMPARE(reg.value("Vrk Pro", "Settings", "StatusBar"), QStringLiteral("False"));
    }

    // The code-entry button and its drop-down set the mode and the mask.
    void codeEntryButton()
    {
        frmMain g;
        auto& k = vrk::app::konfiguracija();
        k.MaskaArtikalOpcija = QStringLiteral(">&&&&");
        QAction* b = g.akcija(QStringLiteral("SifreBarkod"));
        g.findChild<QAction*>(QStringLiteral("SifreBarkod_katbroj"))->trigger();
        QCOMPARE(b->text(), QStringLiteral("katbroj"));
        QCOMPARE(k.ArtikalBarkodSifra, qint16(4));
        QVERIFY(k.MaskaArtikal.isEmpty());
        g.findChild<QAction*>(QStringLiteral("SifreBarkod_Sifra"))->trigger();
        QCOMPARE(b->text(), QStringLiteral("Sifra"));
        QCOMPARE(k.ArtikalBarkodSifra, qint16(2));
        // The button itself: anything but "Artikal" goes back to the article code.
        b->trigger();
        QCOMPARE(b->text(), QStringLiteral("Artikal"));
        QCOMPARE(k.ArtikalBarkodSifra, qint16(0));
        QCOMPARE(k.MaskaArtikal, QStringLiteral(">&&&&"));
        b->trigger();
        QCOMPARE(b->text(), QStringLiteral("Barkod"));
        QCOMPARE(k.ArtikalBarkodSifra, qint16(1));
    }

    void tillButton_data()
    {
        QTest::addColumn<QString>("naslov");
        QTest::addColumn<QString>("taster");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QVariantList>("argumenti");
        QTest::newRow("missing") << QStringLiteral("Vrk Pro") << QString() << QStringLiteral("modRobno.OtvoriFakturisanje")
                                 << QVariantList{0};
        QTest::newRow("services") << QStringLiteral("Vrk Pro") << QStringLiteral("FakturaUsluge")
                                  << QStringLiteral("modRobno.OtvoriFakturisanje") << QVariantList{229};
        QTest::newRow("till lower case") << QStringLiteral("Vrk Pro") << QStringLiteral("kasa")
                                         << QStringLiteral("frmKasa") << QVariantList{0};
        QTest::newRow("shop edition") << QStringLiteral("Radnja") << QStringLiteral("FAKTURA")
                                      << QStringLiteral("frmKasa") << QVariantList{0};
        QTest::newRow("unknown") << QStringLiteral("Vrk Pro") << QStringLiteral("NISTA") << QString() << QVariantList{};
    }

    void tillButton()
    {
        QFETCH(QString, naslov);
        QFETCH(QString, taster);
        QFETCH(QString, forma);
        QFETCH(QVariantList, argumenti);
        const QString opsti = QStringLiteral("Opsti");
        if (!taster.isEmpty())
            MojModul::IniVrednost(QStringLiteral("WRITE"), opsti, QStringLiteral("TasterF7"), taster);
        vrk::app::appState().NaslovAplikacije = naslov;
        frmMain g;
        QList<std::pair<QString, QVariantList>> otvoreno;
        for (const QString& f : {QStringLiteral("modRobno.OtvoriFakturisanje"), QStringLiteral("frmKasa")})
            vrk::app::registrujFormu(f, [&otvoreno, f](const QVariantList& a, bool) {
                otvoreno.append({f, a});
                return vrk::app::Ishod::ok();
            });
        g.akcija(QStringLiteral("Kasa"))->setEnabled(true);
        g.akcija(QStringLiteral("Kasa"))->trigger();
        vrk::app::odjaviFormu(QStringLiteral("modRobno.OtvoriFakturisanje"));
        vrk::app::odjaviFormu(QStringLiteral("frmKasa"));
        if (forma.isEmpty()) {
            QVERIFY(otvoreno.isEmpty());
        } else {
            QCOMPARE(otvoreno.size(), 1);
            QCOMPARE(otvoreno[0].first, forma);
            QCOMPARE(otvoreno[0].second, argumenti);
        }
        if (taster.isEmpty())
            QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), opsti, QStringLiteral("TasterF7")),
                     QStringLiteral("FAKTURA"));
    }

    // A window asked for is the active child, in front, whether its form
    // showed it after the dialog before it closed (a query box, a server
    // login) or while the dialog was still open; the window that had the
    // focus before the dialog does not take the front back.
    void aWindowAskedForComesToTheFront_data()
    {
        QTest::addColumn<bool>("uDijalogu");
        QTest::newRow("after the dialog") << false;
        QTest::newRow("while the dialog is open") << true;
    }
    void aWindowAskedForComesToTheFront()
    {
        QFETCH(bool, uDijalogu);
        frmMain g;
        g.show();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        auto* stara = new QWidget;
        auto* polje = new QLineEdit(stara);
        vrk::app::prikaziFormu(stara);
        polje->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), polje);
        auto* nova = new QWidget;
        nova->setObjectName(QStringLiteral("nova"));
        auto* novoPolje = new QLineEdit(nova);
        novoPolje->setFocus();
        QDialog upit(&g);
        QTimer::singleShot(0, &upit, [&] {
            if (uDijalogu)
                vrk::app::prikaziFormu(nova);
            upit.accept();
        });
        upit.exec();
        if (!uDijalogu)
            vrk::app::prikaziFormu(nova);
        QTest::qWait(400);
        QVERIFY(g.mdiArea()->activeSubWindow());
        QCOMPARE(g.mdiArea()->activeSubWindow()->widget(), nova);
        QCOMPARE(QApplication::activeWindow(), &g);
        QVERIFY(nova->isAncestorOf(QApplication::focusWidget()));
    }

    // The cash-flow window and the terminal receipts, each opened after a
    // real box the user closed (the query's confirmation, the server
    // login), stand in front in the main window with the keyboard in them,
    // not the document window the box gave the activation back to.
    void namedFormsComeToTheFrontAfterTheirBox_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::newRow("Cash Flow") << QStringLiteral("frmCashFlow");
        QTest::newRow("Prijem sa terminala") << QStringLiteral("frmPrijemTerm");
    }
    void namedFormsComeToTheFrontAfterTheirBox()
    {
        QFETCH(QString, ime);
        std::unique_ptr<vrk::test::CashFlowFixture> cashFlow;
        std::unique_ptr<vrk::test::PrijemFixture> prijem;
        // A real modal box over the active window, closed by the user's Esc.
        const auto praviDijalog = [](const QString& naslov) {
            QDialog d(QApplication::activeWindow());
            d.setWindowTitle(naslov);
            QTimer::singleShot(0, &d, [&d] { QTest::keyClick(&d, Qt::Key_Escape); });
            d.exec();
        };
        int prijava = 0;
        QVariantList argumenti;
        if (ime == QLatin1String("frmCashFlow")) {
            cashFlow = std::make_unique<vrk::test::CashFlowFixture>();
            QVERIFY(cashFlow->open(1) && cashFlow->pripremiCashFlow());
            vrk::ledger::frmCashFlow::registruj();
        } else {
            QVERIFY(vrk::test::PrijemFixture::zaKlasu(prijem, 1));
            MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("Centar"),
                                  QStringLiteral("1"));
            vrk::commercial::registrujPrijem();
            QVERIFY(prijem->con().execute(QStringLiteral("DELETE FROM Serveri WHERE ServerID = 'SQL'")));
            vrk::app::setServerLoginDialog([&](vrk::app::ServerLoginValues& v) {
                ++prijava;
                praviDijalog(QStringLiteral("Prijava na SQL Server"));
                v.pass = QStringLiteral("lozinka");
                return true;
            });
            argumenti = {true};
        }
        struct PraviUpit : vrk::test::ScriptedMessageService
        {
            std::function<void(const QString&)> dijalog;
            int message(const vrk::MessageRequest& r) override
            {
                dijalog(r.title);
                return ScriptedMessageService::message(r);
            }
            bool inputText(const QString& prompt, const QString& title, QString& value) override
            {
                dijalog(title);
                return ScriptedMessageService::inputText(prompt, title, value);
            }
        } upit;
        upit.dijalog = praviDijalog;

        frmMain g;
        g.show();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        auto* stara = new QWidget;
        auto* polje = new QLineEdit(stara);
        vrk::app::prikaziFormu(stara);
        polje->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), polje);
        vrk::app::otvoriFormu(ime, argumenti);
        vrk::app::setServerLoginDialog({});
        QTest::qWait(400);
        QMdiSubWindow* napred = g.mdiArea()->activeSubWindow();
        QVERIFY(napred);
        QVERIFY2(napred->widget() != stara, qPrintable(upit.texts().join(u'|')));
        QCOMPARE(napred->widget()->objectName(), ime);
        QCOMPARE(QApplication::activeWindow(), &g);
        QVERIFY(napred->widget()->isAncestorOf(QApplication::focusWidget()));
        if (prijem) {
            QCOMPARE(prijava, 1);
            vrk::app::odjaviFormu(QStringLiteral("frmPrijemTerm"));
            vrk::app::odjaviFormu(QStringLiteral("frmPrijemNajava"));
            vrk::db::unregisterWorkingUpgrade(QStringLiteral("TabelePrijema"));
            vrk::app::WebKonekcija().clear();
        } else {
            QCOMPARE(upit.texts(), QStringList{QStringLiteral("Potvrdite Upit za CashFlow")});
            vrk::app::odjaviFormu(QStringLiteral("frmCashFlow"));
        }
        for (QMdiSubWindow* w : g.mdiArea()->subWindowList())
            delete w;
    }

    // The table menu acts on the grid in front of the user: the tool bound
    // on form A follows to form B's grid; without a tool the grid moves.
    void tableMenu()
    {
        frmMain g;
        g.show();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        QStandardItemModel model(5, 1);
        auto forma = [&](const char* ime) {
            auto* w = new QWidget;
            w->setObjectName(QString::fromLatin1(ime));
            auto* grid = new vrk::DataGrid(w);
            grid->setModel(&model);
            auto* sub = g.mdiArea()->addSubWindow(w);
            sub->show();
            return std::pair{sub, grid};
        };
        auto [a, gridA] = forma("formaA");
        auto [b, gridB] = forma("formaB");

        // No tool in the program: top and bottom move the grid itself.
        GridAlat::postaviProizvodjaca({});
        MojModulGrid::cGrid().reset();
        g.mdiArea()->setActiveSubWindow(b);
        gridB->view()->setFocus();
        gridB->setCurrentRow(2);
        g.akcija(QStringLiteral("mnuTabelaA_1"))->trigger();
        QCOMPARE(gridB->currentRow(), 4);
        g.akcija(QStringLiteral("mnuTabelaA_0"))->trigger();
        QCOMPARE(gridB->currentRow(), 0);

        QList<std::pair<QString, vrk::DataGrid*>> pozivi;
        GridAlat::postaviProizvodjaca([&pozivi] { return std::make_unique<SnimacAlata>(pozivi); });
        g.mdiArea()->setActiveSubWindow(a);
        gridA->view()->setFocus();
        g.akcija(QStringLiteral("tabela"))->trigger();
        QVERIFY(MojModulGrid::cGrid());
        QCOMPARE(MojModulGrid::cGrid()->grdTabela(), gridA);

        g.mdiArea()->setActiveSubWindow(b);
        gridB->view()->setFocus();
        QTest::keyClick(gridB->view(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(pozivi.size(), 1);
        QCOMPARE(pozivi[0].first, QStringLiteral("Delete"));
        QCOMPARE(pozivi[0].second, gridB);
        g.akcija(QStringLiteral("mnuTabelaA_7"))->trigger();
        QCOMPARE(pozivi.last().first, QStringLiteral("Sort DESC"));

        // The grid the tool is bound to leaves its context menu to the
        // tool; another grid shows the table menu.
        QMenu* meni = g.findChild<QMenu*>(QStringLiteral("mnuTabela0"));
        int prikazano = 0;
        QTimer zatvori;
        connect(&zatvori, &QTimer::timeout, [&] {
            if (meni->isVisible()) {
                ++prikazano;
                meni->close();
            }
        });
        zatvori.start(20);
        emit gridB->contextMenuRequested(g.mapToGlobal(QPoint(40, 40)));
        QCOMPARE(prikazano, 0);
        emit gridA->contextMenuRequested(g.mapToGlobal(QPoint(40, 40)));
        QCOMPARE(prikazano, 1);
        zatvori.stop();

        // "tabela" with no grid focused releases the tool.
        auto* dugme = new QPushButton(a->widget());
        dugme->show();
        g.mdiArea()->setActiveSubWindow(a);
        dugme->setFocus();
        g.akcija(QStringLiteral("tabela"))->trigger();
        QVERIFY(!MojModulGrid::cGrid());
        GridAlat::postaviProizvodjaca({});
        g.mdiArea()->closeAllSubWindows();
    }

    // Every Opcija1 ticks an SQLite working database is copied whole into
    // the archive folder; a server database or another workstation never.
    void archiveCopy()
    {
        auto db = vrk::test::TestDatabase::create(1);
        auto& con = db->connection();
        QVERIFY(con.execute(QStringLiteral("CREATE TABLE Artikli (Sifra INTEGER PRIMARY KEY, Naziv TEXT)")));
        for (int i = 1; i <= 3; ++i)
            QVERIFY(con.execute(QStringLiteral("INSERT INTO Artikli VALUES (?, ?)"), {i, QStringLiteral("A%1").arg(i)}));
        auto& run = vrk::db::runState();
        run.conBaza = &con;
        run.TipBaze = 1;
        auto& s = vrk::app::appState();
        s.SifraFirme = QStringLiteral("014");
        s.Godina = QStringLiteral("2024");
        const QString folder = home->filePath(QStringLiteral("arhiva"));
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("FolderArhive"),
                                     folder);
        const QString kopija = folder + QStringLiteral("/Kopija0142024_")
                               + QDate::currentDate().toString(QStringLiteral("dd")) + QStringLiteral(".db");
        frmMain g;
        g.vezi();
        vrk::app::GlavniTajmer* t = g.tajmer();

        vrk::app::konfiguracija().Opcija1 = 0;
        t->tik();
        QVERIFY(!QFile::exists(kopija));
        QVERIFY(g.statusText().isEmpty());

        vrk::app::konfiguracija().Opcija1 = 2;
        t->tik();
        QVERIFY(!QFile::exists(kopija));
        t->tik();
        QVERIFY(QFile::exists(kopija));
        QCOMPARE(g.statusText(), QStringLiteral("Rezerna kopija podataka napravljena "));
        {
            vrk::ado::Connection c;
            QVERIFY(c.open(sqliteSpec(kopija)));
            QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli")).toInt(), 3);
        }
        // The next copy of the day replaces the first.
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Artikli VALUES (4, 'A4')")));
        vrk::app::konfiguracija().Opcija1 = 1;
        t->tik();
        {
            vrk::ado::Connection c;
            QVERIFY(c.open(sqliteSpec(kopija)));
            QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli")).toInt(), 4);
        }
        QFile::remove(kopija);

        // A server database and a workstation that is not the server copy nothing.
        run.TipBaze = 3;
        t->tik();
        QVERIFY(!QFile::exists(kopija));
        run.TipBaze = 1;
        run.Mreza = true;
        run.ImeRacunara = QStringLiteral("blagajna2");
        s.ImeServera = QStringLiteral("server");
        t->tik();
        QVERIFY(!QFile::exists(kopija));
        run.ImeRacunara = QStringLiteral("server");
        t->tik();
        QVERIFY(QFile::exists(kopija));
        run.conBaza = nullptr;
        vrk::app::konfiguracija().Opcija1 = 0;
    }

    void timerAndHooks()
    {
        frmMain g;
        QTimer* t = g.findChild<QTimer*>(QStringLiteral("TimerGlavni"));
        QVERIFY(t && t->isActive());
        QCOMPARE(t->interval(), 60000);
        // Other libraries reach the window only through the hooks.
        vrk::app::Tajmer100();
        QCOMPARE(t->interval(), 100);
        QVERIFY(t->isActive());
        g.tajmer()->tik();
        QCOMPARE(t->interval(), 60000);
        QVERIFY(t->isActive());

        QVERIFY(vrk::app::pregledPreStampe());
        g.akcija(QStringLiteral("mnuFilePrintPreview"))->trigger();
        QVERIFY(!vrk::app::pregledPreStampe());
        QCOMPARE(vrk::app::userRegistry().value("Vrk Pro", "Opcije", "PrintPreview"), QStringLiteral("False"));
        vrk::app::prikaziLogo(false);
        QVERIFY(g.picLogo()->isHidden());
        vrk::app::dugmeTabela(QStringLiteral("tabela"));
        QCOMPARE(g.akcija(QStringLiteral("tabela"))->property("slika").toString(), QStringLiteral("tabela"));
        QCOMPARE(vrk::app::mnuTabela0()->objectName(), QStringLiteral("mnuTabela0"));
        auto* w = new QWidget;
        g.mdiArea()->addSubWindow(w)->show();
        QCOMPARE(vrk::app::aktivnaForma(), w);
        // A click on the background brings the side bar back and shows the books.
        vrk::app::appState().NaslovKnjigovodstva = QStringLiteral("Demo firma 01 / 2024");
        g.vezi();
        QTest::mouseClick(g.mdiArea()->viewport(), Qt::LeftButton);
        QVERIFY(!g.picLogo()->isHidden());
        QCOMPARE(g.statusText(), QStringLiteral("Demo firma 01 / 2024"));
        g.mdiArea()->closeAllSubWindows();
    }

    // The side bar's picture is drawn to the bar's height: once the window
    // was tall, it must still shrink to a smaller screen, its status bar in
    // sight, rather than keep the old picture's height as its least.
    void logoFollowsTheWindowDown()
    {
        frmMain g;
        g.Ucitaj();
        g.resize(900, 900);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QTRY_VERIFY(g.picLogo()->height() > 700);
        QTRY_VERIFY(g.picLogo()->pixmap().height() > 700);
        g.resize(900, 400);
        QTRY_COMPARE(g.height(), 400);
        QVERIFY(g.minimumSizeHint().height() < 400);
        QVERIFY(g.picLogo()->height() < 400);
        QVERIFY(g.statusBar()->geometry().bottom() < g.height());
    }

    // The preloaded lists hold their buttons back until they are fetched;
    // lists nobody provides leave them usable at once.
    void sharedLists()
    {
        {
            frmMain g;
            g.Ucitaj();
            QVERIFY(g.akcija(QStringLiteral("Artikli"))->isEnabled());
            QVERIFY(g.akcija(QStringLiteral("Partneri"))->isEnabled());
        }
        bool gotov = false;
        int napravljeno = 0;
        auto& art = vrk::app::cArtikalVeza();
        art.napravi = [&] { ++napravljeno; };
        art.oslobodi = [] {};
        art.StatusRs = [&] { return gotov; };
        vrk::app::opcije().UcitajArtikleStart = true;
        {
            frmMain g;
            g.Ucitaj();
            QCOMPARE(napravljeno, 1);
            QVERIFY(!g.akcija(QStringLiteral("Artikli"))->isEnabled());
            QVERIFY(!g.akcija(QStringLiteral("Kasa"))->isEnabled());
            QVERIFY(!g.akcija(QStringLiteral("mnuRobno0"))->isEnabled());
            art.JaviOtvoren(); // the list is made, its fetch still runs
            QVERIFY(!g.akcija(QStringLiteral("Artikli"))->isEnabled());
            gotov = true;
            art.JaviOtvoren();
            QVERIFY(g.akcija(QStringLiteral("Artikli"))->isEnabled());
            QVERIFY(g.akcija(QStringLiteral("Kasa"))->isEnabled());
            QVERIFY(g.akcija(QStringLiteral("mnuRobno0"))->isEnabled());
        }
        art = {};
    }

    // A form in the main window closing itself by its own button takes its
    // frame with it; one that refuses keeps it; the frame closed by the user
    // asks the form once.
    void formClosesItsFrame_data()
    {
        QTest::addColumn<bool>("okvirom");
        QTest::addColumn<bool>("odbija");
        QTest::addColumn<bool>("ostajeOkvir");
        QTest::newRow("its own Izlaz") << false << false << false;
        QTest::newRow("its own Izlaz, refused") << false << true << true;
        QTest::newRow("the frame's close") << true << false << false;
    }
    void formClosesItsFrame()
    {
        QFETCH(bool, okvirom);
        QFETCH(bool, odbija);
        QFETCH(bool, ostajeOkvir);
        frmMain g;
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QMdiArea* mdi = g.findChild<QMdiArea*>();
        QVERIFY(mdi);
        QPointer<FormaSaIzlazom> forma = new FormaSaIzlazom;
        forma->odbija = odbija;
        vrk::app::prikaziFormu(forma);
        QCOMPARE(mdi->subWindowList().size(), 1);
        QPointer<QMdiSubWindow> okvir = mdi->subWindowList().first();
        QVERIFY(okvir->isVisible());
        int pitanja = 0;
        if (okvirom) {
            // The frame's close box: the last of the three boxes the
            // maximized frame puts into the main window's menu corner.
            QWidget* ugao = g.menuBar()->cornerWidget(Qt::TopRightCorner);
            QVERIFY(ugao && ugao->isVisible());
            const QPoint tacka(ugao->width() - 6, ugao->height() / 2);
            QTest::mouseClick(ugao, Qt::LeftButton, {}, tacka);
        } else {
            QTest::mouseClick(forma->izlaz, Qt::LeftButton);
        }
        pitanja = forma ? forma->pitanja : -1;
        QTRY_COMPARE(mdi->subWindowList().isEmpty(), !ostajeOkvir);
        QTest::qWait(20);
        QCOMPARE(mdi->subWindowList().isEmpty(), !ostajeOkvir);
        if (ostajeOkvir) {
            QVERIFY(forma && forma->isVisible());
            QCOMPARE(forma->pitanja, 1);
            forma->odbija = false;
        } else {
            // Asked once, and gone with its frame.
            QCOMPARE(pitanja, 1);
            QTRY_VERIFY(!okvir);
            QTRY_VERIFY(!forma);
        }
    }

    // The status bar speaks of the window in front: going to another open
    // window (Ctrl+Tab) or closing the one in front (Ctrl+F4) takes the
    // text the window left wrote with it; a window just opened keeps what
    // its opening wrote, and a box that comes and goes changes nothing.
    void statusBarFollowsTheWindowInFront()
    {
        frmMain g;
        g.vezi();
        g.show();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        QMdiArea* mdi = g.mdiArea();
        auto otvori = [](const char* ime, const QString& tekst) {
            auto* forma = new QWidget;
            forma->setObjectName(QLatin1String(ime));
            auto* polje = new QLineEdit(forma);
            polje->setFocus();
            if (!tekst.isEmpty())
                vrk::app::statusText(tekst);
            vrk::app::prikaziFormu(forma);
            return forma;
        };
        // Ctrl+Tab goes on to the next window once Ctrl is let go.
        auto sledeci = [](QWidget* polje) {
            QTest::keyPress(polje, Qt::Key_Control, Qt::ControlModifier);
            QTest::keyClick(polje, Qt::Key_Tab, Qt::ControlModifier);
            QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : polje, Qt::Key_Control);
        };
        auto naPolju = [](QWidget* forma) -> QWidget* {
            QTest::qWaitFor([forma] { return forma->isAncestorOf(QApplication::focusWidget()); });
            return forma->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : forma;
        };
        QWidget* prva = otvori("prva", QString());
        QTRY_COMPARE(mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr, prva);
        vrk::app::statusText(QStringLiteral("Tekst prve"));
        // The user types on; a window then opened that writes nothing
        // does not show what the first one said.
        QTest::keyClick(naPolju(prva), Qt::Key_A);
        QWidget* treca = otvori("treca", QString());
        QTRY_COMPARE(mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr, treca);
        QCOMPARE(g.statusText(), QString());
        QTest::keyClick(naPolju(treca), Qt::Key_F4, Qt::ControlModifier);
        QTRY_COMPARE(mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr, prva);
        vrk::app::statusText(QStringLiteral("Tekst prve"));
        QTest::keyClick(naPolju(prva), Qt::Key_A);
        // One whose opening wrote keeps its own text.
        QWidget* druga = otvori("druga", QStringLiteral("Tekst otvaranja druge"));
        QTRY_COMPARE(mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr, druga);
        QCOMPARE(g.statusText(), QStringLiteral("Tekst otvaranja druge"));

        sledeci(naPolju(druga));
        QTRY_COMPARE(mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr, prva);
        QCOMPARE(g.statusText(), QString());

        vrk::app::statusText(QStringLiteral("Tekst prve posle"));
        sledeci(naPolju(prva));
        QTRY_COMPARE(mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr, druga);
        QCOMPARE(g.statusText(), QString());

        vrk::app::statusText(QStringLiteral("Tekst druge"));
        QDialog upit(&g);
        QTimer::singleShot(0, &upit, [&] { upit.accept(); });
        upit.exec();
        QTRY_COMPARE(mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr, druga);
        QCOMPARE(g.statusText(), QStringLiteral("Tekst druge"));
        QTest::keyClick(naPolju(druga), Qt::Key_F4, Qt::ControlModifier);
        QTRY_COMPARE(mdi->subWindowList().size(), 1);
        QTRY_COMPARE(mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr, prva);
        QCOMPARE(g.statusText(), QString());
    }

    // A window that gives way to a new one does not speak over it.  The
    // first window's boxes say what they are for as they take the
    // keyboard; the keyboard is in its first box (clicked), and its button
    // that takes no keyboard (as a tool bar's) opens a second window whose
    // opening writes its own text.  As the first window gives way its
    // keyboard moves on to the next box, which speaks as it always does:
    // the status bar shows the second window's text, and the first one's
    // text only once the user goes back to it.
    void windowGivingWayDoesNotSpeakOverTheNewOne()
    {
        frmMain g;
        g.vezi();
        g.show();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        QMdiArea* mdi = g.mdiArea();
        static QStringList rekla;
        rekla.clear();
        struct Govori : QObject
        {
            using QObject::QObject;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::FocusIn) {
                    rekla << static_cast<QWidget*>(o)->toolTip();
                    vrk::app::statusText(rekla.last());
                }
                return false;
            }
        };
        auto* prva = new QWidget;
        prva->setObjectName(QStringLiteral("prva"));
        auto* l = new QVBoxLayout(prva);
        QLineEdit* polja[2] = {new QLineEdit(prva), new QLineEdit(prva)};
        for (int i = 0; i < 2; ++i) {
            polja[i]->setToolTip(QStringLiteral("Polje %1 prve").arg(i + 1));
            polja[i]->installEventFilter(new Govori(polja[i]));
            l->addWidget(polja[i]);
        }
        auto* otvori = new QPushButton(QStringLiteral("Druga"), prva);
        otvori->setFocusPolicy(Qt::NoFocus);
        l->addWidget(otvori);
        QPointer<QWidget> druga;
        connect(otvori, &QPushButton::clicked, &g, [&druga] {
            druga = new QWidget;
            druga->setObjectName(QStringLiteral("druga"));
            vrk::app::statusText(QStringLiteral("Tekst otvaranja druge"));
            vrk::app::prikaziFormu(druga);
        });
        vrk::app::prikaziFormu(prva);
        QTRY_COMPARE(mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr, prva);
        QTest::mouseClick(polja[0], Qt::LeftButton);
        QTRY_VERIFY(polja[0]->hasFocus());
        QCOMPARE(g.statusText(), QStringLiteral("Polje 1 prve"));

        QTest::mouseClick(otvori, Qt::LeftButton);
        QTRY_VERIFY(druga);
        QTRY_COMPARE(mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr, druga.data());
        // The first window's keyboard did move on as it gave way.
        QCOMPARE(rekla.last(), QStringLiteral("Polje 2 prve"));
        QCOMPARE(g.statusText(), QStringLiteral("Tekst otvaranja druge"));

        // Back to the first window by the mouse: its box speaks again.
        mdi->activeSubWindow()->showNormal();
        mdi->tileSubWindows();
        QTest::mouseClick(polja[0], Qt::LeftButton);
        QTRY_COMPARE(mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr, prva);
        QTRY_VERIFY(polja[0]->hasFocus());
        QCOMPARE(g.statusText(), QStringLiteral("Polje 1 prve"));
        mdi->closeAllSubWindows();
    }

    void logoStrip()
    {
        QLabel l;
        l.resize(17, 300);
        cLogo logo;
        QCOMPARE(logo.StartColor(), QColor(Qt::black));
        logo.setEndColor(QColor(0, 0, 250));
        QCOMPARE(logo.brojCrtanja(), 0); // no drawing object yet
        logo.setDrawingObject(&l);
        logo.setCaption(QStringLiteral("Vrk"));
        logo.Draw();
        QCOMPARE(logo.brojCrtanja(), 1);
        logo.setEndColor(QColor(0, 0, 250));
        QCOMPARE(logo.brojCrtanja(), 1); // the same colour does not repaint
        const QImage slika = l.pixmap().toImage();
        QCOMPARE(slika.size(), QSize(17, 300));
        // The bottom band has the start colour, the top reaches the end colour.
        QCOMPARE(QColor(slika.pixel(16, 299)), QColor(Qt::black));
        QVERIFY(QColor(slika.pixel(16, 0)).blue() >= 245);
        // A strip without height paints without dividing by zero.
        l.resize(17, 0);
        logo.Draw();
    }

    void counters_data() { vrk::test::addDialectRows(); }

    // The counter tables in the browse window: shown and saved on both
    // databases; a database without them says so.
    void counters()
    {
        QFETCH(int, dialect);
        auto db = vrk::test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        auto& con = db->connection();
        vrk::db::runState().conBaza = &con;
        vrk::db::runState().TipBaze = dialect;
        Prava p;
        p.daj(QStringLiteral("Admin"), 4);
        vrk::app::postaviProveruPrava(p.provera());

        Module1::PregledBrojaca(0);
        QVERIFY(messages->last().text.startsWith(QStringLiteral("Greška kod otvaranja knjige\n")));
        QCOMPARE(messages->last().style, int(vrk::MsgInformation));

        QVERIFY(vrk::db::createWorkingDatabase(con));
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('Faktura', 7)")));
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Brojac (Promena, Objekat, Broj) VALUES (225, '01', 3)")));
        QVERIFY(con.execute(QStringLiteral("INSERT INTO \"autoincrement\" (Racun) VALUES (11)")));
        const QStringList naslovi{QStringLiteral("Brojac dokumenata po tabelama"),
                                  QStringLiteral("Brojac po vrsti promene i objektu"),
                                  QStringLiteral("Generalni brojac za [Autoincrement] polja")};
        QStringList vidjeno;
        int redova = 0;
        for (int i = 0; i <= 2; ++i) {
            whenModal([&](QWidget* w) {
                auto* b = qobject_cast<frmBrows*>(w);
                vidjeno << b->windowTitle();
                redova += b->Browse()->rowCount();
                if (vidjeno.size() == 1) {
                    b->Browse()->setCurrentRow(0);
                    QVERIFY(b->Browse()->column(QStringLiteral("Brojac"))->setValue(8));
                }
                messages->answer(vrk::MsgYes);
                b->close();
            });
            Module1::PregledBrojaca(i);
        }
        QCOMPARE(vidjeno, naslovi);
        QVERIFY(redova >= 3);
        QCOMPARE(con.scalar(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Faktura'")).toInt(), 8);

        // Without the administration right the counters stay shut.
        Prava nista;
        vrk::app::postaviProveruPrava(nista.provera());
        messages->clear();
        Module1::PregledBrojaca(0);
        QVERIFY(messages->shown().isEmpty());
        vrk::app::postaviProveruPrava({});
        vrk::db::runState().conBaza = nullptr;
    }
};

VRK_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
