// The till's receipts of a day whose takings are posted against the
// takings' posted figures, shop by shop.
#include "KnjigeZaProveru.h"

#include "testsupport/TestDatabase.h"
#include "testsupport/KontrolaPosleTesta.h"
#include "testsupport/TestMain.h"

#include <QtCore/QDateTime>
#include <QtTest/QTest>

using namespace vrk::test::knjigezaproveru;

// Seeds receipts and takings for two shops, runs the whole books check and expects a finding only
// where a posted day's takings differ from the receipts that belong to them. One helper writes a
// receipt, another a day's takings; the data method pairs each case number with its exact
// sentences, and the test method turns that number into rows. Everything goes through one shared
// database member, so init must fill it before a case runs, and cleanup drops it so that no rows
// reach the next case.
class TstPazariRacuniKase : public QObject
{
    Q_OBJECT
    std::unique_ptr<vrk::test::TestDatabase> m_db;
    vrk::ado::Connection& c() { return m_db->connection(); }

    // Header and line are written with the same amount, one unit at the full price. The hour comes
    // from the number, 10:15 for receipt 1 and 14:15 for receipt 5, so receipts carry a time of
    // day while the takings row has a bare date; a number above 14 would make an invalid time. If
    // the header fails, the line is not tried.
    bool racun(int broj, const char* objekat, const QDate& dan, const char* iznos, int knjizeno = 1,
               const char* partner = "0000")
    {
        return izvrsi(c(),
                      QStringLiteral("INSERT INTO Izlaz0 (Broj, Promena, Dokument, Datum, Objekat, Partner, Placanje, Iznos, "
                                     "Knjizeno, Protokol, Operater) VALUES (?, 205, ?, ?, ?, ?, 1, ?, ?, ?, 1)"),
                      {broj, QString::number(broj), QDateTime(dan, QTime(9 + broj, 15)), QLatin1String(objekat),
                       QLatin1String(partner),
                       QLatin1String(iznos), knjizeno, knjizeno ? 100 + broj : 0}) &&
               izvrsi(c(),
                      QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Stopa, "
                                     "Porez, Operater) VALUES (?, 1, 1, 1, ?, 0, ?, 21, 1, 1)"),
                      {broj, QLatin1String(iznos), QLatin1String(iznos)});
    }

    // A protokol of 0 stands for takings not posted yet.
    bool pazar(const char* objekat, const QDate& dan, const char* ukupno, int protokol)
    {
        return izvrsi(c(),
                      QStringLiteral("INSERT INTO Pazari (Objekat, Kasa, Datum, Pazar, UKPdv, Ukupno, Iznos, Iznos0, Pdv, "
                                     "Racuni, Racuni0, PDVRacuni, IznosNS, PDVNs, RacuniNS, PDVRacuniNs, Storno, Popust, "
                                     "Protokol, TKOk) VALUES (?, '1', ?, ?, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, "
                                     "0)"),
                      {QLatin1String(objekat), dan, QLatin1String(ukupno), QLatin1String(ukupno), QLatin1String(ukupno),
                       protokol});
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(m_db);
        QVERIFY(standardnoKnjigovodstvo(c()));
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('02', "
                                           "'Prodavnica', 3, 0), ('04', 'Prodavnica 2', 3, 0)")));
    }
    void cleanup() { m_db.reset(); }

    void racuniPremaPazaru_data()
    {
        QTest::addColumn<int>("slucaj");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::newRow("the day's receipts are its takings") << 0 << QStringList{};
        // Receipts 1, 2 and 5 give 1,50 + 1,08 + 0,86 = 3,44 against the 2,58 posted.
        QTest::newRow("a receipt after the takings were posted")
            << 1 << QStringList{"Pazar objekta 02 za 10.03.2026: proknjižen 2,58, računi kase 3,44"};
        QTest::newRow("a receipt changed") << 2 << QStringList{"Pazar objekta 02 za 10.03.2026: proknjižen 2,58, računi kase 2,60"};
        QTest::newRow("takings not yet posted") << 3 << QStringList{};
        QTest::newRow("takings typed by hand, no till") << 4 << QStringList{};
    }
    void racuniPremaPazaru()
    {
        QFETCH(int, slucaj);
        QFETCH(QStringList, ocekivano);
        const QDate dan(2026, 3, 10);
        QVERIFY(racun(1, "02", dan, "1.50"));
        QVERIFY(racun(2, "02", dan, slucaj == 2 ? "1.10" : "1.08"));
        // A named buyer's receipt the till posts on its own; the other
        // shop's day and the next day are theirs.
        QVERIFY(racun(6, "02", dan, "7.00", 1, "000001"));
        QVERIFY(racun(3, "04", dan, "9.99"));
        QVERIFY(racun(4, "02", dan.addDays(1), "5.00"));
        // In case 3 the receipts also come to 3,44, but key 0 must keep the day out of the
        // comparison.
        QVERIFY(pazar("02", dan, "2.58", slucaj == 3 ? 0 : 401));
        QVERIFY(pazar("04", dan, "9.99", 402));
        if (slucaj == 1 || slucaj == 3)
            QVERIFY(racun(5, "02", dan, "0.86"));
        // This day has no receipts at all, and the missing side must not be reported as zero.
        if (slucaj == 4)
            QVERIFY(pazar("02", dan.addDays(5), "120.00", 403));
        const auto r = razlike(c());
        QCOMPARE(sveRecenice(r), ocekivano);
        // The loop is skipped when nothing is found; in cases 1 and 2 it pins the fields behind
        // the sentence.
        for (const auto& x : r) {
            QCOMPARE(x.knjiga, QStringLiteral("Pazari"));
            QCOMPARE(x.objekat, QStringLiteral("02"));
        }
    }
};

VRK_TEST_MAIN(TstPazariRacuniKase)
#include "tst_pazariracunikase.moc"
