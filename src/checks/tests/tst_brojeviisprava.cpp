// A cash voucher number held by two vouchers of different content, per kind
// across the firm-year's journals and desks.
#include "KnjigeZaProveru.h"

#include "testsupport/TestDatabase.h"
#include "testsupport/KontrolaPosleTesta.h"
#include "testsupport/TestMain.h"

#include <QtTest/QTest>

using namespace vrk::test::knjigezaproveru;
using vrk::Money;

namespace {

struct IspravaTesta
{
    // dnevnik must be 1 or 2, the two journals the test writes. promena is 1 for a receipt and 2
    // for a payment.
    int dnevnik, red, promena, broj;
    const char *opis, *iznos;
};

} // namespace

// Lets a data column carry the list of vouchers. The macro has to stand outside any namespace,
// though the struct itself is in the anonymous one.
Q_DECLARE_METATYPE(QList<IspravaTesta>)

VRK_KNJIGA_SE_NE_SLAZE("brojIsprave", "Uplatnica broj 1 data je dvema ispravama",
                       "a case gives one receipt number to two vouchers, on purpose");
// The text is the start of the sentence expected by the case "one payment number, same journal",
// so the two change together.
VRK_KNJIGA_SE_NE_SLAZE("brojIsprave", "Isplatnica broj 7 data je dvema ispravama",
                       "a case gives one payment number to two vouchers, on purpose");

class TstBrojeviIsprava : public QObject
{
    Q_OBJECT
    std::unique_ptr<vrk::test::TestDatabase> m_db;
    vrk::ado::Connection& c() { return m_db->connection(); }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    // Runs before each data row, so the vouchers of one case cannot clash with those of another.
    void init()
    {
        VRK_NEW_WORKING_DB(m_db);
        QVERIFY(standardnoKnjigovodstvo(c()));
    }
    void cleanup() { m_db.reset(); }

    void brojIsprave_data()
    {
        QTest::addColumn<QList<IspravaTesta>>("isprave");
        QTest::addColumn<QStringList>("ocekivano");
        // Number 1 is held by a receipt and by a payment here. That is no clash, since the two
        // kinds are numbered apart.
        QTest::newRow("each number once per kind")
            << QList<IspravaTesta>{{1, 1, 1, 1, "Pazar", "100"}, {1, 2, 2, 1, "Gorivo", "30"}, {2, 1, 1, 2, "Pazar", "50"}}
            << QStringList{};
        QTest::newRow("one receipt number on two workstations")
            << QList<IspravaTesta>{{1, 1, 1, 1, "Pazar", "100"}, {2, 1, 1, 1, "Uplata kupca", "50"}}
            << QStringList{"Uplatnica broj 1 data je dvema ispravama različitog sadržaja: dnevnik 2430/1, red 1, "
                           "iznos 100,00 i dnevnik 2430/2, red 1, iznos 50,00"};
        // The kind, number and description are equal, so the amount alone, 30 against 31, makes
        // the content different.
        QTest::newRow("one payment number, same journal")
            << QList<IspravaTesta>{{1, 1, 2, 7, "Gorivo", "30"}, {1, 2, 2, 7, "Gorivo", "31"}}
            << QStringList{"Isplatnica broj 7 data je dvema ispravama različitog sadržaja: dnevnik 2430/1, red 1, "
                           "iznos 30,00 i dnevnik 2430/1, red 2, iznos 31,00"};
        // Only the journal differs, and the journal is not part of a voucher's content, so no row
        // is expected.
        QTest::newRow("the same voucher stored twice")
            << QList<IspravaTesta>{{1, 1, 1, 1, "Pazar", "100"}, {2, 1, 1, 1, "Pazar", "100"}} << QStringList{};
    }
    void brojIsprave()
    {
        QFETCH(QList<IspravaTesta>, isprave);
        QFETCH(QStringList, ocekivano);
        // Both journals are written even when a case uses only one. Their totals are summed from
        // the case's own vouchers, so header and lines agree: in the first case journal 1 gets 100
        // in and 30 out, journal 2 gets 50 in.
        for (int d : {1, 2}) {
            Money uplata, isplata;
            for (const IspravaTesta& i : std::as_const(isprave))
                if (i.dnevnik == d)
                    (i.promena == 1 ? uplata : isplata) += *Money::parse(QLatin1String(i.iznos));
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Blagajne0 (Broj, Blagajna, Dnevnik, OdDatuma, DoDatuma, "
                                               "PrometUplata, PrometIsplata, Protokol, Knjizeno) VALUES (?, '2430', ?, "
                                               "?, ?, ?, ?, 0, 0)"),
                           {d, d, QDate(2026, 3, d), QDate(2026, 3, d), QVariant::fromValue(uplata),
                            QVariant::fromValue(isplata)}));
        }
        // Each amount goes to one side only, with "0" on the other, following promena.
        for (const IspravaTesta& i : std::as_const(isprave))
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Blagajne (Broj, RedBroj, Promena, BrojPromene, Datum, Konto, "
                                               "Opis, Uplata, Isplata) VALUES (?, ?, ?, ?, ?, '2040', ?, ?, ?)"),
                           {i.dnevnik, i.red, i.promena, i.broj, QDate(2026, 3, 1), QLatin1String(i.opis),
                            QLatin1String(i.promena == 1 ? i.iznos : "0"), QLatin1String(i.promena == 2 ? i.iznos : "0")}));
        const auto r = razlike(c());
        // Rows of every check are compared, not just those about voucher numbers, so the planted
        // journals must give no other check anything to tell.
        QCOMPARE(sveRecenice(r), ocekivano);
        for (const auto& x : r) {
            QCOMPARE(x.knjiga, QStringLiteral("Blagajna"));
            QVERIFY(!x.vrstaIsprave.isEmpty() && !x.brojIsprave.isEmpty());
        }
    }
};

VRK_TEST_MAIN(TstBrojeviIsprava)
#include "tst_brojeviisprava.moc"
