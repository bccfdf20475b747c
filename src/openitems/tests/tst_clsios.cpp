// The open-items engine on a working database of either kind: the store and
// its upgrade, registration and closing of payments, the checks, the
// record operations and the balance of cards and records.
#include "testsupport/TestMain.h"
#include "ledger/tests/LedgerFixture.h"
#include "openitems/tests/IosGenerator.h"
#include "openitems/engine/StrukturaIos.h"
#include "openitems/engine/clsIOS.h"

#include "core/registry/Forme.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Recordset.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::test;
using openitems::clsIOS;

namespace {
// A progress bar that keeps what it was told.
struct Traka : app::TrakaNapretka
{
    // max and value start at zero, so a value of 3 or an entry "max 5" in dnevnik can only have
    // come from the engine under test.
    int max = 0, value = 0;
    QStringList dnevnik;
    int Max() const override { return max; }
    void setMax(int m) override
    {
        max = m;
        dnevnik << QStringLiteral("max %1").arg(m);
    }
    int Value() const override { return value; }
    // A step is stored but not written to dnevnik. The expected lists therefore hold the limits
    // and the showing and hiding, and the number of steps is read from value afterwards.
    void setValue(int v) override { value = v; }
    void setVisible(bool v) override { dnevnik << (v ? QStringLiteral("prikazana") : QStringLiteral("skrivena")); }
};
} // namespace

// QObject has to stand first among the bases, because moc requires it. A test builds its own
// ledger through baza(), or through open() when it wants an old layout, then runs clsIOS on it and
// reads the tables back as text rows.
class TstClsIos : public QObject, public LedgerFixture
{
    Q_OBJECT

    int rb = 0;

    // Must be called from within a test, since it fetches the global dialect row. It leaves the
    // ledger tables, the payment tables and two accounts: 2040 marked as customers and 4350 not.
    // False means that some step failed, and the test cannot go on.
    bool baza()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!open(dialect))
            return false;
        // Lines inserted through linija() share order '1', so rb alone keeps their keys apart.
        // Starting it again at zero makes the first line of a test number 1.
        rb = 0;
        app::konta().KontoKupci = QStringLiteral("2040");
        // The chain stops at the first failure, so the accounts are inserted only after the tables
        // have been made.
        return pripremiKnjige() && napravi({QStringLiteral("UplateKup"), QStringLiteral("UplateDob"),
                                            QStringLiteral("UplateK"), QStringLiteral("Putnici")})
               && con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Aktivan) "
                                               "VALUES ('2040', 'Kupci', 1, 1, 1), ('4350', 'Dobavljaci', 1, 0, 1)"));
    }
    // A ledger line: invoice amount in dug, payment in pot (customers).
    bool linija(const QString& partner, const QString& dok, const char* dug, const char* pot, QDate datum,
                QVariant valuta = QVariant(), const QString& konto = QStringLiteral("2040"))
    {
        // Partner, document and date go in a map of extra columns, while the amounts are passed as
        // text and so never go through a floating-point number.
        QVariantMap o{{QStringLiteral("Partner"), partner}, {QStringLiteral("Dokument"), dok},
                      {QStringLiteral("Datum"), datum}};
        // Without a due date the column is left out of the map altogether. kreirajUplRubovi relies
        // on this to get an invoice whose Valuta is empty.
        if (valuta.isValid())
            o.insert(QStringLiteral("Valuta"), valuta);
        // The counter is raised before use. As lines are added one after another, the Dnevnik
        // numbers in the expected rows follow the order of the linija() calls: the second call
        // gives Dnevnik 2.
        return stavka(QStringLiteral("Promet"), QStringLiteral("1"), ++rb, konto, QString::fromLatin1(dug),
                      QString::fromLatin1(pot), o);
    }
    // Gives a new engine object already set to one account. Setting the account also decides the
    // customers or suppliers side and the match length, as svojstva checks.
    std::unique_ptr<clsIOS> ios(const QString& konto = QStringLiteral("2040"))
    {
        auto o = std::make_unique<clsIOS>();
        o->setKonto(konto);
        return o;
    }
    QStringList zapisi(const QString& tab = QStringLiteral("UplateKup"))
    {
        return redovi(QStringLiteral("SELECT Partner, Dokument, round_he(Iznos, 2), Datum, Valuta, Status, Dnevnik FROM %1 "
                                     "ORDER BY Partner, Dnevnik, IOS")
                          .arg(tab));
    }
    // A row reads Dokument|Uplata|Zatv, one for each ledger line in Dnevnik order. "F-1|70|0" is
    // an invoice with 70 paid and still open; in a payment's row the middle number stays 0.
    QStringList linije()
    {
        return redovi(QStringLiteral("SELECT Dokument, round_he(Uplata, 2), Zatv FROM Promet ORDER BY Dnevnik"));
    }

