// The commercial sales report's statement run on both databases over one
// small book of invoices: the grouping columns and period buttons, the
// filters with their equality and prefix lengths, the month, the customer
// code widths by year, the discount arithmetic in both year forms, the
// weights and packages without a column, and the refusals.
#include "testsupport/TestMain.h"
#include "VrkReportFixture.h"

#include "retail/sales/UpitVrkReport.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

#include <functional>

using namespace vrk;
using namespace vrk::retail;

namespace tst_upitvrkreport_detail {

// Numeric columns that pokreni() formats itself. Kol is in the list but is printed without fixed
// decimals, so a quantity reads "3" and an amount "81.00".
const QStringList kIznosi = {"Kol",  "UKIznos",     "Rabat",  "RabatEx",  "Iznos",
                             "IznosSaPdv", "Tezina", "BrutoTezina", "Paketa", "Zapremina"};

// A result set as text. ok tells a run that returned no rows from one that was refused or failed.
struct Rezultat
{
    bool ok = false;
    QStringList kolone;
    QList<QStringList> redovi;
    // Picks the named columns of each row, joined by "|". An unknown name gives an empty field,
    // the same as a NULL, so a test about the presence of a column has to look at kolone.
    QStringList izaberi(const QStringList& imena) const
    {
        QStringList out;
        for (const QStringList& r : redovi) {
            QStringList d;
            for (const QString& i : imena)
                d << r.value(int(kolone.indexOf(i)));
            out << d.join(u'|');
        }
        return out;
    }
};

// Input with no grouping column, only the posted flag, which sits in the same array but acts as a
// filter. It returns a whole new input, so a case must assign it first and make its other changes
// after it.
UlazVrkReport bezKolona(int granulacija)
{
    UlazVrkReport u;
    u.kolone.fill(false);
    u.kolone[VrkProknjizene] = true;
    u.granulacija = granulacija;
    return u;
}

// One builder case: the choices over the defaults and the rows expected.
struct Slucaj
{
    const char* ime;
    // Changes a default input. Dates and year left unset are filled later by dopuni() with the
    // fixture's period and 2025.
    std::function<void(UlazVrkReport&)> izmena;
    QStringList kolone;
    QStringList redovi;
};

// Built on the first call and kept, so the index that builderCases_data() stores still finds the
// same case in builderCases().
const QList<Slucaj>& slucajevi()
{
    // The four rows add up to 81 + 60 + 100 + 5 = 246.00, the posted total of the period, which
    // the cases below split or filter. In the summary it appears as 265 - 10 - 9.
    static const QList<Slucaj> s = {
        {"defaults, daily", [](UlazVrkReport&) {},
         {"Putnik", "PRS", "Kategorija", "NazivKategorije", "Program", "NazivPrograma", "datum", "Iznos"},
         {"AB|Ana|101|Sokovi|10|Pica|2025-03-05|81.00", "ABC|Bojan|1234|Vode|10|Pica|2025-03-05|60.00",
          "XY|Ceca|101|Sokovi|10|Pica|2025-03-06|100.00", "XY|Ceca|1234|Vode|10|Pica|2025-03-10|5.00"}},
        {"no column, summary", [](UlazVrkReport& u) { u = bezKolona(VrkZbirni); },
         {"UKIznos", "Rabat", "RabatEx", "Iznos"}, {"265.00|10.00|9.00|246.00"}},
        {"no column, monthly", [](UlazVrkReport& u) {
             u = bezKolona(VrkMjesecni);
             u.odDatuma = QDate(2025, 1, 1);
             u.doDatuma = QDate(2025, 12, 31);
         }, {"Mjesec", "Iznos"}, {"01|2.00", "03|246.00"}},
        {"weekly over New Year's first week", [](UlazVrkReport& u) {
             // January's 2.00 falls into two weeks of 1.00 each. The numbers keep a leading zero,
             // as the months and quarters do.
             u = bezKolona(VrkNedjeljni);
             u.odDatuma = QDate(2025, 1, 1);
             u.doDatuma = QDate(2025, 1, 31);
         }, {"Nedjelja", "Iznos"}, {"01|1.00", "02|1.00"}},
        {"quarterly", [](UlazVrkReport& u) {
             u = bezKolona(VrkKvartalni);
             u.odDatuma = QDate(2025, 1, 1);
             u.doDatuma = QDate(2025, 12, 31);
         }, {"Kvartal", "Iznos"}, {"01|248.00"}},
        {"salesman of two characters begins", [](UlazVrkReport& u) {
             // Two characters work as a prefix, so AB finds both AB (81.00) and ABC (60.00),
             // 141.00 in all. Three characters must match exactly, and the next case gets only
             // 60.00.
             u = bezKolona(VrkZbirni);
             u.uslov[VrkUslovPrs] = QStringLiteral("AB");
         }, {"Iznos"}, {"141.00"}},
        {"salesman of three characters equals", [](UlazVrkReport& u) {
             u = bezKolona(VrkZbirni);
             u.uslov[VrkUslovPrs] = QStringLiteral("ABC");
         }, {"Iznos"}, {"60.00"}},
        {"goods group of three begins", [](UlazVrkReport& u) {
             // Three characters find groups 123 (181.00) and 1234 (65.00), while the full four
             // find only the second.
             u = bezKolona(VrkZbirni);
             u.uslov[VrkUslovPodgrupa] = QStringLiteral("123");
         }, {"Iznos"}, {"246.00"}},
        {"goods group of four equals", [](UlazVrkReport& u) {
             u = bezKolona(VrkZbirni);
             u.uslov[VrkUslovPodgrupa] = QStringLiteral("1234");
         }, {"Iznos"}, {"65.00"}},
        {"category of one begins, of three equals", [](UlazVrkReport& u) {
             // Two filters at once, each by its own length: 101 must match exactly, while program
             // "1" finds 10 as a prefix. The result is 81 + 100 = 181.00.
             u = bezKolona(VrkZbirni);
             u.uslov[VrkUslovKategorija] = QStringLiteral("101");
             u.uslov[VrkUslovProgram] = QStringLiteral("1");
         }, {"Iznos"}, {"181.00"}},
        {"location of one begins", [](UlazVrkReport& u) {
             u = bezKolona(VrkZbirni);
             u.uslov[VrkUslovObjekat] = QStringLiteral("0");
         }, {"Iznos"}, {"146.00"}},
        {"location of two equals", [](UlazVrkReport& u) {
             u = bezKolona(VrkZbirni);
             u.uslov[VrkUslovObjekat] = QStringLiteral("01");
         }, {"Iznos"}, {"81.00"}},
        {"Food and No Food by location", [](UlazVrkReport& u) {
             u = bezKolona(VrkZbirni);
             u.food = 1;
         }, {"Iznos"}, {"65.00"}},
        {"month 3 ignores the dates", [](UlazVrkReport& u) {
             // The dates cover one day in January. The March total shows that the month, taken in
             // the input's year, replaces them.
             u = bezKolona(VrkZbirni);
             u.odDatuma = u.doDatuma = QDate(2025, 1, 4);
             u.mesec = QStringLiteral("3");
         }, {"Iznos"}, {"246.00"}},
        {"unposted too", [](UlazVrkReport& u) {
             // Switching the posted flag off adds 100.00 of unposted invoices to the 246.00.
             u = bezKolona(VrkZbirni);
             u.kolone[VrkProknjizene] = false;
         }, {"Iznos"}, {"346.00"}},
        {"item range without the item column", [](UlazVrkReport& u) {
             u.granulacija = VrkZbirni;
             u.uslov[VrkUslovOd] = QStringLiteral("A1");
             u.uslov[VrkUslovDo] = QStringLiteral("A1");
         }, {"Putnik", "Kategorija", "Program", "Kol", "Iznos"}, {"AB|101|10|1|81.00", "XY|101|10|2|100.00"}},
        {"customer per firm up to 2013", [](UlazVrkReport& u) {
             // A width of 4 merges K10001 and K10002 into K100. The year 2013 also takes the older
             // discount form, in which the first line is 80.00 and not 81.00, so the sum is 80 +
             // 60 = 140.00.
             u = bezKolona(VrkZbirni);
             u.kolone[VrkKupac] = true;
             u.sirinaKupca = 4;
             u.godina = QStringLiteral("2013");
         }, {"Kupac", "Naziv_Kupca", "Iznos"}, {"K100|Kupac A|140.00", "K200|Kupac B|105.00"}},
        {"customer per firm after 2013", [](UlazVrkReport& u) {
             // After 2013 the two delivery places are still merged, 81 + 60 = 141.00, but the row
             // shows the full code K10001 instead of the four characters.
             u = bezKolona(VrkZbirni);
             u.kolone[VrkKupac] = true;
             u.sirinaKupca = 4;
         }, {"Kupac", "Iznos"}, {"K10001|141.00", "K200|105.00"}},
        {"customer per delivery place, place, channel, type, region", [](UlazVrkReport& u) {
             u = bezKolona(VrkZbirni);
             for (int k : {VrkKupac, VrkMesto, VrkKanal, VrkTipKupca, VrkRegion})
                 u.kolone[size_t(k)] = true;
         }, {"Mesto", "Kupac", "Kanal", "TipKupca", "Region", "Iznos"},
         {"Bar|K10001|HR|Veleprodaja|R1|81.00", "Bar|K10002|HR|Veleprodaja|R1|60.00", "Budva|K200|MP||R2|105.00"}},
        {"item, goods groups and payment columns", [](UlazVrkReport& u) {
             // The blank at the end of "S1 " is part of the expected value, because pokreni() does
             // not trim text here.
             u = bezKolona(VrkZbirni);
             u.kolone[VrkArtikal] = u.kolone[VrkPodgrupe] = true;
             u.placanje = true;
         }, {"Podgrupa", "RobGrupa", "Sifra", "SKU", "Placanje", "VrstaPlacanja", "Kol", "Iznos"},
         {"123|1|1|S1 |1|Račun|3|181.00", "1234||2|S2 |1|Račun|7|65.00"}},
        {"division ticked filters, hidden does not", [](UlazVrkReport& u) {
             u = bezKolona(VrkZbirni);
             u.kolone[VrkDivizija] = true;
             u.uslov[VrkUslovDivizija] = QStringLiteral("7");
         }, {"Divizija", "Iznos"}, {"7|181.00"}},
        {"weights and packages without a column", [](UlazVrkReport& u) {
             // These flags are separate from the column array, so the totals must come out even
             // when nothing is grouped.
             u = bezKolona(VrkZbirni);
             u.tezina = u.zapremina = true;
         }, {"Tezina", "BrutoTezina", "Paketa", "Zapremina"}, {"1.50|8.80|4.17|3.00"}},
    };
    return s;
}

} // namespace tst_upitvrkreport_detail

