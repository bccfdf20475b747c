// The till's posting run on both databases: stock first, then the ledger
// sums per rate for goods and services handed to the registered automatic
// posting, the type and payment rules, failures that keep what was posted,
// and the lock of documents already in the general ledger.
#include "testsupport/TestMain.h"
#include "KasaFixture.h"

#include "core/registry/Kontir.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "retail/till/KnjizenjeKase.h"

#include <QtTest/QTest>

using namespace vrk;
namespace kasa = vrk::retail::kasa;

namespace {

struct Poziv
{
    bool usluge = false;
    qint32 protokol = 0, promena = 0;
    QString objekat, dokument;
    app::Kontir::IznosiMP iznosi;
};
QList<Poziv> g_pozivi;
bool g_odbij = false;

class KontirSnimac final : public app::Kontir
{
public:
    app::KontirIshod Knjizi(qint32, qint32, const QDate&, const QString&, const QString&, const QString&,
                            const QDate&, const QString&, const QString&, Money, Money, const QString&, Money) override
    {
        return false;
    }
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return false;
    }
    app::KontirIshod KnjiziIzlMP(qint32 p, qint32 promena, const QDate&, const QString& objekat, const QString&,
                                 const QString& dokument, const QDate&, const IznosiMP& i) override
    {
        g_pozivi << Poziv{false, p, promena, objekat, dokument, i};
        if (g_odbij)
            return app::KontirIshod::greska(3, QStringLiteral("Konto prodaje nije zadat"));
        return true;
    }
    app::KontirIshod KnjiziIzlUslugeMP(qint32 p, qint32 promena, const QDate&, const QString& objekat,
                                       const QString&, const QString& dokument, const QDate&, const IznosiMP& i) override
    {
        g_pozivi << Poziv{true, p, promena, objekat, dokument, i};
        return true;
    }
};

Money m(const char* t)
{
    return *Money::parse(QLatin1String(t));
}

QString iznosi(const app::Kontir::IznosiMP& i)
{
    QStringList s;
    for (Money v : {i.mIznos, i.mPorez, i.mRabat, i.mIznosNula, i.mRabatNula, i.mIznos7, i.mRabat7, i.mPorez7,
                    i.mIznos15, i.mRabat15, i.mPorez15})
        s << v.toString(2);
    return s.join(u' ');
}

} // namespace

