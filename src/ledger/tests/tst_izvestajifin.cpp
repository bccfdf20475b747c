// The ledger's report queries on both databases: the trial balance (levels,
// opening and closing entries, gross balance, units and profit centres,
// splits), the account and partner cards with their due-date limit and the
// card routine, the customer card with its opening rows, and the account
// breakdown (Specifikacija).
#include "testsupport/TestMain.h"
#include "LedgerFixture.h"
#include "core/schema/Konta.h"
#include "ledger/reports/KarticaProcedure.h"
#include "ledger/reports/UsloviIzvestaja.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtTest/QTest>
#include <QtCore/QEventLoop>

using namespace vrk;
using ledger::Finansijsko;

namespace {

// Goes by the start or end of the name, so PocDuguje, SaldoPotrazuje and Saldo1 all count as
// amounts, whatever type the database gives the column.
bool iznosPolje(const QString& ime)
{
    for (const char* p : {"Duguje", "Potrazuje", "Saldo"})
        if (ime.endsWith(QLatin1String(p)) || ime.startsWith(QLatin1String(p)))
            return true;
    return false;
}

QString vrednost(const QVariant& v, bool iznos = false)
{
    // Null is tested before the amount flag, so a null amount shows as <null> and can't pass for
    // 0.00.
    if (v.isNull())
        return QStringLiteral("<null>");
    // Comes before the type checks so that an amount prints with two decimals even when it arrives
    // as a whole number or text: 100 becomes 100.00. A value that can't be read as an amount
    // prints as 0.00.
    if (iznos)
        return MojModul::ProcitajIznos(v).value_or(Money()).toString(2);
    // The time of day is dropped, so a column that is a date on one database and a date with time
    // on the other compares equal.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return MojModul::NzDatum(v).toString(Qt::ISODate);
    if (v.typeId() == qMetaTypeId<Money>() || v.typeId() == QMetaType::Double)
        return MojModul::ProcitajIznos(v)->toString(2);
    return v.toString();
}

// The named fields of every row, "a|b|c" a row.
QStringList redovi(ado::Recordset* rs, const QStringList& polja)
{
    // A missing recordset gives one marker row, which keeps it apart from a recordset without
    // rows, an empty list.
    if (!rs)
        return {QStringLiteral("<nema>")};
    // Rows may still be arriving through the event loop; counting them before the fetch ends would
    // compare a partial result. The wait has no time limit.
    while (rs->isFetching())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QStringList out;
    for (qint64 i = 0; i < rs->recordCount(); ++i) {
        QStringList r;
        for (const QString& p : polja) {
            // An unknown field has a negative index and prints a marker, so a misspelt or missing
            // column shows up in the failed comparison.
            const int k = rs->field(p).index();
            r << (k < 0 ? QStringLiteral("<nema polja>") : vrednost(rs->valueAt(i, k), iznosPolje(p)));
        }
        out << r.join(u'|');
    }
    return out;
}

// Gives the names in column order, which the tests compare as well; a null recordset gives an
// empty list.
QStringList imenaPolja(ado::Recordset* rs)
{
    QStringList out;
    for (int i = 0; rs && i < rs->fieldCount(); ++i)
        out << rs->field(i).name();
    return out;
}

} // namespace

// Runs the report methods of Finansijsko against a small set of books that init() writes anew
// before each test, once per database. The expected figures are worked out from those ten lines,
// so a change to a seeded line moves results in many tests.
class TstIzvestajiFin : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;
    // Obtained from f, so it must go first: cleanup() resets it before f, and its place after f in
    // the class gives the same order on destruction.
    std::unique_ptr<Finansijsko> fin;

    // Adds one line to Promet. Partner, unit and due date are passed on only when given; a line
    // without them is how the tests get undated lines and lines outside any unit.
    bool red(const QString& nalog, int rb, const QString& konto, const QString& dug, const QString& pot,
             const QDate& datum, int promena, const QString& partner = {}, const QString& rj = {},
             const QDate& valuta = {})
    {
        QVariantMap o{{QStringLiteral("Datum"), datum}, {QStringLiteral("Promena"), promena}};
        if (!partner.isEmpty())
            o.insert(QStringLiteral("Partner"), partner);
        if (!rj.isEmpty())
            o.insert(QStringLiteral("RJ"), rj);
        if (valuta.isValid())
            o.insert(QStringLiteral("Valuta"), valuta);
        return f->stavka(QStringLiteral("Promet"), nalog, rb, konto, dug, pot, o);
    }
    bool konto(const QString& k, const QString& opis, bool analitika, bool kupci, bool dobavljaci)
    {
        return f->con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Dobavljaci, "
                                               "Aktivan) VALUES (?, ?, ?, ?, ?, 1)"),
                                {k, opis, int(analitika), int(kupci), int(dobavljaci)});
    }
    // Reads the recordset that the last successful ZakljucniList left in fin, so it must follow
    // such a call. The default columns are those of the full trial balance, without Klasa and
    // Grupa.
    QStringList zakljucni(const QStringList& polja = {QStringLiteral("Konto"), QStringLiteral("Partner"),
                                                      QStringLiteral("Naziv"), QStringLiteral("PocDuguje"),
                                                      QStringLiteral("PocPotrazuje"), QStringLiteral("Duguje"),
                                                      QStringLiteral("Potrazuje"), QStringLiteral("UkDuguje"),
                                                      QStringLiteral("UkPotrazuje"), QStringLiteral("SaldoDuguje"),
                                                      QStringLiteral("SaldoPotrazuje")})
    {
        return redovi(fin->Recordset(), polja);
    }

