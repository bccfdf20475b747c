// The goods document form's navigator, headless on both databases: adding
// a document (rights, defaults, key and counters), the key taken meanwhile
// by another workstation, the header lock on posted documents, the line
// grid's rights when the lines are opened, the answers to database errors,
// the lines read when the header list moves; the frame's keys, the item-name
// column on resizing, and the question before closing in the middle of an edit.
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "core/util/FormUtilities.h"
#include "db/RunState.h"
#include "goods/documents/frmRobno.h"
#include "goods/documents/frmRobnoIzbor.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/Twips.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtGui/QWindow>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtTest/QTest>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using goods::frmRobno;

using Status = test::StatusPanelZaTest;

class TstRobnoNavigator : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    Status m_status;

    bool dokument(int protokol, int promena, const QString& broj)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, "
                                               "Partner, Iznos, IznosPDV) VALUES (?, ?, ?, '01', ?, ?, '0000', 0, 0)"),
                                {protokol, protokol, promena, broj, QDate(2024, 3, 5)});
    }
    // A piece of the item at the warehouse's price of it: item 1 at 10,
    // item 2 at 12 (the price the tests type on its new lines).
    bool stavka(int protokol, int rb, int sifra)
    {
        return f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                               "Cena) VALUES (?, ?, '01', ?, 1, 0, ?)"),
                                {protokol, rb, sifra, sifra == 2 ? 12 : 10});
    }
    frmRobno* otvori(qint16 prom, qint32 protokol = 0)
    {
        auto* w = new frmRobno;
        qint32 tip = 0;
        QString broj;
        if (!w->Prikaz(prom, tip, broj, protokol)) {
            return nullptr;
        }
        return w;
    }
    int brojac(const char* kolona)
    {
        return f->broj(QStringLiteral("SELECT %1 FROM \"autoincrement\"").arg(QLatin1String(kolona)));
    }
    // The header's posted flag, where the template does not have it yet.
    void knjizenoKolona()
    {
        QSqlQuery probe;
        if (f->con().select(probe, QStringLiteral("SELECT Knjizeno FROM Robno")))
            return;
        probe = QSqlQuery();
        QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE Robno ADD Knjizeno SMALLINT DEFAULT 0")));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(215, 'I', 1), test::PostingFixture::vrsta(233, 'I', 1),
                           QStringLiteral("UPDATE VrstePromena SET Prefiks = 'U', Duzina = 5, Broj = 1 WHERE Promena = 107"),
                           QStringLiteral("INSERT INTO \"autoincrement\" (Racun, Izlaz, Protokol, Ulaz) "
                                          "VALUES (0, 4, 9, 6)")}));
        QVERIFY(dokument(1, 107, QStringLiteral("U0001")));
        QVERIFY(dokument(2, 215, QStringLiteral("I-1")));
        QVERIFY(dokument(3, 110, QStringLiteral("N-1")));
        QVERIFY(stavka(1, 1, 1));
        QVERIFY(stavka(1, 2, 2));
        QVERIFY(stavka(2, 1, 2));
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::opcije().Zabrana = false;
        app::opcije().PdvAktivan = true;
        app::statusPanel() = &m_status;
        m_status.tekst.clear();
    }
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmRobno*>(w))
                delete w;
        app::postaviProveruPrava({});
        app::prava() = app::PravaKorisnika{};
        app::statusPanel() = nullptr;
        // The shared item object holds the connection of this test's database.
        master::oslobodiCArtikal();
        f.reset();
    }

    // A new material consumption at 1366x768: the header laid out whole
    // after "Novi", every box at least a line of its text high.
    void novoZaglavljeUtroska()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, "
                                          "Zalihe, Interni, KnjigaPDV, KFinansijsko) VALUES (241, 'Utrosak', 32, 'I', 0, 1, "
                                          "1, 0, 0)")}));
        frmRobno* w = otvori(241);
        QVERIFY(w);
        QWidget* prozor = w->window();
        prozor->resize(1366, 768);
        prozor->show();
        prozor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(prozor));
        auto* novi = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdNovi"));
        QVERIFY(novi && novi->isVisible() && novi->isEnabled());
        QTest::mouseClick(novi, Qt::LeftButton);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // Every box and caption of the header at least a line of its text high.
        for (QWidget* d : w->Frame1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (d->isVisible())
                QVERIFY2(d->height() >= d->fontMetrics().height(), qPrintable(d->objectName()));
        QVERIFY(celoZaglavlje(w, 975));
        // The number is not typed: the document starts at its date, and a
        // key typed goes there, not into the location bar.
        QVERIFY(!w->txtZagl[0]->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtZagl[1]));
        const QString objekat = w->txtObjekat->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QCOMPARE(w->txtObjekat->text(), objekat);
        QVERIFY(w->txtZagl[1]->text().endsWith(u'7'));
    }

    // A form opened for one type adds without asking the type or testing
    // the entry right; the new header's defaults; its save advances the
    // key and the input counter, an edit's save advances none.
    void noviUlaz()
    {
        test::ScriptedMessageService poruke;
        // A new header is dated today: saved in this year's books.
        app::appState().Godina = QString::number(QDate::currentDate().year());
        frmRobno* w = otvori(107);
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::AddNew);
        QVERIFY(poruke.shown().isEmpty());
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QVERIFY(w->bNoviDokument);
        QVERIFY(!w->cmdKnjizi->isEnabled());
        const auto v = [w](const char* k) { return w->rs0->value(QLatin1String(k)); };
        QCOMPARE(v("Protokol").toInt(), 10);
        QCOMPARE(v("Broj").toInt(), 10);
        QCOMPARE(w->mProtokol, 10);
        QCOMPARE(v("Partner").toString(), QStringLiteral("0000"));
        QCOMPARE(v("Datum").toDate(), QDate::currentDate());
        QCOMPARE(v("Objekat").toString(), QStringLiteral("01"));
        QCOMPARE(v("Promena").toInt(), 107);
        QCOMPARE(v("Dokument").toString(), QStringLiteral("U0002"));
        QVERIFY(v("BrFakture").isNull());
        QVERIFY(v("U_Objekat").isNull());
        QCOMPARE(v("Iznos").value<Money>(), Money());
        QCOMPARE(v("StopaPDV").value<Money>(), app::opcije().Stopa);
        QCOMPARE(v("StopaPDV2").toInt(), 7);

        w->Navigator->doAction(RecordNavigator::Save);
        QVERIFY(poruke.shown().isEmpty());
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QVERIFY(!w->bNoviDokument);
        QVERIFY(w->cmdKnjizi->isEnabled());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = 10 AND Broj = 10 AND "
                                        "Dokument = 'U0002'")),
                 1);
        QCOMPARE(brojac("Protokol"), 10);
        QCOMPARE(brojac("Ulaz"), 7);
        QCOMPARE(brojac("Izlaz"), 4);

        // An edited header changes no counter.
        w->Navigator->doAction(RecordNavigator::Edit);
        w->Navigator->doAction(RecordNavigator::Save);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(brojac("Protokol"), 10);
        QCOMPARE(brojac("Ulaz"), 7);
        QCOMPARE(brojac("Izlaz"), 4);
    }

    // An output raises "Izlaz"; a cancelled new header writes nothing.
    void noviIzlaz()
    {
        test::ScriptedMessageService poruke;
        // A new header is dated today: saved in this year's books.
        app::appState().Godina = QString::number(QDate::currentDate().year());
        frmRobno* w = otvori(215);
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::AddNew);
        w->Navigator->doAction(RecordNavigator::Cancel);
        QVERIFY(!w->bNoviDokument);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 3);
        w->Navigator->doAction(RecordNavigator::AddNew);
        w->Navigator->doAction(RecordNavigator::Save);
        QCOMPARE(f->broj(QStringLiteral("SELECT Promena FROM Robno WHERE Protokol = 10")), 215);
        QCOMPARE(brojac("Izlaz"), 5);
        QCOMPARE(brojac("Ulaz"), 6);
    }

    // Another workstation saved the proposed key meanwhile: the save takes
    // the next free one and keeps the number it proposed.
    void zauzetProtokol()
    {
        test::ScriptedMessageService poruke;
        // A new header is dated today: saved in this year's books.
        app::appState().Godina = QString::number(QDate::currentDate().year());
        frmRobno* w = otvori(107);
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(w->mProtokol, 10);
        {
            ado::Connection druga;
            QVERIFY(druga.open(db::runState().KonekcijaBaze));
            QVERIFY(druga.execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument) "
                                                 "VALUES (10, 10, 107, '02', 'X-10')")));
        }
        w->Navigator->doAction(RecordNavigator::Save);
        QVERIFY(poruke.shown().isEmpty());
        QCOMPARE(w->mProtokol, 11);
        QCOMPARE(f->broj(QStringLiteral("SELECT Broj FROM Robno WHERE Protokol = 11")), 10);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Dokument = 'U0002'")), 1);
        QCOMPARE(brojac("Protokol"), 11);
    }

    // The type choice of a form for every type: a cancelled choice gives up
    // the add and leaves the type 0; a chosen one is the new header's.
    void izborVrste()
    {
        test::ScriptedMessageService poruke;
        frmRobno* w = otvori(0);
        QVERIFY(w);
        auto kasnije = [](std::function<void(goods::frmRobnoIzbor&)> korak) {
            QTimer::singleShot(0, [korak] {
                if (auto* d = qobject_cast<goods::frmRobnoIzbor*>(QApplication::activeModalWidget()))
                    korak(*d);
            });
        };
        kasnije([](goods::frmRobnoIzbor& d) { d.CancelButton->click(); });
        w->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(w->mPromena, 0);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QVERIFY(!w->bNoviDokument);

        // A warehouse takes inputs from 120 to 139: the fixture has 125.
        qint32 izabrana = -1;
        kasnije([&izabrana](goods::frmRobnoIzbor& d) {
            d.OKButton->click();
            izabrana = d.mIzabranaPromena;
        });
        w->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(izabrana, 125);
        QCOMPARE(w->mPromena, 125);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(w->rs0->value(QStringLiteral("Promena")).toInt(), 125);
        QVERIFY(poruke.shown().isEmpty());
    }

    // Adding in a form for every type: the right, the location boxes.
    void dodavanjeSvih()
    {
        test::ScriptedMessageService poruke;
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([](const QString&, int n) { return n == 3 || n == 4; });
        frmRobno* w = otvori(0);
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(poruke.last().text, QStringLiteral("Nemate ovlašćenja za unos novih dokumenata"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 3);
        delete w;

        app::postaviProveruPrava({});
        app::prava().PravoSuperuser = true;
        w = otvori(0);
        QVERIFY(w);
        w->show();
        QApplication::setActiveWindow(w);
        w->txtObjekat->setFocus();
        poruke.clear();
        w->Navigator->doAction(RecordNavigator::AddNew);
        QVERIFY(poruke.shown().isEmpty());
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
    }

    // A posted header is locked for a user who is not a superuser while
    // Zabrana is on.
    void izmenaKnjizenog_data()
    {
        QTest::addColumn<bool>("zabrana");
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<bool>("dozvoljeno");
        QTest::newRow("zabrana") << true << false << false;
        QTest::newRow("bez zabrane") << false << false << true;
        QTest::newRow("superuser") << true << true << true;
    }
    void izmenaKnjizenog()
    {
        QFETCH(bool, zabrana);
        QFETCH(bool, superuser);
        QFETCH(bool, dozvoljeno);
        knjizenoKolona();
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET Knjizeno = 1 WHERE Protokol = 1")}));
        app::opcije().Zabrana = zabrana;
        app::prava().PravoSuperuser = superuser;
        app::postaviProveruPrava([](const QString&, int) { return true; });
        frmRobno* w = otvori(107);
        QVERIFY(w);
        QVERIFY(w->bImaKnjizeno);
        w->Navigator->doAction(RecordNavigator::Edit);
        QCOMPARE(w->Navigator->formMode() == RecordNavigator::EntryMode, dozvoljeno);
        QCOMPARE(m_status.text() == QStringLiteral("IZMENE PROKNJIŽENIH DOKUMENATA NISU DOZVOLJENE"), !dozvoljeno);
    }

    // The line grid's rights when the lines are opened.
    void dozvoleStavki_data()
    {
        QTest::addColumn<bool>("zabrana");
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<bool>("uFinansijskom");
        QTest::addColumn<bool>("knjizeno");
        QTest::addColumn<bool>("dozvoljeno");
        QTest::addColumn<bool>("poruka");
        QTest::newRow("zabrana, u finansijskom") << true << false << true << false << false << true;
        QTest::newRow("zabrana, knjizen") << true << false << false << true << false << false;
        QTest::newRow("zabrana, otvoren") << true << false << false << false << true << false;
        QTest::newRow("bez zabrane, u finansijskom") << false << false << true << true << true << false;
        QTest::newRow("bez zabrane, van finansijskog") << false << false << false << true << true << false;
        QTest::newRow("superuser") << true << true << true << true << true << false;
    }
    void dozvoleStavki()
    {
        QFETCH(bool, zabrana);
        QFETCH(bool, superuser);
        QFETCH(bool, uFinansijskom);
        QFETCH(bool, knjizeno);
        QFETCH(bool, dozvoljeno);
        QFETCH(bool, poruka);
        knjizenoKolona();
        if (knjizeno)
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET Knjizeno = 1 WHERE Protokol = 1")}));
        if (uFinansijskom)
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Protokol) VALUES ('N1', 1, 1)")}));
        app::opcije().Zabrana = zabrana;
        app::prava().PravoSuperuser = superuser;
        // Adding and deleting lines, not changing them.
        app::postaviProveruPrava([](const QString&, int n) { return n == 2 || n == 4; });
        frmRobno* w = otvori(107);
        QVERIFY(w);
        // The lines are opened and closed with the navigator's own button.
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QVERIFY(stavke && stavke->isVisibleTo(w) && stavke->isEnabled());
        QTest::mouseClick(stavke, Qt::LeftButton);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QVERIFY(!w->cmdKnjizi->isEnabled());
        QCOMPARE(w->grdStavke->allowAddNew(), dozvoljeno);
        QCOMPARE(w->grdStavke->allowUpdate(), dozvoljeno && superuser);
        QCOMPARE(w->grdStavke->allowDelete(), dozvoljeno);
        QCOMPARE(m_status.text() == QStringLiteral("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE"), poruka);
        QTest::mouseClick(stavke, Qt::LeftButton);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QVERIFY(w->cmdKnjizi->isEnabled());
        QVERIFY(!w->grdStavke->allowAddNew());
    }

    // "Stavke" pressed on the list's page: the document's page comes up
    // with its lines, the focus in their grid; a line typed there by keys
    // is stored when "Stavke" closes the lines.
    void stavkeSaListe()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM RobnoStavke WHERE Protokol = 1 AND RedBroj = 2")}));
        test::ScriptedMessageService poruke;
        frmRobno* w = otvori(107);
        QVERIFY(w);
        w->resize(1100, 650);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto pusti = [] {
            for (int i = 0; i < 6; ++i)
                QCoreApplication::processEvents();
        };
        QVERIFY(w->rs0->find(QStringLiteral("Protokol = 1"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        pusti();
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(0).center());
        pusti();
        QCOMPARE(w->tbsOpcije->currentIndex(), 0);
        DataGrid* g = w->grdStavke;
        QVERIFY(!g->isVisible());
        QTest::mouseClick(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke")), Qt::LeftButton);
        pusti();
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QCOMPARE(w->tbsOpcije->currentIndex(), 1);
        QVERIFY(g->isVisible() && g->view()->isEnabled());
        QVERIFY(g->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(w->mProtokol, 1);

        const QRect mesto = g->view()->visualRect(g->view()->model()->index(g->rowCount(), 0));
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, mesto.center());
        pusti();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
        pusti();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pusti();
        QTRY_COMPARE(g->currentColumn(), w->iKolKolicina);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        pusti();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pusti();
        const QRect cena = g->view()->visualRect(g->view()->model()->index(g->currentRow(), w->iKolProdCena));
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, cena.center());
        pusti();
        // Key by key to the widget with the focus: the first opens the
        // cell's editor, which takes the next.
        for (const char k : {'1', '2'}) {
            QTest::keyClick(QApplication::focusWidget(), k);
            pusti();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pusti();
        QTest::mouseClick(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke")), Qt::LeftButton);
        pusti();
        QVERIFY2(poruke.texts().isEmpty(), qPrintable(poruke.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = 1")).toInt(), 2);
        QCOMPARE(MojModul::NzIznos(f->con().scalar(
                     QStringLiteral("SELECT Ulaz FROM RobnoStavke WHERE Protokol = 1 AND Sifra = 2"))),
                 Money::fromInt(5));
        QCOMPARE(MojModul::NzIznos(f->con().scalar(
                     QStringLiteral("SELECT ProdCena FROM RobnoStavke WHERE Protokol = 1 AND Sifra = 2"))),
                 Money::fromInt(12));
    }

    // A new document saved by the mouse, a click on the empty area under
    // its lines (the keyboard goes to the grid, no cell with it), then
    // "Stavke": the code typed next lands in the new line and the line is
    // stored when "Stavke" closes the lines.
    void stavkePosleKlikaUPraznuMrezu_data()
    {
        QTest::addColumn<int>("promena");
        // How the price cell is reached from the quantity typed: 0 by Tab
        // and a click, 1 by a click with the quantity still in its editor,
        // 2 the same after a click on the article's name box beside it.
        QTest::addColumn<int>("put");
        QTest::newRow("utrošak materijala") << 241 << 0;
        QTest::newRow("ulaz") << 107 << 0;
        QTest::newRow("utrošak, cena kliknuta iz količine") << 241 << 1;
        QTest::newRow("ulaz, cena kliknuta iz količine") << 107 << 1;
        QTest::newRow("utrošak, klik na naziv pa na cenu") << 241 << 2;
        QTest::newRow("ulaz, klik na naziv pa na cenu") << 107 << 2;
    }
    void stavkePosleKlikaUPraznuMrezu()
    {
        QFETCH(int, promena);
        QFETCH(int, put);
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, "
                                          "Zalihe, Interni, KnjigaPDV, KFinansijsko) VALUES (241, 'Utrosak', 32, 'I', 0, 1, "
                                          "1, 0, 0)")}));
        app::appState().Godina = QString::number(QDate::currentDate().year());
        test::ScriptedMessageService poruke;
        frmRobno* w = otvori(qint16(promena));
        QVERIFY(w);
        QWidget* prozor = w->window();
        prozor->resize(1100, 650);
        prozor->show();
        prozor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(prozor));
        auto pusti = [] {
            for (int i = 0; i < 6; ++i)
                QCoreApplication::processEvents();
        };
        auto dugme = [w](const char* ime) {
            return w->Navigator->findChild<QToolButton*>(QLatin1String(ime));
        };
        QTest::mouseClick(dugme("cmdNovi"), Qt::LeftButton);
        pusti();
        QTest::mouseClick(dugme("cmdUpis"), Qt::LeftButton);
        pusti();
        QVERIFY2(poruke.texts().isEmpty(), qPrintable(poruke.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(w->mProtokol, 10);

        DataGrid* g = w->grdStavke;
        QVERIFY(g->isVisible());
        QTableView* v = g->view();
        QVERIFY(v->viewport()->height() > 4 * g->rowHeight());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(v->viewport()->width() / 2, v->viewport()->height() - 5));
        pusti();
        QVERIFY(g->isAncestorOf(QApplication::focusWidget()));
        QTest::mouseClick(dugme("cmdStavke"), Qt::LeftButton);
        pusti();
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QVERIFY(g->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(g->isNewRowCurrent());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
        pusti();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pusti();
        QTRY_COMPARE(g->currentColumn(), w->iKolKolicina);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        pusti();
        if (put == 0) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            pusti();
        } else if (put == 2) {
            // The name box stands over the name and the unit beside it; a
            // click there is the grid's: the quantity typed is put in its
            // cell, not left open to take the keys meant for the price.
            auto* naziv = w->findChild<QLineEdit*>(QStringLiteral("mskNaziv"));
            QVERIFY(naziv && naziv->isVisible());
            // Through the window, as the pointer is: the widget under it
            // takes the click.
            const QPoint tacka = naziv->mapTo(prozor, QPoint(naziv->width() - 4, naziv->height() / 2));
            QTest::mouseClick(prozor->windowHandle(), Qt::LeftButton, {}, tacka);
            pusti();
            QVERIFY(!g->isEditing());
            QCOMPARE(g->currentColumn(), w->iKolKolicina);
            QCOMPARE(MojModul::NzIznos(v->model()->index(g->currentRow(), w->iKolKolicina).data(Qt::EditRole)),
                     Money::fromInt(5));
        }
        const QRect cena = v->visualRect(v->model()->index(g->currentRow(), w->iKolProdCena));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cena.center());
        pusti();
        // The click takes the cursor there: what is typed next is the price,
        // not more of the quantity.
        QCOMPARE(g->currentColumn(), w->iKolProdCena);
        // Key by key to the widget with the focus: the first opens the
        // cell's editor, which takes the next.
        for (const char k : {'1', '2'}) {
            QTest::keyClick(QApplication::focusWidget(), k);
            pusti();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pusti();
        QTest::mouseClick(dugme("cmdStavke"), Qt::LeftButton);
        pusti();
        QVERIFY2(poruke.texts().isEmpty(), qPrintable(poruke.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = 10")).toInt(), 1);
        QCOMPARE(MojModul::NzIznos(f->con().scalar(
                     QStringLiteral("SELECT Ulaz + Izlaz FROM RobnoStavke WHERE Protokol = 10 AND Sifra = 2"))),
                 Money::fromInt(5));
        QCOMPARE(MojModul::NzIznos(f->con().scalar(
                     QStringLiteral("SELECT ProdCena FROM RobnoStavke WHERE Protokol = 10 AND Sifra = 2"))),
                 Money::fromInt(12));
    }

    // 42000 and our key state 23000 are broken rules; anything else is
    // reported with its code.
    void greskaAkcije()
    {
        test::ScriptedMessageService poruke;
        frmRobno* w = otvori(107);
        QVERIFY(w);
        for (const char* kod : {"42000", "23000"}) {
            emit w->Navigator->actionError(QLatin1String(kod), QStringLiteral("dupli kljuc"), QStringLiteral("0"));
            QCOMPARE(poruke.last().text, QStringLiteral("Baza podataka vraća grešku ograničenja: dupli kljuc"));
        }
        emit w->Navigator->actionError(QStringLiteral("HYT00"), QStringLiteral("isteklo"), QStringLiteral("0"));
        QCOMPARE(poruke.last().text, QStringLiteral("Greska HYT00 isteklo"));
        QCOMPARE(poruke.last().style & 16, 16);
    }

    // The lines of the row the list stands on, with their items; a line
    // written through the list reads its item back.  A move within one type
    // keeps the grid's columns, a move to another type lays them out anew.
    void ucitavanjeStavki()
    {
        frmRobno* w = otvori(0);
        QVERIFY(w);
        QVERIFY(w->rs0->find(QStringLiteral("Protokol = 1"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        QCOMPARE(w->mProtokol, 1);
        QVERIFY(w->bUlaz);
        QCOMPARE(w->rs1->recordCount(), 2);
        QCOMPARE(w->rs1->value(QStringLiteral("Naziv")).toString(), QStringLiteral("Artikal 1"));
        QCOMPARE(w->rs1->uniqueTable(), QStringLiteral("RobnoStavke"));
        QVERIFY(!w->grdStavke->isHidden());
        QVERIFY(w->rs1->setValue(QStringLiteral("Sifra"), 2));
        QVERIFY(w->rs1->update());
        QCOMPARE(w->rs1->value(QStringLiteral("Naziv")).toString(), QStringLiteral("Artikal 2"));
        QCOMPARE(f->broj(QStringLiteral("SELECT Sifra FROM RobnoStavke WHERE Protokol = 1 AND RedBroj = 1")), 2);

        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument) "
                                          "VALUES (4, 4, 107, '01', 'U0009')")}));
        w->OtvoriDokumente();
        QVERIFY(w->rs0->find(QStringLiteral("Protokol = 1"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        // A mark on a column survives only where the columns are kept.
        w->grdStavke->column(w->iKolKolicina)->setWidth(1234);
        QVERIFY(w->rs0->find(QStringLiteral("Protokol = 4"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        QCOMPARE(w->rs1->recordCount(), 0);
        QCOMPARE(w->grdStavke->column(w->iKolKolicina)->width(), 1234);
        QVERIFY(w->rs0->find(QStringLiteral("Protokol = 2"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        QVERIFY(!w->bUlaz);
        QCOMPARE(w->mPromenaPrikaz, 215);
        QCOMPARE(w->rs1->recordCount(), 1);
        QCOMPARE(w->grdStavke->column(w->iKolKolicina)->dataField(), QStringLiteral("Izlaz"));
        QVERIFY(w->grdStavke->column(w->iKolKolicina)->width() != 1234);
    }

    // The header frame has at least its designed height and shows every
    // visible row whole.
    static bool celoZaglavlje(frmRobno* w, int twips)
    {
        QApplication::processEvents();
        if (w->Frame1->height() < twipsToPixelsY(twips))
            return false;
        const QRect unutra = w->Frame1->contentsRect();
        const auto deca = w->Frame1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        return std::all_of(deca.begin(), deca.end(), [&](QWidget* d) {
            return d->isHidden() || unutra.contains(d->geometry());
        });
    }

    // An internal type shows the counter-location instead of the partner,
    // payment and VAT fields, in a low header; VAT off hides the VAT boxes
    // and captions.  The frame is captioned with the type's name.
    void rasporedZaglavlja()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET Interni = 1 WHERE Promena = 110")}));
        frmRobno* w = otvori(0);
        QVERIFY(w);
        QVERIFY(w->rs0->find(QStringLiteral("Protokol = 3"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        QVERIFY(celoZaglavlje(w, 975));
        QCOMPARE(w->Frame1->title(), w->NazivPromene(110));
        QVERIFY(!w->Frame1->title().isEmpty());
        QCOMPARE(w->lbluObjekat->text(), QStringLiteral("Iz Objekta"));
        QVERIFY(!w->lblProm.isEmpty() && !w->lblPDV.isEmpty());
        for (QLabel* l : w->lblProm + w->lblPDV)
            QVERIFY2(l->isHidden(), qPrintable(l->text()));
        QVERIFY(!w->txtObjekat1->isHidden());
        QVERIFY(w->cboPlacanje->isHidden());
        QVERIFY(w->txtZagl[3]->isHidden());
        QVERIFY(w->cboPdv[0]->isHidden());
        QVERIFY(w->rs0->find(QStringLiteral("Protokol = 1"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        QVERIFY(celoZaglavlje(w, 2415));
        QCOMPARE(w->Frame1->title(), w->NazivPromene(w->rs0->value(QStringLiteral("Promena")).toInt()));
       
        for (QLabel* l : w->lblProm + w->lblPDV)
            QVERIFY2(!l->isHidden(), qPrintable(l->text()));
        QVERIFY(w->txtObjekat1->isHidden());
        QVERIFY(w->lbluObjekat->isHidden());
        QVERIFY(!w->txtZagl[3]->isHidden());
        QVERIFY(!w->txtZagl[11]->isHidden());

        app::opcije().PdvAktivan = false;
        w->PostaviZaglavlje();
        QVERIFY(celoZaglavlje(w, 1690));
        QVERIFY(!w->txtZagl[6]->isHidden());
        QVERIFY(w->txtZagl[7]->isHidden());
        QVERIFY(w->cboPdv[1]->isHidden());
        for (QLabel* l : std::as_const(w->lblProm))
            QVERIFY2(!l->isHidden(), qPrintable(l->text()));
        for (QLabel* l : std::as_const(w->lblPDV))
            QVERIFY2(l->isHidden(), qPrintable(l->text()));

        // An output document moves goods into the counter-location.
        QVERIFY(w->rs0->find(QStringLiteral("Protokol = 2"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        QVERIFY(!w->bUlaz);
        QCOMPARE(w->lbluObjekat->text(), QStringLiteral("U Objekat"));
        QCOMPARE(w->Frame1->title(), w->NazivPromene(215));
    }

    // Closing while a header is edited or the lines are open asks first; No
    // keeps the form with the navigator focused, Yes drops the unsaved
    // header; browsing, or the program closing its forms, never asks.
    void zatvaranje_data()
    {
        QTest::addColumn<int>("akcija");
        QTest::addColumn<bool>("pita");
        QTest::newRow("pregled") << -1 << false;
        QTest::newRow("izmena zaglavlja") << int(RecordNavigator::Edit) << true;
        QTest::newRow("stavke") << int(RecordNavigator::Lines) << true;
    }
    void zatvaranje()
    {
        QFETCH(int, akcija);
        QFETCH(bool, pita);
        test::ScriptedMessageService poruke;
        QPointer<frmRobno> w = otvori(107);
        QVERIFY(w);
        w->show();
        if (akcija >= 0)
            w->Navigator->doAction(akcija);
        m_status.tekst = QStringLiteral("staro");
        const QStringList pre = f->snimak({QStringLiteral("Robno")});
        if (akcija == RecordNavigator::Edit)
            w->rs0->setValue(QStringLiteral("Dokument"), QStringLiteral("NOVO"));
        poruke.answer(MsgNo);
        w->close();
        QCOMPARE(m_status.text(), QString());
        if (pita) {
            QCOMPARE(poruke.shown().size(), 1);
            QCOMPARE(poruke.last().text, QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak "
                                                        "da izadjete iz ove maske"));
            QCOMPARE(poruke.last().style, MsgYesNo | MsgQuestion | MsgDefaultButton2);
            QVERIFY(w);
            QVERIFY(w->isVisible());
            poruke.answer(MsgYes);
            w->close();
            QCOMPARE(poruke.shown().size(), 2);
        } else {
            QVERIFY(poruke.shown().isEmpty());
        }
        QTRY_VERIFY(!w);
        QCOMPARE(f->snimak({QStringLiteral("Robno")}), pre);

        // The program closes its forms without a question.
        w = otvori(107);
        QVERIFY(w);
        w->show();
        w->Navigator->doAction(RecordNavigator::Edit);
        poruke.clear();
        MojModul::ZatvoriForme(true);
        QVERIFY(poruke.shown().isEmpty());
        QTRY_VERIFY(!w);
    }

    // Enter moves on as Tab; Page Down outside the lines goes to the
    // navigator and is swallowed; Esc goes to the navigator.
    void tasteri()
    {
        frmRobno* w = otvori(107);
        QVERIFY(w);
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The header boxes take the focus while the header is edited.
        w->Navigator->doAction(RecordNavigator::Edit);
        QLineEdit* polje = nullptr;
        for (QLineEdit* e : w->txtZagl)
            if (!polje && e && e->isVisible() && e->isEnabled())
                polje = e;
        QVERIFY(polje);
        polje->setFocus();
        QCOMPARE(QApplication::focusWidget(), polje);
        QTest::keyClick(polje, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != polje);

        polje->setFocus();
        polje->setText(QStringLiteral("abc"));
        polje->setCursorPosition(0);
        QTest::keyClick(polje, Qt::Key_PageDown);
        QVERIFY(w->Navigator->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w->Navigator);
        QCOMPARE(polje->cursorPosition(), 0);

        polje->setFocus();
        QTest::keyClick(polje, Qt::Key_Escape);
        QVERIFY(w->Navigator->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w->Navigator);
    }

    // A narrow window keeps the item name 2400 twips wide; a wide one gives
    // it what the other columns leave.
    void sirinaNaziva()
    {
        frmRobno* w = otvori(107);
        QVERIFY(w);
        w->show();
        // Other columns wider than the grid leave the name its least width.
        const int sirina0 = w->grdStavke->column(0)->width();
        w->grdStavke->column(0)->setWidth(40000);
        w->resize(w->width() + 10, w->height());
        QCOMPARE(w->grdStavke->column(1)->width(), 2400);
        w->grdStavke->column(0)->setWidth(sirina0);
        w->resize(3000, w->height());
        int ostale = 0;
        for (int i = 0; i < w->grdStavke->columnCount(); ++i)
            if (i != 1 && w->grdStavke->column(i)->isVisible())
                ostale += w->grdStavke->column(i)->width();
        QCOMPARE(w->grdStavke->column(1)->width(), pixelsToTwipsX(w->grdStavke->width()) - ostale - 720);
    }
};

VRK_TEST_MAIN(TstRobnoNavigator)
#include "tst_robnonavigator.moc"
