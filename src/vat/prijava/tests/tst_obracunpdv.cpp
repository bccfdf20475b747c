// The VAT return computed from the two VAT books on SQLite and PostgreSQL:
// the three layouts, the options, the input book by invoice date, rounding,
// an empty month and a computation that cannot run.
#include "testsupport/TestMain.h"
#include "PrijavaFixture.h"

#include "vat/prijava/ObracunPdv.h"

#include <QtTest/QTest>

using namespace vrk;

// Fills the two VAT books with known rows, runs ObracunajIzKnjiga over them and compares the
// resulting fields with fixed amounts. Rows go in through knjige or single red calls, output to
// ira and input to ura; ulaz then describes the wanted return, and obracunaj computes it and turns
// the amounts into text. The books must be filled before obracunaj runs, because it reads them
// over the fixture's connection. init builds a new fixture for a test and cleanup drops it, so
// tests share no fixture object.
VRK_KNJIGA_SE_NE_SLAZE("inputByInvoiceDate", "Knjiga izlaznih računa, ",
                       "the return is computed from VAT-book rows the fixture writes without posting them");
// The six names in this block are the test slots below that put rows into ira. The remaining slots
// write none there and are not listed.
VRK_KNJIGA_SE_NE_SLAZE("layout2025", "Knjiga izlaznih računa, ",
                       "the return is computed from VAT-book rows the fixture writes without posting them");
VRK_KNJIGA_SE_NE_SLAZE("notSubjectWithoutExempt", "Knjiga izlaznih računa, ",
                       "the return is computed from VAT-book rows the fixture writes without posting them");
VRK_KNJIGA_SE_NE_SLAZE("olderLayouts", "Knjiga izlaznih računa, ",
                       "the return is computed from VAT-book rows the fixture writes without posting them");
VRK_KNJIGA_SE_NE_SLAZE("turnoverLinesAreTheBases", "Knjiga izlaznih računa, ",
                       "the return is computed from VAT-book rows the fixture writes without posting them");
VRK_KNJIGA_SE_NE_SLAZE("turnoverOptions", "Knjiga izlaznih računa, ",
                       "the return is computed from VAT-book rows the fixture writes without posting them");
using vat::IzgledPrijave;

namespace {

// Builds a row as column name to value. Amounts given as string literals become text variants, so
// 12.60 never passes through a double. A column named twice keeps its last value.
QVariantMap m(std::initializer_list<std::pair<const char*, QVariant>> l)
{
    QVariantMap out;
    for (const auto& [k, v] : l)
        out.insert(QLatin1String(k), v);
    return out;
}

// Field name -> "0.00" text, or "<null>" for a field left unwritten.
QMap<QString, QString> tekst(const vat::PoljaObracuna& p)
{
    // A field present without an amount stays in the map as <null>, so a comparison can tell it
    // from 0.00 and from a field the layout lacks altogether.
    QMap<QString, QString> out;
    for (const auto& [k, v] : p)
        out.insert(k, v ? v->toString(2) : QStringLiteral("<null>"));
    return out;
}

} // namespace