private slots:
    // The rows are global data, so Qt Test runs each test function once per dialect row, and the
    // function reads its row with QFETCH_GLOBAL.
    void initTestCase_data() { addDialectRows(); }
    // Runs before every test function and data row, so messages.texts().last() cannot return a
    // text left by an earlier one.
    void init() { messages.clear(); }

    // A database made before the open items: the store is added, the lines
    // keep their values and are numbered in order of order and line.
    void nadogradnja()
    {
        // Opens the bare database instead of calling baza(), which would create today's tables and
        // leave nothing to upgrade.
        QFETCH_GLOBAL(int, dialect);
        VRK_REQUIRE_DB(open(dialect));
        // The three lines are inserted in the order C, B, A, the reverse of their order by Nalog
        // and RedBroj. Numbering by insertion would therefore show up in the comparison below.
        QVERIFY(izvrsi({QStringLiteral("CREATE TABLE Promet (Nalog VARCHAR(6) NOT NULL, RedBroj INTEGER NOT NULL, "
                                       "Konto VARCHAR(10), Partner VARCHAR(6), Dokument VARCHAR(15), Datum DATE, "
                                       "Duguje NUMERIC(19,4) DEFAULT 0, Potrazuje NUMERIC(19,4) DEFAULT 0, Valuta DATE, "
                                       "PRIMARY KEY (Nalog, RedBroj))"),
                        QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Dokument, Duguje) VALUES "
                                       "('2', 1, '2040', 'C', 3), ('1', 2, '2040', 'B', 2), ('1', 1, '2040', 'A', 1)")}));
        QString why;
        QVERIFY2(openitems::dodajStrukturuIos(con(), why), qPrintable(why));
        // Sorted by the new Dnevnik the lines must come out as 1/1 A, 1/2 B, 2/1 C. Amounts are
        // kept, and the added columns Uplata and Zatv read 0 rather than NULL.
        QCOMPARE(redovi(QStringLiteral("SELECT Nalog, RedBroj, Dokument, round_he(Duguje, 2), round_he(Uplata, 2), Zatv FROM Promet "
                                       "ORDER BY Dnevnik")),
                 QStringList({QStringLiteral("1|1|A|1|0|0"), QStringLiteral("1|2|B|2|0|0"), QStringLiteral("2|1|C|3|0|0")}));
        // New lines continue the numbering; a line's key stays unique.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Dokument) VALUES ('3', 1, 'D')")));
        // The upgrade gave out 1 to 3, so the next insert, which names no Dnevnik, must get 4.
        QCOMPARE(jedan(QStringLiteral("SELECT Dnevnik FROM Promet WHERE Dokument = 'D'")), QStringLiteral("4"));
        // The pair ('3', 1) was used just above. The refusal shows that the primary key on Nalog
        // and RedBroj is still in force after the upgrade.
        QVERIFY(!con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj) VALUES ('3', 1)")));
        // The nine columns are IOS, Konto, Partner, Dokument, Iznos, Datum, Valuta, Dnevnik and
        // Status.
        QVERIFY(db::catalogColumns(con(), QStringLiteral("UplateKup")).size() == 9);

        auto o = ios();
        // The length follows the ledger's own column: this old Promet has Dokument VARCHAR(15),
        // while the ledger made by baza() gives 30 in svojstva.
        QCOMPARE(o->duzinaDokumenta(), 15);
        // False here means that there was nothing to create, as the upgrade has already added the
        // store.
        QVERIFY(!o->KreirajStru());
        // A paid amount is put in first, so that the following call would be caught if it set the
        // column back to 0.
        QVERIFY(con().execute(QStringLiteral("UPDATE Promet SET Uplata = 2 WHERE Dokument = 'B'")));
        QVERIFY(o->ModiStruUpl());
        QCOMPARE(jedan(QStringLiteral("SELECT round_he(Uplata, 2) FROM Promet WHERE Dokument = 'B'")), QStringLiteral("2"));
        // A second upgrade of an upgraded database must succeed and not fail on columns or tables
        // that are already there.
        QVERIFY(openitems::dodajStrukturuIos(con(), why));

        // A filled UplateK survives its creator.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateK (Nalog, RedBroj, Konto, Partner, Dokument, Status) "
                                             "VALUES ('1', 1, '2040', 'P1', 'F-1', 0)")));
        // The ledger object wants a chart; the old database gets today's.
        for (const db::TableDef& t : db::templates::ledgerTables())
            if (t.name() == QLatin1String("KontniPlan"))
                QVERIFY(db::createTableIfMissing(con(), t));
        // The run state gets this test's database before fin_() is called; the other test that
        // makes a ledger object does it in the same order.
        db::runState().KonekcijaBaze = database->spec();
        auto fin = fin_();
        QVERIFY(fin);
        fin->KreirajUplateK();
        // A count of 1 proves that the row inserted above is still there, so the call did not drop
        // and recreate a table that holds data.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateK")), QStringLiteral("1"));
    }

    // An UplateK of the old layout is made again when it is empty and
    // kept with whatever it holds when it is not.
    void uplateKStaraPostava()
    {
        QFETCH_GLOBAL(int, dialect);
        VRK_REQUIRE_DB(open(dialect));
        QVERIFY(pripremiKnjige());
        db::runState().KonekcijaBaze = database->spec();
        // The old layout has six columns, with Konto before Partner. Both the count and the order
        // differ from today's table, and the checks below use both.
        const QString stara = QStringLiteral("CREATE TABLE UplateK (Nalog VARCHAR(6) NOT NULL, RedBroj INTEGER NOT NULL, "
                                             "Konto VARCHAR(10), Partner VARCHAR(6), Dokument VARCHAR(20), Iznos NUMERIC(19,4))");
        QVERIFY(izvrsi({stara}));
        auto f = fin_();
        QVERIFY(f);
        f->KreirajUplateK();
        // Index 3 counts from zero, so it is the fourth column: Partner in the old layout, Konto
        // in the new one. The name is lowered because PostgreSQL folds unquoted names to lower
        // case and SQLite keeps them as written.
        QCOMPARE(kolone(QStringLiteral("UplateK")).value(3).toLower(), QStringLiteral("konto"));
        QCOMPARE(kolone(QStringLiteral("UplateK")).size(), 10);
        // Puts the old layout back, this time with a row in it, so the same call now meets a table
        // that it may not replace.
        QVERIFY(izvrsi({QStringLiteral("DROP TABLE UplateK"), stara,
                        QStringLiteral("INSERT INTO UplateK (Nalog, RedBroj, Partner, Konto) VALUES ('1', 1, 'P1', '2040')")}));
        f->KreirajUplateK();
        // The fourth column is still partner and, below, the column count is still 6: the table
        // was left alone entirely, not rebuilt with its row copied over.
        QCOMPARE(kolone(QStringLiteral("UplateK")).value(3).toLower(), QStringLiteral("partner"));
        QCOMPARE(redovi(QStringLiteral("SELECT Nalog, Partner, Konto FROM UplateK")), QStringList({QStringLiteral("1|P1|2040")}));
        QCOMPARE(kolone(QStringLiteral("UplateK")).size(), 6);
    }

    void svojstva()
    {
        VRK_REQUIRE_DB(baza());
        // A01 is the single salesman in the table; the expected names further down all follow from
        // that.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('A01', 'Ana')")));
        auto o = ios();
        QVERIFY(o->Kupci());
        QCOMPARE(o->ZatvaraNa(), 5);
        // A length set by hand survives setting the same account again, but a change of account
        // replaces it: 5 becomes 8, stays 8 for 2040, and turns to 10 for 9999.
        o->setZatvaraNa(8);
        o->setKonto(QStringLiteral("2040"));
        QCOMPARE(o->ZatvaraNa(), 8);
        // Account 9999 is not in the chart. It is taken as a supplier account with match length
        // 10, and no error is raised.
        o->setKonto(QStringLiteral("9999"));
        QVERIFY(!o->Kupci());
        QCOMPARE(o->ZatvaraNa(), 10);
        // Dates go in as ISO text and are read back as day.month.year. Text that is not a date
        // gives an empty string.
        o->setDatum(QStringLiteral("2024-03-05"));
        QCOMPARE(o->Datum(), QStringLiteral("05.03.2024"));
        o->setValuta(QStringLiteral("nije datum"));
        QCOMPARE(o->Valuta(), QString());
        // An empty code gives a dot, and the full code gives the person's name. A lone "A" is read
        // as a region, but a lone "B", with no salesman under it, gives the same error text as the
        // unknown Z99.
        const QList<QPair<QString, QString>> putnici{
            {QString(), QStringLiteral(".")},
            {QStringLiteral("A"), QStringLiteral("Regija A")},
            {QStringLiteral("A01"), QStringLiteral("Ana")},
            {QStringLiteral("B"), QStringLiteral("-1- Neispravna šifra komercijaliste")},
            {QStringLiteral("Z99"), QStringLiteral("-1- Neispravna šifra komercijaliste")}};
        // Moves the object away from its initial state first, so that the empty code at the head
        // of the list is a real change.
        o->setPutnik(QStringLiteral("x"));
        for (const auto& [sifra, ime] : putnici) {
            o->setPutnik(sifra);
            QCOMPARE(o->PutnikIme(), ime);
        }
        QCOMPARE(o->duzinaDokumenta(), 30);
        // The forms come through the registry and get the object.
        QObject* dobio = nullptr;
        // The object is expected as the third argument. QVariantList::value gives an invalid
        // QVariant for a shorter list, so a missing argument would leave dobio null and fail the
        // comparison instead of crashing.
        app::registrujFormu(QStringLiteral("frmIOSNoviZat.Izbor"), [&](const QVariantList& a, bool) {
            dobio = a.value(2).value<QObject*>();
            return app::Ishod::ok();
        });
        o->IzborStavke(QStringLiteral("2040"), QStringLiteral("P1"));
        QCOMPARE(dobio, static_cast<QObject*>(o.get()));
        QCOMPARE(o->Dokument(), QString());
        QCOMPARE(o->Iznos(), Money());
        app::odjaviFormu(QStringLiteral("frmIOSNoviZat.Izbor"));
    }

    void kreirajUpl_data()
    {
        // The keys choose both the lines to insert and the rows to expect. Against an invoice of
        // 100 the cases cover exact payment, payment in parts that fall short or go over, a single
        // payment that is too large, no invoice at all, and an invoice already marked as paid 80.
        QTest::addColumn<QString>("slucaj");
        QTest::newRow("prolaz 1") << "p1";
        QTest::newRow("pre valute") << "p3";
        QTest::newRow("isti iznos") << "p2";
        QTest::newRow("60 + 40") << "6040";
        QTest::newRow("30 + 40") << "3040";
        QTest::newRow("60 + 70") << "6070";
        QTest::newRow("150") << "150";
        QTest::newRow("bez racuna") << "bez";
        QTest::newRow("80 + 100") << "80";
    }
    void kreirajUpl()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH(QString, slucaj);
        const QDate d10(2024, 3, 10);
        const QString P = QStringLiteral("P1"), F = QStringLiteral("F-1");
        if (slucaj != QLatin1String("bez"))
            QVERIFY(linija(P, F, "100", "0", QDate(2024, 3, 1), slucaj == QLatin1String("p1") ? QVariant(d10) : QVariant(d10)));
        QStringList ocekivaniZapisi, ocekivaneLinije;
        // The two cases differ in the payment date alone, 12 March after the due date and 5 March
        // before it. Both must close the invoice, so the due date does not limit the matching.
        if (slucaj == QLatin1String("p1") || slucaj == QLatin1String("p3")) {
            const QDate dp = slucaj == QLatin1String("p1") ? QDate(2024, 3, 12) : QDate(2024, 3, 5);
            QVERIFY(linija(P, F, "0", "100", dp));
            // The record takes Datum from the payment and Valuta from the invoice, status 1 for a
            // fully paid document, and Dnevnik 2 from the payment's line.
            ocekivaniZapisi << QStringLiteral("P1|F-1|100|%1|2024-03-10|1|2").arg(dp.toString(Qt::ISODate));
            ocekivaneLinije << QStringLiteral("F-1|100|1") << QStringLiteral("F-1|0|1");
        } else if (slucaj == QLatin1String("p2")) {
            // The number IZV-7 matches no invoice, but the amount equals the open 100. The payment
            // then takes the invoice's number in the record and also in the ledger, where its line
            // reads F-1 afterwards.
            QVERIFY(linija(P, QStringLiteral("IZV-7"), "0", "100", QDate(2024, 3, 12)));
            ocekivaniZapisi << QStringLiteral("P1|F-1|100|2024-03-12|2024-03-10|1|2");
            ocekivaneLinije << QStringLiteral("F-1|100|1") << QStringLiteral("F-1|0|1");
        } else if (slucaj == QLatin1String("6040") || slucaj == QLatin1String("3040")) {
            const bool pun = slucaj == QLatin1String("6040");
            QVERIFY(linija(P, F, "0", pun ? "60" : "30", QDate(2024, 3, 5)));
            QVERIFY(linija(P, F, "0", "40", QDate(2024, 3, 6)));
            // The status belongs to the document, not to the single payment: 60 + 40 = 100 gives
            // both records status 1, and 30 + 40 = 70 gives both status 3.
            const QString st = pun ? QStringLiteral("1") : QStringLiteral("3");
            ocekivaniZapisi << QStringLiteral("P1|F-1|%1|2024-03-05|2024-03-10|%2|2").arg(pun ? "60" : "30", st)
                            << QStringLiteral("P1|F-1|40|2024-03-06|2024-03-10|%1|3").arg(st);
            // A partly paid invoice stays open and its payments, checked
            // at the end of the partner, stay open to further payments.
            ocekivaneLinije << QStringLiteral("F-1|%1|%2").arg(pun ? "100" : "70", pun ? "1" : "0")
                            << QStringLiteral("F-1|0|%1").arg(pun ? "1" : "0")
                            << QStringLiteral("F-1|0|%1").arg(pun ? "1" : "0");
        } else if (slucaj == QLatin1String("6070") || slucaj == QLatin1String("150")) {
            // Together 130 is more than 100, so neither payment is applied, not even the 60 that
            // would fit alone. Both are recorded under "xxxxx" with status 0 and with their own
            // date as due date, and the invoice stays at 0.
            if (slucaj == QLatin1String("6070")) {
                QVERIFY(linija(P, F, "0", "60", QDate(2024, 3, 5)));
                QVERIFY(linija(P, F, "0", "70", QDate(2024, 3, 6)));
                ocekivaniZapisi << QStringLiteral("P1|xxxxx|60|2024-03-05|2024-03-05|0|2")
                                << QStringLiteral("P1|xxxxx|70|2024-03-06|2024-03-06|0|3");
                ocekivaneLinije << QStringLiteral("F-1|0|0") << QStringLiteral("F-1|0|0") << QStringLiteral("F-1|0|0");
            } else {
                // A single payment above the invoice ends the same way as two: one unmatched
                // record, and no partial use of the 150.
                QVERIFY(linija(P, F, "0", "150", QDate(2024, 3, 5)));
                ocekivaniZapisi << QStringLiteral("P1|xxxxx|150|2024-03-05|2024-03-05|0|2");
                ocekivaneLinije << QStringLiteral("F-1|0|0") << QStringLiteral("F-1|0|0");
            }
        } else if (slucaj == QLatin1String("bez")) {
            // The placeholder "xxxxx" goes into the record only. The ledger line keeps its number
            // IZV-1 and stays open.
            QVERIFY(linija(P, QStringLiteral("IZV-1"), "0", "20", QDate(2024, 3, 5)));
            ocekivaniZapisi << QStringLiteral("P1|xxxxx|20|2024-03-05|2024-03-05|0|1");
            ocekivaneLinije << QStringLiteral("IZV-1|0|0");
        } else if (slucaj == QLatin1String("80")) {
            // The update needs no condition, as the invoice is the sole line at this point. It
            // must come before the payment is inserted, or that line would get the 80 too.
            QVERIFY(con().execute(QStringLiteral("UPDATE Promet SET Uplata = 80")));
            QVERIFY(linija(P, F, "0", "100", QDate(2024, 3, 12)));
            // The invoice ends at 100, not at 80 + 100 = 180, while the record keeps the payment's
            // full 100.
            ocekivaniZapisi << QStringLiteral("P1|F-1|100|2024-03-12|2024-03-10|1|2");
            ocekivaneLinije << QStringLiteral("F-1|100|1") << QStringLiteral("F-1|0|1");
        }
        auto o = ios();
        o->KreirajUpl();
        QCOMPARE(zapisi(), ocekivaniZapisi);
        QCOMPARE(linije(), ocekivaneLinije);
        // A second run finds every payment registered and changes nothing.
        o->KreirajUpl();
        QCOMPARE(zapisi(), ocekivaniZapisi);
        QCOMPARE(linije(), ocekivaneLinije);
        // Comparing tables alone could miss a failure that was reported and then passed over, so
        // the count of error reports is checked as well.
        QCOMPARE(izvestajaOGresci(), 0);
    }

    void kreirajUplRubovi()
    {
        VRK_REQUIRE_DB(baza());
        // An empty due date becomes the invoice date.
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-9"), "50", "0", QDate(2024, 3, 1)));
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("Z"), "0", "1", QDate(2024, 3, 1)));
        // Supplier side, match length 10: the document is cut.
        QVERIFY(linija(QStringLiteral("D1"), QStringLiteral("UPL-2024-000123"), "77", "0", QDate(2024, 3, 1), QVariant(),
                       QStringLiteral("4350")));
        auto o = ios();
        QStringList poruke;
        connect(o.get(), &clsIOS::Poruka, this, [&](const QString& t) { poruke << t; });
        o->KreirajUpl();
        // The date is written back to the ledger line itself, not just used while matching.
        QCOMPARE(jedan(QStringLiteral("SELECT Valuta FROM Promet WHERE Dokument = 'F-9'")), QStringLiteral("2024-03-01"));
        // Supplier D1 has a line in the same ledger but on account 4350, so the run on 2040 must
        // not name it.
        QCOMPARE(poruke, QStringList({QStringLiteral("Obrada partnera: P1"),
                                      QStringLiteral("Završeno kreiranje uplata poslednji obrađeni partner P1")}));
        // On the supplier side a payment stands in Duguje, so the 77 is a payment here and its
        // record goes to UplateDob.
        auto d = ios(QStringLiteral("4350"));
        QVERIFY(!d->Kupci());
        d->KreirajUpl();
        // "UPL-2024-000123" has 15 characters, of which the first ten, "UPL-2024-0", are kept.
        // Unlike an unmatched customer payment it is not replaced by "xxxxx", though its status is
        // 0 as well.
        QCOMPARE(zapisi(QStringLiteral("UplateDob")),
                 QStringList({QStringLiteral("D1|UPL-2024-0|77|2024-03-01|2024-03-01|0|3")}));
    }

    // A failure inside the third partner leaves it as it was and ends the run.
    void kreirajUplGreska()
    {
        VRK_REQUIRE_DB(baza());
        // Four identical partners, each with an invoice paid in full, so any difference in the
        // result comes from the trigger and the order of processing.
        for (const char* p : {"P1", "P2", "P3", "P4"}) {
            QVERIFY(linija(QString::fromLatin1(p), QStringLiteral("F-1"), "100", "0", QDate(2024, 3, 1), QDate(2024, 3, 1)));
            QVERIFY(linija(QString::fromLatin1(p), QStringLiteral("F-1"), "0", "100", QDate(2024, 3, 2)));
        }
        // The trigger refuses the record of P3 alone. PostgreSQL needs a separate function for
        // that, while SQLite takes the condition and the refusal in the trigger itself.
        if (postgres())
            QVERIFY(izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN IF NEW.partner = 'P3' "
                                           "THEN RAISE EXCEPTION 'odbijeno'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"),
                            QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON UplateKup FOR EACH ROW EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON UplateKup WHEN NEW.Partner = 'P3' "
                                           "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        auto o = ios();
        o->KreirajUpl();
        // P1 and P2 keep their records, so partners are committed one by one and the later failure
        // does not undo them.
        QCOMPARE(redovi(QStringLiteral("SELECT Partner, COUNT(*) FROM UplateKup GROUP BY Partner ORDER BY Partner")),
                 QStringList({QStringLiteral("P1|1"), QStringLiteral("P2|1")}));
        // Duguje <> 0 selects the invoices. P4 would have passed the trigger, so its untouched 0
        // shows that the run ended at P3 and did not skip to the next partner.
        QCOMPARE(redovi(QStringLiteral("SELECT Partner, round_he(Uplata, 2), Zatv FROM Promet WHERE Duguje <> 0 ORDER BY Partner")),
                 QStringList({QStringLiteral("P1|100|1"), QStringLiteral("P2|100|1"), QStringLiteral("P3|0|0"),
                              QStringLiteral("P4|0|0")}));
    }

    void kontrolaRacuna()
    {
        VRK_REQUIRE_DB(baza());
        for (int i = 0; i < 3; ++i)
            QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-12"), "10", "0", QDate(2024, 3, 5)));
        // Eighteen characters, long enough for the check to cut the number before it adds a
        // suffix.
        const QString dug = QStringLiteral("ABCDEFGHIJKLMNOPQR");
        QVERIFY(linija(QStringLiteral("P1"), dug, "10", "0", QDate(2024, 3, 5), QDate(2024, 3, 9)));
        // The due date, 1 March, lies before the invoice date, 5 March. The first line of the pair
        // has a valid one, 9 March, for comparison.
        QVERIFY(linija(QStringLiteral("P1"), dug, "10", "0", QDate(2024, 3, 5), QDate(2024, 3, 1)));
        auto o = ios();
        o->KontrolaRacuna();
        // The first line of a number keeps it, and later ones get /\1, /\2 and so on. The long
        // number is cut to 16 characters before its suffix, giving 19. Missing due dates and the
        // one before the invoice date become the invoice date, while 9 March stays.
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, Valuta FROM Promet ORDER BY Dnevnik")),
                 QStringList({QStringLiteral("F-12|2024-03-05"), QStringLiteral("F-12/\\1|2024-03-05"),
                              QStringLiteral("F-12/\\2|2024-03-05"), dug + QStringLiteral("|2024-03-09"),
                              QStringLiteral("ABCDEFGHIJKLMNOP/\\1|2024-03-05")}));
        QCOMPARE(messages.texts().last(), QStringLiteral("Sredjeno, sad bi trebalo da je sve OK"));
        // The suffixes have made the numbers distinct, so a repeated check must find no
        // duplicates.
        o->KontrolaRacuna();
        QCOMPARE(messages.texts().last(), QStringLiteral("Svi računi su pravilno proknjiženi (nema duplikata)"));
    }

    void proveriRnUpl()
    {
        VRK_REQUIRE_DB(baza());
        // Overpaid: 100 with 60 + 60.
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-1"), "100", "0", QDate(2024, 2, 1)));
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-1"), "0", "60", QDate(2024, 3, 1)));
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-1"), "0", "60", QDate(2024, 4, 1)));
        // Partly paid, paid amount equal to the records.
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-2"), "100", "0", QDate(2024, 2, 1)));
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-2"), "0", "30", QDate(2024, 3, 1)));
        // No records, paid 50.
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-3"), "100", "0", QDate(2024, 2, 1)));
        QVERIFY(izvrsi({QStringLiteral("UPDATE Promet SET Uplata = 120 WHERE Dnevnik = 1"),
                        QStringLiteral("UPDATE Promet SET Uplata = 30 WHERE Dnevnik = 4"),
                        QStringLiteral("UPDATE Promet SET Uplata = 50 WHERE Dnevnik = 6"),
                        QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Datum, Valuta, Dnevnik, Status) "
                                       "VALUES ('2040', 'P1', 'F-1', 60, '2024-03-01', '2024-03-01', 2, 1), "
                                       "('2040', 'P1', 'F-1', 60, '2024-04-01', '2024-04-01', 3, 1), "
                                       "('2040', 'P1', 'F-2', 30, '2024-03-01', '2024-03-01', 5, 1)")}));
        auto o = ios();
        o->setPartner(QStringLiteral("P1"));
        o->ProveriRnUpl();
        // F-1: the second 60 would bring the sum to 120, so its line is renamed F-1xx and opened,
        // and the invoice is set to 100 and closed. F-2 stays open at 30. F-3 has no records, so
        // its 50 goes back to 0.
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, round_he(Uplata, 2), Zatv FROM Promet ORDER BY Dnevnik")),
                 QStringList({QStringLiteral("F-1|100|1"), QStringLiteral("F-1|0|1"), QStringLiteral("F-1xx|0|0"),
                              QStringLiteral("F-2|30|0"), QStringLiteral("F-2|0|0"), QStringLiteral("F-3|0|0")}));
        // The record of the excess payment drops to status 0 but keeps the number F-1, although
        // its ledger line was renamed. The record of F-2 goes from 1 to 3, as 30 of 100 is a part
        // payment.
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, Status FROM UplateKup ORDER BY IOS")),
                 QStringList({QStringLiteral("F-1|1"), QStringLiteral("F-1|0"), QStringLiteral("F-2|3")}));
    }

    // Every partner of the account, or a range of them; the last one
    // checked stays the object's partner.
    void proveriRnUplSve()
    {
        VRK_REQUIRE_DB(baza());
        // Each invoice fully paid by its record, the ledger not knowing it.
        for (const char* p : {"P1", "P2", "P3"}) {
            QVERIFY(linija(QString::fromLatin1(p), QStringLiteral("F-1"), "100", "0", QDate(2024, 2, 1)));
            // No ledger line has Dnevnik 99, so the paid amount of the invoice can come from
            // nothing but the sum of the records.
            QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Dnevnik, Status) "
                                                 "VALUES ('2040', ?, 'F-1', 100, 99, 1)"),
                                  {QString::fromLatin1(p)}));
        }
        // Another account's partner is not the check's.
        QVERIFY(linija(QStringLiteral("P9"), QStringLiteral("F-1"), "100", "0", QDate(2024, 2, 1), QVariant(),
                       QStringLiteral("4350")));
        auto o = ios();
        QStringList poruke;
        connect(o.get(), &clsIOS::Poruka, this, [&](const QString& t) { poruke << t; });
        const QString stanje = QStringLiteral("SELECT Partner, round_he(Uplata, 2), Zatv FROM Promet ORDER BY Dnevnik");
        // Both ends of the range are P2, so with the argument true a single partner is checked and
        // P1 and P3 must keep their zeros.
        o->setPartner(QStringLiteral("P2"));
        o->setPartner2(QStringLiteral("P2"));
        o->ProveriRnUplSve(true);
        QCOMPARE(poruke, QStringList({QStringLiteral("Provera za P2"), QStringLiteral("Zavrsena provera statusa uplata")}));
        QCOMPARE(redovi(stanje), QStringList({QStringLiteral("P1|0|0"), QStringLiteral("P2|100|1"),
                                              QStringLiteral("P3|0|0"), QStringLiteral("P9|0|0")}));
        poruke.clear();
        // Partner and Partner2 still hold P2 from the call before. Without the argument the range
        // is ignored and the account's partners are all taken.
        o->ProveriRnUplSve();
        QCOMPARE(poruke, QStringList({QStringLiteral("Provera za P1"), QStringLiteral("Provera za P2"),
                                      QStringLiteral("Provera za P3"), QStringLiteral("Zavrsena provera statusa uplata")}));
        QCOMPARE(redovi(stanje), QStringList({QStringLiteral("P1|100|1"), QStringLiteral("P2|100|1"),
                                              QStringLiteral("P3|100|1"), QStringLiteral("P9|0|0")}));
        QCOMPARE(o->Partner(), QStringLiteral("P3"));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // A document's records on two customers accounts: the status set from
    // one account's check reaches the records of both.
    void statusNaDvaKonta()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Aktivan) "
                                             "VALUES ('2041', 'Kupci ino', 1, 1, 1)")));
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-1"), "100", "0", QDate(2024, 2, 1)));
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-1"), "0", "100", QDate(2024, 3, 1)));
        // The records on 2041 have Dnevnik 77 and 78, which no ledger line has. Their status can
        // thus change only through the document and partner, not through a line of their own.
        QVERIFY(izvrsi({QStringLiteral("UPDATE Promet SET Uplata = 100 WHERE Dnevnik = 1"),
                        QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Dnevnik, Status) VALUES "
                                       "('2040', 'P1', 'F-1', 100, 2, 3), ('2041', 'P1', 'F-1', 40, 77, 0), "
                                       "('2041', 'P2', 'F-1', 40, 78, 0)")}));
        auto o = ios();
        o->setPartner(QStringLiteral("P1"));
        o->ProveriRnUpl();
        // P1 on 2041 goes from 0 to 1 with the same document on 2040. P2 has that document number
        // too but stays at 0, because the partner is part of the match.
        QCOMPARE(redovi(QStringLiteral("SELECT Konto, Partner, Status FROM UplateKup ORDER BY IOS")),
                 QStringList({QStringLiteral("2040|P1|1"), QStringLiteral("2041|P1|1"), QStringLiteral("2041|P2|0")}));
        QCOMPARE(redovi(QStringLiteral("SELECT Zatv FROM Promet ORDER BY Dnevnik")),
                 QStringList({QStringLiteral("1"), QStringLiteral("1")}));
    }

    // One payment line applied to one invoice line through the caller's
    // record sets: part, then the rest (more than is left).
    void zatvori1()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-1"), "100", "0", QDate(2024, 3, 1), QDate(2024, 3, 10)));
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("U-1"), "0", "30", QDate(2024, 3, 5)));
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("U-2"), "0", "80", QDate(2024, 3, 12)));
        auto o = ios();
        o->setPartner(QStringLiteral("P1"));
        ado::Recordset rac, upl;
        // Both sets are opened on the object's own connection and with optimistic locking, since
        // Zatvori1 changes the ledger lines through them.
        QVERIFY(rac.open(QStringLiteral("SELECT * FROM Promet WHERE Duguje <> 0"), *o->con, ado::CursorType::Static,
                         ado::LockType::Optimistic));
        QVERIFY(upl.open(QStringLiteral("SELECT * FROM Promet WHERE Potrazuje <> 0 ORDER BY Dnevnik"), *o->con,
                         ado::CursorType::Static, ado::LockType::Optimistic));
        // A missing record set is answered with false and changes nothing.
        QVERIFY(!o->Zatvori1(QStringLiteral("F-1"), Money::fromInt(30), nullptr, &upl));
        // Here both line sets are given, but rsUpl, the set that takes the new record, is not open
        // yet. The caller has to open it before closing a payment.
        QVERIFY(!o->Zatvori1(QStringLiteral("F-1"), Money::fromInt(30), &rac, &upl));
        o->rsUpl = std::make_unique<ado::Recordset>();
        QVERIFY(o->rsUpl->open(QStringLiteral("SELECT * FROM UplateKup"), *o->con, ado::CursorType::Static,
                               ado::LockType::Optimistic));
        // The invoice is at 30 of 100, so it stays open while the payment line closes. The 3
        // passed last is the status that the record of a part payment gets.
        QVERIFY(o->Zatvori1(QStringLiteral("F-1"), Money::fromInt(30), &rac, &upl, 3));
        QCOMPARE(linije(), QStringList({QStringLiteral("F-1|30|0"), QStringLiteral("U-1|0|1"), QStringLiteral("U-2|0|0")}));
        // Only the open payment is left to find.
        QCOMPARE(upl.recordCount(), 1);
        QCOMPARE(upl.value(QStringLiteral("Dokument")).toString(), QStringLiteral("U-2"));
        // 30 + 80 = 110 is more than the invoice, so the paid amount stops at 100 and the line
        // closes. The record still holds the whole 80 and gets status 1, although 3 was passed
        // again.
        QVERIFY(o->Zatvori1(QStringLiteral("F-1"), Money::fromInt(80), &rac, &upl, 3));
        QCOMPARE(linije(), QStringList({QStringLiteral("F-1|100|1"), QStringLiteral("U-1|0|1"), QStringLiteral("U-2|0|1")}));
        // The first record keeps status 3 even after the invoice is closed: this call sets the
        // status of its own record and does not go back over earlier ones.
        QCOMPARE(zapisi(), QStringList({QStringLiteral("P1|F-1|30|2024-03-05|2024-03-10|3|2"),
                                        QStringLiteral("P1|F-1|80|2024-03-12|2024-03-10|1|3")}));
        QVERIFY(upl.eof());
    }

    // The invoice line refuses its change: no record is left behind and the
    // lines stay open.
    void zatvori1Greska()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-1"), "100", "0", QDate(2024, 3, 1), QDate(2024, 3, 10)));
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("U-1"), "0", "100", QDate(2024, 3, 5)));
        // The trigger refuses just the closing of an invoice line. Adding the record and changing
        // the payment line are still allowed, so those steps can succeed and must then be undone.
        if (postgres())
            QVERIFY(izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN IF NEW.zatv = 1 AND "
                                           "NEW.duguje <> 0 THEN RAISE EXCEPTION 'odbijeno'; END IF; RETURN NEW; END $$ "
                                           "LANGUAGE plpgsql"),
                            QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON Promet FOR EACH ROW EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON Promet WHEN NEW.Zatv = 1 AND NEW.Duguje <> 0 "
                                           "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        auto o = ios();
        o->setPartner(QStringLiteral("P1"));
        ado::Recordset rac, upl;
        QVERIFY(rac.open(QStringLiteral("SELECT * FROM Promet WHERE Duguje <> 0"), *o->con, ado::CursorType::Static,
                         ado::LockType::Optimistic));
        QVERIFY(upl.open(QStringLiteral("SELECT * FROM Promet WHERE Potrazuje <> 0"), *o->con, ado::CursorType::Static,
                         ado::LockType::Optimistic));
        o->rsUpl = std::make_unique<ado::Recordset>();
        QVERIFY(o->rsUpl->open(QStringLiteral("SELECT * FROM UplateKup"), *o->con, ado::CursorType::Static,
                               ado::LockType::Optimistic));
        // The payment covers the full 100, because only a full payment sets Zatv to 1 on the
        // invoice and so reaches the trigger.
        QVERIFY(!o->Zatvori1(QStringLiteral("F-1"), Money::fromInt(100), &rac, &upl));
        QCOMPARE(zapisi(), QStringList());
        // The open record set is checked besides the table: the refused record must not linger in
        // memory, where later calls would meet it.
        QCOMPARE(o->rsUpl->recordCount(), 0);
        QCOMPARE(linije(), QStringList({QStringLiteral("F-1|0|0"), QStringLiteral("U-1|0|0")}));
    }

    // The bar goes up to the partners plus two, a step per partner, and
    // is hidden at the end.
    void napredak()
    {
        VRK_REQUIRE_DB(baza());
        for (const char* p : {"P1", "P2", "P3"})
            QVERIFY(linija(QString::fromLatin1(p), QStringLiteral("F-1"), "100", "0", QDate(2024, 3, 1)));
        // Declared before the engine object, so it is destroyed after it and the pointer kept in
        // pbPuniIos stays valid for the object's whole life.
        Traka traka;
        auto o = ios();
        o->pbPuniIos = &traka;
        o->KreirajUpl();
        // Three partners plus two give the limit 5, and the value ends at 3, one step per partner.
        // The bar is thus hidden before it is full.
        QCOMPARE(traka.dnevnik, QStringList({QStringLiteral("max 5"), QStringLiteral("prikazana"), QStringLiteral("skrivena")}));
        QCOMPARE(traka.value, 3);
        // The balance repair shows the listed partners on it.
        traka.dnevnik.clear();
        // There are invoices but no payments yet, so no partner is out of balance and the bar is
        // not touched at all.
        o->RavnotezaKarticaUplate();
        QCOMPARE(traka.dnevnik, QStringList());
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("U"), "0", "1", QDate(2024, 3, 1)));
        QVERIFY(linija(QStringLiteral("P2"), QStringLiteral("U"), "0", "1", QDate(2024, 3, 1)));
        // With the answer 6 the missing records are written; ravnoteza shows that 7 leaves them
        // out.
        messages.answer(6);
        app::registrujFormu(QStringLiteral("frmBrows"), [](const QVariantList&, bool) { return app::Ishod::ok(); });
        o->RavnotezaKarticaUplate();
        app::odjaviFormu(QStringLiteral("frmBrows"));
        // Here the limit is the number of listed partners, 2, without the two extra. Just the
        // first two entries and the last one are fixed, so the entries in between may vary.
        QCOMPARE(traka.dnevnik.mid(0, 2), QStringList({QStringLiteral("max 2"), QStringLiteral("prikazana")}));
        QCOMPARE(traka.dnevnik.last(), QStringLiteral("skrivena"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateKup")), QStringLiteral("2"));
    }

    // Generated cards of many partners: after the registration the cards
    // and the records agree, the checks find nothing to change and a
    // second registration adds nothing.
    void generisaneKartice()
    {
        VRK_REQUIRE_DB(baza());
        // A fixed seed makes the same cards on each run, so a failure can be repeated.
        test::IosGenerator gen(19);
        QVERIFY2(gen.kartice(con(), QStringLiteral("2040"), 25, 600), qPrintable(con().lastErrorText()));
        auto o = ios();
        o->KreirajUpl();
        QCOMPARE(izvestajaOGresci(), 0);
        const QString zbir = QStringLiteral("SELECT round_he(SUM(Iznos), 2) FROM UplateKup");
        // The generator counts in cents and fromUnits takes ten-thousandths, hence the factor 100:
        // 123 cents are 1.23, or 12300 units. As the sums are equal, no payment was lost or
        // recorded twice, the unmatched advances included.
        QCOMPARE(MojModul::NzIznos(con().scalar(zbir)), Money::fromUnits(gen.ukupnoUplata * 100));
        const QString stanje = QStringLiteral("SELECT Dnevnik, Dokument, round_he(Uplata, 2), Zatv FROM Promet ORDER BY Dnevnik");
        const QString zapisiSql = QStringLiteral("SELECT IOS, Dokument, round_he(Iznos, 2), Status FROM UplateKup ORDER BY IOS");
        // The rows are kept together with their Dnevnik and IOS numbers, so a record deleted and
        // written again under a new number would also count as a change.
        const QStringList linijePre = redovi(stanje), zapisiPre = redovi(zapisiSql);
        // Guards against an empty success: if the registration had done nothing, the comparisons
        // before and after would still agree.
        QVERIFY(linijePre.filter(QStringLiteral("|1")).size() > 100);
        o->KreirajUpl();
        o->ProveriRnUplSve();
        QCOMPARE(redovi(stanje), linijePre);
        QCOMPARE(redovi(zapisiSql), zapisiPre);
        o->RavnotezaKarticaUplate();
        QCOMPARE(messages.texts().last(), QStringLiteral("Sve uplate su prepisane u IOS"));
    }

    void proveriUpl()
    {
        VRK_REQUIRE_DB(baza());
        // The differences from the records of 100 are 0.05 and 0.11, one on each side of what the
        // check tolerates.
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("U1"), "0", "100.05", QDate(2024, 3, 1)));
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("U2"), "0", "100.11", QDate(2024, 3, 1)));
        QVERIFY(izvrsi({QStringLiteral("UPDATE Promet SET Zatv = 1"),
                        QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Dnevnik, Status) "
                                       "VALUES ('2040', 'P1', 'U1', 100, 1, 1), ('2040', 'P1', 'U2', 100, 2, 1)")}));
        auto o = ios();
        o->setPartner(QStringLiteral("P1"));
        o->ProveriUpl();
        // The line that is 0.05 off stays closed, and the one that is 0.11 off is opened again.
        QCOMPARE(redovi(QStringLiteral("SELECT Zatv FROM Promet ORDER BY Dnevnik")),
                 QStringList({QStringLiteral("1"), QStringLiteral("0")}));
        // The total 0.05 + 0.11 = 0.16 includes the tolerated difference. The text is tested in
        // two pieces, before and after the decimal sign, so the sign itself is left open.
        QVERIFY(messages.texts().last().startsWith(QStringLiteral("Razlika izmedju uplata na karticama i na IOS je: 0")));
        QVERIFY(messages.texts().last().endsWith(QStringLiteral("16")));
        const int n = int(messages.texts().size());
        // With the argument 2 the check runs without showing a message, so the count of texts must
        // not grow.
        o->ProveriUpl(2);
        QCOMPARE(int(messages.texts().size()), n);
    }

    void razdvoj()
    {
        VRK_REQUIRE_DB(baza());
        auto o = ios();
        // rsUpl has not been opened, so there is nowhere to add the record. The answer is 0, not
        // an error.
        QCOMPARE(o->DodajUplatu(QStringLiteral("P1"), QStringLiteral("X"), Money::fromInt(1), QVariant(), QVariant(), 1, 0), 0);
        QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Datum, Valuta, Dnevnik, Status) "
                                             "VALUES ('2040', 'P1', 'F-100200', 100, '2024-03-01', '2024-03-09', 7, 1)")));
        o->rsUpl = std::make_unique<ado::Recordset>();
        QVERIFY(o->rsUpl->open(QStringLiteral("SELECT * FROM UplateKup"), *o->con, ado::CursorType::Static,
                               ado::LockType::Optimistic));
        // Splitting off the whole amount would leave a record of zero, so it is refused with -1, a
        // value different from the 0 that means failure.
        QCOMPARE(o->RazdvojUplatu(Money::fromInt(100)), -1);
        QVERIFY(o->RazdvojUplatu(Money::fromInt(30)) > 0);
        // The 100 becomes 70 and 30. The old record keeps its document and status 1. The new one
        // has status 0 and the document cut to the account's match length of 5, so F-100200
        // becomes F-100. Both keep Dnevnik 7, since they come from one payment.
        QCOMPARE(zapisi(), QStringList({QStringLiteral("P1|F-100200|70|2024-03-01|2024-03-09|1|7"),
                                        QStringLiteral("P1|F-100|30|2024-03-01|2024-03-09|0|7")}));
        // A document longer than the ledger's is cut to it.
        const QString dug(40, u'D');
        QVERIFY(o->DodajUplatu(QStringLiteral("P1"), dug, Money::fromInt(5), QDate(2024, 3, 1), QDate(2024, 3, 1), 9, 0) > 0);
        QCOMPARE(jedan(QStringLiteral("SELECT length(Dokument) FROM UplateKup WHERE Dnevnik = 9")), QStringLiteral("30"));
        o->rsUpl->close();
        QCOMPARE(o->RazdvojUplatu(Money::fromInt(1)), 0);
    }

    // A split the database refuses: both records as they were, the report
    // shown once the transaction is undone.
    void razdvojOdbijeno()
    {
        VRK_REQUIRE_DB(baza());
        auto o = ios();
        QCOMPARE(o->DodajUplatu(QStringLiteral("P1"), QStringLiteral("X"), Money::fromInt(1), QVariant(), QVariant(), 1, 0), 0);
        QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Datum, Valuta, Dnevnik, Status) "
                                             "VALUES ('2040', 'P1', 'F-100200', 100, '2024-03-01', '2024-03-09', 7, 1)")));
        // The trigger refuses any insert into UplateKup, so it can be created only after the
        // starting record is in.
        if (con().dialect() == ado::Dialect::Postgres)
            QVERIFY(con().execute(QStringLiteral("CREATE FUNCTION odbij_uplatu() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                                 "'uplata odbijena'; END $$ LANGUAGE plpgsql"))
                    && con().execute(QStringLiteral("CREATE TRIGGER odbij_uplatu BEFORE INSERT ON UplateKup FOR EACH ROW "
                                                    "EXECUTE FUNCTION odbij_uplatu()")));
        else
            QVERIFY(con().execute(QStringLiteral("CREATE TRIGGER odbij_uplatu BEFORE INSERT ON UplateKup "
                                                 "BEGIN SELECT RAISE(ABORT, 'uplata odbijena'); END")));
        o->rsUpl = std::make_unique<ado::Recordset>();
        QVERIFY(o->rsUpl->open(QStringLiteral("SELECT * FROM UplateKup"), *o->con, ado::CursorType::Static,
                               ado::LockType::Optimistic));
        const QStringList pre = zapisi();
        const int n = int(messages.texts().size());
        // The split needs a changed old record and a new one. The insert is refused, so the answer
        // is 0 and the old record must show 100 again, not 70.
        QCOMPARE(o->RazdvojUplatu(Money::fromInt(30)), 0);
        QCOMPARE(zapisi(), pre);
        // Exactly one more message: the failure is reported, but not once by each layer it passes
        // through.
        QCOMPARE(int(messages.texts().size()), n + 1);
        QVERIFY2(messages.texts().last().contains(QStringLiteral("uplata odbijena")), qPrintable(messages.texts().last()));
    }

    void testUplata_data()
    {
        // The row names are payments minus records. A surplus of payments up to 0.30 is tolerated
        // and 0.31 starts a new registration, while records 0.50 above the payments do not start
        // one here.
        QTest::addColumn<QString>("uplata");
        QTest::addColumn<QString>("zapis");
        QTest::addColumn<bool>("kreira");
        QTest::newRow("0.30") << "100.30" << "100" << false;
        QTest::newRow("0.31") << "100.31" << "100" << true;
        QTest::newRow("-0.50") << "100" << "100.50" << false;
    }
    void testUplata()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH(QString, uplata);
        QFETCH(QString, zapis);
        QFETCH(bool, kreira);
        QVERIFY(stavka(QStringLiteral("Promet"), QStringLiteral("1"), 1, QStringLiteral("2040"), QStringLiteral("0"), uplata,
                       {{QStringLiteral("Partner"), QStringLiteral("P1")}, {QStringLiteral("Dokument"), QStringLiteral("U")}}));
        // The record points to Dnevnik 1, the payment line inserted just before, so the two differ
        // in the amount and not in the link.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Dnevnik, Status) "
                                             "VALUES ('2040', 'P1', 'U', ?, 1, 0)"),
                              {QVariant::fromValue(*Money::parse(zapis))}));
        auto o = ios();
        o->setPartner(QStringLiteral("P1"));
        QStringList poruke;
        connect(o.get(), &clsIOS::Poruka, this, [&](const QString& t) { poruke << t; });
        QVERIFY(o->TestUplata());
        // KreirajUpl sends this message for each partner it handles, so its presence tells whether
        // the registration was started.
        QCOMPARE(poruke.contains(QStringLiteral("Obrada partnera: P1")), kreira);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateKup")), QStringLiteral("1"));
    }

    // Records beyond the payments, one document twice, no orphan: the
    // document's records go and the payments are registered again.
    void testUplataDuplikat()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("U"), "0", "100", QDate(2024, 3, 1)));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Dnevnik, Status) "
                                             "VALUES ('2040', 'P1', 'U', 100, 1, 0), ('2040', 'P1', 'U', 100, 1, 0)")));
        auto o = ios();
        o->setPartner(QStringLiteral("P1"));
        QStringList poruke;
        connect(o.get(), &clsIOS::Poruka, this, [&](const QString& t) { poruke << t; });
        QVERIFY(o->TestUplata());
        QVERIFY(poruke.contains(QStringLiteral("Uplate su poremećene. Ponovo kreiram uplate za partnera P1")));
        // One record is left for the single payment. It is under "xxxxx" and not under U, because
        // the partner has no invoice to match.
        QCOMPARE(zapisi(), QStringList({QStringLiteral("P1|xxxxx|100|2024-03-01|2024-03-01|0|1")}));
        // Nothing and no payments: nothing to do.
        o->setPartner(QStringLiteral("P9"));
        QVERIFY(o->TestUplata());
    }

    void ravnoteza()
    {
        VRK_REQUIRE_DB(baza());
        QString naslov;
        // The title is the second argument. An empty naslov also serves below as the sign that the
        // form was not opened.
        app::registrujFormu(QStringLiteral("frmBrows"), [&](const QVariantList& a, bool) {
            naslov = a.value(1).toString();
            return app::Ishod::ok();
        });
        auto o = ios();
        o->RavnotezaKarticaUplate();
        QCOMPARE(messages.texts().last(), QStringLiteral("Sve uplate su prepisane u IOS"));
        QVERIFY(naslov.isEmpty());
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("U"), "0", "100", QDate(2024, 3, 1)));
        QVERIFY(linija(QStringLiteral("P2"), QStringLiteral("U"), "0", "50", QDate(2024, 3, 1)));
        // With the answer 7 the list is shown and the question asked, but no record may be
        // written, as the count of 0 confirms.
        messages.answer(7);
        o->RavnotezaKarticaUplate();
        QCOMPARE(naslov, QStringLiteral("Pregled partnera kojima nisu u ravnoteži sve uplate na karticama i IOS-u"));
        QCOMPARE(messages.texts().last(), QStringLiteral("Ažuriranje uplata (IOS-a) za prikazane partnere"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateKup")), QStringLiteral("0"));
        messages.answer(6);
        o->RavnotezaKarticaUplate();
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateKup")), QStringLiteral("2"));
        // Emptied again, or the title from the previous call would look like a new opening of the
        // form.
        naslov.clear();
        o->RavnotezaKarticaUplate();
        QVERIFY(naslov.isEmpty());
        QCOMPARE(messages.texts().last(), QStringLiteral("Sve uplate su prepisane u IOS"));
        app::odjaviFormu(QStringLiteral("frmBrows"));
    }

private:
    // Kept out of the private slots, which Qt Test treats as the test functions. The caller owns
    // the returned ledger object.
    std::unique_ptr<ledger::Finansijsko> fin_() { return fin(); }
};

// The moc file is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its meta-object code in the same translation unit.
VRK_TEST_MAIN(TstClsIos)
#include "tst_clsios.moc"
