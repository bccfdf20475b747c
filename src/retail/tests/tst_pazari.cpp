// The daily takings engine on both databases: the table's making and
// upgrades, the split of a till's closing figures, the copy of a day from
// the till's documents, the transfer into the trade book with its keys and
// its all-or-nothing failure, the check and the deletion with the book.
#include "testsupport/TestMain.h"
#include "PazariFixture.h"

#include "db/SqlLiterals.h"
#include "db/TemplateUpgrade.h"
#include "retail/takings/Pazari.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::retail;

namespace {

Money M(const char* t)
{
    return *Money::parse(QString::fromLatin1(t));
}

QString iznosi(const IznosiPazara& i)
{
    QStringList out;
    for (Money x : {i.pazar, i.pdv, i.racuni, i.pdvRacuni, i.iznos, i.iznos0, i.racuni0, i.ukupno, i.ukPdv, i.iznosNS, i.pdvNS,
                    i.racuniNS, i.pdvRacuniNS, i.popust, i.storno})
        out << x.toString(2);
    return out.join(u' ');
}

const QDate kDan(2025, 3, 5);

} // namespace

class TstPazari : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PazariFixture> f;
    ado::Connection& con() { return f->con(); }
    QStringList redovi(const QString& sql, const QVariantList& v = {}) { return f->redovi(sql, v); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        f = std::make_unique<test::PazariFixture>();
        QVERIFY(f->pripremiKasu(dialect));
    }
    void cleanup() { f.reset(); }

    void tabelaIUpgrade()
    {
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Pazari")));
        QVERIFY(KreirajTabeluPazara(con()));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Pazari (Objekat, Datum) VALUES ('02', ?)"), {kDan}));
        QCOMPARE(redovi(QStringLiteral("SELECT Kasa, Pazar, UKPdv, Ukupno, Iznos, Iznos0, Pdv, Popust, Racuni, Racuni0, "
                                       "PDVRacuni, PopustRn, PDVNs, RacuniNS, PDVRacuniNs, Storno, Protokol, TKOk, IznosNS, "
                                       "Operater FROM Pazari")),
                 QStringList{"1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|<null>|<null>"});
        // The key: a second row of one store, till and day is refused.
        QVERIFY(!con().execute(QStringLiteral("INSERT INTO Pazari (Objekat, Datum) VALUES ('02', ?)"), {kDan}));
        QCOMPARE(con().lastErrorKind(), ado::ErrorKind::DuplicateKey);
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Pazari (Objekat, Kasa, Datum) VALUES ('02', '2', ?)"), {kDan}));

        // A table of the oldest shape gets the lower-rate columns, zeroed,
        // and then the VAT total.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Pazari")));
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE Pazari (Objekat VARCHAR(3) NOT NULL, Kasa VARCHAR(3) NOT NULL, "
                                             "Datum DATE NOT NULL, Pazar NUMERIC(19,4), Ukupno NUMERIC(19,4), "
                                             "Iznos NUMERIC(19,4), Iznos0 NUMERIC(19,4), Pdv NUMERIC(19,4), "
                                             "Racuni NUMERIC(19,4), Racuni0 NUMERIC(19,4), Protokol INTEGER, TKOk SMALLINT, "
                                             "PRIMARY KEY (Objekat, Kasa, Datum))")));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Pazari (Objekat, Kasa, Datum, Pazar, Ukupno, Iznos, Iznos0) VALUES "
                                          "('02', '1', '2025-03-05', 100, 100, 100, 0)")}));
        QVERIFY(DodajKoloneNS(con()));
        QCOMPARE(redovi(QStringLiteral("SELECT IznosNS, PdvNS, RacuniNS, PdvRacuniNS, Storno FROM Pazari")),
                 QStringList{"0|0|0|0|0"});
        QVERIFY(!f->kolone(QStringLiteral("Pazari")).contains(QStringLiteral("ukpdv"), Qt::CaseInsensitive));
        QVERIFY(DodajUkPdv(con()));
        QVERIFY(f->kolone(QStringLiteral("Pazari")).contains(QStringLiteral("ukpdv"), Qt::CaseInsensitive));
        // The middle rate's columns, 0 in the older row.
        QVERIFY(db::dodajPazariSrednjaStopa(con()));
        QCOMPARE(redovi(QStringLiteral("SELECT IznosSS, PDVSs, RacuniSS, PDVRacuniSs FROM Pazari")),
                 QStringList{"0|0|0|0"});
        // All again change nothing.
        QVERIFY(DodajKoloneNS(con()) && DodajUkPdv(con()) && db::dodajPazariSrednjaStopa(con()));
    }

    void izracunaj_data()
    {
        QTest::addColumn<QStringList>("ulaz");   // P V R VR N NR [S SR]
        QTest::addColumn<QString>("izlaz");      // as iznosi() writes them
        QTest::addColumn<QString>("srednja");    // iznosSS pdvSS racuniSS pdvRacuniSS
        const QString bezSrednje = QStringLiteral("0.00 0.00 0.00 0.00");
        // pazar pdv racuni pdvRacuni iznos iznos0 racuni0 ukupno ukPdv iznosNS pdvNS racuniNS pdvRacuniNS popust storno
        QTest::newRow("visa stopa") << QStringList{"1210", "210", "0", "0", "0", "0"}
                                    << "1210.00 210.00 0.00 0.00 1210.00 0.00 0.00 1210.00 210.00 0.00 0.00 0.00 0.00 0.00 0.00"
                                    << bezSrednje;
        QTest::newRow("obe stope") << QStringList{"1317", "210", "0", "0", "7", "0"}
                                   << "1317.00 210.00 0.00 0.00 1210.00 0.00 0.00 1317.00 217.00 107.00 7.00 0.00 0.00 0.00 0.00"
                                   << bezSrednje;
        QTest::newRow("racuni i nulta") << QStringList{"2000.00", "294.00", "605.00", "105.00", "7.00", "0"}
                                        << "2000.00 189.00 605.00 105.00 1089.00 199.00 0.00 1395.00 301.00 107.00 7.00 0.00 "
                                           "0.00 0.00 0.00"
                                        << bezSrednje;
        // Invoices at the lower rate: the higher-rate invoices come from
        // their VAT, the rest of R is zero-rated; the zero-rate cash is what
        // the cash leaves at the taxed rates, so the cash total is P - R.
        QTest::newRow("racuni po nizoj") << QStringList{"3000", "294", "800", "105", "14", "7"}
                                         << "3000.00 189.00 605.00 105.00 1089.00 1004.00 88.00 2200.00 301.00 107.00 7.00 "
                                            "107.00 7.00 0.00 0.00"
                                         << bezSrednje;
        // Every rate the till sells: 121 at 21 %, 4,60 at 15 %, 10,70 at
        // 7 % and 5,00 at 0 % in cash, 11,50 at 15 % on an invoice.
        QTest::newRow("cetiri stope") << QStringList{"141.30", "21", "0", "0", "0.70", "0", "0.60", "0"}
                                      << "141.30 21.00 0.00 0.00 121.00 5.00 0.00 141.30 22.30 10.70 0.70 0.00 0.00 0.00 "
                                         "0.00"
                                      << "4.60 0.60 0.00 0.00";
        QTest::newRow("srednja na racunu") << QStringList{"152.80", "21", "11.50", "0", "0.70", "0", "2.10", "1.50"}
                                           << "152.80 21.00 0.00 0.00 121.00 5.00 0.00 141.30 22.30 10.70 0.70 0.00 0.00 "
                                              "0.00 0.00"
                                           << "4.60 0.60 11.50 1.50";
        // Only the middle rate: the cash is not taken as general-rate.
        QTest::newRow("samo srednja") << QStringList{"11.50", "0", "0", "0", "0", "0", "1.50", "0"}
                                      << "11.50 0.00 0.00 0.00 0.00 0.00 0.00 11.50 1.50 0.00 0.00 0.00 0.00 0.00 0.00"
                                      << "11.50 1.50 0.00 0.00";
        // A zero-rate remainder under 0,10 stays with the general rate: the
        // cash total is the cash typed.
        QTest::newRow("ostatak 0.09") << QStringList{"1317.09", "210", "0", "0", "7", "0"}
                                      << "1317.09 210.00 0.00 0.00 1210.09 0.00 0.00 1317.09 217.00 107.00 7.00 0.00 0.00 0.00 "
                                         "0.00"
                                      << bezSrednje;
        QTest::newRow("ostatak 0.10") << QStringList{"1317.10", "210", "0", "0", "7", "0"}
                                      << "1317.10 210.00 0.00 0.00 1210.00 0.10 0.00 1317.10 217.00 107.00 7.00 0.00 0.00 0.00 "
                                         "0.00"
                                      << bezSrednje;
        QTest::newRow("ostatak -0.09") << QStringList{"1316.91", "210", "0", "0", "7", "0"}
                                       << "1316.91 210.00 0.00 0.00 1209.91 0.00 0.00 1316.91 217.00 107.00 7.00 0.00 0.00 "
                                          "0.00 0.00"
                                       << bezSrednje;
    }
    void izracunaj()
    {
        QFETCH(QStringList, ulaz);
        QFETCH(QString, izlaz);
        QFETCH(QString, srednja);
        ZakljucenjeKase z;
        z.p = M(qPrintable(ulaz[0]));
        z.v = M(qPrintable(ulaz[1]));
        z.r = M(qPrintable(ulaz[2]));
        z.vr = M(qPrintable(ulaz[3]));
        z.n = M(qPrintable(ulaz[4]));
        z.nr = M(qPrintable(ulaz[5]));
        if (ulaz.size() > 6) {
            z.s = M(qPrintable(ulaz[6]));
            z.sr = M(qPrintable(ulaz[7]));
        }
        z.stopa = Money::fromInt(21);
        z.stopa2 = Money::fromInt(7);
        const auto i = IzracunajPazar(z);
        QVERIFY(i);
        QCOMPARE(iznosi(*i), izlaz);
        QCOMPARE(QStringList({i->iznosSS.toString(2), i->pdvSS.toString(2), i->racuniSS.toString(2),
                              i->pdvRacuniSS.toString(2)})
                     .join(u' '),
                 srednja);
        // The check's rule holds: the cash total is the sum of its parts.
        QCOMPARE(i->ukupno, i->iznos + i->iznos0 + i->iznosNS + i->iznosSS);
    }
    void izracunajBezStope()
    {
        ZakljucenjeKase z;
        z.p = Money::fromInt(100);
        z.stopa = Money::fromInt(21);
        QVERIFY(!IzracunajPazar(z));
        // VAT at the middle rate needs that rate.
        z.stopa2 = Money::fromInt(7);
        z.s = Money::fromInt(15);
        z.stopa3 = Money();
        QVERIFY(!IzracunajPazar(z));
    }

    void prepisCetiriStope()
    {
        // Cash at 21, 15, 7 and 0 %, invoices at 15 and 0 %: each rate in
        // its own pair, the zero rate in the zero-rate columns.
        QVERIFY(f->dokument(1, 206, 2, 121.00, 0, 21) && f->dokument(2, 206, 2, 4.60, 0, 15)
                && f->dokument(3, 206, 2, 10.70, 0, 7) && f->dokument(4, 206, 2, 5.00, 0, 0)
                && f->racunKupcu(5, 4, 11.50, 15) && f->racunKupcu(6, 4, 20.00, 0));
        DanIzKase dan;
        QVERIFY(ProcitajDanIzKase(con(), QStringLiteral("02"), kDan, dan));
        QCOMPARE(iznosi(dan.kasa1),
                 QStringLiteral("172.80 21.00 0.00 0.00 121.00 5.00 20.00 141.30 23.80 10.70 0.70 0.00 0.00 0.00 0.00"));
        QVERIFY(UpisiDanIzKase(con(), QStringLiteral("02"), kDan, dan, false));
        QCOMPARE(redovi(QStringLiteral("SELECT IznosSS, PDVSs, RacuniSS, PDVRacuniSs, Iznos0, Racuni0, Ukupno FROM Pazari")),
                 QStringList{"4.6|0.6|11.5|1.5|5|20|141.3"});
        // Copied again over the row: the middle rate is replaced too.
        QVERIFY(con().execute(QStringLiteral("DELETE FROM Izlaz WHERE Broj = 2")));
        QVERIFY(ProcitajDanIzKase(con(), QStringLiteral("02"), kDan, dan));
        QVERIFY(UpisiDanIzKase(con(), QStringLiteral("02"), kDan, dan, true));
        QCOMPARE(redovi(QStringLiteral("SELECT IznosSS, PDVSs, Ukupno FROM Pazari")), QStringList{"0|0|136.7"});
        QVERIFY(redovi(KontrolaPazaraSql()).isEmpty());
    }

    void prepisIzKase()
    {
        QVERIFY(f->danKase());
        // Another shop and another day are not this day's.
        QVERIFY(f->dokument(6, 206, 2, 50, 0, 21, kDan, QStringLiteral("01")));
        QVERIFY(f->dokument(7, 206, 2, 50, 0, 21, kDan.addDays(1)));
        QVERIFY(!db::catalogHasRelation(con(), QStringLiteral("PazarZaDan11"), db::RelationKind::View));
        DanIzKase dan;
        QVERIFY(ProcitajDanIzKase(con(), QStringLiteral("02"), kDan, dan));
        QVERIFY(db::catalogHasRelation(con(), QStringLiteral("PazarZaDan11"), db::RelationKind::View));
        QCOMPARE(iznosi(dan.kasa1),
                 QStringLiteral("470.00 18.90 242.00 42.00 108.90 0.00 0.00 215.90 67.90 107.00 7.00 0.00 0.00 12.10 0.00"));
        QCOMPARE(iznosi(dan.kasa2),
                 QStringLiteral("60.50 10.50 0.00 0.00 60.50 0.00 0.00 60.50 10.50 0.00 0.00 0.00 0.00 0.00 0.00"));
        QVERIFY(!PostojeciPazar(con(), QStringLiteral("02"), kDan));
        QVERIFY(UpisiDanIzKase(con(), QStringLiteral("02"), kDan, dan, false));
        QCOMPARE(redovi(QStringLiteral("SELECT Kasa, Pazar, Iznos, PDV, Popust, IznosNS, PDVNs, Racuni, PDVRacuni, Ukupno, UkPDV, "
                                       "Protokol, TKOk FROM Pazari ORDER BY Kasa")),
                 (QStringList{"1|470|108.9|18.9|12.1|107|7|242|42|215.9|67.9|401000001|0",
                              "2|60.5|60.5|10.5|0|0|0|0|0|60.5|10.5|401000002|0"}));
        QCOMPARE(*PostojeciPazar(con(), QStringLiteral("02"), kDan), Money::fromInt(470));

        // A further sale: the amounts of till 1 are replaced, its key and
        // mark and till 2 stay.
        QVERIFY(con().execute(QStringLiteral("UPDATE Pazari SET TKOk = 1")));
        QVERIFY(f->racunKupcu(8, 4, 107, 7));
        QVERIFY(ProcitajDanIzKase(con(), QStringLiteral("02"), kDan, dan));
        QCOMPARE(dan.kasa1.racuniNS, Money::fromInt(107));
        QCOMPARE(dan.kasa1.pdvRacuniNS, Money::fromInt(7));
        QVERIFY(UpisiDanIzKase(con(), QStringLiteral("02"), kDan, dan, true));
        QCOMPARE(redovi(QStringLiteral("SELECT Kasa, Pazar, RacuniNS, PDVRacuniNs, UkPDV, Protokol, TKOk FROM Pazari ORDER BY Kasa")),
                 (QStringList{"1|577|107|7|74.9|401000001|1", "2|60.5|0|0|10.5|401000002|1"}));
    }

    // Each sale in the columns of who posts it: the takings carry what the
    // till leaves to them (the walk-in buyer's on any payment kind, a
    // paragon block to anyone), the till the retail invoice to a named
    // buyer, paid in cash or not.
    void prepisNosiSvakuProdajuJednom_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<int>("placanje");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<bool>("uPazaru");
        QTest::newRow("walk-in on the default kind") << 205 << 1 << QStringLiteral("0000") << true;
        QTest::newRow("walk-in in cash") << 205 << 2 << QStringLiteral("0000") << true;
        QTest::newRow("walk-in on credit") << 205 << 4 << QStringLiteral("0000") << true;
        QTest::newRow("walk-in paragon block by card") << 206 << 3 << QStringLiteral("0000") << true;
        QTest::newRow("named buyer in cash") << 205 << 2 << QStringLiteral("0012") << false;
        QTest::newRow("named buyer on invoice") << 205 << 1 << QStringLiteral("0012") << false;
        QTest::newRow("named buyer's paragon block on invoice") << 206 << 1 << QStringLiteral("0012") << true;
        QTest::newRow("named buyer, type kept out of the ledger") << 210 << 1 << QStringLiteral("0012") << true;
    }
    void prepisNosiSvakuProdajuJednom()
    {
        QFETCH(int, promena);
        QFETCH(int, placanje);
        QFETCH(QString, partner);
        QFETCH(bool, uPazaru);
        // The retail invoice goes to the ledger, the delivery does not.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET KFinansijsko = 1 WHERE Promena = 205")}));
        QVERIFY(f->dokument(1, promena, placanje, 121.00, 0, 21, kDan, QStringLiteral("02"), partner)
                && f->dokument(2, promena, placanje, 10.70, 0, 7, kDan, QStringLiteral("02"), partner)
                && f->dokument(3, promena, placanje, 11.50, 0, 15, kDan, QStringLiteral("02"), partner)
                && f->dokument(4, promena, placanje, 5.00, 0, 0, kDan, QStringLiteral("02"), partner));
        DanIzKase dan;
        QVERIFY(ProcitajDanIzKase(con(), QStringLiteral("02"), kDan, dan));
        const IznosiPazara& k = dan.kasa1;
        const QStringList pazar{k.iznos.toString(2), k.pdv.toString(2),  k.iznosNS.toString(2), k.pdvNS.toString(2),
                                k.iznosSS.toString(2), k.pdvSS.toString(2), k.iznos0.toString(2), k.ukupno.toString(2)};
        const QStringList racuni{k.racuni.toString(2),   k.pdvRacuni.toString(2),   k.racuniNS.toString(2),
                                 k.pdvRacuniNS.toString(2), k.racuniSS.toString(2), k.pdvRacuniSS.toString(2),
                                 k.racuni0.toString(2),  QStringLiteral("-")};
        const QStringList puno{"121.00", "21.00", "10.70", "0.70", "11.50", "1.50", "5.00", "148.20"};
        QStringList nista{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
        QStringList puniRacuni = puno, bezRacuna = nista;
        puniRacuni.last() = bezRacuna.last() = QStringLiteral("-");
        QCOMPARE(pazar, uPazaru ? puno : nista);
        QCOMPARE(racuni, uPazaru ? bezRacuna : puniRacuni);
        QCOMPARE(k.pazar, Money::fromUnits(14820 * Money::Scale / 100));
    }

    void prepisSamoOtpremnice()
    {
        // Lower and zero-rate cash on a dispatch note counts to till 1, its amount
        // before discount to till 2; invoices of type 207 to till 1's
        // invoice columns.
        QVERIFY(f->dokument(1, 207, 2, 107, 0, 7));
        QVERIFY(f->dokument(2, 207, 4, 121, 0, 21));
        QVERIFY(f->dokument(3, 207, 2, 100, 0, 0));
        DanIzKase dan;
        QVERIFY(ProcitajDanIzKase(con(), QStringLiteral("02"), kDan, dan));
        QCOMPARE(dan.kasa1.pazar, Money());
        QCOMPARE(dan.kasa1.iznosNS, Money::fromInt(107));
        QCOMPARE(dan.kasa1.iznos0, Money::fromInt(100));
        QCOMPARE(dan.kasa1.pdvNS, Money::fromInt(7));
        QCOMPARE(dan.kasa1.racuni, Money::fromInt(121));
        QCOMPARE(dan.kasa2.pazar, Money::fromInt(328));
        QCOMPARE(dan.kasa2.iznos, Money());
        QVERIFY(UpisiDanIzKase(con(), QStringLiteral("02"), kDan, dan, false));
        QCOMPARE(redovi(QStringLiteral("SELECT Kasa, Pazar FROM Pazari ORDER BY Kasa")), (QStringList{"1|0", "2|328"}));
        // A day without documents: a till 1 row of zeros, no till 2.
        QVERIFY(ProcitajDanIzKase(con(), QStringLiteral("02"), kDan.addDays(3), dan));
        QVERIFY(UpisiDanIzKase(con(), QStringLiteral("02"), kDan.addDays(3), dan, false));
        QCOMPARE(redovi(QStringLiteral("SELECT Kasa, Pazar, Protokol FROM Pazari WHERE Datum = ?"), {kDan.addDays(3)}),
                 QStringList{"1|0|401000003"});
    }

    void upisTK()
    {
        QVERIFY(f->danKase());
        DanIzKase dan;
        QVERIFY(ProcitajDanIzKase(con(), QStringLiteral("02"), kDan, dan));
        QVERIFY(UpisiDanIzKase(con(), QStringLiteral("02"), kDan, dan, false));
        QCOMPARE(SledeciProtokol(con()), 401000003);
        int n = -1;
        QVERIFY(UpisTK(con(), &n));
        QCOMPARE(n, 1);
        QCOMPARE(redovi(QStringLiteral("SELECT Objekat, Dokument, Partner, Pazar, IznosUplate, Protokol, RedBroj FROM "
                                       "TrgKnjiga")),
                 QStringList{"02|Pazar gotovina|0000|276.4|276.4|401000001|1"});
        QCOMPARE(MojModul::NzDatum(con().scalar(QStringLiteral("SELECT Datum FROM TrgKnjiga"))), kDan);
        QCOMPARE(MojModul::NzDatum(con().scalar(QStringLiteral("SELECT DatumUplate FROM TrgKnjiga"))), kDan.addDays(1));
        QCOMPARE(redovi(QStringLiteral("SELECT Kasa, Protokol, TKOk FROM Pazari ORDER BY Kasa")),
                 (QStringList{"1|401000001|1", "2|401000001|1"}));
        // Nothing left to transfer: nothing written.
        QVERIFY(UpisTK(con(), &n));
        QCOMPARE(n, 0);

        // Other lines of the store follow; till 2 is edited: the day's old
        // line goes and a new one with both tills comes after the highest.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Dokument, Pazar, RedBroj, Protokol) VALUES "
                                          "('02', 'Kalk', 0, 2, 77)")}));
        QVERIFY(con().execute(QStringLiteral("UPDATE Pazari SET Ukupno = 70.50, Iznos = 70.50, TKOk = 0 WHERE Kasa = '2'")));
        QVERIFY(UpisTK(con(), &n));
        QCOMPARE(n, 1);
        QCOMPARE(redovi(QStringLiteral("SELECT Protokol, Pazar, RedBroj FROM TrgKnjiga ORDER BY RedBroj")),
                 (QStringList{"77|0|2", "401000001|286.4|3"}));
        // A discount given on the day: the goods left the store at their
        // full selling value, so its line charges the store off by it; the
        // day transferred again carries every till's discount: till 1's
        // 12,10 from its receipts and till 2's 2,50.
        QVERIFY(con().execute(QStringLiteral("UPDATE Pazari SET Popust = 2.50, TKOk = 0 WHERE Kasa = '2'")));
        QVERIFY(UpisTK(con(), &n));
        QCOMPARE(redovi(QStringLiteral("SELECT Pazar, Zaduzenje, Popust, RedBroj FROM TrgKnjiga WHERE Protokol = 401000001")),
                 QStringList{"286.4|-14.6|14.6|3"});

        // A day of 0 gets no line but is marked; unnumbered days are
        // numbered from the next key plus 1, one key per store and day.
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), kDan.addDays(1), 0, 0));
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), kDan.addDays(2), 100, 0));
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("2"), kDan.addDays(2), 50, 10));
        QVERIFY(UpisTK(con(), &n));
        QCOMPARE(n, 1);
        QCOMPARE(redovi(QStringLiteral("SELECT Kasa, Protokol, TKOk FROM Pazari WHERE Datum > ? ORDER BY Datum, Kasa"), {kDan}),
                 (QStringList{"1|401000003|1", "1|401000004|1", "2|401000004|1"}));
        QCOMPARE(redovi(QStringLiteral("SELECT Protokol, Pazar, RedBroj FROM TrgKnjiga WHERE Protokol = 401000004")),
                 QStringList{"401000004|160|4"});
    }

    void upisTKPrviKljuc()
    {
        // Rows without keys (entered by hand): the first group gets the
        // allocated key plus 1; a Null key counts as 0.
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), kDan, 100, 0));
        QVERIFY(con().execute(QStringLiteral("UPDATE Pazari SET Protokol = NULL")));
        QVERIFY(f->pazar(QStringLiteral("03"), QStringLiteral("1"), kDan, 40, 0));
        QVERIFY(UpisTK(con()));
        QCOMPARE(redovi(QStringLiteral("SELECT Objekat, Protokol FROM Pazari ORDER BY Objekat")),
                 (QStringList{"02|401000002", "03|401000003"}));
        QCOMPARE(redovi(QStringLiteral("SELECT Objekat, Protokol, Pazar, RedBroj FROM TrgKnjiga ORDER BY Objekat")),
                 (QStringList{"02|401000002|100|1", "03|401000003|40|1"}));
    }

    void upisTKGreska()
    {
        // The second group's line is refused: both tables stay as they were.
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), kDan, 100, 0));
        QVERIFY(f->pazar(QStringLiteral("03"), QStringLiteral("1"), kDan, 40, 0));
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij_tk() RETURNS trigger AS $$ BEGIN IF NEW.Objekat = '03' THEN "
                                              "RAISE EXCEPTION 'odbijeno'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER odbij_tk BEFORE INSERT ON TrgKnjiga FOR EACH ROW EXECUTE FUNCTION "
                                              "odbij_tk()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij_tk BEFORE INSERT ON TrgKnjiga WHEN NEW.Objekat = '03' "
                                              "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        QVERIFY(!UpisTK(con()));
        QVERIFY(!con().errors().isEmpty());
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), QStringList{"0"});
        QCOMPARE(redovi(QStringLiteral("SELECT Objekat, Protokol, TKOk FROM Pazari ORDER BY Objekat")),
                 (QStringList{"02|0|0", "03|0|0"}));
    }

    void kontrolaIBrisanje()
    {
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), kDan, 108.90, 107.00));
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("2"), kDan, 10, 0, 0, 0, 10.01));
        QCOMPARE(redovi(QStringLiteral("SELECT Kasa, UkupnoRac FROM (%1) k").arg(KontrolaPazaraSql())), QStringList{"2|0"});
        QVERIFY(con().execute(QStringLiteral("UPDATE Pazari SET Ukupno = 10 WHERE Kasa = '2'")));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM (%1) k").arg(KontrolaPazaraSql())), QStringList{"0"});

        QVERIFY(UpisTK(con()));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Dokument, Protokol) VALUES ('02', 'Drugi', 5)")}));
        QVERIFY(BrisiPazar(con(), QStringLiteral("02"), QStringLiteral("1"), kDan, 401000002));
        QCOMPARE(redovi(QStringLiteral("SELECT Kasa FROM Pazari")), QStringList{"2"});
        QCOMPARE(redovi(QStringLiteral("SELECT Protokol FROM TrgKnjiga")), QStringList{"5"});
    }

    void filterISume()
    {
        QCOMPARE(FilterPazara({}, 1), QString());
        UslovPazara u;
        u.od = QStringLiteral("05.03.2025");
        u.jedanObjekat = true;
        u.objekat = QStringLiteral("02");
        QCOMPARE(FilterPazara(u, 1), QStringLiteral(" where Datum >= %1 and Objekat = '02'").arg(MojModul::SqlDatum(kDan, false, 1)));
        u.doDatuma = QStringLiteral("06.03.2025");
        u.jedanObjekat = false;
        QCOMPARE(FilterPazara(u, 1), QStringLiteral(" where Datum Between %1 AND %2")
                                         .arg(MojModul::SqlDatum(kDan, false, 1), MojModul::SqlDatum(kDan.addDays(1), false, 1)));
        ZbirPazara z;
        QVERIFY(!SaberiPazare(con(), QString(), z));
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), kDan, 108.90, 107.00));
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), kDan.addDays(2), 10, 0));
        QVERIFY(con().execute(QStringLiteral("UPDATE Pazari SET Racuni = 1.10, RacuniNS = 2.20")));
        const int d = int(con().dialect());
        QVERIFY(SaberiPazare(con(), FilterPazara(u, d), z));
        QCOMPARE(z.ukupno, M("215.90"));
        QCOMPARE(z.ukupnoRac, M("3.30"));
        QVERIFY(SaberiPazare(con(), QString(), z));
        QCOMPARE(z.ukupno, M("225.90"));
    }
};

VRK_TEST_MAIN(TstPazari)
#include "tst_pazari.moc"
