// The takings posting on both databases: the order's lines for each option
// and the client variant, the keys it gives, the book row of each shop, a
// second posting of the same range, days that do not add up, and a failure
// that leaves every table as it was.
#include "testsupport/TestMain.h"
#include "testsupport/KontrolaPosleTesta.h"
#include "KnjizenjePazaraFixture.h"

#include "retail/takings/KnjizenjePazara.h"
#include "retail/takings/Pazari.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "testsupport/books/KnjigeSeSlazu.h"
#include "vat/prijava/ObracunPdv.h"

#include <QtTest/QTest>

#include <algorithm>

using namespace vrk;
using namespace vrk::retail;

VRK_KNJIGA_SE_NE_SLAZE("neispravanDanDvaObjektaBezKnjige", "Automatski nalog 290331:",
                       "a day whose cash total (101,00) is not the sum of its parts (100,00) is posted as it stands and "
                       "named to the user, so the takings' order is 1,00 out of balance");
VRK_KNJIGA_SE_NE_SLAZE("upisiStavku", "Automatski nalog 290331:",
                       "the order's line writer is called alone; bringing the order's header to its lines is the "
                       "posting's step, not the writer's");

class TstKnjizenjePazara : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KnjizenjePazaraFixture> f;
    ado::Connection& con() { return f->con(); }

    static PodaciKnjizenjaPazara podaci(std::array<bool, 6> opcije = {true, false, false, false, false, true})
    {
        PodaciKnjizenjaPazara p = podaciIzPodesavanja();
        p.nalog = QStringLiteral("290331");
        p.prelazniKonto = QStringLiteral("24309");
        p.vrsta = QStringLiteral("29");
        p.od = QStringLiteral("01.03.25");
        p.doDatuma = QStringLiteral("03.03.25");
        p.datumNaloga = QStringLiteral("31.03.25");
        p.opcije = opcije;
        return p;
    }
    bool knjizi(const PodaciKnjizenjaPazara& p, QStringList* dani = nullptr)
    {
        KnjizenjePazara k(con());
        const bool ok = k.KnjiziPazare(p);
        if (!ok)
            qWarning("%s", qPrintable(k.greska()));
        if (dani)
            *dani = k.neispravniDani();
        return ok;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        f = std::make_unique<test::KnjizenjePazaraFixture>();
        QVERIFY(f->pripremiKnjizenje(dialect));
    }
    // The settings a test gives the firm stand until its books are checked,
    // as its database closes.
    void cleanup()
    {
        f.reset();
        app::opcije().OpcijaUstar = false;
        app::konta().KontoPorezSs.clear();
    }

    void podrazumevaneOpcije()
    {
        QVERIFY(f->triDana());
        QVERIFY(knjizi(podaci()));
        QCOMPARE(f->kljucevi(), (QStringList{"02|1|401000002", "02|1|401000003", "02|2|401000003", "02|1|401000004"}));
        QCOMPARE(f->stavke(), (QStringList{
                                  "1|24309|02|Pazar gotovina |01.03|1317.00|0.00|29|401000002|",
                                  "2|24309|02|Pazar gotovina |02.03|705.00|0.00|29|401000003|",
                                  "3|24309|02|Pazar gotovina |03.03|-121.00|0.00|29|401000004|",
                                  "4|470002|02|PDV VS na Pazar gotovina|03.03|0.00|294.00|29|401000004|",
                                  "5|4700702|02|PDV NS na Pazar gotovina|03.03|0.00|7.00|29|401000004|",
                                  "6|60402|02|Pazar oporeziv VS|03.03|0.00|1400.00|29|401000004|",
                                  "7|604027|02|Pazar oporeziv NS|03.03|0.00|100.00|29|401000004|",
                                  "8|604020|02|Pazar 0%|03.03|0.00|100.00|29|401000004|",
                              }));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog, Vrsta FROM tPrometBr")), QStringList{"290331|29"});
        QCOMPARE(MojModul::NzDatum(con().scalar(QStringLiteral("SELECT DatumNaloga FROM tPrometBr"))), QDate(2025, 3, 31));
        QCOMPARE(f->ira(), QStringList{"1|PAZAR|PAZAR|Pazar gotovina 01.03 - 03.03 obj.02|1901.00|107.00|1400.00|294.00|"
                                       "100.00|7.00|100.00|401000004|31.03.2025|1|02"});
    }

    // A till day at 21, 15, 7 and 0 %, its takings typed from the closing
    // or copied from the till: each rate's base and VAT reach the output
    // VAT book, its VAT account and the return at that rate.
    void cetiriStope_data()
    {
        QTest::addColumn<bool>("izKase");
        QTest::newRow("kucano") << false;
        QTest::newRow("iz kase") << true;
    }
    void cetiriStope()
    {
        QFETCH(bool, izKase);
        const QDate dan(2025, 3, 2);
        const QString obj = QStringLiteral("02");
        // Cash 121,00 at 21 %, 4,60 at 15 %, 10,70 at 7 %, 5,00 at 0 %.
        QVERIFY(f->dokument(1, 206, 2, 121.00, 0, 21, dan) && f->dokument(2, 206, 2, 4.60, 0, 15, dan)
                && f->dokument(3, 206, 2, 10.70, 0, 7, dan) && f->dokument(4, 206, 2, 5.00, 0, 0, dan));
        if (izKase) {
            DanIzKase d;
            QVERIFY(ProcitajDanIzKase(con(), obj, dan, d));
            QVERIFY(UpisiDanIzKase(con(), obj, dan, d, false));
        } else {
            // The closing as the till prints it: total, VAT by rate.
            ZakljucenjeKase z;
            z.p = *Money::parse(QStringLiteral("141.30"));
            z.v = Money::fromInt(21);
            z.n = *Money::parse(QStringLiteral("0.70"));
            z.s = *Money::parse(QStringLiteral("0.60"));
            z.stopa = Money::fromInt(21);
            z.stopa2 = Money::fromInt(7);
            const auto i = IzracunajPazar(z);
            QVERIFY(i);
            QVERIFY(UpisiPazar(con(), obj, QStringLiteral("1"), dan, *i));
        }
        QCOMPARE(f->redovi(QStringLiteral("SELECT Iznos, PDV, IznosSS, PDVSs, IznosNS, PDVNs, Iznos0, Ukupno FROM Pazari")),
                 QStringList{"121|21|4.6|0.6|10.7|0.7|5|141.3"});
        // The firm's 15 % VAT account, as the settings give it to the
        // posting and to the books check alike.
        app::konta().KontoPorezSs = QStringLiteral("4715");
        PodaciKnjizenjaPazara p = podaci();
        QCOMPARE(p.kontoPorezSs, QStringLiteral("4715"));
        QVERIFY(knjizi(p));
        // The order balances, each rate's VAT on its own account.
        QCOMPARE(f->saldo(QStringLiteral("24309")), QStringLiteral("141.30/0.00"));
        QCOMPARE(f->saldo(QStringLiteral("470002")), QStringLiteral("0.00/21.00"));
        QCOMPARE(f->saldo(QStringLiteral("471502")), QStringLiteral("0.00/0.60"));
        QCOMPARE(f->saldo(QStringLiteral("4700702")), QStringLiteral("0.00/0.70"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet")), QStringList{"0"});
        // The book: each rate's base and VAT, the zero rate exempt.
        QCOMPARE(f->redovi(QStringLiteral("SELECT IznosRn, OsnPotr, PorPotr, OsnPotrSs, PorPotrSs, OsnPotrNS, PorPotrNS, "
                                          "Oslob FROM ira")),
                 QStringList{"141.3|100|21|4|0.6|10|0.7|5"});
        // The return carries the same.
        vat::UlazObracuna u;
        u.godina = QStringLiteral("2025");
        u.mesec = QStringLiteral("3");
        vat::ObracunPdv obracun;
        const auto polja = obracun.ObracunajIzKnjiga(con(), u);
        QVERIFY(polja);
        const auto polje = [&](const char* ime) {
            return vat::polje(*polja, QLatin1String(ime)).value_or(Money()).toString(2);
        };
        QCOMPARE(QStringList({polje("Polje10"), polje("Polje13"), polje("Polje10_15"), polje("Polje13_15"),
                              polje("Polje10_7"), polje("Polje13_7"), polje("Polje12"), polje("Polje18")}),
                 QStringList({"100.00", "21.00", "4.00", "0.60", "10.00", "0.70", "5.00", "22.30"}));
    }

    void ponovnoKnjizenje()
    {
        QVERIFY(f->triDana());
        QVERIFY(knjizi(podaci()));
        const QStringList prvi = f->stavke();
        QVERIFY(knjizi(podaci()));
        QStringList drugi = f->stavke();
        QCOMPARE(drugi.size(), 8);
        // The same lines under the numbers after the old highest one.
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(drugi[i].section(u'|', 0, 0).toInt(), 9 + i);
            QCOMPARE(drugi[i].section(u'|', 1), prvi[i].section(u'|', 1));
        }
        QCOMPARE(f->ira().size(), 1);
        QCOMPARE(f->ira().first().section(u'|', 13, 13), QStringLiteral("1"));
        // A line of another kind in the same order stays.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Konto, RJ, Duguje, Potrazuje, Promena, "
                                          "Protokol) VALUES ('290331', 50, '2020', '02', 1, 0, 30, 0), "
                                          "('290331', 51, '2020', '02', 0, 1, 30, 0)")}));
        QVERIFY(knjizi(podaci()));
        QCOMPARE(f->stavke().size(), 10);
        QVERIFY(f->stavke().contains(QStringLiteral("50|2020|02|||1.00|0.00|30|0|")));
        QVERIFY(f->stavke().contains(QStringLiteral("51|2020|02|||0.00|1.00|30|0|")));
        QCOMPARE(f->stavke().last().section(u'|', 0, 0), QStringLiteral("59"));
    }

    // Day 1 posted, then the range of days 1 and 2: day 1 stands once in
    // the ledger and in the output VAT book, day 2 is posted.  A day whose
    // lines are in the general ledger or in another waiting order is left
    // out and named; one in the same waiting order is replaced there,
    // its book row with it.
    void vecKnjizenDan_data()
    {
        QTest::addColumn<QList<bool>>("opcije");
        QTest::addColumn<QString>("prviNalog");
        QTest::addColumn<bool>("glavnaKnjiga");  // the first order is booked before the second posting
        QTest::addColumn<bool>("preskocen");
        const QList<bool> podr{true, false, false, false, false, true};
        const QList<bool> period{false, false, false, false, true, true};
        QTest::newRow("u glavnoj knjizi") << podr << QStringLiteral("290331") << true << true;
        QTest::newRow("u glavnoj knjizi, period") << period << QStringLiteral("290331") << true << true;
        QTest::newRow("drugi nalog na čekanju") << podr << QStringLiteral("290301") << false << true;
        QTest::newRow("isti nalog na čekanju") << podr << QStringLiteral("290331") << false << false;
        QTest::newRow("isti nalog na čekanju, period") << period << QStringLiteral("290331") << false << false;
    }
    void vecKnjizenDan()
    {
        QFETCH(QList<bool>, opcije);
        QFETCH(QString, prviNalog);
        QFETCH(bool, glavnaKnjiga);
        QFETCH(bool, preskocen);
        QVERIFY(f->triDana());
        std::array<bool, 6> o{};
        std::copy(opcije.begin(), opcije.end(), o.begin());
        QString why;
        auto fin = ledger::Finansijsko::napravi(&why);
        QVERIFY2(fin, qPrintable(why));
        ledger::KnjizenjeNaloga kn(con(), *fin, QStringLiteral("tPromet"));
        const auto uGlavnuKnjigu = [&] {
            // The chart holds the accounts the shop's settings post to.
            if (!f->izvrsi({QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) SELECT "
                                           "DISTINCT Konto, 'Konto', 0, 0, 0 FROM tPromet WHERE Konto NOT IN (SELECT "
                                           "Konto FROM KontniPlan)")}))
                return false;
            for (const QString& n : f->redovi(QStringLiteral("SELECT Nalog FROM tPrometBr ORDER BY Nalog"))) {
                kn.ZakljuciNalog(n);
                if (!kn.KnjiziNalog(n))
                    return false;
            }
            return true;
        };

        PodaciKnjizenjaPazara p = podaci(o);
        p.nalog = prviNalog;
        p.doDatuma = QStringLiteral("01.03.25");
        QVERIFY(knjizi(p));
        if (glavnaKnjiga)
            QVERIFY(uGlavnuKnjigu());
        p = podaci(o);
        p.doDatuma = QStringLiteral("02.03.25");
        KnjizenjePazara k(con());
        QVERIFY2(k.KnjiziPazare(p), qPrintable(k.greska()));
        QCOMPARE(k.preskoceniDani(), preskocen ? QStringList{QStringLiteral("01.03.25 obj.02")} : QStringList{});
        QVERIFY(uGlavnuKnjigu());
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringList{"0"});

        // Days 1 and 2 once: cash 1317,00 + 705,00, VAT 210,00 + 105,00 and 7,00.
        const auto saldo = [&](const char* konto) {
            return f->redovi(QStringLiteral("SELECT SUM(Duguje), SUM(Potrazuje) FROM Promet WHERE Konto = ?"),
                             {QString::fromLatin1(konto)});
        };
        QCOMPARE(saldo("24309"), QStringList{"2022|0"});
        if (o[4])
            QCOMPARE(saldo("13202"), QStringList{"0|2022"});
        QCOMPARE(saldo("470002"), QStringList{"0|315"});
        QCOMPARE(saldo("4700702"), QStringList{"0|7"});
        QCOMPARE(f->redovi(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM Promet")), QStringList{"0"});
        QCOMPARE(f->redovi(QStringLiteral("SELECT SUM(IznosRn), SUM(PorPotr), SUM(PorPotrNS) FROM ira WHERE Partner = "
                                          "'PAZAR'")),
                 QStringList{"2022|315|7"});
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM ira")), QStringList{preskocen ? "2" : "1"});
        QVERIFY(test::knjigeSeSlazu(con(), QStringLiteral("the takings posted twice")));
    }

    void prviDanNovKasnijiKnjizeni()
    {
        QVERIFY(f->triDana());
        PodaciKnjizenjaPazara p = podaci();
        p.od = QStringLiteral("02.03.25");
        QVERIFY(knjizi(p));
        QCOMPARE(f->stavke().size(), 5);
        // The whole range now: its first day has no key, the later ones have.
        QVERIFY(knjizi(podaci()));
        const QStringList s = f->stavke();
        QCOMPARE(s.filter(QStringLiteral("|Pazar gotovina |")).size(), 3);
        QCOMPARE(s.size(), 8);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Protokol FROM Pazari WHERE Datum = ?"), {QDate(2025, 3, 1)}),
                 QStringList{"401000005"});
        QCOMPARE(f->ira().size(), 1);
    }

    void opcije_data()
    {
        QTest::addColumn<QList<bool>>("opcije");
        QTest::addColumn<bool>("ustar");
        QTest::addColumn<double>("popust");
        QTest::addColumn<QStringList>("salda");  // account=debit/credit
        QTest::addColumn<QStringList>("nema");   // accounts with no line

        QTest::newRow("razduzenje") << QList<bool>{true, false, false, false, true, true} << false << 0.0
                                    << QStringList{"13202=0.00/1901.00", "134402=294.00/0.00", "1344702=7.00/0.00",
                                                   "50102=1600.00/0.00", "60402=0.00/1400.00"}
                                    << QStringList{"13292"};
        QTest::newRow("neprebijeno") << QList<bool>{true, false, false, false, true, false} << false << 0.0
                                     << QStringList{"60402=294.00/1694.00", "604027=7.00/107.00", "604020=0.00/100.00",
                                                    "50102=1901.00/301.00"}
                                     << QStringList{};
        QTest::newRow("dnevno") << QList<bool>{true, true, true, false, false, true} << false << 0.0
                                << QStringList{"24309=1901.00/0.00", "470002=0.00/294.00", "4700702=0.00/7.00",
                                               "604020=0.00/100.00", "604027=0.00/100.00", "60402=0.00/1400.00"}
                                << QStringList{"134402", "50102"};
        QTest::newRow("periodno") << QList<bool>{false, false, false, false, false, true} << false << 0.0
                                  << QStringList{"24309=1901.00/0.00", "470002=0.00/294.00", "60402=0.00/1400.00"}
                                  << QStringList{"5430", "61112"};
        QTest::newRow("ustar dnevno") << QList<bool>{true, true, true, false, false, true} << true << 0.0
                                      << QStringList{"24309=1901.00/0.00", "5430=0.00/294.00", "4700702=0.00/7.00",
                                                     "604027=7.00/107.00", "61112=294.00/1694.00"}
                                      << QStringList{"470002", "60402"};
        QTest::newRow("popusti") << QList<bool>{true, false, false, false, true, true} << false << 121.0
                                 << QStringList{"13202=-242.00/1901.00", "13292=0.00/-242.00"} << QStringList{};
        QTest::newRow("ustar popusti") << QList<bool>{true, false, false, false, true, true} << true << 121.0
                                       << QStringList{"13202=-242.00/1901.00", "13292=0.00/-199.99",
                                                      "134402=294.00/-42.01"}
                                       << QStringList{};
    }
    void opcije()
    {
        QFETCH(QList<bool>, opcije);
        QFETCH(bool, ustar);
        QFETCH(double, popust);
        QFETCH(QStringList, salda);
        QFETCH(QStringList, nema);
        QVERIFY(f->triDana());
        if (popust != 0)
            QVERIFY(con().execute(QStringLiteral("UPDATE Pazari SET Popust = ? WHERE Datum < ? AND Kasa = '1'"),
                                  {QVariant::fromValue(Money::fromDouble(popust)), QDate(2025, 3, 3)}));
        std::array<bool, 6> o{};
        for (int i = 0; i < 6; ++i)
            o[size_t(i)] = opcije[i];
        // The client variant as the firm's settings give it.
        app::opcije().OpcijaUstar = ustar;
        PodaciKnjizenjaPazara p = podaci(o);
        QCOMPARE(p.ustar, ustar);
        QVERIFY(knjizi(p));
        for (const QString& s : salda)
            QCOMPARE(f->saldo(s.section(u'=', 0, 0)), s.section(u'=', 1));
        for (const QString& k : nema)
            QCOMPARE(f->saldo(k), QStringLiteral("0.00/0.00"));
        // The order balances whatever the options.
        QCOMPARE(f->iznos(con().scalar(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet"))),
                 QStringLiteral("0.00"));
    }

    void razduzenjePoRedovima()
    {
        QVERIFY(f->triDana());
        QVERIFY(knjizi(podaci({true, false, false, false, true, true})));
        const QStringList s = f->stavke();
        QVERIFY(s.contains(QStringLiteral("4|13202|02|Dnevni pazari|03.03|0.00|2022.00|29|401000004|")));
        QVERIFY(s.contains(QStringLiteral("5|13202|02|Povrati robe|03.03|0.00|-121.00|29|401000004|")));
        QVERIFY(s.contains(QStringLiteral("8|134402|02|Dnevni pazari|03.03|294.00|0.00|29|401000004|")));
        QVERIFY(s.contains(QStringLiteral("9|1344702|02|Dnevni pazari|03.03|7.00|0.00|29|401000004|")));
        QVERIFY(s.contains(QStringLiteral("13|50102|02|Dnevni pazar |03.03|1600.00|0.00|29|401000004|")));
        // Day lines with all three day options: 01.03 balances by itself.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM tPromet"), QStringLiteral("DELETE FROM ira")}));
        QVERIFY(knjizi(podaci({true, true, true, false, false, true})));
        QStringList dan = f->stavke().filter(QStringLiteral("|01.03|"));
        QCOMPARE(dan, (QStringList{"1|24309|02|Pazar gotovina |01.03|1317.00|0.00|29|401000002|",
                                   "2|470002|02|PDV na pazar gotovina|01.03|0.00|210.00|29|401000002|",
                                   "3|4700702|02|PDV na pazar gotovina NS|01.03|0.00|7.00|29|401000002|",
                                   "4|604027|02|Realizacija Niza St.|01.03|0.00|100.00|29|401000002|",
                                   "5|60402|02|Realizacija sa PDV VS|01.03|0.00|1000.00|29|401000002|"}));
    }

    void ustarPopustiNaDaneProdaje()
    {
        QVERIFY(f->red(QStringLiteral("02"), QStringLiteral("1"), QDate(2025, 3, 1), 1210, 210, 0, 0, 0, 121));
        PodaciKnjizenjaPazara p = podaci({true, false, false, false, true, true});
        p.ustar = true;
        QVERIFY(knjizi(p));
        const QStringList s = f->stavke();
        QVERIFY(s.contains(QStringLiteral("3|13202|02|Popusti|01.03|-121.00|0.00|29|401000002|")));
        QVERIFY(s.contains(QStringLiteral("4|13292|02|Popusti|01.03|0.00|-99.99|29|401000002|")));
        QVERIFY(s.contains(QStringLiteral("5|134402|02|Popusti|01.03|0.00|-21.01|29|401000002|")));
        // Four decimals as stored.
        QCOMPARE(MojModul::NzIznos(con().scalar(QStringLiteral("SELECT Potrazuje FROM tPromet WHERE RedBroj = 4"))),
                 *Money::parse(QStringLiteral("-99.9944")));
        QCOMPARE(MojModul::NzIznos(con().scalar(QStringLiteral("SELECT Potrazuje FROM tPromet WHERE RedBroj = 5"))),
                 *Money::parse(QStringLiteral("-21.0056")));
    }

    void ustarPopustiPovrata()
    {
        QVERIFY(f->red(QStringLiteral("02"), QStringLiteral("1"), QDate(2025, 3, 1), 1210, 210, 0, 0, 0, 121));
        QVERIFY(f->red(QStringLiteral("02"), QStringLiteral("1"), QDate(2025, 3, 2), -242, -42, 0, 0, 0, 12.1));
        PodaciKnjizenjaPazara p = podaci({true, false, false, false, true, true});
        p.ustar = true;
        QVERIFY(knjizi(p));
        QCOMPARE(f->stavke().filter(QStringLiteral("Popusti na povrat")),
                 (QStringList{"8|13202|02|Popusti na povrat|02.03|-12.10|0.00|29|401000003|",
                              "9|13292|02|Popusti na povrat|02.03|0.00|-10.00|29|401000003|",
                              "10|134402|02|Popusti na povrat|02.03|0.00|-2.10|29|401000003|"}));
        // Without the variant the return days' discounts are not posted.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM tPromet")}));
        p.ustar = false;
        QVERIFY(knjizi(p));
        QCOMPARE(f->stavke().filter(QStringLiteral("Popusti")).size(), 2);
        QCOMPARE(f->saldo(QStringLiteral("13292")), QStringLiteral("0.00/-121.00"));
    }

    void neispravanDanDvaObjektaBezKnjige()
    {
        QVERIFY(f->red(QStringLiteral("02"), QStringLiteral("1"), QDate(2025, 3, 2), 100, 0, 0, 0, 0, 0, 101.0));
        QVERIFY(f->triDana(QStringLiteral("03")));
        QStringList dani;
        QVERIFY(knjizi(podaci(), &dani));
        QCOMPARE(dani, QStringList{"Neispravan unos za datum02.03.25 ukupan pazar je 101 a zbir iznosa je 100"});
        QVERIFY(f->stavke().contains(QStringLiteral("1|24309|02|Pazar gotovina |02.03|101.00|0.00|29|401000002|")));
        // Two blocks: each with its period lines under its own shop, and its book row.
        QCOMPARE(f->saldo(QStringLiteral("470002")), QStringLiteral("0.00/0.00"));
        QCOMPARE(f->saldo(QStringLiteral("60402")), QStringLiteral("0.00/100.00"));
        QCOMPARE(f->saldo(QStringLiteral("470003")), QStringLiteral("0.00/294.00"));
        QCOMPARE(f->saldo(QStringLiteral("60403")), QStringLiteral("0.00/1400.00"));
        const QStringList ira = f->ira();
        QCOMPARE(ira.size(), 2);
        QVERIFY(ira[0].startsWith(QStringLiteral("1|PAZAR|PAZAR|Pazar gotovina 01.03 - 03.03 obj.02|100.00|")));
        QVERIFY(ira[1].startsWith(QStringLiteral("1|PAZAR|PAZAR|Pazar gotovina 01.03 - 03.03 obj.03|1901.00|")));

        // Option 3: a row per store and day instead, dated on the day and
        // under the day's key, the rows of the store's range replaced.
        QVERIFY(knjizi(podaci({true, false, false, true, false, true})));
        const QStringList poDanima = f->ira();
        QCOMPARE(poDanima.size(), 4);
        const struct
        {
            const char *pocetak, *kraj;
        } poDanu[] = {{"1|PAZAR|PAZAR|Pazar gotovina 02.03 obj.02|100.00|", "|401000002|02.03.2025|"},
                    {"1|PAZAR|PAZAR|Pazar gotovina 01.03 obj.03|1317.00|", "|401000003|01.03.2025|"},
                    {"1|PAZAR|PAZAR|Pazar gotovina 02.03 obj.03|705.00|", "|401000004|02.03.2025|"},
                    {"1|PAZAR|PAZAR|Pazar gotovina 03.03 obj.03|-121.00|", "|401000005|03.03.2025|"}};
        // The rows of the keys the store's row stood under are rewritten in
        // place, so the book's order is not the days'.
        for (const auto& d : poDanu)
            QVERIFY2(std::any_of(poDanima.cbegin(), poDanima.cend(),
                                 [&](const QString& r) {
                                     return r.startsWith(QLatin1String(d.pocetak)) && r.contains(QLatin1String(d.kraj));
                                 }),
                     qPrintable(poDanima.join(u'\n')));
        // Posted again, the same rows; back to one row per store, the
        // store's day rows give way to it.
        QVERIFY(knjizi(podaci({true, false, false, true, false, true})));
        QCOMPARE(f->ira(), poDanima);
        QVERIFY(knjizi(podaci()));
        const QStringList poObjektu = f->ira();
        QCOMPARE(poObjektu.size(), 2);
        QVERIFY(poObjektu[1].startsWith(QStringLiteral("1|PAZAR|PAZAR|Pazar gotovina 01.03 - 03.03 obj.03|1901.00|")));
    }

    void neuspehNistaNeMenja()
    {
        QVERIFY(f->triDana());
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO tPrometBr (Nalog, Vrsta) VALUES ('290101', 29)"),
                           QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Konto, RJ, Duguje, Potrazuje, Promena) "
                                          "VALUES ('290331', 1, '2020', '02', 1, 0, 29), ('290331', 2, '2020', '02', 0, 1, "
                                          "29)")}));
        QVERIFY(f->red(QStringLiteral("02"), QStringLiteral("2"), QDate(2025, 3, 1), 10, 0, 0, 0, 0, 0, std::nullopt, 5));
        const auto stanje = [this] {
            return f->redovi(QStringLiteral("SELECT Nalog, RedBroj, Konto FROM tPromet ORDER BY Nalog, RedBroj"))
                   + f->redovi(QStringLiteral("SELECT Nalog FROM tPrometBr ORDER BY Nalog")) + f->kljucevi() + f->ira();
        };
        const QStringList pre = stanje();
        app::registrujMotor(app::KnjigePDV::ime(), [] { return std::make_unique<test::KnjigePdvOdbija>(); });
        KnjizenjePazara k(con());
        QVERIFY(!k.KnjiziPazare(podaci()));
        QVERIFY(k.greska().contains(QStringLiteral("knjiga zaključana")));
        QCOMPARE(stanje(), pre);
        vat::registrujKnjige();

        // Inputs that cannot be posted are refused before anything is written.
        struct Slucaj
        {
            const char* ime;
            std::function<void(PodaciKnjizenjaPazara&)> izmena;
        };
        const Slucaj slucajevi[] = {
            {"prazna vrsta", [](PodaciKnjizenjaPazara& p) { p.vrsta.clear(); }},
            {"vrsta nije broj", [](PodaciKnjizenjaPazara& p) { p.vrsta = QStringLiteral("2x"); }},
            {"datum naloga", [](PodaciKnjizenjaPazara& p) { p.datumNaloga = QStringLiteral("32.13.25"); }},
            {"bez perioda", [](PodaciKnjizenjaPazara& p) { p.od.clear(), p.doDatuma.clear(); }},
            {"dugacak nalog", [](PodaciKnjizenjaPazara& p) { p.nalog = QStringLiteral("2903311"); }},
        };
        for (const Slucaj& s : slucajevi) {
            PodaciKnjizenjaPazara p = podaci();
            s.izmena(p);
            KnjizenjePazara k2(con());
            QVERIFY2(!k2.KnjiziPazare(p), s.ime);
            QVERIFY2(!k2.greska().isEmpty(), s.ime);
            QCOMPARE(stanje(), pre);
        }
        // A refused line stops the run as a whole: the account is too long for its column.
        if (con().dialect() == ado::Dialect::Postgres) {
            PodaciKnjizenjaPazara p = podaci();
            p.prelazniKonto = QStringLiteral("24309243092430924309");
            QVERIFY(!k.KnjiziPazare(p));
            QCOMPARE(stanje(), pre);
        }
    }

    // Lines continue after the order's highest number in the ledger as
    // well, also when the waiting order has no lines yet.
    void brojeviPosleGlavneKnjige()
    {
        QVERIFY(f->triDana());
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje, Promena) "
                                          "VALUES ('290331', 19, '2020', '2025-03-31', 1, 0, 29), "
                                          "('290331', 20, '2020', '2025-03-31', 0, 1, 29)")}));
        QVERIFY(knjizi(podaci()));
        const QStringList s = f->stavke();
        QCOMPARE(s.size(), 8);
        QCOMPARE(s.first().section(u'|', 0, 0), QStringLiteral("21"));
        QCOMPARE(s.last().section(u'|', 0, 0), QStringLiteral("28"));
    }

    // The line writer: nothing for two zero amounts, the text cut to the
    // column, the description only when given.
    void upisiStavku()
    {
        KnjizenjePazara k(con());
        QVERIFY(k.KnjiziPazare(podaci()));
        const QString dugacak = QStringLiteral("Pazar gotovina za ceo mjesec mart 2025");
        QVERIFY(k.UpisiStavku(1, QStringLiteral("24309"), QStringLiteral("02"), dugacak, QString(), QDate(2025, 3, 3), 29,
                              Money(), Money(), 7));
        QVERIFY(f->stavke().isEmpty());
        QVERIFY(k.UpisiStavku(2, QStringLiteral("24309"), QStringLiteral("02"), dugacak, QString(), QDate(2025, 3, 3), 29,
                              Money::fromInt(5), Money(), 7));
        QVERIFY(k.UpisiStavku(3, QStringLiteral("24309"), QStringLiteral("02"), QStringLiteral("x"),
                              QStringLiteral("opis"), QDate(2025, 3, 3), 29, Money(), Money::fromInt(5), 7));
        QCOMPARE(f->stavke(), (QStringList{"2|24309|02|" + dugacak.left(30) + "|03.03|5.00|0.00|29|7|",
                                           "3|24309|02|x|03.03|0.00|5.00|29|7|opis"}));
    }

    void periodBezPazara()
    {
        QVERIFY(knjizi(podaci()));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog FROM tPrometBr")), QStringList{"290331"});
        QVERIFY(f->stavke().isEmpty());
        QVERIFY(f->ira().isEmpty());
        // Said as it is: the order holds no line.
        QCOMPARE(KnjizenjePazara::porukaUspeha(f->con(), QStringLiteral("290331")),
                 QStringLiteral("Pazari proknjiženi u nalog br.290331 (stavki: 0, duguje 0,00, potražuje 0,00).\n"
                                "Nalog je među automatskim nalozima i u glavnu knjigu ulazi kroz \"Automatski nalozi\"."));
    }
};

VRK_TEST_MAIN(TstKnjizenjePazara)
#include "tst_knjizenjepazara.moc"
