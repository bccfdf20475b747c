// The editor's small operations without a window, on both databases: the
// day's remainder list, the list of costings with unposted lines, prices
// into the price list, the reclassification lines, the posting control and
// the costing routines of the working database.
#include "testsupport/TestMain.h"
#include "KalkulacijaFixture.h"

#include "core/registry/Kontir.h"
#include "costing/engine/OperacijeKalkulacije.h"
#include "costing/engine/ProcedureKalkulacija.h"
#include "db/ConnectionHelpers.h"
#include "goods/ModStr.h"
#include "goods/posting/clsRobno.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/posting/Kontir.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::costing;

namespace {

// The ledger's automatic posting as the consumption sees it: an order line
// of the output's purchase value on the connection handed in, or a refusal.
class KontirUtroska : public app::Kontir
{
public:
    // Static because the registered factory builds the engine objects itself and the test never
    // holds one. They outlive a test run and a dialect row, so the consumption test sets both
    // again before it relies on them.
    static inline bool odbij = false;
    static inline QStringList pozivi;
    // Stays null until the posting code hands over its connection; Knjizi refuses while it is
    // null, so an order can't be written outside the connection under test.
    ado::Connection* m_con = nullptr;
    void setKonekcija(ado::Connection* c) override { m_con = c; }
    // Posts one line under the key p: p is both the stored Protokol and the filter on RobnoStavke.
    // With 10 at 8 and 4 at 1 the sum of Izlaz * NabCena is 84. The output's lines must therefore
    // be written, with their purchase price, before this is called.
    app::KontirIshod Knjizi(qint32 p, qint32 promena, const QDate&, const QString& objekat, const QString& partner,
                            const QString& dokument, const QDate&, const QString& uObjekat, const QString&, Money,
                            Money, const QString&, Money) override
    {
        // The call is noted before the refusal is decided, so a refused posting leaves an entry
        // too. The four texts go into one arg call, which keeps a percent sign in one of them from
        // being taken for a placeholder.
        pozivi << QStringLiteral("%1 %2 %3 %4 %5").arg(promena).arg(objekat, partner, dokument, uObjekat);
        if (odbij || !m_con)
            return app::KontirIshod::greska(3, QStringLiteral("Konto troška nije zadat"));
        // Running on the connection handed in puts the order line into the caller's transaction,
        // so a rollback there removes it together with the output.
        const bool ok = m_con->execute(
            QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Konto, Protokol, Duguje) SELECT '26-1', 1, '5130', ?, "
                           "SUM(Izlaz * NabCena) FROM RobnoStavke WHERE Protokol = ?"),
            {p, p});
        return ok ? app::KontirIshod(true) : app::KontirIshod::greska(4, m_con->lastErrorText());
    }
    // Part of the interface this double has to implement. It posts nothing and answers with a
    // plain false, which converts to a refused outcome.
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return false;
    }
};

} // namespace

