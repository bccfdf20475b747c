// Un-posting, document totals, the invoice book, the stock card and the
// warehouse state, the ledger lock, the
// selection of documents and the bakery's consumption routine, on both
// databases, over the worked example: two costings of item 1 at "01"
// (keys 1 and 2) and an invoice of 5 pieces out of it (key 3).
#include "testsupport/KontrolaPosleTesta.h"
#include "testsupport/TestMain.h"
#include "db/PdvDokumenta.h"
#include "PostingFixture.h"
#include "PostingGenerator.h"

#include "core/session/SerijskaObrada.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "goods/modRobno.h"
#include "goods/posting/clsRobno.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Command.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>

using namespace vrk;

// The first string is the name of a test slot below, so the two have to be renamed together. When
// that test ends, item 1 at "01" stands at 20 pieces, while the lines left under keys 1, 2 and 3
// add up to 10 + 10 - 5 = 15.
VRK_KNJIGE_SE_NE_SLAZU("keepingTheLedgerRows", "Nabavne vrednosti: the un-posting that keeps the document's lines for "
                                               "its re-post takes their effect off the stock and leaves the lines, so "
                                               "the stock is apart from its lines until the re-post writes them again");
using goods::clsRobno;
using S = test::PostingFixture::Stavka;


// Each slot runs on a database of its own, held by f, and once per database kind. Source documents
// are written by f->kalk and f->racun, which post nothing; the engine's Knjizi posts them and
// returns the ledger key, and BrisiStanje takes that key back out. The tests then read the books
// with SQL instead of asking the engine. The card and state tests skip the posting and write
// ledger lines straight in through red, so their days, keys and prices are chosen freely.
class TstUnposting : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

    // A new engine for each use, because an engine keeps its totals, current key and filters
    // between calls, and a shared one could pass a test on leftovers. It gets a bare pointer to
    // the connection owned by f, so it must not outlive f; local engines are gone before cleanup()
    // drops it.
    std::unique_ptr<clsRobno> motor()
    {
        auto r = std::make_unique<clsRobno>();
        r->setKonekcija(&f->con());
        return r;
    }
    // Two decimals hide differences below a cent; tests that need the fourth decimal read the
    // stock through f->iznos or f->stanje.
    static QString m(Money v) { return QString::number(v.toDouble(), 'f', 2); }
    // The four totals of a posted document as one string, in the order selling value, discount,
    // VAT, purchase value. One comparison then shows all four when any of them is off.
    QString zbir(qint32 protokol, qint32 promena)
    {
        auto r = motor();
        r->Zbir(protokol, promena);
        return QStringList{m(r->mvProdVred()), m(r->mvRabat()), m(r->mvPorez()), m(r->mvNabVred())}.join(u'/');
    }
    // The worked example: keys 1, 2 (costings 125) and 3 (invoice 225).
    bool primer()
    {
        // The keys come from the order of posting in an empty ledger, so the three Knjizi calls
        // can't be swapped, and && stops at the first that gives another key. The two costings
        // bring in 20 pieces worth 160.00 at 8.00, bought for 50.00 + 70.00 = 120.00, an average
        // of 6.00. The invoice takes out 5, leaving 15 pieces, 120.00 and 90.00.
        auto r = motor();
        return f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 8.00, 5.00, 5.00}})
               && f->kalk(2, 125, QStringLiteral("01"), {S{1, 10, 8.00, 7.00, 7.00}})
               && f->racun(1, QStringLiteral("01"), {S{1, 5, 10.00, 6.00, 0, 10, 21}})
               && r->Knjizi(1, 125, QStringLiteral("Kalk")) == 1 && r->Knjizi(2, 125, QStringLiteral("Kalk")) == 2
               && r->Knjizi(1, 225, QStringLiteral("Racun")) == 3;
    }
    // Ledger rows under a key: general ledger, automatic orders, orders
    // being entered, each an order in balance of two lines.
    bool nalozi(int protokol)
    {
        // Two rows per table, so a test that expects the orders of a key untouched has to count 2,
        // not 1. The debit and the credit are both 10, which keeps each order in balance.
        for (const char* t : {"Promet", "tPromet", "Nalog"})
            if (!f->con().execute(QStringLiteral("INSERT INTO %1 (Nalog, RedBroj, Konto, Duguje, Potrazuje, Protokol) "
                                                 "VALUES (?, 1, '2020', 10, 0, ?)")
                                      .arg(QLatin1String(t)),
                                  {QStringLiteral("N%1").arg(protokol), protokol})
                || !f->con().execute(QStringLiteral("INSERT INTO %1 (Nalog, RedBroj, Konto, Duguje, Potrazuje, Protokol) "
                                                    "VALUES (?, 2, '6040', 0, 10, ?)")
                                         .arg(QLatin1String(t)),
                                     {QStringLiteral("N%1").arg(protokol), protokol}))
                return false;
        return true;
    }
    // The table name is pasted into the SQL, since a name can't be a bound parameter; callers pass
    // fixed names, and the table must have a Protokol column.
    int redova(const QString& tabela, int protokol)
    {
        return f->broj(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Protokol = ?").arg(tabela), {protokol});
    }
    // A snapshot of the stock, the ledger, the trade and invoice books and the orders, taken
    // before and after an action that must change nothing. Artikli is left out, which lets a test
    // change an item in the same transaction and still compare.
    QStringList knjige()
    {
        return f->snimak({QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                          QStringLiteral("TrgKnjiga"), QStringLiteral("Racuni"), QStringLiteral("Promet"),
                          QStringLiteral("tPromet"), QStringLiteral("Nalog")});
    }
    // Stock as the ledger says it should be: every location and item that
    // has lines, by the stock-effect code of its document's type.
    QStringList ocekivanoStanje()
    {
        // Returns the differences, not the stock: an empty list means the two agree. The inner
        // query gives each document its stock-effect code, where 1 moves the stock, 2 only
        // reserves, and a type missing from VrstePromena counts as 1. The lines are then summed
        // per location and item and set beside Stanje. A stock row without lines is expected to be
        // zero in all four columns, which is what un-posting leaves behind.
        QSqlQuery q;
        const QString sql = QStringLiteral(
            "SELECT s.Objekat, s.Sifra, COALESCE(d.q, 0), COALESCE(d.v, 0), COALESCE(d.nv, 0), COALESCE(d.rez, 0), "
            "s.Zalihe, s.Vrednost, s.NabavnaVrednost, s.Rezervacija FROM Stanje s LEFT JOIN ("
            "SELECT rs.Objekat, rs.Sifra, "
            "SUM(CASE WHEN e.z = 1 THEN COALESCE(rs.Ulaz, 0) - COALESCE(rs.Izlaz, 0) ELSE 0 END) AS q, "
            "SUM(CASE WHEN e.z = 1 THEN COALESCE(rs.Ulaz, 0) * COALESCE(rs.Cena, 0) + COALESCE(rs.IznosUlaz, 0) "
            "- COALESCE(rs.Izlaz, 0) * COALESCE(rs.Cena, 0) - COALESCE(rs.IznosIzlaz, 0) ELSE 0 END) AS v, "
            // A line's purchase value to the fourth decimal, as the stock
            // rule takes it: an output's average price times a half has five.
            "SUM(CASE WHEN e.z = 1 THEN round_he((COALESCE(rs.Ulaz, 0) - COALESCE(rs.Izlaz, 0)) * COALESCE(rs.NabCena, 0), 4) "
            "ELSE 0 END) AS nv, "
            "SUM(CASE WHEN e.z = 2 THEN COALESCE(rs.Izlaz, 0) ELSE 0 END) AS rez "
            "FROM RobnoStavke rs INNER JOIN (SELECT r.Protokol, COALESCE(vp.Zalihe, 1) AS z FROM Robno r "
            "LEFT JOIN VrstePromena vp ON vp.Promena = r.Promena) e ON e.Protokol = rs.Protokol "
            "GROUP BY rs.Objekat, rs.Sifra) d ON d.Objekat = s.Objekat AND d.Sifra = s.Sifra "
            "ORDER BY s.Objekat, s.Sifra");
        // A query that fails comes back as a list with the error in it, so it can't be taken for
        // "no differences".
        if (!f->con().select(q, sql))
            return {QStringLiteral("?") + f->con().lastErrorText()};
        QStringList razlike;
        // Columns 2 to 5 are the sums from the lines and 6 to 9 the stock's own figures in the
        // same order, hence the step of four between them. A change to the select list has to keep
        // both halves parallel. The tolerance is half of the fourth decimal, so it absorbs the
        // noise of doubles but not a real step of 0.0001.
        while (q.next())
            for (int i = 0; i < 4; ++i)
                if (qAbs(q.value(2 + i).toDouble() - q.value(6 + i).toDouble()) > 0.00005)
                    razlike << QStringLiteral("%1/%2 kolona %3: %4 <> %5")
                                   .arg(q.value(0).toString(), q.value(1).toString())
                                   .arg(i)
                                   .arg(q.value(2 + i).toDouble())
                                   .arg(q.value(6 + i).toDouble());
        return razlike;
    }
    // Ledger rows written directly: a header and one line of item 1 (or sifra).
    bool red(int protokol, int promena, const QString& objekat, const QDate& datum, const QString& partner, double ulaz,
             double izlaz, double cena, double prodCena, double nabCena, double iznos = 0, int sifra = 1)
    {
        // Writes Robno and RobnoStavke and nothing else, so Stanje doesn't follow. The number is
        // the key itself and the document is "D-" and the key, which makes a row easy to recognise
        // in an expected card. The amount goes to the side the line moves on: to IznosUlaz when
        // ulaz isn't zero, otherwise to IznosIzlaz.
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Dokument, Partner) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                {protokol, protokol, promena, objekat, datum, QStringLiteral("D-%1").arg(protokol), partner})
               && f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                  "IznosUlaz, IznosIzlaz, Cena, ProdCena, NabCena) "
                                                  "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {protokol, objekat, sifra, ulaz, izlaz, ulaz != 0 ? iznos : 0.0, ulaz != 0 ? 0.0 : iznos,
                                    cena, prodCena, nabCena});
    }
    // The card rows: the named columns joined by "|", numbers to two decimals.
    static QStringList redovi(ado::Recordset& rs, const QStringList& kolone)
    {
        // The walk leaves the recordset past its last row, so a test that reads a single value
        // afterwards has to call moveFirst() first.
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList v;
            for (const QString& k : kolone) {
                const QVariant x = rs.value(k);
                bool broj = false;
                const double d = x.toString().toDouble(&broj);
                // These columns look like numbers but are codes. Without the exception location
                // "01" and key 12 would print as "1.00" and "12.00", and a lost leading zero would
                // go unnoticed.
                const bool tekst = QStringList{QStringLiteral("Protokol"), QStringLiteral("Dokument"), QStringLiteral("Objekat"),
                                               QStringLiteral("Artikal"), QStringLiteral("Partner")}
                                       .contains(k);
                v << (broj && !tekst ? QString::number(d, 'f', 2) : x.toString());
            }
            out << v.join(u'|');
        }
        return out;
    }
    // March of item 1: two inputs and an output at "01" (one input with a
    // value amount), one input in April, one input at "02".
    bool mart()
    {
        // Location '03' is the one kept at purchase price (TipCene 1), which the tests need beside
        // the selling-price ones. Key 12 is a day earlier than key 10, so an order by key and an
        // order by date give different cards. Key 13 falls in April, outside the period kartica()
        // sets. Key 14 is an output at "02" with nothing coming in before it, which gives a
        // negative stock.
        return f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) "
                                         "VALUES ('03', 'Prodavnica NC', 3, 1, 0)")})
               && red(10, 125, QStringLiteral("01"), QDate(2024, 3, 5), QStringLiteral("000001"), 10, 0, 8, 8, 5)
               && red(11, 225, QStringLiteral("01"), QDate(2024, 3, 5), QStringLiteral("000002"), 0, 4, 8, 10, 5)
               && red(12, 125, QStringLiteral("01"), QDate(2024, 3, 4), QStringLiteral("000001"), 2, 0, 9, 9, 6, 1.5)
               && red(13, 125, QStringLiteral("01"), QDate(2024, 4, 1), QStringLiteral("000001"), 5, 0, 9, 9, 6)
               && red(14, 225, QStringLiteral("02"), QDate(2024, 3, 10), QStringLiteral("000002"), 0, 3, 11, 11, 5)
               && red(15, 125, QStringLiteral("03"), QDate(2024, 3, 6), QStringLiteral("000001"), 10, 0, 8, 8, 5)
               && red(16, 125, QStringLiteral("03"), QDate(2024, 3, 7), QStringLiteral("000001"), 10, 0, 8, 8, 7)
               && f->knjigeTrgovine();
    }
    // An engine set to March 2024, ready for Kartica(). With an item the call builds the card and
    // returns true. Without one it builds the state per location and item and returns false, but
    // with a recordset. False and no recordset means failure, so a caller has to look at both.
    std::unique_ptr<clsRobno> kartica(const QString& objekat, const QString& artikal)
    {
        auto r = motor();
        r->setOdDat(QDate(2024, 3, 1));
        r->setDoDat(QDate(2024, 3, 31));
        r->setObjekat(objekat);
        r->setArtikal(artikal);
        return r;
    }

    // Makes the database refuse deletes from one table, to break an un-posting halfway. The
    // trigger fires per row, so the table must hold a row of the document or nothing is refused.
    // PostgreSQL needs a function for the trigger to call, while SQLite takes the body inline. The
    // name is fixed, so it can be used once per database.
    bool pgTriger(const QString& tabela)
    {
        if (f->postgres())
            return f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN "
                                             "RAISE EXCEPTION 'odbijeno'; END $$ LANGUAGE plpgsql"),
                              QStringLiteral("CREATE TRIGGER odbij BEFORE DELETE ON %1 FOR EACH ROW "
                                             "EXECUTE FUNCTION odbij()")
                                  .arg(tabela)});
        return f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE DELETE ON %1 BEGIN "
                                         "SELECT RAISE(ABORT, 'odbijeno'); END")
                              .arg(tabela)});
    }