class TstKnjizenjeKase : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KasaFixture> f;
    using L = test::KasaFixture::Linija;

    bool init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::KasaFixture>();
        g_pozivi.clear();
        g_odbij = false;
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirSnimac>(); });
        return f->pripremiKasu(dialect);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void cleanup()
    {
        app::odjaviMotor(app::Kontir::ime());
        app::opcije().OpcijaUstar = false;
        app::opcije().Zabrana = false;
        app::prava().PravoSuperuser = false;
        f.reset();
    }

    void vatIsTakenOutOfTheGrossAmount_data()
    {
        QTest::addColumn<QString>("izn");
        QTest::addColumn<QString>("stopa");
        QTest::addColumn<QString>("roba");
        QTest::addColumn<QString>("usluge");
        QTest::newRow("1000 at 21") << "1000.00" << "21" << "173.55" << "173.60";
        // The services ratio is rounded first: 121 × 0.1736 gives a cent more.
        QTest::newRow("121 at 21") << "121.00" << "21" << "21.00" << "21.01";
        QTest::newRow("10.70 at 7") << "10.70" << "7" << "0.70" << "0.70";
        QTest::newRow("zero rate") << "5.00" << "0" << "0.00" << "0.00";
        QTest::newRow("negative amount") << "-121.00" << "21" << "-21.00" << "-21.01";
    }
    void vatIsTakenOutOfTheGrossAmount()
    {
        QFETCH(QString, izn);
        QFETCH(QString, stopa);
        QFETCH(QString, roba);
        QFETCH(QString, usluge);
        const Money i = *Money::parse(izn), s = *Money::parse(stopa);
        QCOMPARE(kasa::pdvRobe(i, s).toString(2), roba);
        QCOMPARE(kasa::pdvUsluge(i, s).toString(2), usluge);
    }

    // Goods of every bucket and a service: the goods call, then the
    // services call under their own key and type.
    void postsStockThenGoodsAndServicesPerRate()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205,
                        {L{1, 1, 121.00}, L{2, 1, 10.70, 0, 1, 7}, L{1, 1, 11.50, 0, 1, 15}, L{2, 1, 5.00, 0, 1, 0},
                         L{3, 1, 1000.00}}));
        const kasa::IshodKnjizenja r = kasa::knjiziDokumente(f->con(), {1});
        QVERIFY2(!r.prekinuto, qPrintable(r.greska));
        QVERIFY(r.robnoUspelo);
        QCOMPARE(r.proknjizeni, QList<qint32>{1});
        QCOMPARE(r.status,
                 QStringLiteral("Dokument proknjižen Proknjižena u finansijsko Proknjižene usluge u finansijsko"));
        const qint32 protokol = f->broj(QStringLiteral("SELECT Protokol FROM Izlaz0 WHERE Broj = 1"));
        QVERIFY(protokol > 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM Izlaz0 WHERE Broj = 1")), 1);
        QCOMPARE(g_pozivi.size(), 2);
        QVERIFY(!g_pozivi[0].usluge);
        QCOMPARE(g_pozivi[0].protokol, protokol);
        QCOMPARE(g_pozivi[0].promena, 205);
        QCOMPARE(g_pozivi[0].objekat, QStringLiteral("02"));
        QCOMPARE(g_pozivi[0].dokument, QStringLiteral("R00001"));
        // mIznos mPorez mRabat mIznosNula mRabatNula mIznos7 mRabat7 mPorez7 mIznos15 mRabat15 mPorez15
        QCOMPARE(iznosi(g_pozivi[0].iznosi),
                 QStringLiteral("148.20 21.00 0.00 5.00 0.00 10.70 0.00 0.70 11.50 0.00 1.50"));
        QVERIFY(g_pozivi[1].usluge);
        QCOMPARE(g_pozivi[1].protokol, protokol + 79800000);
        QCOMPARE(g_pozivi[1].promena, 219);
        QCOMPARE(iznosi(g_pozivi[1].iznosi),
                 QStringLiteral("1000.00 173.60 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"));
    }

    // Rates 5 and 7 share the lower bucket, 10/12/17/21 are the general
    // one, discounts are summed apart, a line without an item is in neither.
    void bucketsAndDiscounts()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205,
                        {L{1, 1, 10.50, 0, 1, 5}, L{1, 1, 10.70, 0, 1, 7}, L{1, 1, 11.00, 0, 1, 10},
                         L{1, 1, 11.20, 0, 1, 12}, L{1, 1, 11.70, 0, 1, 17}, L{1, 1, 12.10, 0, 1, 21},
                         L{2, 2, 10.00, 10, 1, 0}, L{2, 1, 23.00, 50, 1, 15}, L{99, 1, 500.00, 0, 1, 21}}));
        app::Kontir::IznosiMP i;
        QString greska;
        QVERIFY2(kasa::zbirZaKnjizenje(f->con(), 1, false, i, &greska), qPrintable(greska));
        QCOMPARE(iznosi(i), QStringLiteral("96.70 6.00 0.00 18.00 2.00 21.20 0.00 1.20 11.50 11.50 1.50"));
        QVERIFY(kasa::zbirZaKnjizenje(f->con(), 1, true, i, &greska));
        QCOMPARE(iznosi(i), QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"));
    }

    void servicesOnlyAndGoodsOnly()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {L{3, 2, 50.00}}));
        QVERIFY(f->kasa(2, QStringLiteral("R00002"), 205, {L{1, 1, 12.10}, L{3, 1, 10.00, 100}}));
        const kasa::IshodKnjizenja r = kasa::knjiziDokumente(f->con(), {1, 2});
        QVERIFY(r.robnoUspelo);
        QCOMPARE(g_pozivi.size(), 3);
        // Services only: the goods call is still made, with nothing in it.
        QVERIFY(!g_pozivi[0].usluge);
        QCOMPARE(iznosi(g_pozivi[0].iznosi), QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"));
        QVERIFY(g_pozivi[1].usluge);
        QCOMPARE(g_pozivi[1].iznosi.mIznos, m("100.00"));
        // A service at full discount: no services call.
        QVERIFY(!g_pozivi[2].usluge);
        QCOMPARE(g_pozivi[2].dokument, QStringLiteral("R00002"));
    }

    void receiptGoesToTheLedgerOnlyWithTheOption()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("P00001"), 206, {L{1, 1, 12.10}}));
        QVERIFY(f->kasa(2, QStringLiteral("P00002"), 206, {L{1, 1, 12.10}}));
        QVERIFY(f->kasa(3, QStringLiteral("P00003"), 206, {L{1, 1, 12.10}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Placanje = 2 WHERE Broj = 3")}));
        kasa::IshodKnjizenja r = kasa::knjiziDokumente(f->con(), {1});
        QCOMPARE(r.status, QStringLiteral("Dokument proknjižen"));
        QVERIFY(g_pozivi.isEmpty());
        QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM Izlaz0 WHERE Broj = 1")), 1);

        app::opcije().OpcijaUstar = true;
        r = kasa::knjiziDokumente(f->con(), {2, 3});
        QCOMPARE(g_pozivi.size(), 1);
        QCOMPARE(g_pozivi[0].dokument, QStringLiteral("P00002"));
        QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM Izlaz0 WHERE Broj = 3")), 1);
    }

    // The second of three fails its stock posting: the first and third are
    // posted, the run does not claim success.
    void aFailedDocumentDoesNotStopTheOthers()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        for (int b = 1; b <= 3; ++b)
            QVERIFY(f->kasa(b, QStringLiteral("R0000%1").arg(b), 210, {L{1, 1, 12.10}}));
        const kasa::IshodKnjizenja r =
            kasa::knjiziDokumente(f->con(), {1, 2, 3}, [](ado::Connection& c, qint32 broj, qint32 promena) {
                return broj == 2 ? 0 : kasa::knjiziURobno(c, broj, promena);
            });
        QCOMPARE(r.proknjizeni, (QList<qint32>{1, 3}));
        QVERIFY(!r.robnoUspelo);
        QVERIFY(!r.status.contains(QStringLiteral("Dokument proknjižen")));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Knjizeno FROM Izlaz0 ORDER BY Broj")),
                 (QStringList{QStringLiteral("1|1"), QStringLiteral("2|0"), QStringLiteral("3|1")}));
        QCOMPARE(g_pozivi.size(), 2);
    }

    // A ledger refusal keeps the stock posting and says why.
    void aLedgerFailureKeepsTheStockPosting()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {L{1, 1, 12.10}}));
        g_odbij = true;
        const kasa::IshodKnjizenja r = kasa::knjiziDokumente(f->con(), {1});
        QCOMPARE(r.status,
                 QStringLiteral("Dokument proknjižen Nije proknjižena u finansijsko: Konto prodaje nije zadat"));
        QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM Izlaz0 WHERE Broj = 1")), 1);

        // No automatic posting installed: the same, with its own reason.
        app::odjaviMotor(app::Kontir::ime());
        const kasa::IshodKnjizenja r2 = kasa::knjiziDokumente(f->con(), {1});
        QVERIFY(r2.status.endsWith(app::Kontir::porukaNedostupno()));
    }

    // A services key beyond the integer range stops the run with its error.
    void servicesKeyBeyondRangeStopsTheRun()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {L{3, 1, 10.00}}));
        QVERIFY(f->kasa(2, QStringLiteral("R00002"), 205, {L{3, 1, 10.00}}));
        QList<qint32> posted;
        const kasa::IshodKnjizenja r =
            kasa::knjiziDokumente(f->con(), {1, 2}, [&](ado::Connection&, qint32 broj, qint32) {
                posted << broj;
                return 2067683648;
            });
        QVERIFY(r.prekinuto);
        QVERIFY(r.greska.startsWith(QStringLiteral("Neispravno knjizenje dokumenta. 6 ")));
        QCOMPARE(posted, QList<qint32>{1});
        QCOMPARE(g_pozivi.size(), 1);
        QVERIFY(!g_pozivi[0].usluge);
    }

    void typesWithoutStockAreNotPosted()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET Zalihe = 0 WHERE Promena = 210")}));
        QVERIFY(f->kasa(1, QStringLiteral("D00001"), 210, {L{1, 1, 12.10}}));
        QVERIFY(f->kasa(2, QStringLiteral("R00002"), 205, {L{1, 1, 12.10}}));
        kasa::IshodKnjizenja r = kasa::knjiziDokumente(f->con(), {1});
        QCOMPARE(r.status, QStringLiteral("Dokument nije proknjižen zbog toga što za ovaj tip dokumenta nije "
                                          "dozvoljeno knjiženje"));
        QVERIFY(r.proknjizeni.isEmpty());
        r = kasa::knjiziDokumente(f->con(), {1, 2});
        QCOMPARE(r.proknjizeni, QList<qint32>{2});
        QCOMPARE(f->broj(QStringLiteral("SELECT COALESCE(Knjizeno, 0) FROM Izlaz0 WHERE Broj = 1")), 0);
    }

    // Locked posting, no superuser: every selected document already in the
    // general ledger is passed over; a Null posted flag counts as not posted.
    void documentsInTheLedgerAreLocked()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {L{1, 1, 12.10}}));
        QVERIFY(f->kasa(2, QStringLiteral("R00002"), 205, {L{1, 1, 12.10}}));
        QVERIFY(f->kasa(3, QStringLiteral("R00003"), 205, {L{1, 1, 12.10}}));
        QVERIFY(kasa::knjiziDokumente(f->con(), {1}).robnoUspelo);
        const qint32 protokol = f->broj(QStringLiteral("SELECT Protokol FROM Izlaz0 WHERE Broj = 1"));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Knjizeno = NULL WHERE Broj = 3")}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Protokol) VALUES ('99', 1, ?)"), {protokol}));
        app::opcije().Zabrana = true;
        g_pozivi.clear();
        const kasa::IshodKnjizenja r = kasa::knjiziDokumente(f->con(), {1, 2, 3});
        QCOMPARE(r.proknjizeni, (QList<qint32>{2, 3}));
        QVERIFY(r.status.startsWith(QStringLiteral("DOKUMENT JE ZAKLJUČEN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE")));
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM Izlaz0 WHERE Broj = 1")), protokol);

        app::prava().PravoSuperuser = true;
        QCOMPARE(kasa::knjiziDokumente(f->con(), {1}).proknjizeni, QList<qint32>{1});
    }
};

VRK_TEST_GUILESS_MAIN(TstKnjizenjeKase)
#include "tst_knjizenjekase.moc"