// Each test runs once per dialect row and gets its own fixture from init(), so no test may count
// on rows another one wrote. The usual pattern for a refusal is to take a text snapshot of the
// tables, let the routine fail, and compare the snapshot again; redovi() and stanje() make those
// texts, odbij() forces the failure.
class TstOperacijeKalkulacije : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KalkulacijaFixture> f;

    // Turns a query result into one text: columns joined with a bar, rows with a semicolon, as in
    // "1|12.1;2|2.84". No rows give an empty text. A failed query gives "? " and the database's
    // error, so the comparison fails and shows the reason. Row order counts, so queries with
    // several rows need an ORDER BY.
    QString redovi(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q;
        if (!f->con().select(q, sql, params))
            return QStringLiteral("? ") + f->con().lastErrorText();
        QStringList out;
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant x = q.value(i);
                // Numbers compare by value whatever type the driver gives.
                bool cifre = false;
                x.toString().toDouble(&cifre);
                // A value is a number if the driver gives a double, or if its text has a point and
                // parses. So "12.10" becomes 12.1, while an item code such as "000200" has no
                // point and keeps its zeros. A text with a point that doesn't parse also stays as
                // it is.
                const bool broj = x.typeId() == QMetaType::Double || (x.toString().contains(u'.') && cifre);
                v << (x.isNull() ? QStringLiteral("null") : broj ? QString::number(x.toDouble()) : x.toString());
            }
            out << v.join(u'|');
        }
        return out.join(u';');
    }
    // Every row of the tables a routine may write, to compare before and after.
    QString stanje()
    {
        QStringList s;
        // Ordering by the first two columns makes the text independent of the order in which the
        // database stores rows. Brojac is in the list so that a counter moved by a refused routine
        // shows up as a difference too.
        for (const char* t : {"Kalk0", "Kalk", "KalkMP0", "KalkMP", "Brojac"})
            s << redovi(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(t)));
        return s.join(u'#');
    }
    // Writes a goods document with its lines straight into the ledger tables, without the posting
    // code. Each tuple is item, quantity in, quantity out and price; lines are numbered from 1.
    // The checks return from this helper alone, so after a failed insert the calling test is
    // marked failed but still runs on.
    void robno(int protokol, int promena, const QDate& datum, const QString& objekat,
               const QList<std::tuple<int, double, double, double>>& stavke)
    {
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Dokument, Datum, Objekat) "
                                                "VALUES (?, ?, ?, ?, ?)"),
                                 {protokol, promena, QStringLiteral("R-%1").arg(protokol), datum, objekat}));
        int rb = 0;
        for (const auto& [sifra, ulaz, izlaz, cena] : stavke)
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, "
                                                    "Izlaz, Cena) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                     {protokol, ++rb, objekat, sifra, ulaz, izlaz, cena}));
    }
    // A trigger that refuses one item in a table, for a failure in the
    // middle of a run.
    void odbij(const QString& tabela, int sifra)
    {
        // PostgreSQL needs a function for the trigger to call, while SQLite takes the condition in
        // the trigger itself. The trigger is named after the table, so one test can set it once
        // per table unless it drops it first. It fires on inserts and lets updates through.
        if (f->postgres()) {
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij_%1() RETURNS trigger AS $$ BEGIN IF NEW.Sifra = %2 "
                                              "THEN RAISE EXCEPTION 'odbijeno'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                                   .arg(tabela)
                                   .arg(sifra),
                               QStringLiteral("CREATE TRIGGER odbij_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                              "odbij_%1()")
                                   .arg(tabela)}));
        } else {
            // ABORT undoes the current statement and leaves the transaction open with the earlier
            // rows in it. Those rows disappear only if the routine under test rolls back, which is
            // what the tests want to see. On PostgreSQL the exception instead blocks the
            // transaction until it is rolled back.
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij_%1 BEFORE INSERT ON %1 WHEN NEW.Sifra = %2 BEGIN "
                                              "SELECT RAISE(ABORT, 'odbijeno'); END")
                                   .arg(tabela)
                                   .arg(sifra)}));
        }
    }