private slots:
    // The rows are global data, so QtTest repeats all the test functions for each database, and
    // init() reads the current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        // A database that can't be opened skips the test. The fixture is dropped first, and
        // cleanup() can cope with empty pointers.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // These settings live outside the test object, so they are written again for each test.
        // The length 4 fits the partner codes 0001 and 0002.
        app::konfiguracija().DuzinaPartner = 4;
        app::konfiguracija().DajNulePartner = true;
        app::konta().KontoKupci = QStringLiteral("2020");
        app::konta().KontoDobavljaci = QStringLiteral("4330");
        // accountCard() registers the card routine in a registry that outlives the fixture.
        // Removing both names here and in cleanup() makes the other tests start on the plain
        // query.
        ado::ProcedureRegistry::remove(QStringLiteral("KarticaKupacaVal"));
        ado::ProcedureRegistry::remove(QStringLiteral("KarticaDobavljacaVal"));
        QVERIFY(f->pripremiKnjige());
        QVERIFY(konto(QStringLiteral("1000"), QStringLiteral("Gotovina"), false, false, false));
        QVERIFY(konto(QStringLiteral("2020"), QStringLiteral("Kupci u zemlji"), true, true, false));
        QVERIFY(konto(QStringLiteral("4330"), QStringLiteral("Dobavljaci u zemlji"), true, false, true));
        QVERIFY(konto(QStringLiteral("6010"), QStringLiteral("Prihodi od prodaje"), false, false, false));
        QVERIFY(konto(QStringLiteral("6990"), QStringLiteral("Rezultat"), false, false, false));
        QVERIFY(f->partner({{QStringLiteral("Partner"), QStringLiteral("0001")},
                            {QStringLiteral("NazivFirme"), QStringLiteral("Alfa d.o.o.")}}));
        QVERIFY(f->partner({{QStringLiteral("Partner"), QStringLiteral("0002")},
                            {QStringLiteral("NazivFirme"), QStringLiteral("Beta a.d.")}}));
        // The last column ties units 01 and 02 to the profit centre PC, which is itself a row of
        // the same table with no centre above it.
        for (const auto& [o, naziv, tip, pc] :
             {std::tuple{"01", "Magacin", 1, "PC"}, std::tuple{"02", "Prodavnica", 2, "PC"},
              std::tuple{"PC", "Profitni centar", 11, ""}})
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, PrCentar) VALUES (?, ?, ?, ?)"),
                                     {QString::fromLatin1(o), QString::fromLatin1(naziv), tip, QString::fromLatin1(pc)}));
        // The documents balance one by one: 100 opening, 250 and 80 invoiced, 150 paid, 330
        // closed. Promena 0 marks the opening lines and 95 the closing ones.
        const QDate jan1(2024, 1, 1), mar10(2024, 3, 10), mar20(2024, 3, 20), apr5(2024, 4, 5), dec31(2024, 12, 31);
        const QString n0 = QStringLiteral("000000"), n1 = QStringLiteral("100001"), n2 = QStringLiteral("100002"),
                      n3 = QStringLiteral("200001"), n4 = QStringLiteral("950000");
        QVERIFY(red(n0, 1, QStringLiteral("2020"), QStringLiteral("100"), QStringLiteral("0"), jan1, 0,
                    QStringLiteral("0001")));
        QVERIFY(red(n0, 2, QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("100"), jan1, 0));
        // The one seeded line with a due date, 10 April, a month after its own date. The tests
        // with a limit of 31 March depend on this line leaving and the undated ones staying.
        QVERIFY(red(n1, 1, QStringLiteral("2020"), QStringLiteral("250"), QStringLiteral("0"), mar10, 10,
                    QStringLiteral("0001"), QStringLiteral("01"), QDate(2024, 4, 10)));
        QVERIFY(red(n1, 2, QStringLiteral("6010"), QStringLiteral("0"), QStringLiteral("250"), mar10, 10, {},
                    QStringLiteral("01")));
        QVERIFY(red(n2, 1, QStringLiteral("2020"), QStringLiteral("80"), QStringLiteral("0"), mar20, 10,
                    QStringLiteral("0002"), QStringLiteral("02")));
        QVERIFY(red(n2, 2, QStringLiteral("6010"), QStringLiteral("0"), QStringLiteral("80"), mar20, 10, {},
                    QStringLiteral("02")));
        // The payment carries no unit, and neither do the opening and closing lines, so reports
        // filtered by unit or profit centre leave them out.
        QVERIFY(red(n3, 1, QStringLiteral("1000"), QStringLiteral("150"), QStringLiteral("0"), apr5, 20));
        QVERIFY(red(n3, 2, QStringLiteral("2020"), QStringLiteral("0"), QStringLiteral("150"), apr5, 20,
                    QStringLiteral("0001")));
        // Closing takes the revenue of 250 + 80 = 330 off 6010 and puts it on 6990, so 6010 ends
        // at zero and 6990 exists through this document alone.
        QVERIFY(red(n4, 1, QStringLiteral("6010"), QStringLiteral("330"), QStringLiteral("0"), dec31, 95));
        QVERIFY(red(n4, 2, QStringLiteral("6990"), QStringLiteral("0"), QStringLiteral("330"), dec31, 95));
        fin = f->fin();
        QVERIFY(fin);
    }
    void cleanup()
    {
        ado::ProcedureRegistry::remove(QStringLiteral("KarticaKupacaVal"));
        ado::ProcedureRegistry::remove(QStringLiteral("KarticaDobavljacaVal"));
        fin.reset();
        f.reset();
    }

    // ---- filter clauses ------------------------------------------------------------

    void profitCentreListReadAsCodes()
    {
        using ledger::UsloviIzvestaja::kodoviListe;
        // Quotes and the spaces between items are dropped, a doubled apostrophe stands for one,
        // and empty text gives no codes instead of one empty code.
        QCOMPARE(kodoviListe(QStringLiteral("'PC','01', '02'")), (QStringList{"PC", "01", "02"}));
        QCOMPARE(kodoviListe(QStringLiteral("'O''1'")), QStringList{"O'1"});
        QCOMPARE(kodoviListe(QString()), QStringList());
        // Setting the unit is enough to recognise a profit centre. Its list starts with the
        // centre's own code, followed by its units.
        fin->setRj(QStringLiteral("PC"));
        QVERIFY(fin->bjeProfitniCentar);
        QCOMPARE(kodoviListe(fin->ObjektiPC()), (QStringList{"PC", "01", "02"}));
    }

    // ---- trial balance ---------------------------------------------------------------

    void trialBalanceFullLevel()
    {
        QString klasa;
        QVERIFY(fin->ZakljucniList(10, false, 0, klasa));
        // Partner 0001 shows the whole sum: opening 100, turnover 250 and 150, totals 350 and 150,
        // so a debit balance of 200. The balance stands on one side, the other side stays 0.00.
        QCOMPARE(zakljucni(), (QStringList{
            "1000||Gotovina|0.00|100.00|150.00|0.00|150.00|100.00|50.00|0.00",
            "2020|0001|0001-Alfa d.o.o.|100.00|0.00|250.00|150.00|350.00|150.00|200.00|0.00",
            "2020|0002|0002-Beta a.d.|0.00|0.00|80.00|0.00|80.00|0.00|80.00|0.00",
            "6010||Prihodi od prodaje|0.00|0.00|330.00|330.00|330.00|330.00|0.00|0.00",
            "6990||Rezultat|0.00|0.00|0.00|330.00|0.00|330.00|0.00|330.00"}));
        QCOMPARE(imenaPolja(fin->Recordset()),
                 (QStringList{"Klasa", "Grupa", "Konto", "Partner", "Naziv", "PocDuguje", "PocPotrazuje", "Duguje",
                              "Potrazuje", "UkDuguje", "UkPotrazuje", "SaldoDuguje", "SaldoPotrazuje"}));
        // At level 10 the group is the whole account, and the class is its first digit.
        QCOMPARE(redovi(fin->Recordset(), {"Klasa", "Grupa"}).value(1), QStringLiteral("2|2020"));

        // Without closing entries, and without opening ones.
        QVERIFY(fin->ZakljucniList(10, false, 0, klasa, {}, {}, true, false));
        // The last two flags switch opening and closing entries. Without closing, 6990 has no
        // lines left and its row goes, while 6010 keeps its credit of 330.
        QCOMPARE(zakljucni().size(), 4);
        QCOMPARE(zakljucni().last(), QStringLiteral("6010||Prihodi od prodaje|0.00|0.00|0.00|330.00|0.00|330.00|0.00|330.00"));
        QVERIFY(fin->ZakljucniList(10, false, 0, klasa, {}, {}, false, true));
        // Without opening entries the credit of 100 leaves account 1000, and the balance rises
        // from 50 to 150.
        QCOMPARE(zakljucni().first(), QStringLiteral("1000||Gotovina|0.00|0.00|150.00|0.00|150.00|0.00|150.00|0.00"));
    }

    void grossBalanceAndLevels()
    {
        QString klasa;
        QVERIFY(fin->ZakljucniList(10, true, 0, klasa));
        // The gross balance has no opening or total columns; the opening amounts are inside the
        // turnover, so 0001 shows 100 + 250 = 350 as Duguje.
        QCOMPARE(imenaPolja(fin->Recordset()),
                 (QStringList{"Klasa", "Grupa", "Konto", "Partner", "Naziv", "Duguje", "Potrazuje", "SaldoDuguje",
                              "SaldoPotrazuje"}));
        QCOMPARE(redovi(fin->Recordset(), {"Konto", "Partner", "Duguje", "Potrazuje", "SaldoDuguje"}).mid(0, 2),
                 (QStringList{"1000||150.00|100.00|50.00", "2020|0001|350.00|150.00|200.00"}));

        // Level 3 cuts the accounts to three digits and merges the partners: 200 + 80 = 280 on
        // 202. The chart seeded here has no account 202, yet the row carries the name of 2020.
        QVERIFY(fin->ZakljucniList(3, false, 0, klasa, {}, {}, true, true, 4));
        QCOMPARE(redovi(fin->Recordset(), {"Konto", "Grupa", "Naziv", "SaldoDuguje", "SaldoPotrazuje"}),
                 (QStringList{"100|100|Gotovina|50.00|0.00", "202|202|Kupci u zemlji|280.00|0.00",
                              "601|601|Prihodi od prodaje|0.00|0.00", "699|699|Rezultat|0.00|330.00"}));
    }

    void trialBalanceByUnitAndProfitCentre()
    {
        QString klasa;
        // Unit 01 has just the two lines of document 100001. The opening and the payment of the
        // same partner have no unit and stay out.
        QVERIFY(fin->ZakljucniList(10, false, 0, klasa, {}, {}, true, true, 4, QStringLiteral("01")));
        QCOMPARE(redovi(fin->Recordset(), {"Konto", "Partner", "Duguje", "Potrazuje"}),
                 (QStringList{"2020|0001|250.00|0.00", "6010||0.00|250.00"}));
        // The centre has to be set on the object as well as passed to the call. It gathers both
        // units, so 6010 shows 250 + 80 = 330, without the closing line.
        fin->setRj(QStringLiteral("PC"));
        QVERIFY(fin->ZakljucniList(10, false, 0, klasa, {}, {}, true, true, 4, QStringLiteral("PC")));
        QCOMPARE(redovi(fin->Recordset(), {"Konto", "Partner", "Duguje", "Potrazuje"}),
                 (QStringList{"2020|0001|250.00|0.00", "2020|0002|80.00|0.00", "6010||0.00|330.00"}));
        // A range of units, compared as text.
        fin->setRj(QStringLiteral("01"));
        QVERIFY(fin->ZakljucniList(10, false, 0, klasa, {}, {}, true, true, 4, QStringLiteral("01"), false, false,
                                   QStringLiteral("02")));
        // From 01 to 02 the rows are 2020 for two partners and 6010 for both units together.
        QCOMPARE(zakljucni().size(), 3);
    }

    void classChoiceAndEmptyPeriod()
    {
        QString klasa;
        // The choice is not the class digit: 3 selects class 2, which comes back through klasa,
        // and 1 lists all classes, as 0 does in the other tests.
        QVERIFY(fin->ZakljucniList(10, false, 3, klasa));
        QCOMPARE(klasa, QStringLiteral("2"));
        QCOMPARE(redovi(fin->Recordset(), {"Konto", "Partner"}), (QStringList{"2020|0001", "2020|0002"}));
        QVERIFY(fin->ZakljucniList(10, false, 1, klasa));
        QCOMPARE(zakljucni().size(), 5);

        // Kept to compare the pointer after a run that finds nothing: such a run returns false and
        // must leave the last good recordset in place.
        ado::Recordset* prije = fin->Recordset();
        QVERIFY(!fin->ZakljucniList(10, false, 0, klasa, QDate(2024, 5, 1), QDate(2024, 5, 31)));
        QCOMPARE(fin->Recordset(), prije);
        // The period is taken over even though the run failed, so the object now holds May while
        // Recordset() still shows the earlier result.
        QCOMPARE(fin->odDat(), QDate(2024, 5, 1));
        QVERIFY(!fin->rsIzvestaj);
        // The next run on the same object works; zero dates keep the period.
        QVERIFY(fin->ZakljucniList(10, false, 0, klasa, QDate(2024, 1, 1), QDate(2024, 3, 31)));
        QVERIFY(fin->ZakljucniList(10, false, 0, klasa));
        // The period is still January to March. The payment of 150 in April is outside it, so 0001
        // owes 100 + 250 = 350 and account 1000 shows only the opening credit.
        QCOMPARE(redovi(fin->Recordset(), {"Konto", "Partner", "SaldoDuguje", "SaldoPotrazuje"}),
                 (QStringList{"1000||0.00|100.00", "2020|0001|350.00|0.00", "2020|0002|80.00|0.00",
                              "6010||0.00|330.00"}));
    }

    void splitsByUnit()
    {
        QString klasa;
        // The unit inside the account: after the partner, rows by account, partner, unit.
        QVERIFY(fin->ZakljucniList(10, false, 0, klasa, {}, {}, true, true, 4, {}, true));
        QCOMPARE(imenaPolja(fin->Recordset()).mid(0, 6),
                 (QStringList{"Klasa", "Grupa", "Konto", "Partner", "Rj", "Naziv"}));
        // The row of 0001 with 350 and 150 falls apart into 100 and 150 without a unit and 250 in
        // unit 01. A missing unit reads as empty text here, not as <null>, and comes before the
        // named units.
        QCOMPARE(redovi(fin->Recordset(), {"Konto", "Partner", "Rj", "UkDuguje", "UkPotrazuje"}),
                 (QStringList{"1000|||150.00|100.00", "2020|0001||100.00|150.00", "2020|0001|01|250.00|0.00",
                              "2020|0002|02|80.00|0.00", "6010|||330.00|0.00", "6010||01|0.00|250.00",
                              "6010||02|0.00|80.00", "6990|||0.00|330.00"}));
        // The unit above the accounts: right after the class, rows by class, unit, account.
        QVERIFY(fin->ZakljucniList(10, false, 0, klasa, {}, {}, true, true, 4, {}, true, true));
        QCOMPARE(imenaPolja(fin->Recordset()).mid(0, 5), (QStringList{"Klasa", "Rj", "Grupa", "Konto", "Partner"}));
        // With the unit ahead of the account, 6990 without a unit comes before 6010 of unit 01, so
        // an account is no longer in one block.
        QCOMPARE(redovi(fin->Recordset(), {"Klasa", "Rj", "Konto", "Partner"}),
                 (QStringList{"1||1000|", "2||2020|0001", "2|01|2020|0001", "2|02|2020|0002", "6||6010|",
                              "6||6990|", "6|01|6010|", "6|02|6010|"}));
        // The upper grouping alone changes nothing.
        QVERIFY(fin->ZakljucniList(10, false, 0, klasa, {}, {}, true, true, 4, {}, false, true));
        QCOMPARE(zakljucni().size(), 5);
    }

    void trialBalanceFromAnotherDatabase()
    {
        // The sums of the other database, the names of the working one.
        QFETCH_GLOBAL(int, dialect);
        // A second database of the same kind as the current one, kept apart from the fixture.
        auto druga = test::TestDatabase::create(dialect);
        QVERIFY(druga);
        {
            // Creates just Promet there. With no chart of accounts or partners in that database,
            // the names in the result have to come from the working one.
            QVERIFY(db::createTableIfMissing(druga->connection(), [] {
                for (const db::TableDef& t : db::workingTemplateTables())
                    if (t.name() == QLatin1String("Promet"))
                        return t;
                return db::TableDef(QString());
            }()));
            QVERIFY(druga->connection().execute(
                QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Partner, Datum, Promena, Duguje, Potrazuje) "
                               "VALUES ('1', 1, '2020', '0002', ?, 10, 40, 0), ('1', 2, '7777', NULL, ?, 10, 0, 40)"),
                {QDate(2023, 6, 1), QDate(2023, 6, 1)}));
        }
        fin->setConnectString(druga->spec());
        QString klasa;
        // The period must reach back past the fixture's year, as the two lines are from 2023. The
        // class choice 1 keeps both accounts.
        QVERIFY(fin->ZakljucniList(10, true, 1, klasa, QDate(1999, 1, 1), QDate(2023, 12, 31)));
        // 2020 gets its partner's name from the working database. 7777 isn't in the working chart,
        // so a fixed text takes the place of the name and the line isn't lost.
        QCOMPARE(redovi(fin->Recordset(), {"Konto", "Naziv", "SaldoDuguje", "SaldoPotrazuje"}),
                 (QStringList{"2020|0002-Beta a.d.|40.00|0.00", "7777|Konto ne postoji u Kontnom Planu|0.00|40.00"}));
        // The second database goes at the end of this function, before cleanup() runs, so the
        // object that points to it is released first.
        fin.reset();
    }

    // ---- cards -------------------------------------------------------------------------

    void accountCard()
    {
        const QStringList polja{"Nalog", "Datum", "Duguje", "Potrazuje", "Saldo1", "Partner", "NazivFirme"};
        auto rs = fin->Kartica(QStringLiteral("2020"), QStringLiteral("0001"));
        // The first rows are there on return.
        QVERIFY(rs && rs->recordCount() > 0);
        // Saldo1 is debit less credit of the single line, not a running balance: the second row
        // shows 250, not 350.
        QCOMPARE(redovi(rs.get(), polja),
                 (QStringList{"000000|2024-01-01|100.00|0.00|100.00|0001|Alfa d.o.o.",
                              "100001|2024-03-10|250.00|0.00|250.00|0001|Alfa d.o.o.",
                              "200001|2024-04-05|0.00|150.00|-150.00|0001|Alfa d.o.o."}));
        // The title joins the codes with the names from the chart and the partner list. The call
        // also leaves the account and partner in the object.
        QCOMPARE(fin->NaslovKartice, QStringLiteral("Kartica 2020 0001 - Kupci u zemlji - Alfa d.o.o."));
        QCOMPARE(fin->konto(), QStringLiteral("2020"));
        QCOMPARE(fin->partner(), QStringLiteral("0001"));

        // A due-date limit: the line due after it leaves, the undated ones stay.
        fin->setDoValute(QDateTime(QDate(2024, 3, 31), QTime()));
        // Document 100001, due on 10 April, is past the limit of 31 March. The payment is dated 5
        // April but has no due date, so it stays: the limit looks at the due date, not at the date
        // of the line.
        const QStringList doValute{"000000|2024-01-01|100.00|0.00|100.00|0001|Alfa d.o.o.",
                                   "200001|2024-04-05|0.00|150.00|-150.00|0001|Alfa d.o.o."};
        QCOMPARE(redovi(fin->Kartica(QStringLiteral("2020"), QStringLiteral("0001")).get(), polja), doValute);
        // The same through the card routine of a customers account.
        ledger::KarticaProcedure::registruj();
        // The call is the same as before; with the routine registered, the card of 2020 now comes
        // from it and must give the same rows.
        auto kroz = fin->Kartica(QStringLiteral("2020"), QStringLiteral("0001"));
        // The routine's result is complete on return, unlike a query that may still be fetching.
        QVERIFY(kroz && !kroz->isFetching());
        QCOMPARE(redovi(kroz.get(), polja), doValute);
        // The same columns (a server gives the query's names in lower case).
        QCOMPARE(imenaPolja(kroz.get()).join(u',').toLower(), imenaPolja(rs.get()).join(u',').toLower());
        // Not an account kept by partner: the query, not the routine.
        QCOMPARE(redovi(fin->Kartica(QStringLiteral("6010"), QString()).get(), {"Nalog", "Rj"}),
                 (QStringList{"100001|01", "100002|02", "950000|<null>"}));
    }

    void cardRangesAndFilters()
    {
        auto rs = fin->Kartica(QStringLiteral("2020"), QString(), QStringLiteral("2020"), QStringLiteral("0001"));
        // An upper partner without a lower one doesn't narrow the card: 0002 is listed although
        // the limit is 0001. The order is by partner first, so the April payment of 0001 precedes
        // the March invoice of 0002.
        QCOMPARE(redovi(rs.get(), {"Nalog", "Partner"}),
                 (QStringList{"000000|0001", "100001|0001", "200001|0001", "100002|0002"}));
        rs = fin->Kartica(QStringLiteral("1000"), QString(), QStringLiteral("2020"));
        // Two lines on 1000 and four on 2020, both ends of the range included.
        QCOMPARE(redovi(rs.get(), {"Konto"}).size(), 6);
        // A unit of the object, a profit centre, a period.
        fin->setRj(QStringLiteral("02"));
        QCOMPARE(redovi(fin->Kartica(QStringLiteral("2020"), QString()).get(), {"Nalog"}), QStringList{"100002"});
        // The centre selects the lines of its units, 01 and 02; those without a unit stay out.
        fin->setRj(QStringLiteral("PC"));
        QCOMPARE(redovi(fin->Kartica(QStringLiteral("2020"), QString()).get(), {"Nalog"}),
                 (QStringList{"100001", "100002"}));
        // Filters set on the object stay for later calls, so the unit has to be emptied before the
        // test by period.
        fin->setRj(QString());
        QCOMPARE(redovi(fin->Kartica(QStringLiteral("2020"), QString(), {}, {}, QDate(2024, 3, 15),
                                     QDate(2024, 12, 31)).get(),
                        {"Nalog"}),
                 (QStringList{"200001", "100002"}));
        // A code with an apostrophe is matched as written.
        QVERIFY(konto(QStringLiteral("20'1"), QStringLiteral("Navodnik"), false, false, false));
        // The apostrophe would end a quoted value early if the code were put into the query text
        // undoubled.
        QVERIFY(red(QStringLiteral("300001"), 1, QStringLiteral("20'1"), QStringLiteral("5"), QStringLiteral("0"),
                    QDate(2024, 6, 1), 10));
        QCOMPARE(redovi(fin->Kartica(QStringLiteral("20'1"), QString(), {}, {}, QDate(2024, 1, 1)).get(),
                        {"Nalog", "NazivKonta"}),
                 QStringList{"300001|Navodnik"});
        // A sales rep no line carries selects nothing (and the route the same).
        QVERIFY(f->napravi({QStringLiteral("Racun0")}));
        // Racun0 has just been created and is empty, so no partner belongs to this rep and the
        // card has no rows.
        fin->setPutnik(QStringLiteral("X'1"));
        QCOMPARE(redovi(fin->Kartica(QStringLiteral("2020"), QString()).get(), {"Nalog"}), QStringList());
        // A rep who invoiced Alfa selects Alfa's lines, as Alfa's own card has them.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Partner, Putnik) VALUES (?, ?, ?)"),
                                 {QStringLiteral("1"), QStringLiteral("0001"), QStringLiteral("X'1")}));
        // The rep is cleared to get Alfa's full card as the yardstick, then set again for the
        // comparison.
        fin->setPutnik(QString());
        const QStringList alfa = redovi(fin->Kartica(QStringLiteral("2020"), QStringLiteral("0001")).get(), {"Nalog"});
        // Two empty lists would also be equal, so the yardstick must have rows for the comparison
        // to mean anything.
        QVERIFY(!alfa.isEmpty());
        fin->setPutnik(QStringLiteral("X'1"));
        // The rep is matched through the partner of his invoices: one invoice to Alfa brings in
        // all of Alfa's lines, the payment too, and leaves Beta out.
        QCOMPARE(redovi(fin->Kartica(QStringLiteral("2020"), QString()).get(), {"Nalog"}), alfa);
        // Cleared so that the route alone is what empties the next card.
        fin->setPutnik(QString());
        fin->setRuta(QStringLiteral("R'1"));
        QCOMPARE(redovi(fin->Kartica(QStringLiteral("2020"), QString()).get(), {"Nalog"}), QStringList());
    }

    void partnerCardWithOpeningRows()
    {
        const QStringList polja{"Nalog", "Datum", "VP", "Dokument", "Duguje", "Potrazuje", "Konto", "Partner",
                                "NazivKonta", "NazivFirme"};
        // The last argument asks for the opening rows, which gather what lies before the first
        // date, here 1 April.
        auto rs = fin->KarticaKD(QStringLiteral("0001"), QString(), false, false, QDate(2024, 4, 1),
                                 QDate(2024, 12, 31), true);
        // The 100 from January and the 250 from March become one row of 350 without a document
        // number, dated with the later of the two lines, 10 March. The payment follows as an
        // ordinary line.
        QCOMPARE(redovi(rs.get(), polja),
                 (QStringList{"|2024-03-10|0|*** Pr.Stanje ***|350.00|0.00|2020|0001|Kupci u zemlji|Alfa d.o.o.",
                              "200001|2024-04-05|20|<null>|0.00|150.00|2020|0001|Kupci u zemlji|Alfa d.o.o."}));
        // Without opening rows; a range of partners over the whole year.
        rs = fin->KarticaKD(QStringLiteral("0001"), QStringLiteral("0002"), true, false, QDate(2024, 1, 1));
        // Sorted by partner before date, so the lines of 0001 stay together ahead of those of
        // 0002.
        QCOMPARE(redovi(rs.get(), {"Nalog", "Partner"}),
                 (QStringList{"000000|0001", "100001|0001", "200001|0001", "100002|0002"}));
        // Both kinds, as the dialog opens: a customer's lines are on his
        // card; the suppliers accounts alone hold none of his.
        rs = fin->KarticaKD(QStringLiteral("0001"), QString(), true, false);
        // The card of the customers accounts alone is the yardstick for the run with both kinds,
        // and it must not be empty.
        const QStringList kupac = redovi(rs.get(), {"Nalog"});
        QVERIFY(!kupac.isEmpty());
        rs = fin->KarticaKD(QStringLiteral("0001"), QString(), true, true);
        QVERIFY(rs);
        QCOMPARE(redovi(rs.get(), {"Nalog"}), kupac);
        rs = fin->KarticaKD(QStringLiteral("0001"), QString(), false, true);
        // A card without lines is still a recordset, just with no rows; a null one would read as
        // <nema>. Specifikacija behaves differently and returns null when it finds nothing.
        QVERIFY(rs);
        QCOMPARE(redovi(rs.get(), {"Nalog"}), QStringList());
    }

    // ---- account breakdown (Specifikacija) ----------------------------------------------------

    void specifikacija_data()
    {
        QTest::addColumn<QString>("konto");
        QTest::addColumn<bool>("saSaldom");
        QTest::addColumn<QStringList>("ocekivano");
        // The totals include the opening: 100 + 250 = 350 debit and 150 credit, so 200 for Alfa. A
        // group, a single account and KD all break down to the same two partners.
        const QStringList kupci{"0001|Alfa d.o.o.|350.00|150.00|200.00", "0002|Beta a.d.|80.00|0.00|80.00"};
        QTest::newRow("customers group") << "202" << false << kupci;
        QTest::newRow("analytic account") << "2020" << false << kupci;
        QTest::newRow("all partners") << "KD" << false << kupci;
        // Account 1000 isn't kept by partner, so the breakdown lists the account itself with its
        // name.
        QTest::newRow("class 1") << "1" << false << QStringList{"1000|Gotovina|150.00|100.00|50.00"};
        // With the balance flag, accounts that come to zero are left out: 6010 has 330 on both
        // sides and drops out, and the row below shows it again without the flag.
        QTest::newRow("class 6 with balance")
            << "6" << true << QStringList{"6990|Rezultat|0.00|330.00|-330.00"};
        QTest::newRow("class 6") << "6" << false
                                 << QStringList{"6010|Prihodi od prodaje|330.00|330.00|0.00",
                                                "6990|Rezultat|0.00|330.00|-330.00"};
    }
    void specifikacija()
    {
        QFETCH(QString, konto);
        QFETCH(bool, saSaldom);
        QFETCH(QStringList, ocekivano);
        // The empty arguments leave the period and the other limits unset, so the whole seeded
        // year is summed.
        auto rs = fin->Specifikacija(konto, {}, {}, {}, {}, saSaldom);
        QCOMPARE(redovi(rs.get(), {"Analitika", "Naziv", "Duguje", "Potrazuje", "Saldo"}), ocekivano);
        QCOMPARE(fin->Greska.Broj, 0);
        // The result belongs to the caller. The object's own recordset, the one the trial balance
        // fills, stays empty.
        QVERIFY(fin->Recordset() == nullptr);
    }

    void specifikacijaByUnitAndFailure()
    {
        auto rs = fin->Specifikacija(QStringLiteral("60"), {}, {}, {}, {}, false, true);
        // The 330 without a unit is the closing entry, and -250 and -80 are the sales of the two
        // units; together they give the zero balance of 6010. A missing unit is <null> here, where
        // the trial balance gives empty text.
        QCOMPARE(redovi(rs.get(), {"Rj", "Analitika", "NazObj", "Saldo"}),
                 (QStringList{"<null>|6010|<null>|330.00", "01|6010|Magacin|-250.00", "02|6010|Prodavnica|-80.00"}));
        // A due-date limit on the partner breakdown.
        rs = fin->Specifikacija(QStringLiteral("202"), {}, {}, QDate(2024, 3, 31));
        // Alfa's invoice of 250 is due after the limit and leaves, so 100 - 150 = -50. Beta's line
        // has no due date and stays.
        QCOMPARE(redovi(rs.get(), {"Analitika", "Saldo"}), (QStringList{"0001|-50.00", "0002|80.00"}));
        // A period without lines: no recordset, the error recorded.
        rs = fin->Specifikacija(QStringLiteral("202"), QDate(2024, 5, 1), QDate(2024, 5, 31));
        QVERIFY(!rs);
        // The failure is reported through Greska and a null result, so a caller has to check for
        // null before reading rows.
        QCOMPARE(fin->Greska.Broj, Finansijsko::GreskaSpecifikacije);
        QCOMPARE(fin->Greska.Izvor, QStringLiteral("Finansijsko.Specifikacija"));
        QCOMPARE(fin->Greska.Opis, QStringLiteral("Nepravilno selektovanje specifikacije"));
        // As with the trial balance, the period is stored even when nothing is found.
        QCOMPARE(fin->odDat(), QDate(2024, 5, 1));
    }
};

// The generated code is included below because the class with Q_OBJECT is declared in a source
// file, not in a header.
VRK_TEST_GUILESS_MAIN(TstIzvestajiFin)
#include "tst_izvestajifin.moc"
