// The invoice form under a server that is stopped and started again: the
// server of the test's own, so that the shared one keeps serving the other
// tests.  After each restart the next save, move, VAT rate, period check,
// customer's discount and proposed number work without a box and give what
// they gave before.
#include "testsupport/TestMain.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/tests/InvoicingFixture.h"

#include "core/registry/Forme.h"
#include "core/schema/RadnaBaza.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "core/util/StopaPdv.h"
#include "invoicing/discounts/RabatiTabela.h"
#include "goods/posting/clsRobno.h"
#include "invoicing/discounts/clsRabati.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/ado/WaitLimits.h"
#include "testsupport/CuttingProxy.h"
#include "testsupport/PrivatePostgres.h"

#include <QtCore/QPointer>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using invoicing::frmFaktura;

class TstFrmFakturaVeza : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PrivatePostgres> server;
    // Between the form and its server: it cuts a connection where a test asks.
    std::unique_ptr<test::CuttingProxy> proxy;
    QByteArray shared;
    std::unique_ptr<test::InvoicingFixture> f;
    QPointer<frmFaktura> forma;

    void klik(const char* dugme)
    {
        auto* b = forma->Navigator->findChild<QToolButton*>(QLatin1String(dugme));
        QVERIFY2(b && b->isEnabled(), dugme);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString dokument() const { return forma->rs0->value(QStringLiteral("Dokument")).toString(); }
    // The server stopped and started again.  Then something reads past the
    // working connection, as a grid's model may, and meets the ended
    // session: from there on the driver knows it is gone, and the next user
    // of the connection finds it closed, as after the restart in use.
    QString ponovoPokreni()
    {
        QString why;
        if (!server->stop(&why) || !server->startAgain(&why))
            return why;
        QSqlQuery(ado::detail::DriverAccess::database(f->con())).exec(QStringLiteral("SELECT 1"));
        if (f->con().isOpen())
            return QStringLiteral("the driver did not notice the restart");
        return QString();
    }
    QString rabat()
    {
        invoicing::clsRabati r;
        return r.Rabati(QStringLiteral("0001"), QDate(2024, 3, 5), 10).toString(2);
    }
    QString stopa()
    {
        bool ok = false;
        const Money s = Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime(QDate(2024, 3, 5), QTime()), &ok);
        return ok ? s.toString(2) : QStringLiteral("nije pročitana");
    }
    // A new head: the number proposed for it, then given up.
    QString predlog()
    {
        klik("cmdNovi");
        const QString broj = forma->Navigator->formMode() == RecordNavigator::EntryMode ? dokument() : QString();
        klik("cmdOdustani");
        return broj;
    }
    // A new head typed in, not yet saved.
    void upisiNovi()
    {
        klik("cmdNovi");
        forma->txtZagl[1]->selectAll();
        QTest::keyClicks(forma->txtZagl[1], QStringLiteral("0001"));
        forma->mskDatum[0]->setFocus();
        forma->mskDatum[0]->selectAll();
        QTest::keyClicks(forma->mskDatum[0], QStringLiteral("05032024"));
    }
    static QWidget* fokus() { return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(); }
    static void kucajTipke(const QString& tekst)
    {
        for (QChar c : tekst) {
            QTest::keyClicks(fokus(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    static bool klikCelije(DataGrid* g, int red, int kolona)
    {
        QTableView* v = g->view();
        const QModelIndex i = v->model()->index(red, kolona);
        v->scrollTo(i);
        const QRect r = v->visualRect(i);
        if (!r.isValid())
            return false;
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QCoreApplication::processEvents();
        return true;
    }
    // The line's item cells as the grid shows them: code, name, unit.
    static QString artikalNaRedu(DataGrid* g, int red)
    {
        QAbstractItemModel* m = g->view()->model();
        QStringList c;
        for (int k = 0; k < 3; ++k)
            c << m->index(red, k).data(Qt::DisplayRole).toString();
        return c.join(u'|');
    }
    bool sacuvaj()
    {
        upisiNovi();
        klik("cmdUpis");
        return forma->Navigator->formMode() == RecordNavigator::BrowseMode;
    }

private slots:
    void initTestCase()
    {
        if (test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        server = std::make_unique<test::PrivatePostgres>();
        QString why;
        if (!server->start(&why))
            QSKIP(qPrintable(QStringLiteral("no server of its own: ") + why));
        shared = qgetenv("VRK_TEST_PG");
        proxy = std::make_unique<test::CuttingProxy>();
        if (!proxy->start(server->spec(), &why))
            QSKIP(qPrintable(QStringLiteral("no go-between: ") + why));
        ado::ConnectionSpec spec = ado::ConnectionSpec::parse(server->spec());
        spec.host = proxy->host();
        qputenv("VRK_TEST_PG", QStringLiteral("host=%1;port=%2;user=%3;dbname=%4")
                                   .arg(spec.host).arg(spec.port).arg(spec.user, spec.database)
                                   .toUtf8());
        frmFaktura::registruj();
    }
    void cleanupTestCase()
    {
        if (!shared.isEmpty())
            qputenv("VRK_TEST_PG", shared);
        proxy.reset();
        server.reset();
    }
    void init()
    {
        f = std::make_unique<test::InvoicingFixture>();
        QVERIFY(f->openWorking(3));
        QVERIFY(f->pripremiSve());
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, Interni, "
                           "KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (225, 'Faktura', 20, 'I', 0, 1, 0, 0, 0, 6, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)"),
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, Knjizeno, "
                           "Diskont) VALUES (1, 'F1', 225, '2024-03-01', '2024-03-08', 7, '01', '0001', 0, 0)"),
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, Knjizeno, "
                           "Diskont) VALUES (2, 'F2', 225, '2024-03-02', '2024-03-09', 7, '01', '0001', 0, 0)"),
        }));
        QVERIFY(invoicing::napraviRabati(f->con()));
        QVERIFY(f->pravilo(QStringLiteral("0001"), QVariant(), 10, QDate(2024, 1, 1), QDate(2024, 12, 31), 7));
        // The rates' table is made on first use, then dated.
        (void)stopa();
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM TarifeStope"),
                           QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) "
                                          "VALUES ('P1', 15, '2018-01-01', NULL)")}));
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::opcije().Zakljucaj = false;
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        app::prekidaci().KreditKontrola = 0;
        invoicing::filterFaktura() = invoicing::FilterFakture{};
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {225});
        forma = qobject_cast<frmFaktura*>(i.forma);
        QVERIFY2(forma, qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QVERIFY(QTest::qWaitFor([this] { return forma->bUcitano; }, 5000));
    }
    void cleanup()
    {
        if (forma) {
            forma->setAttribute(Qt::WA_DeleteOnClose, false);
            forma->grdStavke->cancelEdit();
            forma->Navigator->cancelEdit();
            forma->Navigator->setFormMode(RecordNavigator::BrowseMode);
            forma->close();
            delete forma;
        }
        app::prava() = app::PravaKorisnika{};
        app::konfiguracija().PodrazumevaniObjekat.clear();
        f.reset();
    }

    void everyUseComesBackAfterARestart()
    {
        // The list opens on its first invoice.
        const QString prvi = dokument();
        const QString predlogPre = predlog();
        const QString rabatPre = rabat();
        const QString stopaPre = stopa();
        QCOMPARE(prvi, QStringLiteral("F1"));
        QVERIFY(!predlogPre.isEmpty());
        QCOMPARE(rabatPre, QStringLiteral("7.00"));
        QCOMPARE(stopaPre, QStringLiteral("15.00"));
        f->messages.clear();

        const auto bezPoruke = [this](const char* korak) {
            QVERIFY2(f->messages.shown().isEmpty(),
                     qPrintable(QLatin1String(korak) + QStringLiteral(": ") + f->messages.texts().join(QStringLiteral(" / "))));
        };
        QCOMPARE(ponovoPokreni(), QString());
        QCOMPARE(stopa(), stopaPre);
        bezPoruke("stopa");

        QCOMPARE(ponovoPokreni(), QString());
        QVERIFY(MojModul::ProveraPeriodaDatum());
        bezPoruke("period");

        QCOMPARE(ponovoPokreni(), QString());
        QCOMPARE(rabat(), rabatPre);
        bezPoruke("rabat");

        QCOMPARE(ponovoPokreni(), QString());
        QCOMPARE(predlog(), predlogPre);
        bezPoruke("predlog");

        klik("cmdPoslednji");
        QCOMPARE(dokument(), QStringLiteral("F2"));
        QCOMPARE(ponovoPokreni(), QString());
        klik("cmdPrvi");
        QCOMPARE(dokument(), prvi);
        bezPoruke("pomeranje");

        QCOMPARE(ponovoPokreni(), QString());
        QVERIFY2(sacuvaj(), qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        bezPoruke("upis");
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Dokument = '%1'").arg(predlogPre)),
                 QStringLiteral("1"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0")), QStringLiteral("3"));
    }

    // The server stops while the user works and starts again two seconds
    // later.  What was tried meanwhile fails (a save with a box, the
    // document staying in entry; a posting step's own opening of the
    // connection); the first save after the server is back works, with no
    // restart of the program, and stores the document once.
    void serverAwayForAWhileThenTheNextSaveWorks()
    {
        QString why;
        QVERIFY2(server->stop(&why), qPrintable(why));
        klik("cmdNovi");
        if (forma->Navigator->formMode() == RecordNavigator::EntryMode) {
            forma->txtZagl[1]->selectAll();
            QTest::keyClicks(forma->txtZagl[1], QStringLiteral("0001"));
            forma->mskDatum[0]->setFocus();
            forma->mskDatum[0]->selectAll();
            QTest::keyClicks(forma->mskDatum[0], QStringLiteral("05032024"));
            klik("cmdUpis");
            QVERIFY(forma->Navigator->formMode() == RecordNavigator::EntryMode);
            klik("cmdOdustani");
        }
        QVERIFY(!f->messages.shown().isEmpty());
        // A posting's goods step sums a document meanwhile on the same
        // connection, and finds the server away.
        {
            goods::clsRobno robno;
            robno.setKonekcija(&f->con());
            qint32 protokol = 1, promena = 225;
            robno.Zbir(protokol, promena);
        }
        QVERIFY(!f->con().ensureOpen());
        QTest::qWait(2000);
        QVERIFY2(server->startAgain(&why), qPrintable(why));
        f->messages.clear();
        QVERIFY2(sacuvaj(), qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0")), QStringLiteral("3"));
        klik("cmdPrvi");
        QCOMPARE(dokument(), QStringLiteral("F1"));
    }

    // An invoice window opened while the server is away says so in the
    // connection's words, never that the document type is not installed;
    // opened once the server is back, it shows its documents.
    void openedWhileTheServerIsAway()
    {
        forma->setAttribute(Qt::WA_DeleteOnClose, false);
        forma->close();
        delete forma;
        forma = nullptr;
        QString why;
        QVERIFY2(server->stop(&why), qPrintable(why));
        f->messages.clear();
        app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {225});
        const QString told = f->messages.texts().join(QStringLiteral(" / "));
        QVERIFY2(told.contains(QStringLiteral("Veza sa serverom baze podataka je prekinuta")), qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("nije instaliran")), qPrintable(told));
        QVERIFY2(server->startAgain(&why), qPrintable(why));
        // The window that could not load closed itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPointer<frmFaktura>> ostali;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* ostao = qobject_cast<frmFaktura*>(w))
                ostali << ostao;
        for (const QPointer<frmFaktura>& ostao : ostali)
            if (ostao && ostao->isVisible()) {
                ostao->setAttribute(Qt::WA_DeleteOnClose, false);
                ostao->close();
                delete ostao.data();
            }
        f->messages.clear();
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {225});
        forma = qobject_cast<frmFaktura*>(i.forma);
        QVERIFY2(forma, qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QVERIFY(QTest::qWaitFor([this] { return forma->bUcitano; }, 5000));
        QCOMPARE(dokument(), QStringLiteral("F1"));
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
    }

    // The answer to the save's COMMIT is lost with the connection.  When the
    // server had committed, the form says nothing and shows the document
    // saved; when it had not, the box says it is not written, the document
    // stays in entry, and "Upis" again stores it once, under one number.
    // With no session for longer than the reopen's tries after a committed
    // COMMIT lost its answer, the box says it is not known whether it was
    // written and the document stays in entry; "Upis" again 4 s later is
    // told the document was saved, and stores nothing twice.
    void lostCommitAnswerOfASave_data()
    {
        QTest::addColumn<bool>("committed");
        QTest::addColumn<int>("keepOutMs");
        QTest::newRow("committed") << true << 0;
        QTest::newRow("not committed") << false << 0;
        QTest::newRow("committed, no session for 3 s") << true << 3000;
    }
    void lostCommitAnswerOfASave()
    {
        QFETCH(bool, committed);
        QFETCH(int, keepOutMs);
        ado::WaitLimits w;
        w.reopenSeconds = 2;
        ado::setWaitLimits(w);
        upisiNovi();
        f->messages.clear();
        proxy->cutAt(QByteArrayLiteral("COMMIT"),
                     committed ? test::CuttingProxy::Cut::AfterAnswer : test::CuttingProxy::Cut::BeforeServer,
                     keepOutMs);
        klik("cmdUpis");
        const bool saved = forma->Navigator->formMode() == RecordNavigator::BrowseMode;
        QVERIFY(proxy->cutDone());
        QCOMPARE(saved, committed && keepOutMs == 0);
        if (keepOutMs > 0) {
            QVERIFY2(f->messages.texts().join(u' ').contains(ado::Connection::lostWriteText()),
                     qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
            f->messages.clear();
            QTest::qWait(keepOutMs + 1000);
            klik("cmdUpis");
            QVERIFY2(forma->Navigator->formMode() == RecordNavigator::BrowseMode,
                     qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
            QCOMPARE(f->messages.texts(), QStringList{ado::Connection::alreadySavedText()});
        } else if (committed) {
            QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        } else {
            QVERIFY2(f->messages.texts().join(u' ').contains(QStringLiteral("dokument nije upisan")),
                     qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
            f->messages.clear();
            klik("cmdUpis");
            QVERIFY2(forma->Navigator->formMode() == RecordNavigator::BrowseMode,
                     qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        }
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0")), QStringLiteral("3"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(DISTINCT Dokument) FROM Racun0")), QStringLiteral("3"));
    }

    // A line typed into the first invoice and written as the lines close,
    // the answer to its COMMIT lost after the server committed, with no
    // session for 3 s: the box says it is not known whether the line was
    // written and the lines stay open; closing them again 4 s later is told
    // the line was saved, closes the lines, and the invoice holds the line
    // once, as the grid shows it: its item's code, name and unit as stored.
    void lostCommitAnswerOfALine()
    {
        ado::WaitLimits w;
        w.reopenSeconds = 2;
        ado::setWaitLimits(w);
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Tarife"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                                          "VALUES ('P1', 'Opsta', 15, 15, 0)"),
                           QStringLiteral("UPDATE Artikli SET Tarifa = 'P1', Pakovanje = 0, Jm = 'kom'"),
                           QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, Rezervacija) "
                                          "VALUES ('01', 10, 5, 10, 0)")}));
        forma->show();
        forma->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        if (master::cArtikal())
            master::cArtikal()->setObjekat(QStringLiteral("01"));
        klik("cmdStavke");
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        DataGrid* g = forma->grdStavke;
        QVERIFY(klikCelije(g, g->rowCount(), 0));
        kucajTipke(QStringLiteral("A10"));
        QTest::keyClick(fokus(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(g->currentColumn(), 3);
        kucajTipke(QStringLiteral("2"));
        f->messages.clear();
        proxy->cutAt(QByteArrayLiteral("COMMIT"), test::CuttingProxy::Cut::AfterAnswer, 3000);
        klik("cmdStavke");
        QVERIFY(proxy->cutDone());
        QVERIFY2(f->messages.texts().join(u' ').contains(ado::Connection::lostWriteText()),
                 qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        // The line waiting to be told what became of it shows whole.
        QCOMPARE(artikalNaRedu(g, 0), QStringLiteral("A10|Sok|kom"));
        // Meanwhile another workstation renames the item: the line settled
        // shows it as stored.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET NazivArtikla = 'Sok 1l' WHERE Sifra = 10")}));
        f->messages.clear();
        QTest::qWait(4000);
        klik("cmdStavke");
        QCOMPARE(f->messages.texts(), QStringList{ado::Connection::alreadySavedText()});
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(artikalNaRedu(g, 0), QStringLiteral("A10|Sok 1l|kom"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina FROM Racun WHERE Broj = 1")),
                 QStringList{QStringLiteral("10|2")});
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun")), QStringLiteral("1"));
        QCOMPARE(g->rowCount(), 1);
    }
};

VRK_TEST_MAIN(TstFrmFakturaVeza)
#include "tst_frmfakturaveza.moc"