using namespace tst_upitvrkreport_detail;

class TstUpitVrkReport : public QObject
{
    Q_OBJECT
    test::VrkReportFixture::Baze m_baze;
    // Not owned: init() points it at the book of the current dialect, which m_baze keeps.
    test::VrkReportFixture* f = nullptr;

    // Works on a copy and fills only what the case left open, except for the dialect and
    // imaRabatEx, which are taken from the database each time.
    UlazVrkReport dopuni(UlazVrkReport u)
    {
        // Both dates are set together when the first is missing, so a case has to give both or
        // neither.
        if (u.odDatuma.isNull()) {
            u.odDatuma = test::VrkReportFixture::od();
            u.doDatuma = test::VrkReportFixture::doDana();
        }
        if (u.godina.isEmpty())
            u.godina = QStringLiteral("2025");
        u.imaRabatEx = racunImaRabatEx(f->con());
        u.dialect = f->con().dialect();
        return u;
    }

    Rezultat pokreni(const UlazVrkReport& u, bool bezRabataEx = false)
    {
        Rezultat r;
        UlazVrkReport ulaz = dopuni(u);
        // Must come after dopuni(), which would set the flag back from the real table. This way
        // the form without the extra discount runs on a book that has the column.
        if (bezRabataEx)
            ulaz.imaRabatEx = false;
        const UpitVrkReport up = sastaviUpitVrkReport(ulaz);
        QSqlQuery q;
        if (up.odbijeno || !f->con().select(q, up.sql, up.parametri)) {
            qWarning("%s\n%s", qPrintable(up.sql), qPrintable(f->con().lastErrorText()));
            return r;
        }
        r.ok = true;
        for (int i = 0; i < q.record().count(); ++i)
            r.kolone << q.record().fieldName(i);
        while (q.next()) {
            QStringList red;
            for (int i = 0; i < r.kolone.size(); ++i) {
                const QVariant v = q.value(i);
                const QString ime = r.kolone[i];
                // The date is cut to its first ten characters, "2025-03-05", so a value that comes
                // with a time of day compares equal to a plain date.
                red << (v.isNull()                  ? QString()
                        : kIznosi.contains(ime)     ? (ime == QLatin1String("Kol") ? QString::number(v.toDouble())
                                                                                    : QString::number(v.toDouble(), 'f', 2))
                        : ime == QLatin1String("datum") ? v.toString().left(10)
                                                        : v.toString());
            }
            r.redovi << red;
        }
        return r;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }

