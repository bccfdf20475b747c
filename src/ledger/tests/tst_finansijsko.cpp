// The ledger object on both databases: finance settings, account and
// business-unit lookups, balances, line numbers, header totals and the
// renumbering of lines; the account object; the line-table upgrade.
#include "testsupport/TestMain.h"
#include "LedgerFixture.h"
#include "core/settings/SettingsFiles.h"
#include "ledger/Konto.h"
#include "ledger/ModiStruFin.h"
#include "platform/settings/Registry.h"

#include <QtTest/QTest>
#include <QtTest/QSignalSpy>

using namespace vrk;
using ledger::Finansijsko;

// A test writes its rows first and then makes the ledger object, because making it already reads
// the settings and may store them. Some tests go through process-wide values, such as the options
// for open items and the shared account object, so init puts the ones it needs into a known state.
class TstFinansijsko : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;

    // The expected texts below follow this column order. In "0|0|0|1|1|7|9|10|40|0" the fourth and
    // fifth fields are Ios and IosNovi, the sixth and seventh the closing lengths for customers
    // and suppliers, and the ninth the list in Pazari.
    QString setupRed()
    {
        return f->jedan(QStringLiteral("SELECT RjPrikaz, Izvod, Pazar, Ios, IosNovi, ZatvaraKupci, ZatvaraDobav, "
                                       "Izvodi, Pazari, Opcija1 FROM SetupFin"));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // Comes from the rows added in initTestCase_data, so each test is run for each dialect.
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // Partner codes are four characters long with zeros in front, which is why accountLookup
        // expects "12" to become "0012".
        app::konfiguracija().DuzinaPartner = 4;
        app::konfiguracija().DajNulePartner = true;
        // The options live as long as the process, and several tests below change them. Without
        // this line the result would depend on the order in which the tests run.
        ledger::opcijeIos() = ledger::OpcijeIos{};
        QVERIFY(f->pripremiKnjige());
    }
    void cleanup() { f.reset(); }

    // ---- settings ---------------------------------------------------------------

    void settingsSeededOnce()
    {
        // With the table gone, making the object has to create SetupFin as well as its first row.
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE SetupFin")));
        ledger::opcijeIos().IosZatvaraKupci = 7;
        ledger::opcijeIos().IosZatvaraDobav = 9;
        auto fin = f->fin();
        QVERIFY(fin);
        // Defaults of a missing registry, closing lengths from the globals.
        QCOMPARE(setupRed(), QStringLiteral("0|0|0|1|1|7|9|10|40|0"));
        // The members must agree with the row that was just stored, not only with the defaults in
        // the code.
        QCOMPARE(fin->bIos, true);
        QCOMPARE(fin->jePazar, QStringLiteral("40"));
        QCOMPARE(int(fin->ZatvaraKupci), 7);
        // A second object reads the row, adds none.
        fin->jePazar = QStringLiteral("40,41");
        // Saves the changed member to the row, where the second object has to find it.
        fin->OpcijeFinSnimi();
        auto drugi = f->fin();
        // A second row would make it a matter of chance which settings are read, so there must be
        // just one.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM SetupFin")), QStringLiteral("1"));
        QCOMPARE(drugi->jePazar, QStringLiteral("40,41"));
    }

    void settingsFromRegistry_data()
    {
        // rj, ios and pazar are the stored texts and red is the whole row expected from them. The
        // texts 00, 11 and 99 stand for a missing entry and give the defaults 0, 1 and 40. The
        // words True and False are taken like 1 and 0. The other fields are the same in all three
        // cases, which shows that nothing else is touched.
        QTest::addColumn<QString>("rj");
        QTest::addColumn<QString>("ios");
        QTest::addColumn<QString>("pazar");
        QTest::addColumn<QString>("red");
        QTest::newRow("absent marks") << "00" << "11" << "99" << "0|0|0|1|1|5|10|10|40|0";
        QTest::newRow("stored") << "1" << "0" << "41,42" << "1|0|0|0|1|5|10|10|41,42|0";
        QTest::newRow("words") << "True" << "False" << "40" << "1|0|0|0|1|5|10|10|40|0";
    }
    void settingsFromRegistry()
    {
        QFETCH(QString, rj);
        QFETCH(QString, ios);
        QFETCH(QString, pazar);
        QFETCH(QString, red);
        // The entries lie under the application's title, in the section Finansijsko. The names
        // must match those the ledger object reads, or it would find nothing and use its defaults.
        const QString a = app::appState().NaslovAplikacije, s = QStringLiteral("Finansijsko");
        settings::Registry reg = app::userRegistry();
        reg.setValue(a, s, QStringLiteral("PrikazRJ"), rj);
        reg.setValue(a, s, QStringLiteral("PrikazIOS"), ios);
        reg.setValue(a, s, QStringLiteral("PromenaPazar"), pazar);
        // The registry counts only now: the table is there but has no row, so making the object
        // fills it from the entries above. Values written after this call would not reach the row.
        auto fin = f->fin();
        QVERIFY(fin);
        QCOMPARE(setupRed(), red);
    }

    void closingLengthsOfZero()
    {
        // Stores zeros for both closing lengths, next to flags that differ from the defaults, so
        // that a read row can be told from a seeded one.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO SetupFin (RjPrikaz, Izvod, Pazar, Ios, IosNovi, "
                                                "ZatvaraKupci, ZatvaraDobav, Izvodi, Pazari, Opcija1) "
                                                "VALUES (0, 0, 1, 1, 0, 0, 0, '10', '40', 1)")));
        auto fin = f->fin();
        // A stored zero means that no length was set, and reading puts 5 in its place for both.
        QCOMPARE(int(fin->ZatvaraKupci), 5);
        QCOMPARE(int(fin->ZatvaraDobav), 5);
        QCOMPARE(ledger::opcijeIos().IosNovi, false);
        QCOMPARE(fin->bPazarSamoUplate, true);
        // The option changes the replacement for customers from 5 to 6, but only when the settings
        // are read again.
        app::opcije().OpcijaOmra = true;
        fin->OpcijeFinUcitaj();
        QCOMPARE(int(fin->ZatvaraKupci), 6);
        // A zero in a global is saved as the save defaults.
        ledger::opcijeIos().IosZatvaraKupci = 0;
        ledger::opcijeIos().IosZatvaraDobav = 0;
        // Saving has replacements of its own, and they differ from those of reading: a zero for
        // suppliers is saved as 10, while the read above gave 5.
        fin->OpcijeFinSnimi();
        QCOMPARE(f->jedan(QStringLiteral("SELECT ZatvaraKupci, ZatvaraDobav FROM SetupFin")), QStringLiteral("5|10"));
    }

    void creationFailsWithoutDatabase()
    {
        // The object opens its own connection from this text, so a path in a folder that does not
        // exist makes it fail although the fixture's database is open.
        db::runState().KonekcijaBaze = QStringLiteral("QSQLITE:/nonexistent/dir/x.db");
        QString why;
        QVERIFY(!Finansijsko::napravi(&why));
        // The caller gets the fixed text for a failed opening, not the driver's own message.
        QCOMPARE(why, Finansijsko::tekstGreskeOtvaranja());
    }

    // ---- account object and names -------------------------------------------------

    void accountLookup()
    {
        // The spaces at the end are there on purpose: the name has to come back without them
        // further down.
        QVERIFY(f->konto(QStringLiteral("2020"), QStringLiteral("Kupci u zemlji  "), true));
        QVERIFY(f->konto(QStringLiteral("2410"), QStringLiteral("Tekući račun")));
        QVERIFY(f->konto(QStringLiteral("2419"), QStringLiteral("Ugašen"), false, false));
        QVERIFY(f->partner({{"Partner", "0012"}, {"NazivFirme", "Alfa"}}));
        auto fin = f->fin();
        QVERIFY(fin);
        // The shared account object is the one that belongs to the ledger object made last.
        QCOMPARE(ledger::cKonto(), fin->cKonto());
        fin->setKonto(QStringLiteral("2410"));
        QCOMPARE(fin->Naziv(), QStringLiteral("Tekući račun"));
        fin->setKonto(QStringLiteral("2419"));   // inactive counts as missing
        QCOMPARE(fin->Naziv(), ledger::Konto::nePostoji());
        QVERIFY(!fin->cKonto()->KontoOk);
        // An apostrophe is taken out of the code before the lookup, so "20'20" finds 2020. It also
        // keeps the text from ending a quoted value in a query.
        fin->setKonto(QStringLiteral("20'20"));
        QCOMPARE(fin->cKonto()->konto(), QStringLiteral("2020"));
        QVERIFY(fin->cKonto()->Analitika());
        fin->setKonto(QStringLiteral("2020"));
        // On an account with analytics the partner decides the name. Without a partner it is the
        // account's own name, and with one it is the partner's.
        fin->setPartner(QString());
        QCOMPARE(fin->Naziv(), QStringLiteral("Kupci u zemlji"));
        // The code is filled up to the set length before the lookup, so the partner stored as
        // "0012" is found.
        fin->setPartner(QStringLiteral("12"));
        QCOMPARE(fin->partner(), QStringLiteral("0012"));
        QCOMPARE(fin->Naziv(), QStringLiteral("Alfa"));
        // With no account there is nothing to name, and the result is empty instead of the text
        // for a missing account.
        fin->setKonto(QString());
        QCOMPARE(fin->Naziv(), QString());
        // A second object takes the shared account object over.
        auto drugi = f->fin();
        QCOMPARE(ledger::cKonto(), drugi->cKonto());
        // When the second object goes, the shared pointer becomes null and does not return to the
        // first object, although that one still exists. Code that uses ledger::cKonto() therefore
        // has to allow for null.
        drugi.reset();
        QCOMPARE(ledger::cKonto(), nullptr);
    }

    // Prefix lookup names a group after its first account; the whole chart
    // brings the inactive accounts in; a list closed by others is read
    // again from its last source.
    void accountPrefixAndWholeChart()
    {
        // 4340 is added before 4330, so the prefix 43 gives the right name only if the accounts
        // are taken in order of code and not in the order they were added.
        QVERIFY(f->konto(QStringLiteral("4340"), QStringLiteral("Dobavljači u inostranstvu")));
        QVERIFY(f->konto(QStringLiteral("4330"), QStringLiteral("Dobavljači u zemlji"), true));
        QVERIFY(f->konto(QStringLiteral("2419"), QStringLiteral("Ugašen"), false, false));
        QVERIFY(f->konto(QStringLiteral("2410"), QStringLiteral("Tekući račun")));
        // Objekti is left as NULL to show that a missing flag reads as false.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE KontniPlan SET Dobavljaci = 1, Objekti = NULL WHERE Konto = '4330'")));
        ledger::Konto k;
        // Counts the signal from here on, so that later checks can tell a lookup from a new
        // reading of the list.
        QSignalSpy promenjen(&k, &ledger::Konto::Promenjen);

        // The typed text stays as the account, while the name and the flags come from 4330, the
        // first account that begins with it.
        k.setKontoTr(QStringLiteral("43"));
        QCOMPARE(k.konto(), QStringLiteral("43"));
        QCOMPARE(k.NazivKonta(), QStringLiteral("Dobavljači u zemlji"));
        QVERIFY(k.KontoOk && k.Dobavljaci() && k.Analitika() && !k.Objekti());
        // Read back, it repeats the exact lookup of "43": no such account.
        QCOMPARE(k.KontoTr(), QString());
        QVERIFY(!k.KontoOk);

        // A null naziv stands for an account that is not found, so that one field gives both the
        // expected name and the expected KontoOk.
        struct Slucaj { const char* tekst; const char* naziv; };
        // "24" finds 2410, as 2419 is inactive and not in the list yet. "4'3" is not found: the
        // apostrophe stays in the text here, unlike in setKonto. The empty text is a prefix of all
        // codes and so gives the first account.
        for (const Slucaj& c : {Slucaj{"24", "Tekući račun"}, Slucaj{"2419", nullptr}, Slucaj{"9", nullptr},
                                Slucaj{"4'3", nullptr}, Slucaj{"", "Tekući račun"}}) {
            k.setKontoTr(QString::fromUtf8(c.tekst));
            QCOMPARE(k.konto(), QString::fromUtf8(c.tekst));
            QCOMPARE(k.NazivKonta(), c.naziv ? QString::fromUtf8(c.naziv) : ledger::Konto::nePostoji());
            QCOMPARE(k.KontoOk, c.naziv != nullptr);
            if (!c.naziv)
                QVERIFY(!k.Dobavljaci() && !k.Analitika());
        }
        // Looking up an account does not announce a change, or the lists bound to the object would
        // be filled again at each keystroke.
        QCOMPARE(promenjen.count(), 0);

        // Reads the whole chart, the inactive accounts too, and announces it once.
        QVERIFY(k.OtvoriSve(false));
        QCOMPARE(promenjen.count(), 1);
        k.setKonto(QStringLiteral("2419"));
        QCOMPARE(k.NazivKonta(), QStringLiteral("Ugašen"));
        k.setKontoTr(QStringLiteral("241"));
        // Both 2410 and 2419 begin with 241 now that the inactive one is present, and the lower
        // code wins.
        QCOMPARE(k.NazivKonta(), QStringLiteral("Tekući račun"));
        // All four accounts added above are in the list.
        QCOMPARE(k.Recordset()->recordCount(), 4);

        // The chart window may close the list; the next lookup reads it again.
        k.Recordset()->close();
        k.setKonto(QStringLiteral("2419"));
        QVERIFY(k.KontoOk);

        // Without a working connection the chart is not read; bound lists still re-bind.
        ado::Connection* radna = db::runState().conBaza;
        // Takes the working connection away for one call only. The pointer is kept in radna and
        // put back before the next lookup, which needs it.
        db::runState().conBaza = nullptr;
        QVERIFY(!k.OtvoriSve(true));
        db::runState().conBaza = radna;
        // The signal came although the reading failed, so whoever waits for it must not take it as
        // proof of a new list.
        QCOMPARE(promenjen.count(), 2);
        k.setKonto(QStringLiteral("2410"));
        QVERIFY(k.KontoOk);
    }

    void businessUnits()
    {
        // The rows of type 11 are the profit centres, and the others point to theirs through
        // PrCentar. A02 goes in before A01 so that the order of the list below cannot come from
        // the order of insertion.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, PrCentar) VALUES ('P01', 'Centar', 11, NULL)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, PrCentar) VALUES ('A02', 'Radnja 2', 1, 'P01')"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, PrCentar) VALUES ('A01', 'Radnja 1', 1, 'P01')"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, PrCentar) VALUES ('P02', 'Prazan', 11, NULL)")}));
        auto fin = f->fin();
        struct Slucaj { const char* rj; const char* naziv; const char* pc; bool jePc; const char* lista; };
        // A blank code gives a dot as the profit centre and an unknown one gives an empty text, so
        // the two cases can be told apart. A centre counts as its own profit centre. Its list
        // starts with itself and goes on with its units by code, and one without units lists
        // itself alone. A unit that is no centre gives an empty list.
        const Slucaj slucajevi[] = {{"   ", "-! nije unet !!!", ".", false, ""},
                                    {"X99", "-! neispravna sifra PJ/PC !-", "", false, ""},
                                    {"A02", "Radnja 2", "P01", false, ""},
                                    {"P01", "Centar", "P01", true, "'P01','A01','A02'"},
                                    {"P02", "Prazan", "P02", true, "'P02'"}};
        for (const Slucaj& s : slucajevi) {
            // Setting the code does the lookup, so the three members below are filled by this
            // call, and values of the previous case must not remain.
            fin->setRj(QLatin1String(s.rj));
            QCOMPARE(fin->RJNaziv, QLatin1String(s.naziv));
            QCOMPARE(fin->RJProfitniCentar, QLatin1String(s.pc));
            QCOMPARE(fin->bjeProfitniCentar, s.jePc);
            QCOMPARE(fin->ObjektiPC(), QLatin1String(s.lista));
        }
    }

    // ---- balances --------------------------------------------------------------------

    void balances()
    {
        // What is overdue depends on the day the test runs, so the due dates are counted from
        // today and not written as fixed dates.
        const QDate danas = QDate::currentDate();
        // Promena 0 marks the opening balance, the 100.00 that the cases with pocSt false leave
        // out.
        QVERIFY(f->stavka("Promet", "1", 1, "2020", "100.00", "0", {{"Partner", "0012"}, {"Promena", 0}}));
        QVERIFY(f->stavka("Promet", "1", 2, "2020", "250.10", "0", {{"Partner", "0012"}, {"Valuta", danas.addDays(-1)}}));
        QVERIFY(f->stavka("Promet", "1", 3, "2020", "40.00", "0", {{"Partner", "0012"}, {"Valuta", danas}}));
        QVERIFY(f->stavka("Promet", "1", 4, "2020", "0", "90.05", {{"Partner", "0013"}}));
        // A longer code that begins with 2020. It counts for the prefix balance and not for the
        // exact account.
        QVERIFY(f->stavka("Promet", "1", 5, "20201", "7.00", "0", {{"Partner", "0012"}}));
        // Dated one day after the end of the period set below, so it must be missing from all the
        // totals.
        QVERIFY(f->stavka("Promet", "1", 6, "2020", "5.00", "0", {{"Partner", "0012"}, {"Datum", QDate(2025, 1, 1)}}));
        QVERIFY(f->stavka("Promet", "1", 7, "2021", "3.00", "0"));
        // A line without a date is in no period.
        QVERIFY(f->stavka("Promet", "1", 8, "2020", "11.00", "0",
                          {{"Partner", "0012"}, {"Datum", QVariant(QMetaType(QMetaType::QDate))}}));
        auto fin = f->fin();
        // The time of day is dropped. If it were kept, the comparison with the last day would
        // depend on the hour.
        fin->setDoDat(QDateTime(QDate(2024, 12, 31), QTime(14, 30)));
        QCOMPARE(fin->DoDat(), QDate(2024, 12, 31));
        struct Slucaj { bool k1; const char* konto; const char* partner; bool pocSt; const char* dug; const char* pot; };
        // The sums follow from the lines above. The prefix 2020 gives 100.00 + 250.10 + 40.00 +
        // 7.00 = 397.10, and without the opening balance 297.10. The exact account leaves out the
        // 7.00 and gives 390.10, and for partner 0012 without the opening balance 290.10. The
        // prefix 202 takes in the 3.00 on 2021 as well, hence 400.10.
        const Slucaj slucajevi[] = {
            {false, "2020", "", true, "397.10", "90.05"},    // prefix: 20201 counts
            {false, "2020", "", false, "297.10", "90.05"},   // without the opening balance
            {true, "2020", "", true, "390.10", "90.05"},     // exact account only
            {false, "2020", "0012", true, "397.10", "0.00"},
            {true, "2020", "0012", false, "290.10", "0.00"},
            {false, "3000", "", true, "0.00", "0.00"},        // no lines
            {false, "2021", "", true, "3.00", "0.00"},        // the next code is not in 2020's range
            {false, "202", "", true, "400.10", "90.05"},
        };
        for (const Slucaj& s : slucajevi) {
            // SaldoK takes the code as a prefix and SaldoK1 as an exact account. An empty partner
            // means all partners.
            const bool ok = s.k1 ? fin->SaldoK1(QLatin1String(s.konto), QLatin1String(s.partner), s.pocSt)
                                 : fin->SaldoK(QLatin1String(s.konto), QLatin1String(s.partner), s.pocSt);
            QVERIFY(ok);
            QCOMPARE(fin->cDuguje.toString(2), QLatin1String(s.dug));
            QCOMPARE(fin->cPotrazuje.toString(2), QLatin1String(s.pot));
        }
        // Overdue: what falls due before today; the 40.00 due today is not.
        QVERIFY(fin->SaldoK1(QStringLiteral("2020"), QStringLiteral("0012"), true));
        QCOMPARE(fin->cDugujeUValuti.toString(2), QStringLiteral("250.10"));
        // A partner without lines leaves the overdue figure as it was.
        QVERIFY(fin->SaldoK1(QStringLiteral("2020"), QStringLiteral("0099"), true));
        QCOMPARE(fin->cDugujeUValuti.toString(2), QStringLiteral("250.10"));
        // The balance itself was set to zero, so after such a call cDuguje and cDugujeUValuti
        // belong to different partners. A caller has to look at the balance before it uses the
        // overdue figure.
        QCOMPARE(fin->cDuguje, Money());
    }

    void periodSetters()
    {
        auto fin = f->fin();
        // A new object starts from 1991, which is not the same as the date used for an empty entry
        // below.
        QCOMPARE(fin->odDat(), QDate(1991, 1, 1));
        // 30 December 1899 is day zero of the OLE date and stands for an empty entry. It becomes 1
        // January 1990, early enough to leave the start of the period open.
        fin->setOdDat(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        QCOMPARE(fin->odDat(), QDate(1990, 1, 1));
        // An invalid date opens the period at the other end, up to the last day of 2090.
        fin->setDoDat(QDateTime());
        QCOMPARE(fin->DoDat(), QDate(2090, 12, 31));
        // Until a due date is set the text is empty, so it adds nothing to a query.
        QVERIFY(fin->strDoValute().isEmpty());
        fin->setDoValute(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        QVERIFY(fin->strDoValute().contains(QLatin1String("2024-03-05")));
    }

    // ---- line numbers, header totals, renumbering --------------------------------------

    void lineNumbers()
    {
        // RedBroj depends on two things set beforehand: the table in Tabela0 and the order's
        // number.
        auto fin = f->fin();
        fin->Tabela0 = QStringLiteral("Nalog");
        fin->setBrojNaloga(QStringLiteral("7"));
        // An order without lines starts at 1.
        QCOMPARE(fin->RedBroj(true), 1);
        QVERIFY(f->stavka("Nalog", "7", 4, "2020", "1", "0"));
        // The next number follows the highest one in use, so the gap of 1 to 3 is not filled: 4
        // gives 5.
        QCOMPARE(fin->RedBroj(false), 5);
        fin->Tabela0 = QStringLiteral("Nepostojeca");
        QCOMPARE(fin->RedBroj(), 6);   // a failed read answers the last number + 1
    }

    void headerTotals_data()
    {
        // dug and pot hold the amounts of the debit and credit lines, zakljucen is the expected
        // answer, and red lists the two totals, the difference, the line count and the mark
        // Knjizeno.
        QTest::addColumn<QStringList>("dug");
        QTest::addColumn<QStringList>("pot");
        QTest::addColumn<bool>("zakljucen");
        QTest::addColumn<QString>("red");
        // An order without lines has no difference and is closed with a count of 0.
        QTest::newRow("empty") << QStringList{} << QStringList{} << true << "0.00|0.00|0.00|0|1";
        // This case and the next mark the limit: a difference of 0.09 still closes the order and
        // 0.10 does not. The totals are written in both cases, and only the mark differs.
        QTest::newRow("0.09") << QStringList{"100.09"} << QStringList{"100.00"} << true << "100.09|100.00|0.09|2|1";
        QTest::newRow("0.1") << QStringList{"100.10"} << QStringList{"100.00"} << false << "100.10|100.00|0.10|2|0";
        // Each total rounded to 2 half to even before the difference: 100.085 is 100.08.
        QTest::newRow("rounded") << QStringList{"50.0425", "50.0425"} << QStringList{"100.00"} << true
                                 << "100.08|100.00|0.08|3|1";
    }
    void headerTotals()
    {
        QFETCH(QStringList, dug);
        QFETCH(QStringList, pot);
        QFETCH(bool, zakljucen);
        QFETCH(QString, red);
        // Order 6 is there to show that closing order 5 leaves other headers alone.
        QVERIFY(f->zaglavlje("Nalog", "5"));
        QVERIFY(f->zaglavlje("Nalog", "6"));
        // One counter runs through both loops, since debit and credit lines share the numbering of
        // the order.
        int rb = 0;
        for (const QString& d : dug)
            QVERIFY(f->stavka("Nalog", "5", ++rb, "2020", d, "0"));
        for (const QString& p : pot)
            QVERIFY(f->stavka("Nalog", "5", ++rb, "2410", "0", p));
        auto fin = f->fin();
        fin->Tabela0 = QStringLiteral("Nalog");
        // The caller's header rows stand on another order: only order 5 is written.
        ado::Recordset hdr;
        QVERIFY(hdr.open(QStringLiteral("SELECT * FROM NalogBr WHERE Nalog = '6'"), f->con()));
        // The ledger object gets a pointer to the caller's rows and does not own them, so hdr has
        // to stay open for as long as it is used.
        fin->rsPrometBr = &hdr;
        fin->setBrojNaloga(QStringLiteral("5"));
        QCOMPARE(fin->Zakljuci(), zakljucen);
        QCOMPARE(f->iznos(QStringLiteral("SELECT UkupnoDuguje, UkupnoPotrazuje, Saldo, Stavki, Knjizeno FROM NalogBr "
                                         "WHERE Nalog = '5'")),
                 red);
        QCOMPARE(f->iznos(QStringLiteral("SELECT UkupnoDuguje, Stavki FROM NalogBr WHERE Nalog = '6'")),
                 QStringLiteral("0.00|0"));
        // The caller's rows must still stand where they were, as a form showing order 6 would
        // otherwise jump to another one.
        QCOMPARE(hdr.value(QStringLiteral("Nalog")).toString(), QStringLiteral("6"));
        fin->setBrojNaloga(QStringLiteral("99"));
        QVERIFY(!fin->Zakljuci());   // no header: nothing written
    }

    void renumbering_data()
    {
        // pre holds the numbers before, pocetni the number after which counting starts, and posle
        // the numbers after. The first line gets pocetni + 1, so 5 gives 6, 7 and 8, and gaps are
        // closed: 4 and 9 become 1 and 2. In the last case the new numbers are those already in
        // use, where a careless pass could give two lines the same number.
        QTest::addColumn<QList<int>>("pre");
        QTest::addColumn<int>("pocetni");
        QTest::addColumn<QList<int>>("posle");
        QTest::newRow("from 5") << QList<int>{1, 2, 3} << 5 << QList<int>{6, 7, 8};
        QTest::newRow("gaps from 0") << QList<int>{4, 9} << 0 << QList<int>{1, 2};
        QTest::newRow("overlap") << QList<int>{2, 3, 4} << 1 << QList<int>{2, 3, 4};
    }
    void renumbering()
    {
        QFETCH(QList<int>, pre);
        QFETCH(int, pocetni);
        QFETCH(QList<int>, posle);
        for (int rb : pre)
            QVERIFY(f->stavka("Nalog", "3", rb, QString::number(2000 + rb), "1", "0"));
        // A line of another order, which has to keep its number.
        QVERIFY(f->stavka("Nalog", "4", 1, "9999", "1", "0"));
        auto fin = f->fin();
        // Without a last argument the lines keep their order and no question is asked, unlike in
        // renumberingAsked.
        fin->Prenumer(QStringLiteral("Nalog"), QStringLiteral("3"), pocetni, &f->con());
        QStringList ocekivano;
        for (int i = 0; i < posle.size(); ++i)
            ocekivano << QStringLiteral("%1|%2").arg(posle[i]).arg(2000 + pre[i]);
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Konto FROM Nalog WHERE Nalog = '3' ORDER BY RedBroj")),
                 ocekivano);
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj FROM Nalog WHERE Nalog = '4'")), QStringList{"1"});
    }

    void renumberingAsked()
    {
        // The two lines are in opposite order by number and by account, so the result shows which
        // of them was used.
        QVERIFY(f->stavka("Nalog", "3", 1, "2410", "1", "0", {{"RJ", "B"}}));
        QVERIFY(f->stavka("Nalog", "3", 2, "2020", "1", "0", {{"RJ", "A"}}));
        auto fin = f->fin();
        // The start of 40 is passed as well, yet the lines come out as 1 and 2 after Cancel.
        f->messages.answer(2);   // Cancel: still renumbered, by line number
        fin->Prenumer(QStringLiteral("Nalog"), QStringLiteral("3"), 40, nullptr, QStringLiteral("x"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Konto FROM Nalog ORDER BY RedBroj")),
                 (QStringList{"1|2410", "2|2020"}));
        f->messages.answer(7);   // by account and document
        // The start is 0 here, and the line on 2020 comes before the one on 2410.
        fin->Prenumer(QStringLiteral("Nalog"), QStringLiteral("3"), 0, nullptr, QStringLiteral("x"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Konto FROM Nalog ORDER BY RedBroj")),
                 (QStringList{"1|2020", "2|2410"}));
        // Proves that the question was really shown, since the results alone could also come from
        // a default order.
        QVERIFY(f->messages.texts().join(u'\n').contains(QLatin1String("Koji redosled Vam treba")));
    }

    void renumberingFailureChangesNothing()
    {
        // Three lines make sure that there is more than one row to put back after the failure.
        for (int rb : {1, 2, 3})
            QVERIFY(f->stavka("Nalog", "3", rb, "2020", "1", "0"));
        // The final pass is refused at its first row.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN "
                                              "IF NEW.RedBroj = 11 THEN RAISE EXCEPTION 'odbijeno'; END IF; "
                                              "RETURN NEW; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON Nalog FOR EACH ROW "
                                              "EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON Nalog WHEN NEW.RedBroj = 11 "
                                              "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        // The start of 10 makes 11 the first final number, the very value the trigger refuses. The
        // numbers given before that pass go through, so there is something to undo.
        auto fin = f->fin();
        fin->Prenumer(QStringLiteral("Nalog"), QStringLiteral("3"), 10, &f->con());
        // The old numbers are back, so the passes run in one transaction and no line keeps a
        // number meant only for the time in between.
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj FROM Nalog ORDER BY RedBroj")), (QStringList{"1", "2", "3"}));
    }

    // ---- copying an order ---------------------------------------------------------------

    void copyOrder()
    {
        // Accounts 2020 and 2410 are in the chart and 9999 is not, which makes the third line of
        // the source the one that is skipped.
        QVERIFY(f->konto(QStringLiteral("2020"), QStringLiteral("Kupci"), true));
        QVERIFY(f->konto(QStringLiteral("2410"), QStringLiteral("Račun")));
        // The source lies in Promet and the copy goes to the table named in Tabela0, so the two
        // orders are in different tables.
        QVERIFY(f->zaglavlje("Promet", "1", 14, QDate(2024, 1, 10)));
        QVERIFY(f->stavka("Promet", "1", 1, "2020", "100", "0", {{"Partner", "0012"}}));
        QVERIFY(f->stavka("Promet", "1", 2, "2410", "0", "60"));
        QVERIFY(f->stavka("Promet", "1", 3, "9999", "0", "40"));
        // An order of the new number is replaced.
        QVERIFY(f->zaglavlje("Nalog", "2"));
        QVERIFY(f->stavka("Nalog", "2", 1, "2410", "5", "0"));
        QVERIFY(f->stavka("Nalog", "2", 7, "2410", "5", "0"));
        auto fin = f->fin();
        fin->Tabela0 = QStringLiteral("Nalog");
        // The same number is refused before anything is asked or written.
        fin->KopirajNalog(QStringLiteral("1"), QStringLiteral("1"), QDate(2024, 6, 1));
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Nemoguće kopirati nalog na isti broj naloga"));
        f->messages.answer(7);
        fin->KopirajNalog(QStringLiteral("1"), QStringLiteral("2"), QDate(2024, 6, 1));
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj FROM Nalog ORDER BY RedBroj")), (QStringList{"1", "7"}));
        // The answer 6 accepts it, and the old order goes before the new lines are written.
        f->messages.answer(6);
        fin->KopirajNalog(QStringLiteral("1"), QStringLiteral("2"), QDate(2024, 6, 1));
        QVERIFY(f->messages.texts().contains(
            QStringLiteral("Konto 9999 ne postoji u kontnom planu. Stavka ce biti preskocena")));
        QVERIFY2(f->messages.texts().last().startsWith(QStringLiteral("Završeno kopiranje naloga.")),
                 qPrintable(f->messages.texts().join(u'\n')));
        // The partner is carried over, and a line without one stays without one.
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Konto, Partner, Nalog FROM Nalog ORDER BY RedBroj")),
                 (QStringList{"1|2020|0012|2", "2|2410|<null>|2"}));
        // The copied lines take the date passed in and not the one of the source.
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM Nalog WHERE Datum = ?"), {QDate(2024, 6, 1)}),
                 QStringList{"2"});
        // The kind 14 comes from the source header and shows that the old header was replaced. The
        // totals count only the lines that were copied, 100.00 against 60.00, as the 40 on account
        // 9999 was skipped. The difference leaves the order open.
        QCOMPARE(f->iznos(QStringLiteral("SELECT Vrsta, UkupnoDuguje, UkupnoPotrazuje, Stavki, Knjizeno FROM NalogBr")),
                 QStringLiteral("14|100.00|60.00|2|0"));
    }

    void copyFailureLeavesTarget()
    {
        // The account has to exist, or the line would be skipped and the trigger would not be
        // reached.
        QVERIFY(f->konto(QStringLiteral("2410"), QStringLiteral("Račun")));
        QVERIFY(f->zaglavlje("Promet", "1"));
        QVERIFY(f->stavka("Promet", "1", 1, "2410", "100", "0"));
        QVERIFY(f->zaglavlje("Nalog", "2"));
        QVERIFY(f->stavka("Nalog", "2", 1, "2410", "5", "0"));
        // The trigger is made after the rows above, because it refuses any new line in Nalog,
        // those of the test included.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'odbijeno'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON Nalog FOR EACH ROW "
                                              "EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON Nalog "
                                              "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        auto fin = f->fin();
        fin->Tabela0 = QStringLiteral("Nalog");
        f->messages.answer(6);
        fin->KopirajNalog(QStringLiteral("1"), QStringLiteral("2"), QDate(2024, 6, 1));
        // The failure comes while the new lines are written. The old line can be there only if its
        // deletion was undone with the rest.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog, RedBroj FROM Nalog")), QStringList{"2|1"});
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM NalogBr")), QStringList{"1"});
        // A transaction left open would take in the work that follows on this connection, and that
        // work would be lost with it.
        QVERIFY(!f->con().inTransaction());
    }

    // ---- the line-table upgrade ----------------------------------------------------------

    void upgradeOfOldLayout()
    {
        // Old layout: no Operater/Putnik, Zatv and KontoNovi with values, no tPromet.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Nalog"), QStringLiteral("DROP TABLE Promet"),
                           QStringLiteral("DROP TABLE tPromet"),
                           QStringLiteral("CREATE TABLE Nalog (Nalog VARCHAR(6) NOT NULL, RedBroj INTEGER NOT NULL, "
                                          "Konto VARCHAR(10), Duguje NUMERIC(19,4), Zatv SMALLINT, "
                                          "PRIMARY KEY (Nalog, RedBroj))"),
                           QStringLiteral("CREATE TABLE Promet (Nalog VARCHAR(6) NOT NULL, RedBroj INTEGER NOT NULL, "
                                          "Konto VARCHAR(10), Duguje NUMERIC(19,4), Zatv SMALLINT, "
                                          "KontoNovi VARCHAR(10), Putnik VARCHAR(3), PRIMARY KEY (Nalog, RedBroj))"),
                           QStringLiteral("INSERT INTO Nalog VALUES ('1', 1, '2020', 12.5, 1)"),
                           QStringLiteral("INSERT INTO Promet VALUES ('1', 1, '2020', 7.25, 1, '2021', '07')")}));
        // tPromet is missing at this point, and the upgrade has to succeed all the same.
        QVERIFY(ledger::ModiStruFin());
        QVERIFY(ledger::ModiStruFin());   // nothing left to add: no second message
        QCOMPARE(f->messages.texts().count(QStringLiteral("Izmenjena struktura tabela finansijskog knjigovodstva")), 1);
        // Nalog lacks both Operater and Putnik, while Promet already has Putnik, so the upgrade
        // must look at each column on its own.
        for (const char* t : {"Nalog", "Promet"}) {
            const QStringList k = f->kolone(QLatin1String(t));
            QVERIFY(MojModul::PostojiPolje(k, QStringLiteral("Operater")));
            QVERIFY(MojModul::PostojiPolje(k, QStringLiteral("Putnik")));
            QVERIFY(MojModul::PostojiPolje(k, QStringLiteral("Zatv")));
        }
        // The values put in before the upgrade are still there, so the columns were added to the
        // existing tables without losing their rows.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Zatv, Konto FROM Nalog")), QStringList{"1|2020"});
        QCOMPARE(f->redovi(QStringLiteral("SELECT Zatv, KontoNovi, Putnik FROM Promet")), QStringList{"1|2021|07"});
        // The upgrade changes tables that exist and does not create one that is absent.
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("tPromet"), &f->con()));
    }

    void lineStampedWhenInserted()
    {
        // stavka does not name DatumDnevnika in its INSERT, so the value has to come from the
        // table itself.
        QVERIFY(f->stavka("Nalog", "1", 1, "2020", "1", "0"));
        QVERIFY(!f->jedan(QStringLiteral("SELECT DatumDnevnika FROM Nalog")).startsWith(QLatin1String("<null>")));
    }
};

VRK_TEST_GUILESS_MAIN(TstFinansijsko)
#include "tst_finansijsko.moc"
