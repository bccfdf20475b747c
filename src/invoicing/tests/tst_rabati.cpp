// The discount lookup on both databases: promotions before the customer's
// rules, items before categories, the validity days, branches, items
// without a category or unknown, the default discount, and a database
// without the rules table.
#include "testsupport/TestMain.h"
#include "invoicing/discounts/RabatiTabela.h"
#include "invoicing/discounts/clsRabati.h"
#include "InvoicingFixture.h"

#include "db/ExistenceTests.h"

#include <QtTest/QTest>

using namespace vrk;
using invoicing::clsRabati;

namespace {

Money m(const char* t)
{
    return *Money::parse(QLatin1String(t));
}

const QDate k10Mart(2025, 3, 10);

} // namespace

class TstRabati : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;

    // The rules of the reference case.
    bool pravila()
    {
        const QDate god1(2025, 1, 1), god31(2025, 12, 31);
        const QVariant nema;
        return invoicing::napraviRabati(f->con())
               && f->pravilo(QStringLiteral("999999"), nema, 10, god1, god31, 12)
               && f->pravilo(QStringLiteral("999999"), 6, nema, QDate(2025, 3, 1), QDate(2025, 3, 31), 0)
               && f->pravilo(QStringLiteral("0001"), nema, 10, god1, god31, 7)
               && f->pravilo(QStringLiteral("0001"), 5, 50, god1, god31, 9)
               && f->pravilo(QStringLiteral("0001"), 5, nema, god1, god31, 4)
               && f->pravilo(QStringLiteral("0001"), nema, 11, QDate(2025, 3, 11), god31, 6)
               && f->pravilo(QStringLiteral("0001"), nema, 99, god1, god31, 8);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiSve());
    }
    void cleanup() { f.reset(); }

    void lookupOrder()
    {
        QVERIFY(pravila());
        clsRabati r;
        QVERIFY(r.bRabati);
        QCOMPARE(r.Datum(), QDate::currentDate());
        QVERIFY(r.Partner().isEmpty());

        struct Slucaj
        {
            QDate dan;
            qint32 sifra;
            const char* rabat;
        };
        const Slucaj slucajevi[] = {
            {k10Mart, 10, "12"},             // promotion for the item beats the customer's item rule
            {k10Mart, 11, "4"},              // the item rule starts tomorrow: the plain category rule
            {k10Mart, 50, "9"},              // the item named together with its category
            {k10Mart, 12, "0"},              // a promotion of 0 % is found and gives 0
            {k10Mart, 13, "3"},              // no category: the default discount
            {k10Mart, 99, "8"},              // not in the item table: its item rule only
            {QDate(2025, 3, 11), 11, "6"},  // the item rule's first day
            {QDate(2025, 3, 31), 12, "0"},  // the promotion's last day still applies
            {QDate(2025, 4, 1), 12, "3"},   // after it: no rule for the category
        };
        for (const Slucaj& s : slucajevi) {
            QCOMPARE(r.Rabati(QStringLiteral("0001"), s.dan, s.sifra), m(s.rabat));
            QCOMPARE(r.Sifra(), s.sifra);
        }
        QCOMPARE(r.Rabat0(), m("3"));
        QCOMPARE(r.RabatEx(), Money());
    }

    void branchAndDefaults()
    {
        QVERIFY(pravila());
        clsRabati r;
        // A branch buys on its head partner's rules and default discount.
        QCOMPARE(r.Rabati(QStringLiteral("000101"), k10Mart, 11), m("4"));
        QCOMPARE(r.Partner(), QStringLiteral("0001"));
        QCOMPARE(r.Rabat0(), m("3"));
        QCOMPARE(r.Rabati(QStringLiteral("000101"), k10Mart, 13), m("3"));

        // Item 0 right after a change of customer: that customer's default.
        QCOMPARE(r.Rabati(QStringLiteral("0002"), k10Mart, 0), m("2"));
        QCOMPARE(r.Rabati(QStringLiteral("0002"), k10Mart, 11), m("2"));
        // The same customer and day with item 0: the last lookup's answer.
        QCOMPARE(r.Rabati(QStringLiteral("0002"), k10Mart, 10), m("12"));
        QCOMPARE(r.Rabati(QStringLiteral("0002"), k10Mart, 0), m("12"));

        r.setKolicina(m("5"));
        r.setRabatAvans(m("1.5"));
        QCOMPARE(r.Kolicina(), m("5"));
        QCOMPARE(r.RabatAvans(), m("1.5"));
        QCOMPARE(r.Paketa(), Money());
    }

    void noTable()
    {
        clsRabati r;
        QVERIFY(!r.bRabati);
        QCOMPARE(f->panel.tekst, QStringLiteral("Nemate definisanu rabatnu politiku"));
        QVERIFY(!r.Datum().isValid());
        QCOMPARE(r.Rabati(QStringLiteral("0001"), k10Mart, 10), m("3"));
        QCOMPARE(r.Rabati(QStringLiteral("0001"), k10Mart, 99), m("3"));
        QVERIFY(f->con().errors().isEmpty());
    }

    void rabatExUpgrade()
    {
        // The embedded form of the table has no RabatEx; the lookup adds it.
        QVERIFY(invoicing::napraviRabati(f->con()));
        const bool sqlite = !f->postgres();
        QCOMPARE(f->kolone(QStringLiteral("Rabati")).contains(QStringLiteral("RabatEx"), Qt::CaseInsensitive), !sqlite);
        QVERIFY(f->pravilo(QStringLiteral("0001"), QVariant(), 10, QDate(2025, 1, 1), QDate(2025, 12, 31), 7));
        clsRabati r;
        QVERIFY(r.bRabati);
        QVERIFY(f->kolone(QStringLiteral("Rabati")).contains(QStringLiteral("RabatEx"), Qt::CaseInsensitive));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Rabati WHERE RabatEx = 0")), QStringLiteral("1"));
        QCOMPARE(r.Rabati(QStringLiteral("0001"), k10Mart, 10), m("7"));
    }
};

VRK_TEST_MAIN(TstRabati)
#include "tst_rabati.moc"