private slots:
    // Global rows: every slot below runs once for each dialect, and slots with data of their own
    // run each of their rows on each dialect.
    void initTestCase_data() { test::addDialectRows(); }
    // A database per test run, so keys start at 1 again and a dropped or rebuilt table can't reach
    // the next test.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            // Dialect 3 is PostgreSQL. Without a server configured its runs are skipped; a fixture
            // that fails for any other reason is an error, so a broken server isn't mistaken for a
            // missing one. The fixture is dropped first, since both macros leave the function.
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // The flag belongs to the whole application, not to the fixture, so a new database doesn't
        // clear it.
        app::SerijskaObrada() = false;
    }
    void cleanup()
    {
        // The item object is released while the fixture's connection still exists, so this has to
        // stay ahead of f.reset().
        master::oslobodiCArtikal();
        f.reset();
        app::SerijskaObrada() = false;
        // The registry outlives the test, while the routines registered by bakeryConsumption hold
        // references to its local lists. Left in place, a later test that reached them would write
        // into lists that are gone.
        ado::ProcedureRegistry::remove(QStringLiteral("UtrosakPoOtpremnici"));
        ado::ProcedureRegistry::remove(QStringLiteral("UtrosakPoOtpremniciBrisi"));
    }

    void totalsOfTheWorkedExample()
    {
        QVERIFY(primer());
        // The invoice is valued at the stock price of 8.00, not at its own 10.00: 5 x 8.00 =
        // 40.00, a discount of 10% = 4.00, VAT of 21% on 36.00 = 7.56, and purchase value at the
        // average, 5 x 6.00 = 30.00. For the costing the VAT rests on the purchase value: 21% of
        // 50.00 = 10.50.
        QCOMPARE(zbir(3, 225), QStringLiteral("40.00/4.00/7.56/30.00"));
        QCOMPARE(zbir(1, 125), QStringLiteral("80.00/0.00/10.50/50.00"));
        // No header: zeros, whatever the engine held before.
        auto r = motor();
        qint32 p = 3, t = 225;
        // The engine is first filled with the invoice's totals, so the zeros after it show that
        // Zbir clears them and not that they were never set.
        r->Zbir(p, t);
        p = 0;
        r->Zbir(p, t);
        QCOMPARE(m(r->mvProdVred()), QStringLiteral("0.00"));
        QCOMPARE(m(r->mvNabVred()), QStringLiteral("0.00"));
        QCOMPARE(r->NabVrednostIzlaz(3).toDouble(), 0.0);
    }

    void totalsByRule_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<double>("iznos");  // IznosUlaz or IznosIzlaz of the line
        QTest::addColumn<QString>("zbir");
        QTest::addColumn<QString>("zavTr");
        // Line: 4 pieces at Cena 10.00, ProdCena 12.50, NabCena 6.00, PlanCena 7.00, Rabat 10, Stopa 21.
        QTest::newRow("input at stock price") << 125 << "01" << 0.0 << "40.00/2.40/4.54/24.00" << "0.00";
        // An amount on the line replaces quantity times price in the selling value alone;
        // discount, VAT and purchase value stay as in the row above.
        QTest::newRow("input valued by its amounts") << 125 << "01" << 3.5 << "3.50/2.40/4.54/24.00" << "0.00";
        // Here the discount is taken on the planned price, 10% of 4 x 7.00 = 2.80, there is no
        // VAT, and the line's amount goes to the dependent costs and leaves the selling value at
        // 40.00.
        QTest::newRow("purchase-price costing") << 145 << "01" << 3.5 << "40.00/2.80/0.00/24.00" << "3.50";
        // An output takes discount and VAT from the selling value: 10% of 40.00 = 4.00, and 21% of
        // 36.00 = 7.56.
        QTest::newRow("output at stock price") << 225 << "01" << 0.0 << "40.00/4.00/7.56/24.00" << "0.00";
        QTest::newRow("output valued by its amounts") << 225 << "01" << 9.0 << "9.00/4.00/7.56/24.00" << "0.00";
        // Location "03" is kept at purchase price, so the output is valued at its ProdCena: 4 x
        // 12.50 = 50.00, discount 5.00, VAT 21% of 45.00 = 9.45. The amount of 9.00 on the line is
        // ignored.
        QTest::newRow("output at a purchase-price shop") << 225 << "03" << 9.0 << "50.00/5.00/9.45/24.00" << "0.00";
    }
    void totalsByRule()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(double, iznos);
        QFETCH(QString, zbir);
        QFETCH(QString, zavTr);
        // In these rows the types below 200 are inputs. The flag decides which of the paired
        // columns, Ulaz or Izlaz and IznosUlaz or IznosIzlaz, gets the figure; the other one is
        // zero.
        const bool ulaz = promena < 200;
        // Type 145 and location '03' are added here, before the document, since the rows that use
        // them take their rule from the type and from the location.
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(145, 'U', 1),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) "
                                          "VALUES ('03', 'Prodavnica NC', 3, 1, 0)")}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum) "
                                                "VALUES (9, 9, ?, ?, ?)"),
                                 {promena, objekat, QDate(2024, 3, 5)}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                "IznosUlaz, IznosIzlaz, Cena, ProdCena, NabCena, PlanCena, Rabat, Stopa) "
                                                "VALUES (9, 1, ?, 1, ?, ?, ?, ?, 10, 12.5, 6, 7, 10, 21)"),
                                 {objekat, ulaz ? 4.0 : 0.0, ulaz ? 0.0 : 4.0, ulaz ? iznos : 0.0,
                                  ulaz ? 0.0 : iznos}));
        auto r = motor();
        // A value no row expects to be computed, so that a Zbir which touches the dependent costs
        // shows up in the other types too.
        r->setMvZavTr(Money::fromDouble(1.25));
        qint32 p = 9, t = promena;
        r->Zbir(p, t);
        QCOMPARE(QStringList({m(r->mvProdVred()), m(r->mvRabat()), m(r->mvPorez()), m(r->mvNabVred())}).join(u'/'),
                 zbir);
        // Only the purchase-price costing sets the dependent costs.
        QCOMPARE(m(r->mvZavTr()), promena == 145 ? zavTr : QStringLiteral("1.25"));
        // Zbir also makes the document the engine's current one.
        QCOMPARE(r->Protokol(), 9);
    }

    // An output at two rates with an exempt line: the VAT is the document's
    // rule, per rate on the rate's summed base, and the exempt line adds none.
    void vatPerRateOfTheDocument()
    {
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum) "
                                                "VALUES (9, 9, 225, '01', ?)"),
                                 {QDate(2024, 3, 5)}));
        // quantity, price, discount %, rate, Porez
        const struct { double kol; const char* cena; double rabat, stopa; int porez; } linije[] = {
            {1, "0.10", 0, 25, 1}, {1, "0.10", 0, 25, 1},   // 0.025 twice: 0.05 on the sum
            {3, "0.35", 10, 7, 1}, {1, "1.50", 10, 7, 1}, {1, "0.50", 0, 7, 1},
            {2, "5.00", 0, 25, 0},                           // exempt
        };
        // The same lines go to the database and into the document's VAT rule, so the engine's
        // total is held both to a figure worked out by hand and to the shared rule.
        db::PdvDokumenta d;
        int rb = 0;
        for (const auto& l : linije) {
            // Prices are parsed from text and bound as Money, so 0.10 stays exact; through a
            // double the half-cent cases could tip either way.
            const Money cena = *Money::parse(QString::fromLatin1(l.cena));
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Izlaz, "
                                                    "Cena, ProdCena, NabCena, Rabat, Stopa, Porez) "
                                                    "VALUES (9, ?, '01', 1, ?, ?, ?, 1, ?, ?, ?)"),
                                     {++rb, l.kol, QVariant::fromValue(cena), QVariant::fromValue(cena), l.rabat, l.stopa,
                                      l.porez}));
            const Money iznos = db::iznosStavke(Money::fromDouble(l.kol), cena);
            // An exempt line enters the rule at rate 0, as its rate is multiplied by the Porez
            // flag. The 10.00 at 25% would otherwise add 2.50.
            d.dodaj(QStringLiteral("T"), Money::fromDouble(l.stopa * l.porez), iznos,
                    db::rabatStavke(iznos, Money::fromDouble(l.rabat)));
        }
        auto r = motor();
        qint32 p = 9, t = 225;
        r->Zbir(p, t);
        // At 25% the base is 0.20 and the VAT 0.05. Rounding each line's 0.025 to cents would give
        // 0.04 or 0.06. At 7% the base after discount is about 2.80 and the VAT 0.20, together
        // 0.25.
        QCOMPARE(m(r->mvPorez()), QStringLiteral("0.25"));
        QCOMPARE(m(r->mvPorez()), m(d.porez()));
    }

    void invoiceBook()
    {
        QVERIFY(primer());
        // The apostrophe checks that the partner reaches the book as a value and doesn't end a
        // string inside the SQL.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Robno SET Partner = 'O''B' WHERE Protokol = 1")));
        // Written twice on purpose: the second pass must replace the row of the key, not add
        // another. The check below expects one row per document.
        for (int i = 0; i < 2; ++i) {
            qint32 p = 3, t = 225;
            motor()->UpisKnjige(p, t);
            p = 1, t = 125;
            motor()->UpisKnjige(p, t);
        }
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT Dobavljaci, Protokol, Partner, Iznos, Dokument, Promena, "
                                                  "Placanje, Opis, Datum, Dospece FROM Racuni ORDER BY Protokol")));
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
                        .arg(q.value(0).toInt())
                        .arg(q.value(1).toInt())
                        .arg(q.value(2).toString())
                        .arg(q.value(3).toDouble(), 0, 'f', 2)
                        .arg(q.value(4).toString())
                        .arg(q.value(5).toInt())
                        .arg(q.value(6).toInt())
                        .arg(q.value(7).toString(), MojModul::NzDatum(q.value(8)).toString(Qt::ISODate),
                             MojModul::NzDatum(q.value(9)).toString(Qt::ISODate));
        // A purchase has -1 in Dobavljaci and a sale 0. Both amounts are 50.00 by different ways:
        // 10 pieces bought at 5.00, and 5 pieces sold at 10.00, the invoice's own price and not
        // the 40.00 at stock price that Zbir gives.
        QCOMPARE(rows, QStringList({QStringLiteral("-1|1|O'B|50.00|F-1|125|0|K-1|2024-03-02|2024-04-01"),
                                    QStringLiteral("0|3|000002|50.00|R-1|225|1||2024-05-02|2024-06-01")}));

        // A type that is not posted to the ledger has no row.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE VrstePromena SET VrstaNaloga = 0 WHERE Promena = 125")));
        qint32 p = 2, t = 125;
        motor()->UpisKnjige(p, t);
        QCOMPARE(redova(QStringLiteral("Racuni"), 2), 0);
        QVERIFY(f->messages.shown().isEmpty());
    }

    void invoiceBookWithoutItsColumns()
    {
        QVERIFY(primer());
        // The table is rebuilt without the Opis column, so the insert fails, and it already holds
        // a row for key 3 that the write would replace.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Racuni"),
                           QStringLiteral("CREATE TABLE Racuni (Dobavljaci INTEGER, Protokol INTEGER, Partner VARCHAR(6), "
                                          "Iznos NUMERIC(19,4), Dokument VARCHAR(30), Datum DATE, Dospece DATE, "
                                          "Promena INTEGER, Placanje INTEGER)"),
                           QStringLiteral("INSERT INTO Racuni (Dobavljaci, Protokol, Iznos) VALUES (0, 3, 1)")}));
        auto r = motor();
        // The current key decides which row is replaced. The second engine below is given none, so
        // its row has NULL there and the old row stays beside it.
        r->setProtokol(3);
        qint32 p = 3;
        QVERIFY(!r->RacunUKnjige(p, QStringLiteral("000002"), Money::fromDouble(50), QStringLiteral("R-1"),
                                 QDate(2024, 5, 2), QDate(), QString(), 225, 1, false));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Knjiga ulaznih/izlaznih racuna nema odgovarajucu strukturu")});
        // The earlier row stays: the delete went with the failed insert.
        QCOMPARE(redova(QStringLiteral("Racuni"), 3), 1);
        // Without a current key the row is written without one, nothing deleted.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Racuni ADD Opis VARCHAR(50)")}));
        auto r2 = motor();
        QVERIFY(r2->RacunUKnjige(p, QStringLiteral("000002"), Money::fromDouble(50), QStringLiteral("R-1"),
                                 QDate(2024, 5, 2), QDate(), QString(), 225, 1, false));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racuni")), 2);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racuni WHERE Protokol IS NULL")), 1);
    }

    void unpostingRemovesEveryBooksRows()
    {
        QVERIFY(primer());
        const QString stanjePosleKalk = QStringLiteral("20.0000/160.0000/120.0000");
        // Narrow stand-ins of the books: only the key matters to the un-posting.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE ira"), QStringLiteral("DROP TABLE ura_1"),
                           QStringLiteral("DROP TABLE ura"),
                           QStringLiteral("DROP TABLE KalkZtr"), QStringLiteral("CREATE TABLE ira (Protokol INTEGER)"),
                           QStringLiteral("CREATE TABLE ura (Protokol INTEGER)"),
                           QStringLiteral("CREATE TABLE KalkZtr (Broj INTEGER, Promena INTEGER)"),
                           QStringLiteral("INSERT INTO ira (Protokol) VALUES (3)"),
                           QStringLiteral("INSERT INTO ura (Protokol) VALUES (2)"),
                           QStringLiteral("INSERT INTO KalkZtr (Broj, Promena) VALUES (1, 225)"),
                           QStringLiteral("INSERT INTO KalkZtr (Broj, Promena) VALUES (1, 125)")}));
        QVERIFY(nalozi(2) && nalozi(3));
        for (qint32 p : {2, 3}) {
            qint32 t = p == 3 ? 225 : 125;
            motor()->UpisKnjige(p, t);
        }
        // Makes sure the rows exist before the un-posting; without this the zero counts below
        // would prove nothing.
        QCOMPARE(redova(QStringLiteral("Racuni"), 3), 1);
        QCOMPARE(redova(QStringLiteral("TrgKnjiga"), 3), 1);

        auto r = motor();
        QVERIFY(r->BrisiStanje(3, false));
        for (const char* t : {"Robno", "RobnoStavke", "TrgKnjiga", "Racuni", "Promet", "tPromet", "Nalog", "ira"})
            QCOMPARE(redova(QLatin1String(t), 3), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM KalkZtr")), 1);  // the costing's stays
        // Back to the two costings: 20 pieces, 160.00 at selling price and 120.00 at purchase
        // price.
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), stanjePosleKalk);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("8.0000"));
        // The prices are those of the later costing, 7.00, and not the average of 6.00: un-posting
        // an output leaves the last input's prices in place.
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("7.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT FakturnaCena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("7.0000"));
        // The other documents' rows are untouched.
        for (const char* t : {"Robno", "Racuni", "ura"})
            QCOMPARE(redova(QLatin1String(t), 2), 1);
        for (const char* t : {"Promet", "tPromet", "Nalog"})
            QCOMPARE(redova(QLatin1String(t), 2), 2);
        // Nothing left to un-post, and key 0.
        QVERIFY(!r->BrisiStanje(3, false));
        QVERIFY(!r->BrisiStanje(0, false));
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), stanjePosleKalk);
    }

    void keepingTheLedgerRows()
    {
        QVERIFY(primer());
        QVERIFY(nalozi(3));
        qint32 p = 3, t = 225;
        motor()->UpisKnjige(p, t);
        // With true the header and the lines stay for a later posting under the same key, but
        // everything derived from them goes: trade book, invoice book, orders and the effect on
        // the stock.
        QVERIFY(motor()->BrisiStanje(3, true));
        QCOMPARE(redova(QStringLiteral("Robno"), 3), 1);
        QCOMPARE(redova(QStringLiteral("RobnoStavke"), 3), 1);
        for (const char* t : {"TrgKnjiga", "Racuni", "Promet", "tPromet", "Nalog"})
            QCOMPARE(redova(QLatin1String(t), 3), 0);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("20.0000/160.0000/120.0000"));
    }

    void aRefusedDeleteChangesNothing()
    {
        QVERIFY(primer());
        QVERIFY(nalozi(3));
        // The orders of key 3 written just above give the trigger a row to fire on. The refused
        // delete then has to undo whatever the un-posting had already done, stock included.
        QVERIFY(pgTriger(QStringLiteral("Nalog")));
        const QStringList pre = knjige();
        QVERIFY(!motor()->BrisiStanje(3, false));
        QCOMPARE(knjige(), pre);
        // Inside a caller's transaction only the un-posting is undone.
        {
            // The caller changes an item, then the un-posting fails inside the same transaction.
            // On PostgreSQL a failed statement blocks the transaction until a rollback, at least
            // to a savepoint, so the commit going through shows that the engine rolled back its
            // own part and left the caller's change alone.
            ado::Transaction tx(f->con());
            QVERIFY(f->con().execute(QStringLiteral("UPDATE Artikli SET NazivArtikla = 'Pozivaoc' WHERE Sifra = 2")));
            QVERIFY(!motor()->BrisiStanje(3, false));
            QVERIFY(f->con().inTransaction());
            QVERIFY(tx.commit());
        }
        QCOMPARE(knjige(), pre);
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = 2")).toString(),
                 QStringLiteral("Pozivaoc"));
    }

    void headerWithoutLines()
    {
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat) VALUES (7, 7, 225, '01')")));
        QVERIFY(nalozi(7));
        // With no lines there is nothing to take off the stock, but the header and its orders
        // still have to go, and no stock row may be made along the way.
        QVERIFY(motor()->BrisiStanje(7, false));
        for (const char* t : {"Robno", "Promet", "tPromet", "Nalog"})
            QCOMPARE(redova(QLatin1String(t), 7), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Stanje")), 0);
    }

    void reservationIsTakenBack()
    {
        QVERIFY(primer());
        QVERIFY(motor()->BrisiStanje(3, false));
        // Un-posting leaves the key in the source document, so the test clears it as a form would.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Protokol = NULL WHERE Broj = 1")));
        QVERIFY(f->racun(2, QStringLiteral("01"), {S{1, 3, 10.00}}));
        auto r = motor();
        const QString rez = QStringLiteral("SELECT Rezervacija FROM Stanje WHERE Objekat = '01' AND Sifra = 1");
        // Type 230 only reserves: the reservation rises by 3 while quantity and both values stay
        // put. Posting it again must return the same key and leave 3, not 6, since the first
        // effect is taken back before the new one is written.
        const qint32 p = r->Knjizi(2, 230, QStringLiteral("Racun"));
        QVERIFY(p > 0);
        QCOMPARE(f->iznos(rez), QStringLiteral("3.0000"));
        QCOMPARE(r->Knjizi(2, 230, QStringLiteral("Racun")), p);
        QCOMPARE(f->iznos(rez), QStringLiteral("3.0000"));
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("20.0000/160.0000/120.0000"));
        QVERIFY(r->BrisiStanje(p, false));
        QCOMPARE(f->iznos(rez), QStringLiteral("0.0000"));
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("20.0000/160.0000/120.0000"));
    }

    void transferGoesWithItsPair()
    {
        QVERIFY(primer());
        QVERIFY(f->kalk(3, 110, QStringLiteral("01"), {S{1, 4, 8.00, 7.00, 7.00}}, QStringLiteral("02")));
        QVERIFY(f->kalk(4, 110, QStringLiteral("01"), {S{1, 2, 8.00, 7.00, 7.00}}, QStringLiteral("02")));
        const QString pre = f->stanje(QStringLiteral("01"), 1);
        auto r = motor();
        // Document 3 brings 4 pieces into "01" from "02". It is posted as two ledger documents,
        // key 4 for the input and key 5 for the output at "02", tied through Protokol1.
        QCOMPARE(r->Knjizi(3, 110, QStringLiteral("Kalk")), 4);
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = 4")), 5);
        QVERIFY(nalozi(4) && nalozi(5));
        // Un-posting the main document takes the pair along, with the lines and orders of both
        // keys.
        QVERIFY(r->BrisiStanje(4, false));
        for (int p : {4, 5})
            for (const char* t : {"Robno", "RobnoStavke", "Promet"})
                QCOMPARE(redova(QLatin1String(t), p), 0);
        // Rows the transfer made stay, at zero: the stock is as before it.
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), pre);
        QCOMPARE(f->stanje(QStringLiteral("02"), 1), QStringLiteral("0.0000/0.0000/0.0000"));

        // The pair alone: the input stays.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Kalk0 SET Protokol = NULL WHERE Broj = 3")));
        const qint32 p = r->Knjizi(4, 110, QStringLiteral("Kalk"));
        QVERIFY(p > 0);
        // Un-posting works one way only: taking the pair's key removes the pair and leaves the
        // main document posted.
        const int j = f->broj(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {p});
        QVERIFY(j > 0);
        QVERIFY(r->BrisiStanje(j, false));
        QCOMPARE(redova(QStringLiteral("Robno"), p), 1);
        QCOMPARE(redova(QStringLiteral("Robno"), j), 0);
        QCOMPARE(f->stanje(QStringLiteral("02"), 1), QStringLiteral("0.0000/0.0000/0.0000"));
        // The input of 2 pieces is still in: 15 + 2 = 17 pieces, 120.00 + 16.00 = 136.00 at 8.00,
        // and 90.00 + 14.00 = 104.00 at the purchase price of 7.00.
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("17.0000/136.0000/104.0000"));
        // Its pair already gone, the input is un-posted alone.
        QVERIFY(r->BrisiStanje(p, false));
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), pre);
    }

    // A run of 500 random postings, re-postings and un-postings, with the stock checked against
    // the lines as it goes. The draws come from a fixed seed, so a failure repeats and both
    // databases get the same steps; adding or moving a draw changes the whole run.
    void seededRunAgreesWithTheLedger()
    {
        // Static, so the result of the SQLite run is still there when the slot runs again on
        // PostgreSQL. If that run comes first or alone, the list is empty and the final comparison
        // is left out.
        static QStringList sqliteKraj;
        auto r = motor();
        QRandomGenerator g(20261217);
        int kalk = 0, racun = 0;
        struct Dok
        {
            int broj;
            QString tabela;
            int promena;
        };
        QList<Dok> dok;
        // The key as the source header holds it now, or 0 when it isn't posted. Headers are in the
        // table with "0" added to its name, lines in the table itself.
        const auto kljuc = [this](const Dok& d) {
            return f->broj(QStringLiteral("SELECT COALESCE(Protokol, 0) FROM %1 WHERE Broj = ?").arg(d.tabela + u'0'), {d.broj});
        };
        // One to three lines with quantities from 0.5 to 4.5 in halves and purchase prices in
        // eighths, so that averages run past the fourth decimal. The same item can be drawn twice;
        // costings pass through poArtiklu, invoices take the lines as drawn. Item 1 comes in at
        // 2.75 + 1 = 3.75.
        const auto stavke = [&g](bool ulaz) {
            QList<S> st;
            for (int k = 0, n = 1 + int(g.bounded(3)); k < n; ++k) {
                const int sifra = 1 + int(g.bounded(5));
                const double kolicina = double(1 + g.bounded(9)) / 2;
                const double cena = double(5 + g.bounded(50)) / 4;
                const double nabavna = double(2 + g.bounded(30)) / 8, fakturna = double(2 + g.bounded(30)) / 8;
                // An input brings each item in at the one selling price
                // both locations keep it at (a new one would want a
                // levelling first); an output sells at its own.
                st << S{sifra, kolicina, ulaz ? 2.75 + sifra : cena, nabavna, fakturna,
                        ulaz ? 0.0 : double(g.bounded(3) * 5)};
            }
            return st;
        };
        QVERIFY(test::PostingGenerator(1).artikli(*f, 5));
        for (int i = 0; i < 500; ++i) {
            // Of the twelve values 0 is a transfer, 1 and 2 a costing, 3 and 4 an invoice, 5 a
            // reservation, 6 to 8 a re-posting and the rest an un-posting. Until there is a
            // document, any value makes one.
            const int v = int(g.bounded(12));
            const QString obj = g.bounded(2) ? QStringLiteral("01") : QStringLiteral("02");
            if (v < 3 || dok.isEmpty()) {
                const bool prenos = v == 0;
                ++kalk;
                QVERIFY(f->kalk(kalk, prenos ? 110 : 125, obj, test::PostingFixture::poArtiklu(stavke(true)),
                                prenos ? (obj == QLatin1String("01") ? QStringLiteral("02") : QStringLiteral("01"))
                                       : QString()));
                dok << Dok{kalk, QStringLiteral("Kalk"), prenos ? 110 : 125};
            } else if (v < 6) {
                ++racun;
                QVERIFY(f->racun(racun, obj, stavke(false)));
                dok << Dok{racun, QStringLiteral("Racun"), v == 5 ? 230 : 225};
            } else if (v < 9) {
                // Re-post one with a changed quantity (posted or not).
                const Dok& d = dok.at(int(g.bounded(int(dok.size()))));
                // The source changes while the ledger still holds the old quantity, so the
                // re-posting has to take the old effect off by the ledger's lines and not by the
                // source's.
                QVERIFY(f->con().execute(QStringLiteral("UPDATE %1 SET Kolicina = Kolicina + 1 WHERE Broj = ?").arg(d.tabela),
                                         {d.broj}));
                QVERIFY(r->Knjizi(d.broj, d.promena, d.tabela) > 0);
                // Leaves the round here, because the posting at the end of the loop is for a
                // document just added. The stock is compared in full at the next new posting or
                // un-posting.
                continue;
            } else {
                // Un-post one; the source forgets its key, as the forms do.
                const Dok& d = dok.at(int(g.bounded(int(dok.size()))));
                const int p = kljuc(d);
                // A document un-posted earlier has key 0 and is passed over, but the stock is
                // still compared.
                if (p != 0) {
                    QVERIFY(r->BrisiStanje(p, false));
                    QVERIFY(f->con().execute(QStringLiteral("UPDATE %1 SET Protokol = NULL, Knjizeno = 0 WHERE Broj = ?")
                                                 .arg(d.tabela + u'0'),
                                             {d.broj}));
                }
                QCOMPARE(ocekivanoStanje(), QStringList());
                continue;
            }
            QVERIFY(r->Knjizi(dok.last().broj, dok.last().promena, dok.last().tabela) > 0);
            QCOMPARE(ocekivanoStanje().join(u'\n'), QString());
        }
        // The books without the write times, which differ by run.
        const QStringList kraj = f->snimak(
            {QStringLiteral("(SELECT Protokol, Broj, Promena, Objekat, U_Objekat, Protokol1 FROM Robno) r"),
             QStringLiteral("(SELECT Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, IznosUlaz, IznosIzlaz, Cena, ProdCena, "
                            "NabCena FROM RobnoStavke) rs"),
             QStringLiteral("Stanje")});
        for (const Dok& d : dok)
            if (const int p = kljuc(d); p != 0 && redova(QStringLiteral("Robno"), p) == 1) {
                QVERIFY(r->BrisiStanje(p, false));
                QVERIFY(f->con().execute(QStringLiteral("UPDATE %1 SET Protokol = NULL WHERE Broj = ?").arg(d.tabela + u'0'),
                                         {d.broj}));
            }
        // No lines left also means that every transfer took its pair along, as the loop above
        // un-posts by the source's key alone. The stock rows themselves may stay, as long as they
        // are at zero.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Stanje WHERE ABS(Zalihe) > 0.00005 OR ABS(Vrednost) > 0.00005 "
                                        "OR ABS(NabavnaVrednost) > 0.00005 OR ABS(Rezervacija) > 0.00005")),
                 0);
        // Both databases come to the same books.
        if (!f->postgres())
            sqliteKraj = kraj;
        else if (!sqliteKraj.isEmpty())
            QCOMPARE(kraj, sqliteKraj);
    }

    void ledgerLock()
    {
        // Starts as true, so the checks below see that a successful lookup sets it to false.
        bool greska = true;
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Protokol) VALUES ('N0', 1, 0)")));
        // Key 0 is no document: it must not lock even though a ledger row with key 0 was just
        // written.
        QVERIFY(!modRobno::PostojiUFinansijskom(0, &greska));
        QVERIFY(!greska);
        // An automatic order alone doesn't lock the document; the row in Promet, written next,
        // does.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Protokol) VALUES ('A1', 1, 5)")));
        QVERIFY(!modRobno::PostojiUFinansijskom(5));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Protokol) VALUES ('N1', 1, 5)")));
        QVERIFY(modRobno::PostojiUFinansijskom(5, &greska));
        QVERIFY(!greska);
        // A ledger that cannot be read locks the document.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Promet")}));
        // Key 6 has never had a ledger row, so the true here can come only from the failed read.
        // The flag tells the caller that this isn't a real hit.
        QVERIFY(modRobno::PostojiUFinansijskom(6, &greska));
        QVERIFY(greska);
    }

    void selectedNumbersInSelectionOrder()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Objekat) VALUES (11, 125, '01')"),
                           QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Objekat) VALUES (12, 125, '01')"),
                           QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Objekat) VALUES (13, 125, '01')"),
                           QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Objekat) VALUES (14, 125, '01')")}));
        // The model points to the recordset and the grid to the model, so the order of declaration
        // matters: they are destroyed in reverse, the grid first.
        ado::Recordset lista;
        QVERIFY(lista.open(QStringLiteral("SELECT Broj, Promena FROM Kalk0 ORDER BY Broj"), f->con()));
        ado::RecordsetModel model(&lista);
        DataGrid grid;
        grid.setModel(&model);
        grid.setMultiSelect(DataGrid::MultiSelectSimple);
        QCOMPARE(grid.rowCount(), 4);
        lista.moveFirst();
        lista.moveNext();
        // The recordset stands on 12, a row that isn't selected. The function has to visit the
        // selected rows to read their numbers and come back here.
        const auto tekuci = lista.bookmark();
        for (int row : {3, 0, 2})
            grid.selectRow(row);
        // Rows 0 to 3 hold 11 to 14, so selecting 3, 0, 2 must give 14, 11, 13: the order of
        // selection, not of the list. The call also switches on the serial-processing flag, which
        // cleanup() clears.
        const QVariantList brojevi = modRobno::DajOznaceneBrojeve(lista, grid);
        QCOMPARE(brojevi.size(), 3);
        QCOMPARE(brojevi.at(0).toInt(), 14);
        QCOMPARE(brojevi.at(1).toInt(), 11);
        QCOMPARE(brojevi.at(2).toInt(), 13);
        QVERIFY(app::SerijskaObrada());
        QCOMPARE(lista.bookmark(), tekuci);
    }

    void bakeryConsumption()
    {
        // An application-wide setting, switched on before anything is posted and off again further
        // down.
        app::opcije().Pekar = true;
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 8.00, 5.00, 5.00}}));
        QVERIFY(f->racun(6, QStringLiteral("01"), {S{1, 2, 10.00}}));
        auto r = motor();
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 1);
        const qint32 p = r->Knjizi(6, 222, QStringLiteral("Racun"));
        QCOMPARE(p, 2);

        // No routine: one log line, the posting stands.
        const auto logLines = [] {
            QFile log(db::errorLogPath());
            return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).count(QStringLiteral("UtrosakPoOtpremnici"))
                                                 : 0;
        };
        const int pre = logLines();
        r->KnjiziUtrosakPoOtpremnici(6);
        const int posle = logLines();
        QVERIFY(posle > pre);
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(redova(QStringLiteral("Robno"), p), 1);

        QVariantList primljeno, obrisano;
        // The registered routines just record their parameters, and returning true counts as
        // success. They write to local lists by reference, which is why cleanup() removes them.
        ado::ProcedureRegistry::add(QStringLiteral("UtrosakPoOtpremnici"), [&primljeno](ado::ProcedureCall& call) {
            primljeno << call.value(QStringLiteral("@Broj")) << call.value(QStringLiteral("@Magacin"));
            return true;
        });
        ado::ProcedureRegistry::add(QStringLiteral("UtrosakPoOtpremniciBrisi"), [&obrisano](ado::ProcedureCall& call) {
            obrisano << call.value(QStringLiteral("@Broj"));
            return true;
        });
        r->KnjiziUtrosakPoOtpremnici(6);
        // The routine gets the invoice's number, 6, not its ledger key, 2, and the warehouse "02",
        // not the invoice's own "01".
        QCOMPARE(primljeno, QVariantList({6, QStringLiteral("02")}));
        QCOMPARE(logLines(), posle);
        // Un-posting starts from the key but hands the deleting routine the document's number, so
        // the two routines speak of the same delivery.
        QVERIFY(r->BrisiStanje(p, false));
        QCOMPARE(obrisano, QVariantList({6}));
        // Without the option the routine is not called.
        app::opcije().Pekar = false;
        QCOMPARE(r->Knjizi(6, 222, QStringLiteral("Racun")), 2);
        QVERIFY(r->BrisiStanje(2, false));
        // Still the one call from before: with the option off, un-posting doesn't reach the
        // routine although it is registered.
        QCOMPARE(obrisano.size(), 1);
    }

    void stockCard()
    {
        QVERIFY(mart());
        const QStringList kolone{QStringLiteral("Protokol"), QStringLiteral("Dokument"), QStringLiteral("Ulaz"),
                                 QStringLiteral("Izlaz"), QStringLiteral("VrUlaza"), QStringLiteral("VrIzlaza"),
                                 QStringLiteral("Saldo"), QStringLiteral("Stanje"), QStringLiteral("VrUlazaNab"),
                                 QStringLiteral("PSaldo")};
        auto r = kartica(QStringLiteral("01"), QStringLiteral("1"));
        QVERIFY(r->Kartica());
        QVERIFY(r->Recordset());
        // Date, then type: the input of the 5th before its output.
        QCOMPARE(redovi(*r->Recordset(), kolone),
                 QStringList({QStringLiteral("12|D-12|2.00|0.00|19.50|0.00|18.00|2.00|12.00|18.00"),
                              QStringLiteral("10|D-10|10.00|0.00|80.00|0.00|80.00|10.00|50.00|80.00"),
                              QStringLiteral("11|D-11|0.00|4.00|0.00|32.00|-32.00|-4.00|0.00|-40.00")}));
        r->Recordset()->moveFirst();
        QVERIFY(r->Recordset()->value(QStringLiteral("Partner")).toString().startsWith(QStringLiteral("000001 ")));
        QCOMPARE(r->Recordset()->value(QStringLiteral("Naziv")).toString(), QStringLiteral("Artikal 1"));

        // The partner prefix keeps the rows of that partner.
        r->setPartner(QStringLiteral("000002"));
        QVERIFY(r->Kartica());
        QCOMPARE(r->Recordset()->recordCount(), 1);

        // A location kept at purchase price values its inputs at that price.
        auto nc = kartica(QStringLiteral("03"), QStringLiteral("1"));
        QVERIFY(nc->Kartica());
        // VrUlaza is 10 x 5.00 and 10 x 7.00, by each line's purchase price, while Saldo still
        // goes by the stock price, 10 x 8.00.
        QCOMPARE(redovi(*nc->Recordset(), {QStringLiteral("VrUlaza"), QStringLiteral("Saldo")}),
                 QStringList({QStringLiteral("50.00|80.00"), QStringLiteral("70.00|80.00")}));

        // An item without lines: an empty card.
        auto prazna = kartica(QStringLiteral("01"), QStringLiteral("2"));
        QVERIFY(prazna->Kartica());
        QCOMPARE(prazna->Recordset()->recordCount(), 0);
        // The first and the last day belong to the period, whatever form the date was stored in.
        QVERIFY(red(20, 125, QStringLiteral("01"), QDate(2024, 3, 1), QString(), 1, 0, 1, 1, 1, 0, 2)
                && red(21, 125, QStringLiteral("01"), QDate(2024, 3, 31), QString(), 1, 0, 1, 1, 1, 0, 2)
                && red(22, 125, QStringLiteral("01"), QDate(2024, 4, 1), QString(), 1, 0, 1, 1, 1, 0, 2)
                && red(23, 125, QStringLiteral("01"), QDate(2024, 2, 29), QString(), 1, 0, 1, 1, 1, 0, 2));
        // Rewrites one date as a bare day without a time. Where dates are compared as text, such a
        // value sorts before the same day with a time and could drop out of the first day.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Robno SET Datum = '2024-03-01' WHERE Protokol = 20")));
        QVERIFY(prazna->Kartica());
        QCOMPARE(redovi(*prazna->Recordset(), {QStringLiteral("Protokol")}),
                 QStringList({QStringLiteral("20"), QStringLiteral("21")}));

        // The warehouses' common card is the one of "1101".
        auto mag = kartica(QStringLiteral("mag"), QStringLiteral("1"));
        QVERIFY(mag->Kartica());
        // The engine replaces its own location with the real one, so the property reads
        // differently after the call.
        QCOMPARE(mag->Objekat(), QStringLiteral("1101"));
        QCOMPARE(mag->Recordset()->recordCount(), 0);
    }

    void warehouseState()
    {
        QVERIFY(mart());
        const QStringList kolone{QStringLiteral("Objekat"), QStringLiteral("Artikal"), QStringLiteral("Cena"),
                                 QStringLiteral("Ulaz"), QStringLiteral("Izlaz"), QStringLiteral("Stanje"),
                                 QStringLiteral("VrUlaza"), QStringLiteral("VrIzlaza"), QStringLiteral("Saldo"),
                                 QStringLiteral("ProdCena")};
        auto r = kartica(QStringLiteral("01"), QString());
        // False is the expected answer here, as no item was given; the recordset is what tells
        // this from a failure.
        QVERIFY(!r->Kartica());
        QVERIFY(r->Recordset());
        // Inputs 10 + 2 = 12 and output 4 leave 8 pieces. In value, 80.00 + 19.50 = 99.50 less
        // 32.00 is 67.50. The price of 8.00 comes from the input of the 5th and not from the 9.00
        // of the 4th, though that one has the higher key.
        QCOMPARE(redovi(*r->Recordset(), kolone),
                 QStringList{QStringLiteral("01|1|8.00|12.00|4.00|8.00|99.50|32.00|67.50|8.00")});
        r->Recordset()->moveFirst();
        QCOMPARE(r->Recordset()->value(QStringLiteral("Partner")).toString(), QStringLiteral("000001"));

        // Only outputs: no input, negative stock.
        auto izlazi = kartica(QStringLiteral("02"), QString());
        QVERIFY(!izlazi->Kartica());
        // The price is 0.00 because there is no input to take it from, yet the value is still
        // worked out from the line: 3 x 11.00 = 33.00.
        QCOMPARE(redovi(*izlazi->Recordset(), kolone),
                 QStringList{QStringLiteral("02|1|0.00|0.00|3.00|-3.00|0.00|33.00|-33.00|0.00")});

        // All warehouses; all shops.
        auto mag = kartica(QStringLiteral("mag"), QString());
        // Of the three locations with lines in March, "01" is a warehouse and "02" and "03" are
        // shops, so the two group names split them without overlap.
        QVERIFY(!mag->Kartica());
        QCOMPARE(mag->Recordset()->recordCount(), 1);
        auto prod = kartica(QStringLiteral("prod"), QString());
        QVERIFY(!prod->Kartica());
        QCOMPARE(redovi(*prod->Recordset(), {QStringLiteral("Objekat")}),
                 QStringList({QStringLiteral("02"), QStringLiteral("03")}));

        // At purchase price the price is the item's average purchase price.
        auto nc = kartica(QStringLiteral("03"), QString());
        QVERIFY(!nc->Kartica());
        // (10 x 5.00 + 10 x 7.00) / 20 = 6.00, so here the price isn't that of the latest input,
        // which would be 7.00.
        QCOMPARE(redovi(*nc->Recordset(), {QStringLiteral("Cena"), QStringLiteral("ProdCena")}),
                 QStringList{QStringLiteral("6.00|6.00")});
    }

    // The state's price, partner and purchase price come from the latest
    // line: a later day before a higher key, a higher key (9 before 10, not
    // as text) and a higher line within the day; with outputs below zero
    // the latest output's selling price.  On the embedded database a day
    // written without its time comes before the same day with one, as the
    // dates sort.
    void warehouseStateTakesTheLatestLine()
    {
        const QString o = QStringLiteral("01");
        // Three items, one rule each. Item 1 has two documents on one day, and the later one gets
        // a second line. Item 2 has the higher key on the earlier day. Item 3 has one input and
        // two outputs with negative quantities, again with the higher key on the earlier day.
        QVERIFY(red(9, 125, o, QDate(2024, 3, 5), QStringLiteral("P9"), 1, 0, 7, 7, 7));
        QVERIFY(red(10, 125, o, QDate(2024, 3, 5), QStringLiteral("P10"), 1, 0, 8, 8, 6));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                "IznosUlaz, IznosIzlaz, Cena, ProdCena, NabCena) "
                                                "VALUES (10, 2, '01', 1, 1, 0, 0, 0, 8.5, 8.5, 6.5)")));
        QVERIFY(red(30, 125, o, QDate(2024, 3, 4), QStringLiteral("P30"), 1, 0, 4, 4, 4, 0, 2));
        QVERIFY(red(21, 125, o, QDate(2024, 3, 6), QStringLiteral("P21"), 1, 0, 5, 5, 5, 0, 2));
        QVERIFY(red(22, 125, o, QDate(2024, 3, 2), QStringLiteral("P22"), 1, 0, 3, 3, 3, 0, 3));
        QVERIFY(red(40, 225, o, QDate(2024, 3, 5), QStringLiteral("P40"), 0, -2, 12, 12, 3, 0, 3));
        QVERIFY(red(39, 225, o, QDate(2024, 3, 8), QStringLiteral("P39"), 0, -1, 13, 13, 3, 0, 3));
        const QStringList kolone{QStringLiteral("Artikal"), QStringLiteral("Cena"), QStringLiteral("Partner"),
                                 QStringLiteral("NabCena"), QStringLiteral("Ulaz"), QStringLiteral("Izlaz")};
        auto r = kartica(o, QString());
        r->Kartica();
        QVERIFY(r->Recordset());
        QCOMPARE(redovi(*r->Recordset(), kolone),
                 QStringList({QStringLiteral("1|8.50|P10|6.50|3.00|0.00"), QStringLiteral("2|5.00|P21|5.00|2.00|0.00"),
                              QStringLiteral("3|13.00|P22|3.00|1.00|-3.00")}));
        if (f->postgres())
            return;
        // Both documents are of the 5th, but key 10 now has a bare day and sorts before key 9, so
        // the price and partner turn to those of key 9.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Robno SET Datum = '2024-03-05' WHERE Protokol = 10")));
        auto s = kartica(o, QString());
        s->Kartica();
        QVERIFY(s->Recordset());
        // value(0) gives an empty string when there is no row, so an empty state fails the
        // comparison instead of reading past the end.
        QCOMPARE(redovi(*s->Recordset(), {QStringLiteral("Artikal"), QStringLiteral("Cena"), QStringLiteral("Partner")}).value(0),
                 QStringLiteral("1|7.00|P9"));
    }

    void cardFailureIsLogged()
    {
        QVERIFY(mart());
        // The card reads the partner's name from this table, so its query now fails in the
        // database.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Partneri")}));
        const auto logLines = [] {
            QFile log(db::errorLogPath());
            return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).count(QStringLiteral("clsRobno.Kartica"))
                                                 : 0;
        };
        const int pre = logLines();
        auto r = kartica(QStringLiteral("01"), QStringLiteral("1"));
        // The same false as for a state, but without a recordset. The failure goes to the log and
        // no message is shown, so a caller that ignores the missing recordset gets no other sign.
        QVERIFY(!r->Kartica());
        QVERIFY(!r->Recordset());
        QVERIFY(logLines() > pre);
        QVERIFY(f->messages.shown().isEmpty());
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included here, after
// the class.
VRK_TEST_MAIN(TstUnposting)
#include "tst_unposting.moc"