// The helpers dereference f, which is set only between init and cleanup, so they may be called
// only from a running test.
class TstObracunPdv : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PrijavaFixture> f;

    // The books of one month of the given year, with a row of the next
    // month in each book that no March return may count.
    void knjige(int godina, bool sa15 = true, bool saOslobodjenim = true)
    {
        // A failing QVERIFY returns from this helper only. The calling test is then marked as
        // failed but still runs on with incomplete books.
        const QDate d(godina, 3, 15), april(godina, 4, 2);
        QVERIFY(f->red("ira", 1, d, m({{"IznosRn", "1210"}, {"OsnObvez", "1000"}, {"PorObvez", "210"}})));
        // OsnovicaNS holds the gross amount, 200 + 14 = 214, while OsnPotrNS holds the base. The
        // SS row below follows the same pattern with 100 + 15 = 115.
        QVERIFY(f->red("ira", 1, d, m({{"IznosRn", "214"}, {"OsnovicaNS", "214"}, {"OsnPotrNS", "200"}, {"PorPotrNS", "14"}})));
        if (sa15)
            QVERIFY(f->red("ira", 2, d, m({{"IznosRn", "115"}, {"OsnovicaSS", "115"}, {"OsnObvezSS", "100"}, {"PorObvezSS", "15"}})));
        if (saOslobodjenim)
            QVERIFY(f->red("ira", 1, d, m({{"IznosRn", "50"}, {"Oslob", "50"}})));
        QVERIFY(f->red("ira", 1, d, m({{"IznosRn", "30"}, {"NePodl", "30"}})));
        QVERIFY(f->red("ira", 1, d, m({{"IznosRn", "20"}, {"Nulta", "20"}})));
        QVERIFY(f->red("ira", 1, april, m({{"IznosRn", "999"}, {"OsnObvez", "900"}, {"PorObvez", "99"}})));

        // The second argument is the row's type, and it decides the line. Types 1 and 3 give
        // Polje14 with the non-deductible part included: 63 + 12.60 + 8.40 = 84. Type 4 gives
        // Polje15, type 5 Polje17, and type 6 the Polje16 fields.
        QVERIFY(f->red("ura", 1, d, m({{"PorOdbi", "63"}, {"PorNeodbi", "0"}})));
        QVERIFY(f->red("ura", 3, d, m({{"PorOdbi", "12.60"}, {"PorNeodbi", "8.40"}})));
        QVERIFY(f->red("ura", 4, d, m({{"PorOdbi", "42"}})));
        QVERIFY(f->red("ura", 5, d, m({{"PorOdbi", "8"}})));
        QVERIFY(f->red("ura", 6, d, m({{"PorOdbi", "18.90"}, {"PorNeodbi", "2.10"}})));
        // No expected line contains this 5, so a type 7 row that slipped into a total would show
        // up as a wrong sum.
        QVERIFY(f->red("ura", 7, d, m({{"PorOdbi", "5"}})));
        QVERIFY(f->red("ura", 1, april, m({{"PorOdbi", "77"}})));
    }

    vat::UlazObracuna ulaz(IzgledPrijave izgled, const QString& godina = QStringLiteral("2025"))
    {
        // The month is March throughout, matching the rows of knjige. Options not set here keep
        // the defaults of UlazObracuna, and tests change them on the returned copy.
        vat::UlazObracuna u;
        u.izgled = izgled;
        u.godina = godina;
        u.mesec = QStringLiteral("03");
        return u;
    }

    QMap<QString, QString> obracunaj(const vat::UlazObracuna& u, vat::ObracunPdv* o = nullptr)
    {
        // The local object serves callers that need only the fields. A caller passes its own to
        // read state such as ImaHK after the run.
        vat::ObracunPdv svoj;
        const auto p = (o ? o : &svoj)->ObracunajIzKnjiga(f->con(), u);
        if (!p) {
            qWarning("%s", qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
            // An empty map stands for a failed computation. Looking up a field in it gives an
            // empty string, which matches no expected amount, and the warning above shows the
            // reason in the test log.
            return {};
        }
        return tekst(*p);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }

    void init()
    {
        // The dialect is a global data row, so the whole set of slots runs once for each database.
        QFETCH_GLOBAL(int, dialect);
        auto fx = std::make_unique<test::PrijavaFixture>();
        if (!fx->pripremiPrijavu(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // f takes the fixture only after preparation succeeded. On a skip the half-prepared
        // fixture is destroyed here and f stays null.
        f = std::move(fx);
    }
    void cleanup() { f.reset(); }

    void layout2025()
    {
        knjige(2025);
        const auto p = obracunaj(ulaz(IzgledPrijave::Od2025));
        // Output VAT is 210 + 15 + 14 plus the full 21 of Polje16_I, giving 260 in Polje18. Input
        // VAT is 84 + 42 + 18.90 + 8 = 152.90 in Polje19. Taking off the 8.40 in Polje20 leaves
        // 144.50, and 260 - 144.50 = 115.50 is due in Polje22, so the credit field Polje23 stays
        // unwritten.
        const QMap<QString, QString> ocekivano{
            {"Polje10", "1000.00"},   {"Polje10_15", "100.00"}, {"Polje10_7", "200.00"}, {"Polje11", "20.00"},
            {"Polje12", "50.00"},     {"PoljeEl", "<null>"},    {"Polje13", "210.00"},   {"Polje13_15", "15.00"},
            {"Polje13_7", "14.00"},   {"Polje14", "84.00"},     {"Polje15", "42.00"},    {"Polje16_I", "21.00"},
            {"Polje16", "18.90"},     {"Polje17", "8.00"},      {"PoljeEl_Izlazni", "<null>"},
            {"PoljeEl_Ulazni", "<null>"}, {"Polje18", "260.00"}, {"Polje19", "152.90"}, {"Polje20", "8.40"},
            {"Polje21", "144.50"},    {"Polje22", "115.50"},    {"Polje23", "<null>"}};
        // The whole map is compared, so an extra or missing field fails the test just as a wrong
        // amount does.
        QCOMPARE(p, ocekivano);
        QCOMPARE(f->izvestajaOGresci(), 0);
    }

    // The options and the hotel-credit columns move amounts between the
    // exempt and not-subject lines; the turnover lines stay the bases.
    void turnoverOptions()
    {
        knjige(2025);
        struct Slucaj
        {
            bool kuf, pelva;
            const char* polje11;
            const char* polje12;
        };
        // The three cases expect equal amounts: neither option on its own changes these lines for
        // the rows of knjige.
        const Slucaj slucajevi[] = {{true, false, "20.00", "50.00"}, {false, true, "20.00", "50.00"},
                                    {false, false, "20.00", "50.00"}};
        for (const Slucaj& s : slucajevi) {
            auto u = ulaz(IzgledPrijave::Od2025);
            u.OpcijaKuf = s.kuf;
            u.OpcijaPelva = s.pelva;
            const auto p = obracunaj(u);
            QCOMPARE(p.value("Polje10"), QStringLiteral("1000.00"));
            QCOMPARE(p.value("Polje10_7"), QStringLiteral("200.00"));
            QCOMPARE(p.value("Polje11"), QLatin1String(s.polje11));
            QCOMPARE(p.value("Polje12"), QLatin1String(s.polje12));
        }

        // The columns must exist before the row below can name them. The tests in this file
        // otherwise run without them.
        QVERIFY(f->sql(QStringLiteral("ALTER TABLE ira ADD HK NUMERIC(19,4)")));
        QVERIFY(f->sql(QStringLiteral("ALTER TABLE ira ADD PDVHK NUMERIC(19,4)")));
        QVERIFY(f->red("ira", 1, QDate(2025, 3, 20), m({{"HK", "40"}, {"PDVHK", "5.20"}})));
        vat::ObracunPdv o;
        auto u = ulaz(IzgledPrijave::Od2025);
        u.OpcijaKuf = true;
        // The added row falls in March but has no OsnObvez, so Polje10 stays at 1000. The object
        // is passed in because ImaHK is read from it afterwards.
        QCOMPARE(obracunaj(u, &o).value("Polje10"), QStringLiteral("1000.00"));
        QVERIFY(o.ImaHK);
    }

    // One invoice at two rates, as posting writes it to the output book:
    // each turnover line is its rate's base, each VAT line its VAT, in
    // every layout.
    void turnoverLinesAreTheBases_data()
    {
        QTest::addColumn<int>("izgled");
        QTest::addColumn<QString>("godina");
        QTest::newRow("2025") << int(IzgledPrijave::Od2025) << "2025";
        QTest::newRow("2006-2024") << int(IzgledPrijave::Od2006) << "2024";
        QTest::newRow("before 2006") << int(IzgledPrijave::Pre2006) << "";
    }
    void turnoverLinesAreTheBases()
    {
        QFETCH(int, izgled);
        QFETCH(QString, godina);
        // An empty year goes with the layout before 2006, so its rows are dated 2005.
        const QDate d(godina.isEmpty() ? 2005 : godina.toInt(), 3, 9);
        // The invoice total is 35 + 7.35 + 16 + 1.12 = 59.47. OsnovicaNS is again gross, 16 + 1.12
        // = 17.12, and a line built from it would show 17.12 instead of 16.00.
        QVERIFY(f->red("ira", 1, d,
                       m({{"IznosRn", "59.47"}, {"OsnObvez", "35"}, {"PorObvez", "7.35"}, {"OsnovicaNS", "17.12"},
                          {"OsnObvezNS", "16"}, {"PorObvezNS", "1.12"}})));
        QVERIFY(f->red("ira", 1, d, m({{"IznosRn", "12.10"}, {"OsnPotr", "10"}, {"PorPotr", "2.10"}})));
        const auto p = obracunaj(ulaz(IzgledPrijave(izgled), godina));
        // The Obvez and Potr columns of a rate add up in one line: 35 + 10 = 45 for the base and
        // 7.35 + 2.10 = 9.45 for the VAT.
        QCOMPARE(p.value("Polje10"), QStringLiteral("45.00"));
        QCOMPARE(p.value("Polje13"), QStringLiteral("9.45"));
        // The oldest layout has no separate lines for the lower rate. In the others Polje18 adds
        // both rates, 9.45 + 1.12 = 10.57.
        if (IzgledPrijave(izgled) != IzgledPrijave::Pre2006) {
            QCOMPARE(p.value("Polje10_7"), QStringLiteral("16.00"));
            QCOMPARE(p.value("Polje13_7"), QStringLiteral("1.12"));
            QCOMPARE(p.value("Polje18"), QStringLiteral("10.57"));
        }
    }

    void notSubjectWithoutExempt()
    {
        // Leaving out the exempt row of 50 changes both lines: Polje11 goes from 20 to 30 and
        // Polje12 from 50 to 0.
        knjige(2025, true, false);
        const auto p = obracunaj(ulaz(IzgledPrijave::Od2025));
        QCOMPARE(p.value("Polje10"), QStringLiteral("1000.00"));
        QCOMPARE(p.value("Polje11"), QStringLiteral("30.00"));
        QCOMPARE(p.value("Polje12"), QStringLiteral("0.00"));
    }

    void inputByInvoiceDate()
    {
        knjige(2025);
        // Booked in February, invoiced in March; and booked in March for a
        // February invoice.
        QVERIFY(f->red("ura", 1, QDate(2025, 2, 28), m({{"PorOdbi", "10"}, {"DatumFakture", QDate(2025, 3, 3)}})));
        // Rows from knjige carry no invoice date, so they get their booking date. The NULL
        // condition keeps the 3 March date of the row booked in February.
        QVERIFY(f->sql(QStringLiteral("UPDATE ura SET DatumFakture = Datum WHERE DatumFakture IS NULL")));
        QVERIFY(f->red("ura", 1, QDate(2025, 3, 5), m({{"PorOdbi", "1"}, {"DatumFakture", QDate(2025, 2, 27)}})));
        auto u = ulaz(IzgledPrijave::Od2025);
        // By booking date the 1 booked on 5 March counts and the 10 booked in February does not:
        // 84 + 1 = 85.
        QCOMPARE(obracunaj(u).value("Polje14"), QStringLiteral("85.00"));
        u.chkDatumRacuna = true;
        const auto p = obracunaj(u);
        // By invoice date the two rows change places: 84 + 10 = 94.
        QCOMPARE(p.value("Polje14"), QStringLiteral("94.00"));
        // The output book still goes by its own date.
        QCOMPARE(p.value("Polje10"), QStringLiteral("1000.00"));
    }

    void roundingOfInputTotal_data()
    {
        QTest::addColumn<QString>("domaci");
        QTest::addColumn<QString>("polje19");
        QTest::addColumn<QString>("polje21");
        // The two cases pin rounding of a half to the even cent: 10.125 goes down to 10.12 and
        // 10.135 up to 10.14. Rounding halves up would give 10.13 in the first.
        QTest::newRow("10.125") << "10.125" << "10.12" << "10.1200";
        QTest::newRow("10.135") << "10.135" << "10.14" << "10.1400";
    }
    void roundingOfInputTotal()
    {
        QFETCH(QString, domaci);
        QFETCH(QString, polje19);
        QFETCH(QString, polje21);
        QVERIFY(f->red("ura", 1, QDate(2025, 3, 10), m({{"PorOdbi", domaci}})));
        vat::ObracunPdv o;
        // Called directly because obracunaj formats to two decimals, which would hide the digits
        // this test looks at.
        const auto p = o.ObracunajIzKnjiga(f->con(), ulaz(IzgledPrijave::Od2025));
        QVERIFY(p);
        QCOMPARE(vat::polje(*p, "Polje14")->toString(4), Money::parse(domaci)->toString(4));
        QCOMPARE(vat::polje(*p, "Polje19")->toString(2), polje19);
        QCOMPARE(vat::polje(*p, "Polje21")->toString(4), polje21);
        // The credit is the unrounded deductible VAT.
        QCOMPARE(vat::polje(*p, "Polje23")->toString(4), Money::parse(domaci)->toString(4));
    }

    void emptyMonth()
    {
        const auto p = obracunaj(ulaz(IzgledPrijave::Od2025));
        // A failed computation gives an empty map, and the loop below would then pass without
        // checking anything.
        QVERIFY(!p.isEmpty());
        for (auto it = p.begin(); it != p.end(); ++it) {
            // With nothing due and nothing to credit, the zero is written to Polje23 and Polje22
            // stays unwritten.
            const bool prazno = it.key() == "Polje22" || it.key().startsWith("PoljeEl");
            QCOMPARE(it.value(), prazno ? QStringLiteral("<null>") : QStringLiteral("0.00"));
        }
    }

    void olderLayouts()
    {
        // Without the 15% row Polje18 is 210 + 14 + 21 = 245, and 245 - 144.50 = 100.50 is due.
        knjige(2024, false);
        const auto p = obracunaj(ulaz(IzgledPrijave::Od2006, QStringLiteral("2024")));
        QCOMPARE(p.value("Polje10"), QStringLiteral("1000.00"));
        QCOMPARE(p.value("Polje18"), QStringLiteral("245.00"));
        QCOMPARE(p.value("Polje19"), QStringLiteral("152.90"));
        QCOMPARE(p.value("Polje22"), QStringLiteral("100.50"));
        QVERIFY(!p.contains("Polje10_15") && !p.contains("Polje13_15"));

        // The same books a year before 2006: by month alone, so the rows of
        // March of another year count too.
        QVERIFY(f->sql(QStringLiteral("DELETE FROM ira")));
        QVERIFY(f->sql(QStringLiteral("DELETE FROM ura")));
        knjige(2005, false);
        const auto s = obracunaj(ulaz(IzgledPrijave::Pre2006, QString()));
        // Only the 210 counts as output VAT here. Polje16 takes the full 21, so Polje19 is 84 + 42
        // + 21 + 8 = 155, and Polje20 takes off both non-deductible parts, 8.40 + 2.10 = 10.50.
        // The 144.50 left is the same as in the later layouts.
        const QMap<QString, QString> ocekivano{
            {"Polje10", "1000.00"}, {"Polje11", "20.00"}, {"Polje12", "30.00"},  {"Polje13", "210.00"},
            {"Polje14", "84.00"},   {"Polje15", "42.00"}, {"Polje16", "21.00"},  {"Polje17", "8.00"},
            {"Polje18", "210.00"},  {"Polje19", "155.00"}, {"Polje20", "10.50"}, {"Polje21", "144.50"},
            {"Polje22", "65.50"},   {"Polje23", "<null>"}};
        QCOMPARE(s, ocekivano);
        // A March 2004 row beside the 2005 books raises Polje10 from 1000 to 1005, which shows
        // that the year plays no part.
        QVERIFY(f->red("ira", 1, QDate(2004, 3, 1), m({{"IznosRn", "6"}, {"OsnObvez", "5"}, {"PorObvez", "1"}})));
        QCOMPARE(obracunaj(ulaz(IzgledPrijave::Pre2006, QString())).value("Polje10"), QStringLiteral("1005.00"));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("godina");
        QTest::addColumn<QString>("mesec");
        QTest::addColumn<bool>("bez15");
        // Each case spoils one thing and keeps the rest valid, so the failure can be traced to
        // that input or table.
        QTest::newRow("month text") << "2025" << "ma" << false;
        QTest::newRow("year text") << "20x5" << "03" << false;
        QTest::newRow("month 13") << "2025" << "13" << false;
        QTest::newRow("no 15% columns") << "2025" << "03" << true;
    }
    void failures()
    {
        QFETCH(QString, godina);
        QFETCH(QString, mesec);
        QFETCH(bool, bez15);
        if (bez15) {
            // An output book written before the 15% rate.
            QVERIFY(f->sql(QStringLiteral("DROP TABLE ira")));
            QVERIFY(f->sql(QStringLiteral("CREATE TABLE ira (Record INTEGER, Tip INTEGER, Datum DATE, "
                                          "IznosRn NUMERIC(19,4), NePodl NUMERIC(19,4), Oslob NUMERIC(19,4), "
                                          "Nulta NUMERIC(19,4), PorObvez NUMERIC(19,4), PorPotr NUMERIC(19,4), "
                                          "PorObvezNS NUMERIC(19,4), PorPotrNS NUMERIC(19,4), "
                                          "OsnovicaNS NUMERIC(19,4))")));
        }
        vat::UlazObracuna u = ulaz(IzgledPrijave::Od2025, godina);
        u.mesec = mesec;
        vat::ObracunPdv o;
        // A failure must return no fields and make exactly one error report, whose text names the
        // method.
        QVERIFY(!o.ObracunajIzKnjiga(f->con(), u));
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("ObracunajIzKnjiga")));
    }

    void amountOrZero()
    {
        QCOMPARE(vat::IznosIliNula(QVariant()), Money());
        QCOMPARE(vat::IznosIliNula(QStringLiteral("abc")), Money());
        // Money counts in units of 0.0001, so 12.5 is 125000 units. A missing value or unreadable
        // text gives zero.
        QCOMPARE(vat::IznosIliNula(QStringLiteral("12.5")), Money::fromUnits(125000));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the .moc include that follows is needed for its
// meta-object code.
VRK_TEST_GUILESS_MAIN(TstObracunPdv)
#include "tst_obracunpdv.moc"
