// The till's posting run on both databases: stock first, then the ledger
// sums per rate for goods and services handed to the registered automatic
// posting, the type and payment rules, failures that keep what was posted,
// and the lock of documents already in the general ledger.
#include "testsupport/TestMain.h"
#include "KasaFixture.h"

#include "core/registry/Kontir.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "retail/till/KasaKraj.h"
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
// The stand-in's order waits out of balance for want of an account.
QString g_neuravnotezen;
// The stand-in answers as the ledger does for a type kept out of it.
bool g_vanFinansijskog = false;
QString g_odbijDokument;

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
        if (g_odbij || dokument == g_odbijDokument)
            return app::KontirIshod::greska(3, QStringLiteral("Konto prodaje nije zadat"));
        app::KontirIshod r = !g_vanFinansijskog;
        if (r.proknjizeno())
            r.neuravnotezen = g_neuravnotezen;
        return r;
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

Q_DECLARE_METATYPE(vrk::test::KasaFixture::Linija)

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
        g_vanFinansijskog = false;
        g_odbijDokument.clear();
        g_neuravnotezen.clear();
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

    // The VAT contained in a gross amount is rounded once from the exact
    // quotient: worked in integers for every amount from 0.01 to 2,000.00.
    void vatOfEveryGrossAmount()
    {
        for (int stopa : {21, 7, 15}) {
            for (qint64 cent = 1; cent <= 200000; ++cent) {
                const qint64 n = cent * stopa, d = 100 + stopa;
                qint64 q = n / d;
                const qint64 ost = n % d;
                if (2 * ost > d || (2 * ost == d && (q & 1)))
                    ++q;
                const Money pdv = kasa::pdvRobe(Money::fromUnits(cent * 100), Money::fromInt(stopa));
                if (pdv != Money::fromUnits(q * 100))
                    QFAIL(qPrintable(QStringLiteral("%1 at %2 %: %3, the rule gives %4")
                                         .arg(Money::fromUnits(cent * 100).toString(2))
                                         .arg(stopa)
                                         .arg(pdv.toString(2), Money::fromUnits(q * 100).toString(2))));
            }
        }
    }

    // A till day of 300 small lines at three rates, goods and services, two
    // document types and two payment kinds: the day's summary carries, per
    // type and payment kind, the VAT the posting hands to the ledger.
    void shiftSummaryCarriesThePostedVat()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Receipt blocks go to the ledger under this option when not paid in cash.
        app::opcije().OpcijaUstar = true;
        const auto pb = [](int b) { return b % 3 == 0 && b <= 30; };
        QList<qint32> brojevi;
        int n = 0;
        for (int b = 1; b <= 60; ++b) {
            QList<L> linije;
            for (int k = 0; k < 5; ++k, ++n) {
                const double stopa = n % 3 == 0 ? 21 : n % 3 == 1 ? 7 : 15;
                const double cena = double((n * 37) % 250 + 1) / 100.0;
                const int sifra = n % 11 == 0 ? 3 : 1 + n % 2;  // 3 is a service
                linije << L{sifra, double(1 + n % 3), cena, double((n % 4) * 5), 1, stopa};
            }
            QVERIFY(f->kasa(b, QStringLiteral("R%1").arg(b, 5, 10, QLatin1Char('0')), pb(b) ? 206 : 205, linije));
            brojevi << b;
        }
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Izlaz0 SET Placanje = 2 WHERE Broj > 30")));
        const kasa::IshodKnjizenja r = kasa::knjiziDokumente(f->con(), brojevi);
        QVERIFY2(!r.prekinuto, qPrintable(r.greska));
        QCOMPARE(r.proknjizeni, brojevi);

        // The posted VAT by type and payment kind, goods and services, all rates.
        QMap<QString, Money> knjizeno;
        for (const Poziv& p : g_pozivi) {
            const int broj = p.dokument.mid(1).toInt();
            const QString kljuc = QStringLiteral("%1|%2").arg(pb(broj) ? "PB" : "IRM", broj > 30 ? "Gotovina" : "Račun");
            knjizeno[kljuc] += p.iznosi.mPorez + p.iznosi.mPorez7 + p.iznosi.mPorez15;
        }
        ado::Recordset z;
        QVERIFY(retail::kasakraj::zbirPlacanja(f->con(), QDate(2024, 5, 2), QStringLiteral("02"),
                                               retail::kasakraj::Izbor::Otvoreni, 0, z));
        QMap<QString, Money> zbir;
        for (z.moveFirst(); !z.eof(); z.moveNext())
            zbir[MojModul::NzTekst(z.value(QStringLiteral("Vrsta dokumenta"))) + u'|'
                 + MojModul::NzTekst(z.value(QStringLiteral("Nacin placanja")))] =
                MojModul::NzIznos(z.value(QStringLiteral("IznosPoreza")));
        QCOMPARE(zbir.keys(), knjizeno.keys());
        for (auto it = knjizeno.cbegin(); it != knjizeno.cend(); ++it)
            QVERIFY2(zbir.value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(": summary ") + zbir.value(it.key()).toString(2)
                                + QStringLiteral(", posted ") + it.value().toString(2)));
    }

    // What the status says of the ledger: the walk-in customer's sale,
    // which writes no order line of its own,
    // goes there with the day's takings; a type the code list keeps out of
    // the ledger (no journal kind, or not marked for it) is told so.
    void statusSaysWhatReachedTheLedger_data()
    {
        QTest::addColumn<QString>("partner");
        QTest::addColumn<int>("vrstaNaloga");
        QTest::addColumn<int>("kFinansijsko");
        QTest::addColumn<QString>("status");
        QTest::newRow("the walk-in customer") << QStringLiteral("0000") << 21 << 1
                                              << QStringLiteral("Dokument proknjižen U finansijsko ide sa dnevnim pazarom");
        QTest::newRow("not for the ledger")
            << QStringLiteral("000002") << 21 << 0
            << QStringLiteral("Dokument proknjižen Nije za finansijsko: vrsta promena 205 se ne knjiži u finansijsko "
                              "(šifarnik vrsta promena, \"Knjiži se u Finansijsko\" nije označeno)");
        QTest::newRow("no journal kind")
            << QStringLiteral("000002") << 0 << 1
            << QStringLiteral("Dokument proknjižen Nije za finansijsko: vrsta promena 205 nema vrstu naloga "
                              "(šifarnik vrsta promena, kolona \"VrstaNaloga\" je 0)");
    }
    void statusSaysWhatReachedTheLedger()
    {
        QFETCH(QString, partner);
        QFETCH(int, vrstaNaloga);
        QFETCH(int, kFinansijsko);
        QFETCH(QString, status);
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {L{1, 1, 121.00}}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Izlaz0 SET Partner = ? WHERE Broj = 1"), {partner}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE VrstePromena SET VrstaNaloga = ?, KFinansijsko = ? WHERE "
                                                "Promena = 205"),
                                 {vrstaNaloga, kFinansijsko}));
        g_vanFinansijskog = vrstaNaloga == 0 || kFinansijsko == 0;
        const kasa::IshodKnjizenja r = kasa::knjiziDokumente(f->con(), {1});
        QVERIFY2(!r.prekinuto, qPrintable(r.greska));
        QCOMPARE(r.proknjizeni, QList<qint32>{1});
        QCOMPARE(r.status, status);
    }

    // A receipt whose automatic order waits out of balance (an account the
    // shop lacks) is posted to stock, and the run names it for the box the
    // window shows; one whose order balances is not named.
    void orderLeftOutOfBalanceIsNamed()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {L{1, 1, 121.00}}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Izlaz0 SET Partner = '000002' WHERE Broj = 1")));
        g_neuravnotezen = QStringLiteral("Automatski nalog nije u ravnoteži (razlika 1,00) i čeka na knjiženje: nema "
                                         "konta za polje KontoTrosak objekta 01.");
        kasa::IshodKnjizenja r = kasa::knjiziDokumente(f->con(), {1});
        QVERIFY2(!r.prekinuto, qPrintable(r.greska));
        QCOMPARE(r.proknjizeni, QList<qint32>{1});
        QCOMPARE(r.neuravnotezeni, QStringList{QStringLiteral("Račun R00001 je proknjižen u robno knjigovodstvo. ")
                                                + g_neuravnotezen});
        QVERIFY(r.status.contains(g_neuravnotezen));
        g_neuravnotezen.clear();
        QVERIFY(f->kasa(2, QStringLiteral("R00002"), 205, {L{1, 1, 121.00}}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Izlaz0 SET Partner = '000002' WHERE Broj = 2")));
        r = kasa::knjiziDokumente(f->con(), {2});
        QCOMPARE(r.proknjizeni, QList<qint32>{2});
        QVERIFY(r.neuravnotezeni.isEmpty());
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
                 QStringLiteral("Dokument proknjižen U finansijsko ide sa dnevnim pazarom Proknjižene usluge u finansijsko"));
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

    // The till's prices hold their VAT: after the posting the document's
    // amount is its goods lines' total, as the form showed it and as the
    // stock book carries it, also where the line table of older books gave
    // the lines the flag that would add VAT once more.
    void theHeaderCarriesTheLinesTotal_data()
    {
        QTest::addColumn<QList<L>>("linije");
        QTest::addColumn<QVariant>("porez");
        QTest::addColumn<QString>("iznos");
        const QList<L> kafaIUlje = {L{1, 2, 4.24, 0, 1, 21}, L{2, 3, 2.30, 0, 1, 15}};
        QTest::newRow("two rates") << kafaIUlje << QVariant() << "15.38";
        QTest::newRow("older books' flag") << kafaIUlje << QVariant(1) << "15.38";
        QTest::newRow("discount and zero rate")
            << QList<L>{L{1, 4, 2.50, 10, 1, 21}, L{2, 1, 0.86, 0, 1, 0}} << QVariant(1) << "9.86";
        QTest::newRow("a service is not goods")
            << QList<L>{L{2, 3, 0.86, 0, 1, 7}, L{3, 1, 20.00}} << QVariant() << "2.58";
    }
    void theHeaderCarriesTheLinesTotal()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QFETCH(QList<L>, linije);
        QFETCH(QVariant, porez);
        QFETCH(QString, iznos);
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, linije));
        if (porez.isValid())
            QVERIFY(f->con().execute(QStringLiteral("UPDATE Izlaz SET Porez = ? WHERE Broj = 1"), {porez}));
        const kasa::IshodKnjizenja r = kasa::knjiziDokumente(f->con(), {1});
        QVERIFY2(!r.prekinuto, qPrintable(r.greska));
        QCOMPARE(r.proknjizeni, QList<qint32>{1});
        QCOMPARE(f->redovi(QStringLiteral("SELECT Iznos FROM Izlaz0 WHERE Broj = 1")),
                 QStringList{QString::number(iznos.toDouble())});
        QCOMPARE(f->redovi(QStringLiteral("SELECT round_he(SUM(round_he(Izlaz * Cena, 2) - round_he(round_he(Izlaz * "
                                          "Cena, 2) * Rabat / 100, 2)), 2) FROM RobnoStavke WHERE Protokol = "
                                          "(SELECT Protokol FROM Izlaz0 WHERE Broj = 1)")),
                 QStringList{QString::number(iznos.toDouble())});
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz WHERE Broj = 1 AND Porez <> 0")), 0);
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

    // A ledger refusal takes that document's stock posting back and says
    // why; with no automatic posting installed the same, with its reason.
    void aLedgerFailureTakesTheDocumentBack()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {L{1, 1, 12.10}}));
        g_odbij = true;
        const kasa::IshodKnjizenja r = kasa::knjiziDokumente(f->con(), {1});
        QVERIFY(!r.robnoUspelo);
        QVERIFY(r.proknjizeni.isEmpty());
        QCOMPARE(r.neproknjizeni, QStringList{QStringLiteral("R00001: Konto prodaje nije zadat")});
        QCOMPARE(r.status, QStringLiteral("Nisu proknjiženi dokumenti: R00001: Konto prodaje nije zadat"));
        QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM Izlaz0 WHERE Broj = 1")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 0);

        app::odjaviMotor(app::Kontir::ime());
        const kasa::IshodKnjizenja r2 = kasa::knjiziDokumente(f->con(), {1});
        QVERIFY(r2.status.endsWith(app::Kontir::porukaNedostupno()));
        QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM Izlaz0 WHERE Broj = 1")), 0);
    }

    // The second of three is refused by the ledger: the first and third are
    // in stock and handed to the ledger, the second in neither, and the
    // closing text names it.
    void aRefusedDocumentAmongOthers()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        for (int b = 1; b <= 3; ++b)
            QVERIFY(f->kasa(b, QStringLiteral("R0000%1").arg(b), 205, {L{1, 1, 12.10}, L{3, 1, 5.00}}));
        g_odbijDokument = QStringLiteral("R00002");
        const kasa::IshodKnjizenja r = kasa::knjiziDokumente(f->con(), {1, 2, 3});
        QVERIFY(!r.prekinuto);
        QCOMPARE(r.proknjizeni, (QList<qint32>{1, 3}));
        QVERIFY(!r.robnoUspelo);
        QCOMPARE(r.neproknjizeni, QStringList{QStringLiteral("R00002: Konto prodaje nije zadat")});
        QVERIFY2(r.status.endsWith(QStringLiteral("Nisu proknjiženi dokumenti: R00002: Konto prodaje nije zadat")),
                 qPrintable(r.status));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Knjizeno FROM Izlaz0 ORDER BY Broj")),
                 (QStringList{QStringLiteral("1|1"), QStringLiteral("2|0"), QStringLiteral("3|1")}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Dokument FROM Robno ORDER BY Protokol")),
                 (QStringList{QStringLiteral("R00001"), QStringLiteral("R00003")}));
        // Goods and services of 1 and 3 went on; 2's goods were refused and its services never asked.
        QStringList pozvani;
        for (const Poziv& p : g_pozivi)
            pozvani << p.dokument + (p.usluge ? QStringLiteral(" usluge") : QString());
        QCOMPARE(pozvani, (QStringList{QStringLiteral("R00001"), QStringLiteral("R00001 usluge"), QStringLiteral("R00002"),
                                       QStringLiteral("R00003"), QStringLiteral("R00003 usluge")}));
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
