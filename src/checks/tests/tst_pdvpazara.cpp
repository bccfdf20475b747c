// The output VAT book's row of a store's takings against the VAT accounts'
// lines of every day of its period: each day posts under its own key, the
// book row under the key of the last day.
#include "KnjigeZaProveru.h"

#include "testsupport/TestDatabase.h"
#include "testsupport/KontrolaPosleTesta.h"
#include "testsupport/TestMain.h"

#include <QtTest/QTest>

using namespace vrk::test::knjigezaproveru;

// Writes two days of one shop's takings, their VAT lines in the automatic orders and a single book
// row for the period, then compares the findings of the output VAT book alone. The cases vary the
// account, the second day's VAT and the setting that books takings at selling prices. The
// declarations ahead of the class name the test method, the start of a sentence and the reason why
// that disagreement is left standing.
VRK_KNJIGA_SE_NE_SLAZE("daysOfThePeriod", "Automatski nalog 290331:",
                       "the cases write only the VAT side of the takings' order; only the VAT books are read");
VRK_KNJIGA_SE_NE_SLAZE("daysOfThePeriod", "Knjiga izlaznih računa, opšta stopa, 2026-03",
                       "a case writes the takings' VAT row without the VAT account's line");

class TstPdvPazara : public QObject
{
    Q_OBJECT
    std::unique_ptr<vrk::test::TestDatabase> m_db;
    vrk::ado::Connection& c() { return m_db->connection(); }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(m_db);
        QVERIFY(standardnoKnjigovodstvo(c()));
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('02', "
                                           "'Prodavnica', 3, 0)")));
    }
    void cleanup() { m_db.reset(); }

    void daysOfThePeriod_data()
    {
        QTest::addColumn<bool>("varijanta"); // retail outputs booked at selling prices
        QTest::addColumn<QString>("konto");
        QTest::addColumn<QString>("drugiDan");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::newRow("each day under its own key") << false << "470002" << "21" << QStringList{};
        // The days give 21 + 20 = 41,00 on the account, while the book row stays at 42,00.
        QTest::newRow("a day's VAT short")
            << false << "470002" << "20"
            << QStringList{"Knjiga izlaznih računa, opšta stopa, 2026-03: knjiga 42,00, konta PDV-a 41,00"};
        QTest::newRow("the variant's fixed account") << true << "5430" << "21" << QStringList{};
        // Both lines are there, 42,00 in sum, but without the variant account 5430 is no VAT
        // account, so the expected side is 0,00.
        QTest::newRow("the fixed account without the variant")
            << false << "5430" << "21"
            << QStringList{"Knjiga izlaznih računa, opšta stopa, 2026-03: knjiga 42,00, konta PDV-a 0,00"};
    }
    void daysOfThePeriod()
    {
        QFETCH(bool, varijanta);
        QFETCH(QString, konto);
        QFETCH(QString, drugiDan);
        QFETCH(QStringList, ocekivano);
        // Two days of takings, each with its key; the store's book row
        // carries the second day's.
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Pazari (Objekat, Kasa, Datum, Pazar, Ukupno, Protokol, TKOk) "
                                           "VALUES ('02', '1', '2026-03-01', 121, 121, 401000002, 1), ('02', '1', "
                                           "'2026-03-02', 121, 121, 401000003, 1)")));
        // The two lines differ in key. A lookup by the book row's key alone would find only the
        // second day's 21 of the 42.
        QVERIFY(stavka(c(), "tPromet", "290331", 1, konto, "0", "21", 401000002));
        QVERIFY(stavka(c(), "tPromet", "290331", 2, konto, "0", qPrintable(drugiDan), 401000003));
        // The row sums both days, 2 x 121 = 242 with 2 x 21 = 42 of VAT, and is dated at the
        // month's end.
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO ira (Tip, RedBroj, Dokument, Datum, Partner, IznosRn, "
                                           "PorObvez, PorPotr, PorObvezNs, PorPotrNS, PorObvezSs, PorPotrSs, Protokol) "
                                           "VALUES (1, 1, 'PAZAR', '2026-03-31', 'PAZAR', 242, 0, 42, 0, 0, 0, 0, "
                                           "401000003)")));
        vrk::checks::PodesavanjaKnjiga p;
        // Account 470002 begins with the 4700 set here; 5430 begins with neither setting and
        // counts only through knjiziPazar.
        p.konta.KontoPorez = QStringLiteral("4700");
        p.konta.KontoPorezNS = QStringLiteral("4710");
        p.knjiziPazar = varijanta;
        // Only this book is compared, because the VAT lines have no counter-entries and their
        // order cannot balance.
        QCOMPARE(recenice(razlike(c(), p), QStringLiteral("PDV izlazni")), ocekivano);
    }
};

VRK_TEST_MAIN(TstPdvPazara)
#include "tst_pdvpazara.moc"