    // Runs before each data row, so every row of every test starts with f on the right database.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = test::VrkReportFixture::zaDijalekt(m_baze, dialect);
        VRK_REQUIRE_DB(f);
    }
    void cleanupTestCase()
    {
        for (auto& b : m_baze)
            b.reset();
    }

    void builderCases_data()
    {
        // Only the index goes into the data row. The case itself holds a function, which would
        // need registering as a Qt metatype to be stored there.
        QTest::addColumn<int>("slucaj");
        for (int i = 0; i < slucajevi().size(); ++i)
            QTest::newRow(slucajevi()[i].ime) << i;
    }
    void builderCases()
    {
        QFETCH(int, slucaj);
        const Slucaj& s = slucajevi()[slucaj];
        UlazVrkReport u;
        s.izmena(u);
        const Rezultat r = pokreni(u);
        QVERIFY(r.ok);
        // Compares number and order of the rows as well as their values, so a changed sorting in
        // the statement shows up here.
        QCOMPARE(r.izaberi(s.kolone), s.redovi);
    }

    // The example line in both year forms, without the extra discount
    // column, and with VAT at 21 %.
    void discountArithmetic_data()
    {
        QTest::addColumn<QString>("godina");
        QTest::addColumn<bool>("bezRabataEx");
        QTest::addColumn<bool>("pdv");
        QTest::addColumn<QString>("ocekivano");
        // In 2013 both discounts of 10 % are taken from the full 100.00, which leaves 80.00. In
        // the later form the second is taken from the remaining 90.00, so it is 9.00 and 81.00
        // remains.
        QTest::newRow("2013") << "2013" << false << false << "100.00|10.00|10.00|80.00|";
        QTest::newRow("2025") << "2025" << false << false << "100.00|10.00|9.00|81.00|";
        QTest::newRow("no RabatEx") << "2025" << true << false << "100.00|10.00||90.00|";
        QTest::newRow("no RabatEx 2013") << "2013" << true << false << "100.00|10.00||90.00|";
        // With VAT the gross value becomes 100 * 1.21 = 121.00, while the discounts and Iznos stay
        // net. Only the last column adds the tax: 80 * 1.21 = 96.80.
        QTest::newRow("2013 VAT") << "2013" << false << true << "121.00|10.00|10.00|80.00|96.80";
        QTest::newRow("2025 VAT") << "2025" << false << true << "121.00|10.00|9.00|81.00|98.01";
        QTest::newRow("no RabatEx VAT") << "2025" << true << true << "121.00|10.00||90.00|108.90";
    }
    void discountArithmetic()
    {
        QFETCH(QString, godina);
        QFETCH(bool, bezRabataEx);
        QFETCH(bool, pdv);
        QFETCH(QString, ocekivano);
        // Runs the line with and without the item column, since grouping by item changes the
        // statement but must not change the amounts.
        for (bool artikal : {false, true}) {
            UlazVrkReport u = bezKolona(VrkZbirni);
            u.godina = godina;
            u.pdv = pdv;
            u.kolone[VrkArtikal] = artikal;
            u.uslov[VrkUslovKupac] = QStringLiteral("K10001");
            const Rezultat r = pokreni(u, bezRabataEx);
            QVERIFY(r.ok);
            QCOMPARE(r.izaberi({"UKIznos", "Rabat", "RabatEx", "Iznos", "IznosSaPdv"}), QStringList{ocekivano});
            // Checked separately, because the empty field in the expected row would also match a
            // RabatEx column that is there but NULL.
            QCOMPARE(r.kolone.contains(QStringLiteral("RabatEx")), !bezRabataEx);
        }
    }

    // An invoice written at 23:00 of the end day is inside the period.
    void endDayIsWhole()
    {
        UlazVrkReport u = bezKolona(VrkZbirni);
        // Start and end are the same day. An upper limit at midnight of that day would lose the
        // 5.00 invoice.
        u.odDatuma = u.doDatuma = QDate(2025, 3, 10);
        const Rezultat r = pokreni(u);
        QVERIFY(r.ok);
        QCOMPARE(r.izaberi({"Iznos"}), QStringList{"5.00"});
    }

    // Calls the builder directly, because pokreni() returns only ok and would hide the message and
    // the empty SQL. dopuni() still has to complete the input, so that the value under test is the
    // one thing wrong with it.
    void refusals()
    {
        UlazVrkReport u = dopuni(bezKolona(VrkZbirni));
        u.kolone[VrkKupac] = true;
        // Customer codes cannot be grouped at a width of 0, so the builder refuses and leaves the
        // SQL empty.
        u.sirinaKupca = 0;
        UpitVrkReport r = sastaviUpitVrkReport(u);
        QVERIFY(r.odbijeno);
        QCOMPARE(r.poruka, kVrkSirinaKupca);
        QVERIFY(r.sql.isEmpty());

        // The three fields take numbers, and -1 stands for the month, which is not in the uslov
        // array. "a1b" holds a digit but is no number, so it must not be read as 1.
        for (int polje : {int(VrkUslovKategorija), int(VrkUslovProgram), int(VrkUslovDivizija), -1}) {
            UlazVrkReport n = dopuni(bezKolona(VrkZbirni));
            n.kolone[VrkDivizija] = true;
            if (polje < 0)
                n.mesec = QStringLiteral("x");
            else
                n.uslov[size_t(polje)] = QStringLiteral("a1b");
            r = sastaviUpitVrkReport(n);
            QVERIFY(r.odbijeno);
            QVERIFY2(r.poruka.startsWith(QStringLiteral("Neispravan broj u filteru: ")), qPrintable(r.poruka));
        }
    }

    // Each run starts from cleared flags: the same choices build the same
    // statement whatever ran before.
    void sameChoicesSameStatement()
    {
        // Completed once and reused, so the first and third statements come from exactly the same
        // input.
        const UlazVrkReport u = dopuni(UlazVrkReport{});
        const UpitVrkReport prvi = sastaviUpitVrkReport(u);
        UlazVrkReport drugi = u;
        drugi.kolone[VrkArtikal] = drugi.kolone[VrkMesto] = true;
        const UpitVrkReport izmedju = sastaviUpitVrkReport(drugi);
        // Proves that the run in between really switched both flags on; otherwise the last check,
        // that they are off again, would show nothing.
        QVERIFY(izmedju.saKupcima && izmedju.poArtiklima);
        const UpitVrkReport opet = sastaviUpitVrkReport(u);
        QCOMPARE(opet.sql, prvi.sql);
        QCOMPARE(opet.parametri, prvi.parametri);
        QVERIFY(!opet.saKupcima && !opet.poArtiklima);
    }
};

VRK_TEST_MAIN(TstUpitVrkReport)
#include "tst_upitvrkreport.moc"
