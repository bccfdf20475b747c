// Each ledger order's header against its lines: the totals and the line
// count of a booked order and of a closed order being entered, and a
// header over no lines.
#include "KnjigeZaProveru.h"

#include "testsupport/TestDatabase.h"
#include "testsupport/KontrolaPosleTesta.h"
#include "testsupport/TestMain.h"

#include <QtTest/QTest>

using namespace vrk::test::knjigezaproveru;

// Serves slucaj 1, where the debit is changed, and slucaj 2, where the line count is.
VRK_KNJIGA_SE_NE_SLAZE("zaglavljaPremaStavkama", "Nalog 100001: zaglavlje",
                       "two cases plant a booked header that differs from its lines, on purpose");
VRK_KNJIGA_SE_NE_SLAZE("zaglavljaPremaStavkama", "Nalog 100002: zaglavlje",
                       "a case plants a header over no lines, on purpose");
VRK_KNJIGA_SE_NE_SLAZE("zaglavljaPremaStavkama", "Nalog 100004: zaglavlje",
                       "a case plants a closed order whose header differs from its lines, on purpose");

// Each run writes the same four orders, and the case number changes one figure in a header or adds
// a fifth order. The lines stay at 100 against 100, so a difference found can come only from the
// header.
class TstZaglavljaNaloga : public QObject
{
    Q_OBJECT
    std::unique_ptr<vrk::test::TestDatabase> m_db;
    vrk::ado::Connection& c() { return m_db->connection(); }

    // One order of two lines that balance.
    bool nalog(const char* linije, const char* zaglavlja, const QString& nalog, const char* hd, const char* hp,
               int stavki, int knjizeno = 1, bool saLinijama = true)
    {
        // The header is written first, and the lines only after it succeeded. With saLinijama
        // false the result is that of the header alone, and the line table's name goes unused.
        return zaglavlje(c(), zaglavlja, nalog, 10, hd, hp, stavki, knjizeno) &&
               (!saLinijama || (stavka(c(), linije, nalog, 1, QStringLiteral("5500"), "100", "0") &&
                                stavka(c(), linije, nalog, 2, QStringLiteral("4350"), "0", "100")));
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    // A new database for each row lets the same order numbers be used again.
    void init()
    {
        VRK_NEW_WORKING_DB(m_db);
        QVERIFY(standardnoKnjigovodstvo(c()));
    }
    void cleanup() { m_db.reset(); }

    void zaglavljaPremaStavkama_data()
    {
        QTest::addColumn<int>("slucaj");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::newRow("books agree") << 0 << QStringList{};
        // Only the debit is off, 120 against 100, but the sentence gives both totals and both
        // counts.
        QTest::newRow("booked header's debit") << 1 << QStringList{"Nalog 100001: zaglavlje 120,00/100,00 u 2 stavki, "
                                                                   "stavke 100,00/100,00 u 2"};
        QTest::newRow("booked header's line count")
            << 2 << QStringList{"Nalog 100001: zaglavlje 100,00/100,00 u 3 stavki, stavke 100,00/100,00 u 2"};
        // An order with no lines must still come up, counted as 0,00/0,00 in 0 lines, so the
        // comparison cannot start from the lines.
        QTest::newRow("header over no lines")
            << 3 << QStringList{"Nalog 100002: zaglavlje 833,73/833,73 u 2 stavki, stavke 0,00/0,00 u 0"};
        // The tables of orders being entered are checked as well; here the credit is 90 against
        // the lines' 100.
        QTest::newRow("closed order being entered")
            << 5 << QStringList{"Nalog 100004: zaglavlje 100,00/90,00 u 2 stavki, stavke 100,00/100,00 u 2"};
    }
    void zaglavljaPremaStavkama()
    {
        QFETCH(int, slucaj);
        QFETCH(QStringList, ocekivano);
        // Books that agree: a booked order, an automatic one, a closed order
        // being entered, and one still being typed whose header has no
        // totals yet.
        QVERIFY(nalog("Promet", "PrometBr", QStringLiteral("100001"), slucaj == 1 ? "120" : "100", "100",
                      slucaj == 2 ? 3 : 2));
        // The automatic order agrees in each case and must not appear in any result.
        QVERIFY(nalog("tPromet", "tPrometBr", QStringLiteral("200001"), "100", "100", 2));
        QVERIFY(nalog("Nalog", "NalogBr", QStringLiteral("100004"), "100", slucaj == 5 ? "90" : "100", 2));
        // The last 0 marks the order as not yet closed. Its empty header over lines of 100 is
        // planted in each case and must go unreported.
        QVERIFY(nalog("Nalog", "NalogBr", QStringLiteral("100005"), "0", "0", 0, 0));
        if (slucaj == 3)
            QVERIFY(nalog("Promet", "PrometBr", QStringLiteral("100002"), "833.73", "833.73", 2, 1, false));
        const auto r = razlike(c());
        QCOMPARE(sveRecenice(r), ocekivano);
        // Checks the fields beside the sentence; with books that agree there is nothing to go
        // over.
        for (const auto& x : r) {
            QCOMPARE(x.firma, QStringLiteral("01"));
            QVERIFY(x.knjiga == QLatin1String("Nalozi") || x.knjiga == QLatin1String("Nalozi u pripremi"));
            QVERIFY(!x.nalog.isEmpty());
        }
    }
};

VRK_TEST_MAIN(TstZaglavljaNaloga)
#include "tst_zaglavljanaloga.moc"