private slots:
    // The rows are global data: Qt Test repeats each test function for each of them, and init()
    // reads the current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KalkulacijaFixture>();
        if (!f->open(dialect)) {
            // The skip returns from init() at once, so the unopened fixture is dropped before it.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremi());
        // These tables come on top of what pripremi() sets up. Brojac has to exist for stanje(),
        // which reads it in each snapshot.
        QVERIFY(f->napravi({QStringLiteral("Brojac"), QStringLiteral("Autoinc"), QStringLiteral("Partneri")}));
    }
    // Dropping the fixture here, not in the next init(), closes one test's database before another
    // is opened. After a skip the pointer is already empty and the reset does nothing.
    void cleanup() { f.reset(); }

    // The remainder is counted per item and price over all documents of the day. Item 2 at price 1
    // has 5 in and 1 out, which leaves 4; at price 1.5 it has 4 in and none out. Item 1 comes to
    // 10 - 10 = 0 and is left out of the list.
    void remainderOfTheDay()
    {
        const QDate dan(2025, 3, 10);
        // Item 1: in 10 at 8 and out 10 at 8 the same day: nothing left.
        // Item 2: in 5 at 1 and in 4 at 1.5, out 1 at 1: two prices.
        robno(1, 1, dan, QStringLiteral("01"), {{1, 10, 0, 8}, {2, 5, 0, 1}});
        // The output of item 1 and of item 2 at price 1 sits in another document than their input,
        // so the list is right only if it sums across documents.
        robno(2, 125, dan, QStringLiteral("01"), {{1, 0, 10, 8}, {2, 4, 0, 1.5}, {2, 0, 1, 1}});
        // Another day and another location are not counted.
        robno(3, 1, dan.addDays(1), QStringLiteral("01"), {{1, 7, 0, 8}});
        robno(4, 1, dan, QStringLiteral("02"), {{1, 7, 0, 8}});
        // The day goes in as text in the day.month.year form and must name the same day as dan
        // above.
        const UpitSaVrednostima u = UpitPopisOstatka(QStringLiteral("01"), QStringLiteral("10.03.2025"));
        ado::Recordset rs;
        QVERIFY2(rs.open(u.sql, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, u.vrednosti),
                 qPrintable(f->con().lastErrorText()));
        QStringList r;
        // Price and quantity are made numbers before they become text, so that both databases give
        // "1.5" whatever scale the column has. The rows are compared in order, the lower price
        // first.
        for (; !rs.eof(); rs.moveNext())
            r << rs.value(QStringLiteral("Artikal")).toString() + u'|' + rs.value(QStringLiteral("Naziv")).toString()
                     + u'|' + QString::number(MojModul::NzBroj(rs.value(QStringLiteral("Cena"))))
                     + u'|' + QString::number(MojModul::NzBroj(rs.value(QStringLiteral("Kolicina"))));
        QCOMPARE(r, (QStringList{QStringLiteral("000200|Sok|1|4"), QStringLiteral("000200|Sok|1.5|4")}));
        // A day that is no date lists nothing.
        const UpitSaVrednostima x = UpitPopisOstatka(QStringLiteral("01"), QStringLiteral("x"));
        ado::Recordset prazno;
        // Opening must succeed: a bad date has to give a valid query without rows, not an SQL
        // error.
        QVERIFY(prazno.open(x.sql, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, x.vrednosti));
        QCOMPARE(prazno.recordCount(), 0);
    }

    void unpostedCostings()
    {
        // A line in these braces starts with the quantity and the supplier price; the fifth field
        // is the price and the sixth the item. When the item is left out it is 1, so {1, 1, 0, 0,
        // 2, 2} is one piece of item 2 at price 2.
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 1, 105, QDate(2025, 3, 1), QStringLiteral("02"), {{1, 1, 0, 0, 2}}));
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 2, 105, QDate(2025, 3, 2), QStringLiteral("02"),
                               {{1, 1, 0, 0, 2}, {1, 1, 0, 0, 2, 2}}));
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 3, 106, QDate(2025, 3, 2), QStringLiteral("02"), {{1, 1, 0, 0, 2}}));
        // Costing 1 fully posted; costing 2 has one line left unposted
        // although its header says posted; 3 is of another type.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP SET Protokol = 7"),
                           QStringLiteral("UPDATE KalkMP SET Protokol = 0 WHERE Broj = 2 AND RedBroj = 2"),
                           QStringLiteral("UPDATE KalkMP0 SET Knjizeno = 1 WHERE Broj = 2"),
                           QStringLiteral("UPDATE KalkMP SET Protokol = 0 WHERE Broj = 3")}));
        ado::Recordset mp;
        QVERIFY2(mp.open(UpitNeproknjizenihKalkulacija(QStringLiteral("KalkMP"), 105), f->con()),
                 qPrintable(f->con().lastErrorText()));
        // Costing 2 is found by its line with Protokol 0; the header's Knjizeno = 1 must not hide
        // it. Costing 3 has an unposted line as well, but its type is 106 and the query asks for
        // 105.
        QCOMPARE(mp.recordCount(), 1);
        QCOMPARE(mp.value(QStringLiteral("Broj")).toInt(), 2);
        // The wholesale tables read through the same aliases.
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 5, 125, QDate(2025, 3, 2), QStringLiteral("01"), {{1, 1, 0, 0, 2}}));
        // A single unposted wholesale line is enough here. What is being checked is that the query
        // built for the other table gives the same column names, which is why the document is read
        // by name below.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk SET Protokol = 0")}));
        ado::Recordset rs;
        QVERIFY(rs.open(UpitNeproknjizenihKalkulacija(QStringLiteral("Kalk"), 125), f->con()));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value(QStringLiteral("Dokument")).toString(), QStringLiteral("K-5"));
    }

    void pricesIntoThePriceList()
    {
        // C1 already has item 2 at 5 and lacks item 1, so one run has to do both an update and an
        // insert. C2 starts empty.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, Osnovni, SaPdv) VALUES ('C1', 'Sa PDV', "
                                          "0, 1)"),
                           QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, Osnovni, SaPdv) VALUES ('C2', 'Bez PDV', "
                                          "0, 0)"),
                           QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('C1', 2, 5)")}));
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 1, 125, QDate(2025, 3, 2), QStringLiteral("01"),
                               {{1, 1, 0, 0, 10}, {1, 1, 0, 0, 2.345, 2}}));
        // The rate is taken from the costing line, so it is set to a known 21 before the prices
        // are computed.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk SET Stopa = 21")}));
        QVERIFY(CenovnikSaPdv(f->con(), QStringLiteral("C1")));
        QVERIFY(!CenovnikSaPdv(f->con(), QStringLiteral("C2")));
        PrepisCena p = PrepisiCeneUCenovnik(f->con(), QStringLiteral("Kalk"), 1, QStringLiteral("C1"), true);
        QVERIFY(p.uspeh);
        // The one change is item 2, from 5 to 2.84; the one new row is item 1 at 12.10.
        QCOMPARE(p.izmenjeno, 1);
        QCOMPARE(p.novo, 1);
        // 10.00 at 21 % is 12.10; 2.345 at 21 % is 2.83745, to the cent 2.84.
        QCOMPARE(redovi(QStringLiteral("SELECT Sifra, Cena FROM Cenovnik WHERE CenovnikID = 'C1' ORDER BY Sifra")),
                 QStringLiteral("1|12.1;2|2.84"));
        // A repeated run must find nothing to do. This holds because the stored price is compared
        // with the rounded one: comparing 2.84 with 2.83745 would count a change each time.
        p = PrepisiCeneUCenovnik(f->con(), QStringLiteral("Kalk"), 1, QStringLiteral("C1"), true);
        QVERIFY(p.uspeh);
        QCOMPARE(p.izmenjeno + p.novo, 0);
        // Without VAT the line's price as it is.
        p = PrepisiCeneUCenovnik(f->con(), QStringLiteral("Kalk"), 1, QStringLiteral("C2"), false);
        // 2.345 keeps its third decimal here; rounding to the cent belongs to the calculation with
        // VAT.
        QCOMPARE(redovi(QStringLiteral("SELECT Sifra, Cena FROM Cenovnik WHERE CenovnikID = 'C2' ORDER BY Sifra")),
                 QStringLiteral("1|10;2|2.345"));
    }

    // Pins the rounding rule on an exact half, where half up would give 3.03. The 2.83745 of the
    // test before can't tell the two rules apart, as both make it 2.84.
    void halfToEvenPriceWithVat()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, Osnovni, SaPdv) VALUES ('C1', 'x', 0, 1)")}));
        // 2.5 at 21 % is 3.025: half to even gives 3.02.
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 1, 125, QDate(2025, 3, 2), QStringLiteral("01"), {{1, 1, 0, 0, 2.5}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk SET Stopa = 21")}));
        QVERIFY(PrepisiCeneUCenovnik(f->con(), QStringLiteral("Kalk"), 1, QStringLiteral("C1"), true).uspeh);
        QCOMPARE(redovi(QStringLiteral("SELECT Cena FROM Cenovnik")), QStringLiteral("3.02"));
    }

    void failedInsertLeavesThePriceList()
    {
        // Item 1 is in the list, so the run first has an update that succeeds, from 5 to 10. Item
        // 2 is not in it and needs an insert, which the trigger refuses.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, Osnovni, SaPdv) VALUES ('C1', 'x', 0, 0)"),
                           QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('C1', 1, 5)")}));
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 1, 125, QDate(2025, 3, 2), QStringLiteral("01"),
                               {{1, 1, 0, 0, 10}, {1, 1, 0, 0, 3, 2}}));
        odbij(QStringLiteral("Cenovnik"), 2);
        const PrepisCena p = PrepisiCeneUCenovnik(f->con(), QStringLiteral("Kalk"), 1, QStringLiteral("C1"), false);
        QVERIFY(!p.uspeh);
        // The error text has to survive the rollback, because the caller has nothing else to show
        // the user.
        QVERIFY(!f->con().lastErrorText().isEmpty());
        // Clears the expected error, so that a text read later belongs to a later statement.
        f->con().clearErrors();
        // The update of item 1 went with the failed insert.
        QCOMPARE(redovi(QStringLiteral("SELECT Sifra, Cena FROM Cenovnik")), QStringLiteral("1|5"));
    }

    void reclassificationLines()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat) VALUES (4, 114, "
                                          "'R-1', '2025-03-10', '02')")}));
        StavkaReklasacije sastav{1, -2, Money::fromInt(50), Money::fromInt(50), QStringLiteral("P1"), 21,
                                 QStringLiteral("000100")};
        // The third field is the price and the fourth the supplier price. They differ in the
        // second part, 10 and 20, and the expected row "2|2|3|20|10" shows that the two don't get
        // swapped on the way into Cena and FakCena.
        QList<StavkaReklasacije> delovi = {
            {2, 0, Money::fromInt(9), Money::fromInt(9), QStringLiteral("P1"), 21, QStringLiteral("000200")},
            {2, 3, Money::fromInt(10), Money::fromInt(20), QStringLiteral("P1"), 21, QStringLiteral("000200")},
            {3, 1, Money::fromInt(30), Money::fromInt(30), QStringLiteral("0"), 0, QString()}};
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa) VALUES (3, '000300', "
                                          "'Kutija', '0')")}));
        QVERIFY(UpisiReklasaciju(f->con(), QStringLiteral("KalkMP"), 4, sastav, delovi));
        QCOMPARE(redovi(QStringLiteral("SELECT RedBroj, Sifra, Kolicina, FakCena, Cena, Tarifa, Stopa FROM KalkMP WHERE "
                                       "Broj = 4 ORDER BY RedBroj")),
                 QStringLiteral("1|1|-2|50|50|P1|21;2|2|3|20|10|P1|21;3|3|1|30|30|0|0"));
        // A line that fails takes the others with it.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM KalkMP WHERE Broj = 4")}));
        // Item 3 is on the last line, so the set and the first part have been accepted by the time
        // the insert is refused. The count of 0 shows that they were taken back.
        odbij(QStringLiteral("KalkMP"), 3);
        QVERIFY(!UpisiReklasaciju(f->con(), QStringLiteral("KalkMP"), 4, sastav, delovi));
        f->con().clearErrors();
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = 4")), QStringLiteral("0"));
    }

    // The control compares posted costings with the books by their Protokol, and an X stands in
    // the column of a book that has no row with that key. A costing found in all of them is not
    // listed.
    void postingControl()
    {
        QVERIFY(f->napravi({QStringLiteral("Promet"), QStringLiteral("TrgKnjiga"), QStringLiteral("ura")}));
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 1, 105, QDate(2025, 3, 1), QStringLiteral("02"), {}));
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 2, 105, QDate(2025, 3, 2), QStringLiteral("02"), {}));
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 3, 105, QDate(2025, 3, 3), QStringLiteral("03"), {}));
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 4, 105, QDate(2025, 3, 4), QStringLiteral("02"), {}));
        // 1 is in the goods ledger only, with an input-VAT type; 2 is in
        // every book; 3 is at another location; 4 is not posted.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET Knjizeno = 1, Protokol = Broj + 100, TipkPDV = 1"),
                           QStringLiteral("UPDATE KalkMP0 SET Knjizeno = 0 WHERE Broj = 4"),
                           QStringLiteral("INSERT INTO Robno (Protokol, Promena, Datum, Objekat) VALUES (101, 105, "
                                          "'2025-03-01', '02')"),
                           QStringLiteral("INSERT INTO Robno (Protokol, Promena, Datum, Objekat) VALUES (102, 105, "
                                          "'2025-03-02', '02')")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO TrgKnjiga (Objekat, RedBroj, Datum, Protokol) VALUES ('02', 1, "
                                          "'2025-03-02', 102)")}));
        // The ledger and the input book hold costing 2 by its key.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Protokol) VALUES ('1', 1, '1', 102)"),
                           QStringLiteral("INSERT INTO ura (Tip, RedBroj, Datum, Protokol) VALUES (1, 1, '2025-03-02', "
                                          "102)")}));
        ado::Recordset lista;
        // The result comes back in lista, which the later calls fill again with their own rows.
        QVERIFY2(ModStr::KontrolaKnjizenjaLista(f->con(), false, QStringLiteral("02"), QDate(2025, 1, 1),
                                                QDate(2025, 12, 31), lista),
                 qPrintable(f->con().lastErrorText()));
        QStringList r;
        // The walk starts with moveFirst(), so it doesn't depend on where the cursor was left
        // after the list was filled.
        for (lista.moveFirst(); !lista.eof(); lista.moveNext()) {
            QStringList v;
            for (const char* k : {"Dokument", "Protokol", "Fin", "TK", "Robno", "Ura"})
                v << lista.value(QLatin1String(k)).toString();
            r << v.join(u'|');
        }
        // Costing 1 has its key 101 in Robno and nowhere else, which gives an X for Fin, TK and
        // Ura and an empty Robno column.
        QCOMPARE(r, QStringList{QStringLiteral("K-1|101|X|X||X")});
        // A range without the costings lists none; no location lists 3 too.
        QVERIFY(ModStr::KontrolaKnjizenjaLista(f->con(), false, QString(), QDate(2025, 3, 5), QDate(), lista));
        QCOMPARE(lista.recordCount(), 0);
        QVERIFY(ModStr::KontrolaKnjizenjaLista(f->con(), false, QString(), QDate(), QDate(), lista));
        // Without location and dates the list holds costings 1 and 3. Costing 2 is complete and
        // costing 4 is not posted.
        QCOMPARE(lista.recordCount(), 2);
    }

    // Calls the routine the way the program's SQL did, as a stored procedure by name. The retail
    // costing 1 exists as a header without lines and gets its lines from the wholesale costing 7.
    void wholesaleLinesIntoRetail()
    {
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 7, 125, QDate(2025, 3, 2), QStringLiteral("01"),
                               {{4, 10, 0, 0, 12}, {6, 1.5, 0, 0, 2, 2}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Dokument = 'W-7' WHERE Broj = 7")}));
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 1, 105, QDate(2025, 3, 10), QStringLiteral("02"), {}));
        // The command finds the routine by its name, so the registration has to come before the
        // first execute.
        registrujProcedureKalkulacija();
        ado::Command cmd(&f->con(), QStringLiteral("dbo.KalkMPizKalk"), ado::CommandType::StoredProcedure);
        ado::Parameter a;
        a.type = int(ado::DataType::Integer);
        // The parameters have no names here and go by position: first the retail costing to fill,
        // then the wholesale costing to read.
        a.setValue(1);
        QVERIFY(cmd.appendParameter(a));
        a.setValue(7);
        QVERIFY(cmd.appendParameter(a));
        QVERIFY2(cmd.execute(), qPrintable(f->con().lastErrorText()));
        // Item, quantity and supplier price of the wholesale lines; the
        // retail price of the item and the engine's purchase price.
        QCOMPARE(redovi(QStringLiteral("SELECT RedBroj, Sifra, Kolicina, FakCena, Cena, Tarifa FROM KalkMP WHERE Broj = 1 "
                                       "ORDER BY RedBroj")),
                 QStringLiteral("1|1|4|10|12.1|P1;2|2|6|1.5|2|P1"));
        QCOMPARE(redovi(QStringLiteral("SELECT NabCena FROM KalkMP WHERE Broj = 1 ORDER BY RedBroj")),
                 QStringLiteral("10;1.5"));
        // A failure on the second line leaves everything as it was.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM KalkMP")}));
        odbij(QStringLiteral("KalkMP"), 2);
        // The snapshot is taken after the lines are deleted and the trigger is set, so it
        // describes the state right before the second run. The trigger stops item 2, when the line
        // of item 1 is already in.
        const QString pre = stanje();
        QVERIFY(!cmd.execute());
        f->con().clearErrors();
        QCOMPARE(stanje(), pre);
    }

    // Follows one consumption through three refusals and then a success. Each refusal is compared
    // with the same snapshot, and the success then starts from that untouched state, so its stock
    // figures can be checked against the opening 12 and 5.
    void consumptionOfAnInputCosting()
    {
        QVERIFY(f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("tPromet")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, Zalihe, "
                                          "Interni, KnjigaTK, KnjigaPDV, KFinansijsko, Duzina) VALUES (227, "
                                          "'Utrošak', 26, 'I', 1, 1, 0, 0, 1, 6)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice) VALUES ('101', "
                                          "'Gradilište', 51, 1, 1)")}));
        // Costing "15" at warehouse 01: 10 of item 1 and 4 of item 2, on
        // top of 12 and 5 already in stock there.
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 3, 125, QDate(2025, 3, 2), QStringLiteral("01"),
                               {{10, 8, 0, 0, 12, 1, false, 8}, {4, 1, 0, 0, 2, 2, false, 1}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Dokument = '15' WHERE Broj = 3")}));
        robno(1, 125, QDate(2025, 3, 1), QStringLiteral("01"), {{1, 12, 0, 12}, {2, 5, 0, 2}});
        goods::clsRobno lager;
        lager.setKonekcija(&f->con());
        lager.setObjekat(QStringLiteral("01"));
        // Builds the stock rows from the goods ledger. The costing itself isn't in that ledger, so
        // its 10 and 4 don't count and the stock is 12 and 5, as checked below.
        QVERIFY(lager.AzurirajLager(0, false));
        registrujProcedureKalkulacija();
        // The routine asks the registry for the posting engine, so the double has to be registered
        // before the first call. The factory gives a new object on each request.
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirUtroska>(); });
        KontirUtroska::pozivi.clear();
        KontirUtroska::odbij = false;
        // Runs the consumption of costing 3 for cost centre 101. The flags are "D" for yes and "N"
        // for no: fin asks for the ledger order, ulaz for an input into a warehouse. The errors of
        // a refused run are cleared here, so the next call starts without them.
        auto poziv = [this](const QString& dokument, const QString& fin, const QString& ulaz = QStringLiteral("N")) {
            ado::Command cmd(&f->con(), QStringLiteral("dbo.UtrosakPoKalk"), ado::CommandType::StoredProcedure);
            MojModul::ParamAdd(cmd, int(ado::DataType::Integer), 3, QStringLiteral("@Broj"));
            MojModul::ParamAdd(cmd, int(ado::DataType::VarChar), dokument, QStringLiteral("@DokumentUtr"), 20);
            MojModul::ParamAdd(cmd, int(ado::DataType::VarChar), QStringLiteral("101"), QStringLiteral("@Obj"), 6);
            MojModul::ParamAdd(cmd, int(ado::DataType::VarChar), fin, QStringLiteral("@KnjiziFin"), 1);
            MojModul::ParamAdd(cmd, int(ado::DataType::VarChar), ulaz, QStringLiteral("@UlazUMag"), 1);
            const bool ok = cmd.execute();
            if (!ok)
                f->con().clearErrors();
            return ok;
        };
        const QString stanjeSql = QStringLiteral("SELECT Sifra, Zalihe FROM Stanje WHERE Objekat = '01' ORDER BY Sifra");
        // Wider than stanje(): adds the goods ledger, the stock and the order lines, which are the
        // further tables a consumption writes to.
        auto sve = [&] {
            return stanje() + redovi(QStringLiteral("SELECT * FROM Robno ORDER BY Protokol"))
                   + redovi(QStringLiteral("SELECT * FROM RobnoStavke ORDER BY Protokol, RedBroj"))
                   + redovi(QStringLiteral("SELECT * FROM Stanje ORDER BY Objekat, Sifra"))
                   + redovi(QStringLiteral("SELECT * FROM tPromet"));
        };
        const QString pre = sve();
        QCOMPARE(redovi(stanjeSql), QStringLiteral("1|12;2|5"));

        // An input into an auxiliary warehouse is not made: refused whole.
        QVERIFY(!poziv(QStringLiteral("UT15"), QStringLiteral("D"), QStringLiteral("D")));
        QCOMPARE(sve(), pre);
        // The ledger refusing the order takes the output and the stock back.
        KontirUtroska::odbij = true;
        QVERIFY(!poziv(QStringLiteral("UT15"), QStringLiteral("D")));
        QCOMPARE(sve(), pre);
        // A line the ledger refuses: nothing of the first line stays.
        odbij(QStringLiteral("RobnoStavke"), 2);
        KontirUtroska::odbij = false;
        QVERIFY(!poziv(QStringLiteral("UT15"), QStringLiteral("D")));
        QCOMPARE(sve(), pre);
        // The trigger would refuse item 2 in the successful run as well. PostgreSQL wants the
        // table named when a trigger is dropped, SQLite doesn't take it.
        QVERIFY(f->izvrsi({f->postgres() ? QStringLiteral("DROP TRIGGER odbij_RobnoStavke ON RobnoStavke")
                                         : QStringLiteral("DROP TRIGGER odbij_RobnoStavke")}));

        // The call that the double refused above is already in the list, so it is emptied before
        // the calls are counted.
        KontirUtroska::pozivi.clear();
        QVERIFY2(poziv(QStringLiteral("UT15"), QStringLiteral("D")), qPrintable(f->con().lastErrorText()));
        // A 227 at the costing's location with the costing's lines, the cost
        // centre as its other location; stock lowered; an order written.
        QCOMPARE(redovi(QStringLiteral("SELECT Promena, Dokument, Objekat, U_Objekat FROM Robno WHERE Promena = 227")),
                 QStringLiteral("227|UT15|01|101"));
        // Quantities come from the costing as outputs, and the purchase prices 8 and 1 come with
        // them, not the prices 12 and 2.
        QCOMPARE(redovi(QStringLiteral("SELECT rs.Sifra, rs.Izlaz, rs.NabCena FROM RobnoStavke rs INNER JOIN Robno r ON "
                                       "r.Protokol = rs.Protokol WHERE r.Promena = 227 ORDER BY rs.RedBroj")),
                 QStringLiteral("1|10|8;2|4|1"));
        // 12 - 10 = 2 of item 1 and 5 - 4 = 1 of item 2.
        QCOMPARE(redovi(stanjeSql), QStringLiteral("1|2;2|1"));
        QCOMPARE(KontirUtroska::pozivi, QStringList{QStringLiteral("227 01 0000 UT15 101")});
        // The amount is the purchase value of the output: 10 x 8 + 4 x 1 = 84.
        QCOMPARE(redovi(QStringLiteral("SELECT Konto, Duguje FROM tPromet")), QStringLiteral("5130|84"));
        // The same number again is refused; with "N" no order is written.
        QVERIFY(!poziv(QStringLiteral("UT15"), QStringLiteral("N")));
        QVERIFY(poziv(QStringLiteral("UT16"), QStringLiteral("N")));
        QCOMPARE(KontirUtroska::pozivi.size(), 1);
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 227")), QStringLiteral("2"));
        // The second consumption takes the stock below zero, 2 - 10 = -8 and 1 - 4 = -3. The
        // routine doesn't refuse for lack of stock.
        QCOMPARE(redovi(stanjeSql), QStringLiteral("1|-8;2|-3"));
        // Takes the double out of the registry, so that code run later can't post through it.
        app::odjaviMotor(app::Kontir::ime());
    }

    // The same consumption through the program's own automatic posting: an
    // order of the output, balanced, under the output's key.
    void consumptionPostedToTheLedger()
    {
        QString why;
        // The real posting engine needs the tables and settings of a whole working database, which
        // the small fixture doesn't have.
        QVERIFY2(db::createWorkingDatabase(f->con(), &why), qPrintable(why));
        // The template may bring its own row for 227. Removing it first avoids a duplicate and
        // makes sure the posting goes by the values given here.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM VrstePromena WHERE Promena = 227"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, Zalihe, "
                                          "Interni, KnjigaTK, KnjigaPDV, KFinansijsko, Duzina) VALUES (227, "
                                          "'Utrošak', 26, 'I', 1, 1, 0, 0, 1, 6)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice) VALUES ('101', "
                                          "'Gradilište', 51, 1, 1)")}));
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 3, 125, QDate(2025, 3, 2), QStringLiteral("01"),
                               {{10, 8, 0, 0, 12, 1, false, 8}}));
        registrujProcedureKalkulacija();
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<ledger::Kontir>(); });
        // Calls the routine directly instead of through a command, with the ledger order switched
        // on.
        const bool ok = UtrosakPoKalk(f->con(), 3, QStringLiteral("UT15"), QStringLiteral("101"), true);
        const QString greska = f->con().lastErrorText() + f->messages.texts().join(u'\n');
        // The result and the messages are kept first and the engine is unregistered before the
        // check, because a failed QVERIFY2 leaves the function at once.
        app::odjaviMotor(app::Kontir::ime());
        QVERIFY2(ok, qPrintable(greska));
        const int kljuc = MojModul::NzCeo(f->con().scalar(QStringLiteral("SELECT Protokol FROM Robno WHERE Promena = 227")));
        QVERIFY(kljuc > 0);
        // Lines must exist before the balance means anything: over no rows the sums are null, and
        // the comparison below would speak of a wrong balance instead of an order that was not
        // written.
        QVERIFY(MojModul::NzCeo(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {kljuc}))
                > 0);
        QCOMPARE(redovi(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet WHERE Protokol = ?"), {kljuc}),
                 QStringLiteral("0"));
    }

    // The transfer makes two copies of the costing: one with reversed signs at its own location,
    // which cancels it there, and one with the same quantities at the new location. The source
    // stays as it is.
    void customsWarehouseTransfer()
    {
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 3, 125, QDate(2025, 3, 2), QStringLiteral("05"),
                               {{4, 10, 0, 0, 12}, {6, 1.5, 0, 0, 2, 2}}));
        // The lines are worth 4 x 10 + 6 x 1.5 = 49, but the header says 43. The copies show -43
        // and 43, so the amount is carried over and not summed again. Knjizeno and Protokol are
        // set here to show that the copies start unposted, with 0 in both.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Dokument = '15', Iznos = 43, Knjizeno = 1, Protokol = 9"),
                           QStringLiteral("UPDATE Kalk SET Knjizeno = 1, Protokol = 9")}));
        const QString pre = stanje();
        // A warehouse the firm does not have is refused, nothing written.
        QVERIFY(!KalkIzCarinskog(f->con(), 3, QStringLiteral("15-"), QStringLiteral("15+"), QStringLiteral("1001")));
        QVERIFY(f->con().lastErrorText().contains(QStringLiteral("Ne postoji objekat 1001")));
        f->con().clearErrors();
        QCOMPARE(stanje(), pre);
        QVERIFY2(KalkIzCarinskog(f->con(), 3, QStringLiteral("15-"), QStringLiteral("15+"), QStringLiteral("01")),
                 qPrintable(f->con().lastErrorText()));
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, Objekat, Promena, Iznos, Knjizeno, Protokol FROM Kalk0 ORDER BY "
                                       "Broj")),
                 QStringLiteral("15|05|125|43|1|9;15-|05|125|-43|0|0;15+|01|125|43|0|0"));
        // The sign is turned on the quantity and not on the price, so the first copy's lines are
        // worth the negative of the source's.
        QCOMPARE(redovi(QStringLiteral("SELECT k0.Dokument, k.RedBroj, k.Sifra, k.Kolicina, k.FakCena FROM Kalk k INNER "
                                       "JOIN Kalk0 k0 ON k.Broj = k0.Broj WHERE k0.Dokument <> '15' ORDER BY k0.Broj, "
                                       "k.RedBroj")),
                 QStringLiteral("15-|1|1|-4|10;15-|2|2|-6|1.5;15+|1|1|4|10;15+|2|2|6|1.5"));
        // A number in use refuses the run: nothing more is written.
        const QString posle = stanje();
        // Makes sure that stanje() does see what a transfer writes; otherwise the equal snapshots
        // around the refusals would prove nothing.
        QVERIFY(pre != posle);
        // The first number, "16-", is free and the second is taken. One used number is enough to
        // stop both copies.
        QVERIFY(!KalkIzCarinskog(f->con(), 3, QStringLiteral("16-"), QStringLiteral("15+"), QStringLiteral("01")));
        f->con().clearErrors();
        QCOMPARE(stanje(), posle);
        // A failure while the second copy is written undoes the first.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Kalk WHERE Broj <> 3"), QStringLiteral("DELETE FROM Kalk0 WHERE Broj <> 3"),
                           QStringLiteral("DELETE FROM Brojac")}));
        f->con().clearErrors();
        // Taken after the copies and counters are removed, so this run has free document numbers
        // again and can't be refused for a number in use.
        const QString pocetak = stanje();
        odbij(QStringLiteral("Kalk"), 2);
        QVERIFY(!KalkIzCarinskog(f->con(), 3, QStringLiteral("15-"), QStringLiteral("15+"), QStringLiteral("01")));
        f->con().clearErrors();
        // The snapshot includes Brojac, so a counter left moved by the failed run would show here
        // too.
        QCOMPARE(stanje(), pocetak);
    }
};

VRK_TEST_MAIN(TstOperacijeKalkulacije)
#include "tst_operacijekalkulacije.moc"
