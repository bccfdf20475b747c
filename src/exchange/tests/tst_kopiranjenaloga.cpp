// The order-copy routine between two bookkeepings and through the transfer
// package, on both databases: orders present replaced or kept, kinds
// chosen, a missing account added with its name cut to the target's
// column, an order with a refused line left out whole, the source's keys
// and open-item marks left behind, a failure midway that leaves every
// table of the target as it was, and hostile packages refused whole.
#include "testsupport/TestMain.h"
#include "RazmjenaFixture.h"

#include "core/settings/IniVrednost.h"
#include "core/util/ModZipUnzip.h"
#include "exchange/orders/IzvorNaloga.h"
#include "exchange/orders/KopiranjeNaloga.h"
#include "exchange/orders/PaketNaloga.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QRegularExpression>


using namespace vrk;
using namespace vrk::exchange;

namespace tst_kopiranjenaloga_detail {

// Amounts are decimal text such as 30.25, and an empty one is booked as 0. A partner left out of
// the initializer stays empty and reaches the database as NULL, which the row snapshots below show
// as a dash.
struct Linija
{
    QString konto;
    QString duguje, potrazuje;
    QString partner;
};

// An order whose header carries its lines' sums and count; each line also
// carries a posting key and the open-item marks of the books it is in.
bool nalog(ado::Connection& con, const QString& tabela, const QString& broj, int vrsta, const QDate& datum,
           const QList<Linija>& linije)
{
    // The header totals are summed from the same texts that go into the lines, so an order made
    // here agrees with its header. Tests that need a mismatch have to spoil the data afterwards.
    Money d, p;
    int rb = 0;
    // Only the ledger insert fills Uplata and Zatv; the insert for the other line table leaves
    // those two columns out.
    const bool promet = tabela == QLatin1String("Promet");
    for (const Linija& l : linije) {
        ++rb;
        // The parse result is dereferenced at once, so each amount in the test data must be text
        // that Money::parse accepts.
        d += *Money::parse(l.duguje.isEmpty() ? QStringLiteral("0") : l.duguje);
        p += *Money::parse(l.potrazuje.isEmpty() ? QStringLiteral("0") : l.potrazuje);
        // Both statements take the same nine parameters in the same order, so one argument list
        // serves either. The marks 55, 3, 20 and 1 are literals: rows showing them are the
        // target's own, while copied rows must show 0, NULL, 0.00 and 0.
        const QString sql = promet ? QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Partner, Datum, Opis, "
                                                    "Duguje, Potrazuje, Promena, Protokol, Ios, Uplata, Zatv) VALUES "
                                                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, 55, 3, 20, 1)")
                                   : QStringLiteral("INSERT INTO %1 (Nalog, RedBroj, Konto, Partner, Datum, Opis, Duguje, "
                                                    "Potrazuje, Promena, Protokol, Ios) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                                    "?, 55, 3)")
                                         .arg(tabela);
        if (!con.execute(sql, {broj, rb, l.konto, l.partner.isEmpty() ? QVariant() : QVariant(l.partner), datum,
                               QStringLiteral("Stavka %1").arg(rb),
                               QVariant::fromValue(*Money::parse(l.duguje.isEmpty() ? QStringLiteral("0") : l.duguje)),
                               QVariant::fromValue(*Money::parse(l.potrazuje.isEmpty() ? QStringLiteral("0") : l.potrazuje)),
                               vrsta})) {
            // The caller's QVERIFY would show only the failed expression, so the database's own
            // message is logged here.
            qWarning("%s", qPrintable(con.lastErrorText()));
            return false;
        }
    }
    // The header table's name is the line table's name with Br added. After the loop rb holds the
    // number of the last line, which is also the line count, because numbering starts at 1 and has
    // no gaps.
    return con.execute(QStringLiteral("INSERT INTO %1Br (Nalog, Vrsta, DatumNaloga, UkupnoDuguje, UkupnoPotrazuje, "
                                      "Stavki, Knjizeno) VALUES (?, ?, ?, ?, ?, ?, 1)")
                           .arg(tabela),
                       {broj, vrsta, datum, QVariant::fromValue(d), QVariant::fromValue(p), rb});
}

// Everything of the target's books that a copy may touch.
QString knjige(ado::Connection& con, const QString& tabela = QStringLiteral("Promet"))
{
    // Headers, lines and the chart of accounts become one text, so a single comparison before and
    // after a copy covers all three. An account left behind by a failed copy would show up here as
    // well as a stray line.
    return test::zaglavljaNaloga(con, tabela) + u'#' + test::stavkeNaloga(con, tabela) + u'#'
           + test::redovi(con, QStringLiteral("KontniPlan"), QStringLiteral("Konto, Opis, Analitika, Kupci, ZiroRacun"),
                          QStringLiteral("Konto"));
}

// The header of each order against its lines: sums and count.
QString nesaglasnaZaglavlja(ado::Connection& con, const QString& tabela)
{
    // The WHERE clause travels inside the table argument, with h as the header's alias. An empty
    // result means that no header disagrees. For a header without lines the SUMs are NULL and
    // their comparisons are not true, so it is the count that catches it: Stavki 2 against 0
    // lines.
    return test::redovi(con,
                        QStringLiteral("%1Br h WHERE h.Stavki <> (SELECT COUNT(*) FROM %1 l WHERE l.Nalog = h.Nalog) "
                                       "OR h.UkupnoDuguje <> (SELECT SUM(l.Duguje) FROM %1 l WHERE l.Nalog = h.Nalog) "
                                       "OR h.UkupnoPotrazuje <> (SELECT SUM(l.Potrazuje) FROM %1 l WHERE l.Nalog = "
                                       "h.Nalog)")
                            .arg(tabela),
                        QStringLiteral("h.Nalog"), QStringLiteral("h.Nalog"));
}

// A file that can't be opened gives the same empty array as an empty file, so callers make sure
// beforehand that the files were written.
QByteArray procitaj(const QString& putanja)
{
    QFile f(putanja);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tst_kopiranjenaloga_detail

using namespace tst_kopiranjenaloga_detail;

// Each test row works on two fresh databases: the source books inside the fixture and a separate
// target. init() fills both with the same starting orders, the tests copy through kopiraj() or a
// package, and they compare text snapshots of the target. Expected values in the tests therefore
// depend on the orders booked in init().
class TstKopiranjeNaloga : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::RazmjenaFixture> f;
    std::unique_ptr<test::TestDatabase> m_cilj;

    // Both accessors dereference pointers that init() sets and cleanup() clears, so they can be
    // used only between the two.
    ado::Connection& izvor() { return f->con(); }
    ado::Connection& cilj() { return m_cilj->connection(); }

    // The target keeps a shorter account name than the source.
    static bool ciljneKnjige(ado::Connection& con)
    {
        // Just the two line tables and their header tables are taken from the working template;
        // the chart of accounts is made by hand below because its column widths matter to the
        // tests.
        const QStringList imena{"Promet", "PrometBr", "Nalog", "NalogBr"};
        for (const db::TableDef& t : db::workingTemplateTables())
            if (imena.contains(t.name()) && !db::createTableIfMissing(con, t))
                return false;
        // Opis holds 12 characters here, so a longer name from the source has to be cut to fit.
        // The chart starts with 2020 alone, which makes 6000 an account that the copy must add and
        // 9999 one it can't find.
        return test::izvrsi(con, {QStringLiteral("CREATE TABLE KontniPlan (Konto VARCHAR(10) NOT NULL PRIMARY KEY, "
                                                 "Opis VARCHAR(12), ZiroRacun VARCHAR(20), Analitika SMALLINT NOT NULL, "
                                                 "Kupci SMALLINT NOT NULL, Aktivan SMALLINT DEFAULT 1)"),
                                  QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci) VALUES ('2020', "
                                                 "'Kupci', 1, 1)")});
    }

    // The source is narrowed by the whole selection, but the target's selection drops the kinds
    // and keeps numbers and dates. An order in the target is thus matched whatever its kind, even
    // when the source is asked only for kinds 10 and 11.
    IshodKopiranja kopiraj(const IzborNaloga& izb, bool brisi, const QString& tabela = QStringLiteral("Promet"))
    {
        IzvorKnjigovodstvo src(izvor(), tabela, izb);
        PodesavanjaKopiranja p;
        p.tabela = tabela;
        p.brisi = brisi;
        IzborNaloga bezVrsta = izb;
        bezVrsta.vrste.clear();
        p.ciljniIzbor = bezVrsta;
        return kopirajNaloge(src, cilj(), p);
    }
    // Both ends belong to the range: 1 to 3 takes orders 1, 2 and 3. Dates and kinds keep their
    // defaults, so they don't narrow the choice in these tests.
    static IzborNaloga brojevi(const char* od, const char* doo)
    {
        IzborNaloga i;
        i.odBroja = QString::fromLatin1(od);
        i.doBroja = QString::fromLatin1(doo);
        return i;
    }

private slots:
    // These are global data rows, so QtTest runs every test function once for each dialect, and
    // init() fetches the current one.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::RazmjenaFixture>();
        if (!f->postavi(dialect)) {
            // The flag has to be read before the reset, which destroys the fixture holding db. No
            // database at all means the server isn't configured and the case is skipped; a
            // database whose books could not be made is a failure.
            const bool nema = !f->db;
            f.reset();
            if (nema)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the books were not made");
        }
        m_cilj = test::TestDatabase::create(dialect);
        // The null check must stand first, since cilj() dereferences m_cilj.
        QVERIFY(m_cilj && ciljneKnjige(cilj()));
        // This is longer than the target's 12-character column, so it arrives there as "Prihodi od
        // p".
        const QString dugi = QStringLiteral("Prihodi od prodaje robe na domaćem tržištu");
        QVERIFY(izvor().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, ZiroRacun) "
                                               "VALUES ('2020', 'Kupci', 1, 1, NULL), ('6000', ?, 0, 1, '160-1')"),
                                {dugi}));
        const QDate d(2025, 3, 5);
        QVERIFY(nalog(izvor(), "Promet", "1", 10, d, {{"2020", "100.00", "", "P1"}, {"6000", "", "100.00"}}));
        QVERIFY(nalog(izvor(), "Promet", "2", 11, d.addDays(1), {{"2020", "30.25", ""}, {"6000", "", "30.25"}}));
        // Account 9999 is in neither chart, so this order can't be copied with its account added,
        // unlike orders 1 and 2.
        QVERIFY(nalog(izvor(), "Promet", "3", 25, d.addDays(2), {{"9999", "5.00", ""}, {"6000", "", "5.00"}}));
        // The target's own: an older order 1, and one of another kind.
        QVERIFY(nalog(cilj(), "Promet", "1", 10, d, {{"2020", "1.00", ""}, {"2020", "", "1.00"}}));
        // Order 4 exists only in the target. It must survive each copy, even where its date, 5
        // March, falls inside the chosen range and replacing is on.
        QVERIFY(nalog(cilj(), "Promet", "4", 30, d, {{"2020", "7.00", ""}, {"2020", "", "7.00"}}));
        // The target requires a known account on every line.
        QVERIFY(test::kvar(cilj(), QStringLiteral("Promet"),
                           QStringLiteral("NOT EXISTS (SELECT 1 FROM KontniPlan k WHERE k.Konto = NEW.Konto)"), true));
    }
    void cleanup()
    {
        m_cilj.reset();
        f.reset();
    }

    void copyReplacesOrKeeps_data()
    {
        QTest::addColumn<bool>("brisi");
        // The expected headers are one text: number, kind, date, debit, credit and line count,
        // with a bar between orders.
        QTest::addColumn<QString>("zaglavlja");
        // Order 1 shows which way the option went: 100.00 is the source's amount and 1.00 the
        // target's own.
        QTest::newRow("delete option on") << true << "1 10 2025-03-05 100.00 100.00 2|2 11 2025-03-06 30.25 30.25 2|"
                                                     "4 30 2025-03-05 7.00 7.00 2";
        QTest::newRow("delete option off") << false << "1 10 2025-03-05 1.00 1.00 2|2 11 2025-03-06 30.25 30.25 2|"
                                                       "4 30 2025-03-05 7.00 7.00 2";
    }

    void copyReplacesOrKeeps()
    {
        QFETCH(bool, brisi);
        QFETCH(QString, zaglavlja);
        // The range covers the source's three orders. Order 1 is in both books, order 2 is new to
        // the target, and order 3 has the unknown account.
        const IshodKopiranja i = kopiraj(brojevi("1", "3"), brisi);
        QVERIFY2(i.uspjeh, qPrintable(i.greska));
        // With replacing on, orders 1 and 2 are copied. With it off, only order 2 is, and order 1
        // counts as skipped. Order 3 is in neither count; it is listed in izostavljeni, and the
        // run still succeeds.
        QCOMPARE(i.kopirano, brisi ? 2 : 1);
        QCOMPARE(i.preskoceno, brisi ? 0 : 1);
        // Order 3's account is in neither chart: the whole order stays out.
        QCOMPARE(i.izostavljeni, QStringList{"3"});
        QCOMPARE(i.poruke, QStringList{QStringLiteral("Konto 9999 ne postoji u kontnom planu u knjigovodstvu u koje se "
                                                      "kopiraju nalozi. Nalog 3 nije kopiran.")});
        QCOMPARE(test::zaglavljaNaloga(cilj(), QStringLiteral("Promet")), zaglavlja);
        QCOMPARE(nesaglasnaZaglavlja(cilj(), QStringLiteral("Promet")), QString());
        // The account added ahead of its line, its name cut to the column.
        QCOMPARE(test::redovi(cilj(), QStringLiteral("KontniPlan"),
                              QStringLiteral("Konto, Opis, Analitika, Kupci, ZiroRacun"), QStringLiteral("Konto")),
                 QStringLiteral("2020 Kupci 1 1 -|6000 Prihodi od p 0 1 160-1"));
        // The source's posting key and open-item marks stay behind.
        QCOMPARE(test::redovi(cilj(), QStringLiteral("Promet"),
                              QStringLiteral("Nalog, RedBroj, Partner, Protokol, Ios, Uplata, Zatv"),
                              QStringLiteral("Nalog, RedBroj")),
                 brisi ? QStringLiteral("1 1 P1 0 - 0.00 0|1 2 - 0 - 0.00 0|2 1 - 0 - 0.00 0|2 2 - 0 - 0.00 0|"
                                        "4 1 - 55 3 20.00 1|4 2 - 55 3 20.00 1")
                       : QStringLiteral("1 1 - 55 3 20.00 1|1 2 - 55 3 20.00 1|2 1 - 0 - 0.00 0|2 2 - 0 - 0.00 0|"
                                        "4 1 - 55 3 20.00 1|4 2 - 55 3 20.00 1"));
    }

    void kindsChooseTheOrders()
    {
        // No number range is set, so dates and kinds alone decide. All three source orders fall
        // within 5 to 7 March, and order 3 is kept out by its kind, 25.
        IzborNaloga izb;
        izb.odDatuma = QDate(2025, 3, 5);
        izb.doDatuma = QDate(2025, 3, 7);
        izb.vrste = *procitajVrste(QStringLiteral("10, 11"));
        const IshodKopiranja i = kopiraj(izb, true);
        QVERIFY2(i.uspjeh, qPrintable(i.greska));
        // Order 3 is filtered out by the source, so it isn't read as an order with a missing
        // account.
        QCOMPARE(i.kopirano, 2);
        QCOMPARE(test::zaglavljaNaloga(cilj(), QStringLiteral("Promet")),
                 QStringLiteral("1 10 2025-03-05 100.00 100.00 2|2 11 2025-03-06 30.25 30.25 2|"
                                "4 30 2025-03-05 7.00 7.00 2"));
        QString pogresno;
        // One bad entry refuses the whole list, including the valid 10, and the entry itself is
        // handed back for the message.
        QVERIFY(!procitajVrste(QStringLiteral("10,x"), &pogresno));
        QCOMPARE(pogresno, QStringLiteral("x"));
        // Empty text is a valid answer, an empty list and not a failure; an empty list of kinds
        // sets no limit.
        QCOMPARE(*procitajVrste(QString()), QList<int>{});
    }

    // The target's own order of the same number, dated outside the range,
    // is neither compared nor overwritten: the source's order stays out.
    void orderOfAnotherDateIsKept()
    {
        // The source's order 2 is dated 6 March, the target's 2 January, so the date range below
        // takes in the first and not the second.
        QVERIFY(nalog(cilj(), "Promet", "2", 10, QDate(2025, 1, 2), {{"2020", "3.00", ""}, {"2020", "", "3.00"}}));
        IzborNaloga izb;
        izb.odDatuma = QDate(2025, 3, 5);
        izb.doDatuma = QDate(2025, 3, 6);
        const IshodKopiranja i = kopiraj(izb, true);
        QVERIFY2(i.uspjeh, qPrintable(i.greska));
        // Replacing is on, yet only order 1 is replaced. Order 2 keeps its January date and its
        // 3.00, because the target's order lies outside the selection that may be overwritten.
        QCOMPARE(i.izostavljeni, QStringList{"2"});
        QCOMPARE(i.poruke, QStringList{QStringLiteral("Nalog 2 već postoji u knjigovodstvu u koje se kopiraju nalozi, "
                                                      "van izabranog opsega. Nalog 2 nije kopiran.")});
        QCOMPARE(test::zaglavljaNaloga(cilj(), QStringLiteral("Promet")),
                 QStringLiteral("1 10 2025-03-05 100.00 100.00 2|2 10 2025-01-02 3.00 3.00 2|"
                                "4 30 2025-03-05 7.00 7.00 2"));
    }

    void failureMidwayLeavesTheTarget()
    {
        const QString pre = knjige(cilj());
        // The fault strikes the header of order 2 only, so order 1 by itself could be written
        // without trouble. The copy must undo that work too.
        QVERIFY(test::kvar(cilj(), QStringLiteral("PrometBr"), QStringLiteral("NEW.Nalog = '2'")));
        const IshodKopiranja i = kopiraj(brojevi("1", "3"), true);
        // A database error fails the whole run, whereas a missing account only leaves out its own
        // order.
        QVERIFY(!i.uspjeh);
        QVERIFY(!i.greska.isEmpty());
        QCOMPARE(knjige(cilj()), pre);
        // An empty selection writes nothing and says so.
        const IshodKopiranja prazan = kopiraj(brojevi("7", "8"), true);
        // An empty selection has its own flag and does not count as success, so a caller can tell
        // it from a run in which orders were only skipped.
        QVERIFY(prazan.praznIzbor && !prazan.uspjeh);
        QCOMPARE(knjige(cilj()), pre);
    }

    // Orders being entered, sent as a package and received into the
    // ledger of another bookkeeping: the same rows, twice the same.
    void packageRoundTrip()
    {
        const QDate d(2025, 4, 1);
        QVERIFY(nalog(izvor(), "Nalog", "11", 10, d, {{"2020", "12.34", "", "P1"}, {"6000", "", "12.34"}}));
        // An amount of one hundredth shows whether the smallest value passes through the XML
        // unchanged.
        QVERIFY(nalog(izvor(), "Nalog", "12", 10, d, {{"2020", "0.01", ""}, {"6000", "", "0.01"}}));
        IzborNaloga izb = brojevi("11", "12");
        izb.doKrajaDana = false;
        const QString folder = f->putanja(QStringLiteral("prenos"));
        QString zasto;
        // The result is empty on failure, with the reason in zasto. On success it lists three
        // paths in a fixed order: headers, lines, accounts.
        const auto fajlovi = napisiFajlovePaketa(izvor(), QStringLiteral("Nalog"), izb, folder, &zasto);
        QVERIFY2(fajlovi, qPrintable(zasto));
        const QString zip = f->putanja(QStringLiteral("Nalozi0401.zip"));
        QVERIFY(ModZipUnzip::SpakujNovu(zip, *fajlovi));
        const QString raspakovano = f->putanja(QStringLiteral("primljeno"));
        QVERIFY(ModZipUnzip::Raspakuj(zip, raspakovano));
        // The files are named after the ledger although the orders came from the Nalog table, so
        // the receiver needn't know which table they left. The extra parentheses keep the commas
        // in the braces from splitting the macro's arguments.
        QCOMPARE(QDir(raspakovano).entryList(QDir::Files, QDir::Name),
                 (QStringList{"KontniPlan.xml", "Promet.xml", "PrometBr.xml"}));
        // The package is read from disk anew at each call, so a second receipt starts from the
        // files and not from rows already used.
        auto primi = [&](bool brisi) {
            OdbijenPaket razlog;
            const auto paket = procitajPaket(raspakovano, &razlog);
            // A refused package is turned into a failed outcome with its reason as the error text,
            // so the checks below can treat both kinds of failure alike.
            if (!paket)
                return IshodKopiranja{false, 0, 0, {}, {}, razlog.poruka};
            IzvorPaket src(paket->zaglavlja, paket->stavke, paket->konta);
            PodesavanjaKopiranja p;
            p.brisi = brisi;
            return kopirajNaloge(src, cilj(), p);
        };
        IshodKopiranja i = primi(true);
        QVERIFY2(i.uspjeh, qPrintable(i.greska));
        QCOMPARE(i.kopirano, 2);
        // Protokol and Ios are left out of the comparison because they aren't carried over. The
        // source side has no filter, so its Nalog table must hold nothing but orders 11 and 12.
        QCOMPARE(test::redovi(cilj(), QStringLiteral("Promet WHERE Nalog IN ('11', '12')"),
                              QStringLiteral("Nalog, RedBroj, Konto, Partner, Datum, Opis, Duguje, Potrazuje, Promena"),
                              QStringLiteral("Nalog, RedBroj")),
                 test::redovi(izvor(), QStringLiteral("Nalog"),
                              QStringLiteral("Nalog, RedBroj, Konto, Partner, Datum, Opis, Duguje, Potrazuje, Promena"),
                              QStringLiteral("Nalog, RedBroj")));
        QCOMPARE(nesaglasnaZaglavlja(cilj(), QStringLiteral("Promet")), QString());
        const QString posle = knjige(cilj());
        // Replacing orders with themselves must give the same books, with no doubled lines or
        // accounts.
        i = primi(true);
        QVERIFY(i.uspjeh);
        QCOMPARE(knjige(cilj()), posle);
        // With replacing off both orders are skipped, and a run that copies nothing this way is
        // still a success.
        i = primi(false);
        QVERIFY(i.uspjeh);
        QCOMPARE(i.preskoceno, 2);
        QCOMPARE(knjige(cilj()), posle);
    }

    void hostilePackagesAreRefused_data()
    {
        // The number selects the matching case in the test's switch, so the two lists must change
        // together. The text is only a part of the expected message, compared without regard to
        // case.
        QTest::addColumn<int>("slucaj");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("entry outside the folder") << 1 << "nedozvoljenu putanju: ../x.xml";
        QTest::newRow("two names by case") << 2 << "Paket ima više fajlova imena Promet.xml koja se razlikuju samo po "
                                                   "velikim i malim slovima. Ništa nije upisano.";
        QTest::newRow("not a rowset") << 3 << "Fajl Promet.xml iz paketa nije zapis redova";
        QTest::newRow("abc as line number") << 4 << "Fajl Promet.xml iz paketa, red 2, kolona RedBroj: vrijednost nije "
                                                    "ispravna. Ništa nije upisano.";
        QTest::newRow("no line number column") << 5 << "Fajl Promet.xml iz paketa nema kolonu RedBroj. Ništa nije "
                                                       "upisano.";
        QTest::newRow("past the bound") << 6 << "je veća nego što je dozvoljeno";
        QTest::newRow("no header file") << 7 << "U paketu nema fajla PrometBr.xml. Ništa nije upisano.";
    }

    void hostilePackagesAreRefused()
    {
        QFETCH(int, slucaj);
        QFETCH(QString, poruka);
        const QString pre = knjige(cilj());
        const QString folder = f->putanja(QStringLiteral("izvor"));
        IzborNaloga izb = brojevi("1", "2");
        const auto fajlovi = napisiFajlovePaketa(izvor(), QStringLiteral("Promet"), izb, folder, nullptr);
        QVERIFY(fajlovi);
        // The positions follow the order in which the package writer lists its files. The pairs
        // below keep that order, which is why the cases reach the lines as sadrzaj[1].
        QByteArray zaglavlja = procitaj(fajlovi->at(0)), stavke = procitaj(fajlovi->at(1)),
                   konta = procitaj(fajlovi->at(2));
        QList<QPair<QByteArray, QByteArray>> sadrzaj{
            {"PrometBr.xml", zaglavlja}, {"Promet.xml", stavke}, {"KontniPlan.xml", konta}};
        switch (slucaj) {
        case 1: sadrzaj << qMakePair(QByteArray("../x.xml"), QByteArray("<x/>")); break;
        // On a file system that ignores case, this entry and Promet.xml would land on the same
        // file.
        case 2: sadrzaj << qMakePair(QByteArray("promet.xml"), stavke); break;
        case 3: sadrzaj[1].second = "nije xml"; break;
        case 4: {
            // The second line's number written as text.
            QString t = QString::fromUtf8(stavke);
            const QRegularExpression drugi(QStringLiteral("(redbroj)=\"2\""), QRegularExpression::CaseInsensitiveOption);
            // Without this check, a pattern that matched nothing would leave a good package and
            // the test would fail for a misleading reason.
            QVERIFY(t.contains(drugi));
            t.replace(drugi, QStringLiteral("\\1=\"abc\""));
            sadrzaj[1].second = t.toUtf8();
            break;
        }
        case 5:
            // The column is renamed throughout the file, in its definition as well as in the rows,
            // so the file still agrees with itself and only the expected column is missing.
            sadrzaj[1].second = QString::fromUtf8(stavke)
                                    .replace(QRegularExpression(QStringLiteral("\\bredbroj\\b"),
                                                                QRegularExpression::CaseInsensitiveOption),
                                             QStringLiteral("RedniBr"))
                                    .toUtf8();
            break;
        case 6:
            // The limit of 2 is below the package's three files as well as its four order lines.
            MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Arhiva"), QStringLiteral("NajviseStavki"),
                                  QStringLiteral("2"));
            break;
        case 7: sadrzaj.removeFirst(); break;
        }
        const QString zip = f->putanja(QStringLiteral("zlo.zip"));
        test::pisiZip(zip, sadrzaj);
        // The folder is made directly under the fixture's own, so an entry named ../x.xml would
        // come out as x.xml in the fixture's folder, which is where the last check looks.
        QTemporaryDir privatni(f->putanja(QStringLiteral("prijem-XXXXXX")));
        // Earlier messages are dropped so that the text collected below comes from this unpacking
        // alone.
        f->poruke.clear();
        QString receno;
        // A package can be refused at two stages. Unpacking reports through the captured messages,
        // reading through its reason argument, and either way the text ends up in receno.
        if (!ModZipUnzip::Raspakuj(zip, privatni.path())) {
            receno = f->poruke.texts().join(u'\n');
        } else {
            OdbijenPaket razlog;
            const auto paket = procitajPaket(privatni.path(), &razlog);
            QVERIFY(!paket);
            // The flag is reserved for a package without its header file; the other refusals must
            // leave it unset.
            QCOMPARE(razlog.nemaZaglavlja, slucaj == 7);
            receno = razlog.poruka;
        }
        // The limit from case 6 is cleared before the final checks, because a failing QVERIFY
        // leaves the function at once.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Arhiva"), QStringLiteral("NajviseStavki"),
                              QString());
        QVERIFY2(receno.contains(poruka, Qt::CaseInsensitive), qPrintable(receno));
        QCOMPARE(knjige(cilj()), pre);
        QVERIFY(!QFileInfo::exists(f->putanja(QStringLiteral("x.xml"))));
    }

    // A package received into the ledger is checked before anything of an
    // order is written: each spoiled package below is refused with its
    // message and leaves the target as it was; the package as it was sent
    // is then received whole, its headers' totals those of its lines.
    void spoiledPackageIsRefused_data()
    {
        QTest::addColumn<int>("slucaj");
        QTest::addColumn<QString>("nalozi");  // the orders packed, "1" or "1-2"
        QTest::addColumn<QString>("poruka");
        // Expected messages are whole texts here. Amounts are shown with a decimal comma, so 30.26
        // in the package reads as 30,26.
        QTest::newRow("unbalanced order") << 1 << "2" << "Nalog 2 nije u ravnoteži: duguje 30,26, potražuje 30,25. Nalog 2 "
                                                         "nije kopiran.";
        QTest::newRow("unknown account") << 2 << "2" << "Konto 8888 ne postoji u kontnom planu u knjigovodstvu u koje se "
                                                        "kopiraju nalozi. Nalog 2 nije kopiran.";
        QTest::newRow("account with control characters")
            << 3 << "2" << "Konto 6000?? ne postoji u kontnom planu u knjigovodstvu u koje se kopiraju nalozi. Nalog 2 "
                           "nije kopiran.";
        QTest::newRow("text amount declared as text")
            << 4 << "1" << "Stavka 1 naloga 1: vrijednost „abc” nije ispravna za kolonu Duguje. Nalog 1 nije kopiran.";
        QTest::newRow("lines of no header") << 5 << "1" << "paket ima stavke naloga bez zaglavlja: 999999 (2 stavki).";
        QTest::newRow("header totals differ")
            << 6 << "1" << "Zaglavlje naloga 1 ne odgovara stavkama: u zaglavlju duguje 90,00, potražuje 100,00, stavki 2; "
                           "u stavkama duguje 100,00, potražuje 100,00, stavki 2. Nalog 1 nije kopiran.";
        QTest::newRow("header without lines") << 7 << "2" << "Nalog 2 nema nijednu stavku. Nalog 2 nije kopiran.";
        // The number has 13 characters against the 6 that the target allows.
        QTest::newRow("number too long") << 8 << "1" << "Broj naloga 1234567890123 je predugačak: ima 13 znakova, a može "
                                                        "imati najviše 6. Nalog 1234567890123 nije kopiran.";
    }

    void spoiledPackageIsRefused()
    {
        QFETCH(int, slucaj);
        QFETCH(QString, nalozi);
        QFETCH(QString, poruka);
        const QString pre = knjige(cilj());
        // The rows are read straight into rowsets, without procitajPaket, so what the cases below
        // test is the checking done by the copy itself. If the files can't be written the result
        // is empty, and the check on the rows further down stops the test.
        const auto paket = [&](const char* od, const char* doo) {
            const QString folder = f->putanja(QStringLiteral("paket-%1-%2").arg(QLatin1String(od), QLatin1String(doo)));
            const auto fajlovi = napisiFajlovePaketa(izvor(), QStringLiteral("Promet"), brojevi(od, doo), folder, nullptr);
            SadrzajPaketa s;
            if (!fajlovi)
                return s;
            for (int i = 0; i < 3; ++i) {
                QFile fajl(fajlovi->at(i));
                if (fajl.open(QIODevice::ReadOnly))
                    (i == 0 ? s.zaglavlja : i == 1 ? s.stavke : s.konta).read(fajl);
            }
            return s;
        };
        // Default settings are used: they write to Promet and replace orders already there, as the
        // final receipt shows when order 1 goes from 1.00 to 100.00.
        const auto primi = [&](const SadrzajPaketa& s) {
            IzvorPaket src(s.zaglavlja, s.stavke, s.konta);
            PodesavanjaKopiranja p;
            return kopirajNaloge(src, cilj(), p);
        };
        // The array is kept in a variable because constData() points into it. The same number
        // serves as both ends of the range.
        const QByteArray n = nalozi.toLatin1();
        SadrzajPaketa s = paket(n.constData(), n.constData());
        QVERIFY(!s.zaglavlja.rows.isEmpty() && !s.stavke.rows.isEmpty());
        // These are references into s, so changes made through them are part of the package that
        // is received.
        ado::XmlRowset& st = s.stavke;
        ado::XmlRowset& zg = s.zaglavlja;
        // A line is found by its number, not by its position. When none matches, the first row is
        // returned, so there must be at least one row, which has been checked above.
        const auto red = [&](int rb) -> ado::XmlRowset::Row& {
            for (ado::XmlRowset::Row& r : st.rows)
                if (r[st.indexOf(QStringLiteral("RedBroj"))] == QString::number(rb))
                    return r;
            return st.rows.first();
        };
        switch (slucaj) {
        // The header still says 30.25, so it no longer agrees with the lines either, yet the
        // single message expected is about the balance.
        case 1: red(1)[st.indexOf(QStringLiteral("Duguje"))] = QStringLiteral("30.26"); break;
        case 2: red(2)[st.indexOf(QStringLiteral("Konto"))] = QStringLiteral("8888"); break;
        case 3: red(2)[st.indexOf(QStringLiteral("Konto"))] = QStringLiteral("6000\n\t"); break;
        case 4:
            // The declared type is changed along with the value, so "abc" fits its own declaration
            // and it is left to the copy to find that the amount column can't take it.
            st.fields[st.indexOf(QStringLiteral("Duguje"))].type = 202;
            red(1)[st.indexOf(QStringLiteral("Duguje"))] = QStringLiteral("abc");
            break;
        case 5: {
            // The loop runs over a copy because appending to the list being iterated would
            // invalidate its iterators. Order 1 keeps its two lines and 999999 gets two more,
            // which is the "2 stavki" in the message.
            const QList<ado::XmlRowset::Row> stari = st.rows;
            for (ado::XmlRowset::Row r : stari) {
                r[st.indexOf(QStringLiteral("Nalog"))] = QStringLiteral("999999");
                st.rows << r;
            }
            break;
        }
        // The lines still add up to 100.00 on both sides, so the order balances and only the
        // comparison with its header can refuse it.
        case 6: zg.rows[0][zg.indexOf(QStringLiteral("UkupnoDuguje"))] = QStringLiteral("90.00"); break;
        case 7: st.rows.clear(); break;
        case 8:
            // The header and its lines get the same new number, so they still belong together and
            // the length is the only thing wrong.
            zg.rows[0][zg.indexOf(QStringLiteral("Nalog"))] = QStringLiteral("1234567890123");
            for (ado::XmlRowset::Row& r : st.rows)
                r[st.indexOf(QStringLiteral("Nalog"))] = QStringLiteral("1234567890123");
            break;
        }
        const IshodKopiranja i = primi(s);
        QCOMPARE(i.kopirano, 0);
        // Lines without a header fail the whole run and fill greska. In the other cases the run
        // succeeds, and the one bad order is left out with one message.
        if (slucaj == 5) {
            QVERIFY(!i.uspjeh);
            QCOMPARE(i.greska, poruka);
        } else {
            QVERIFY2(i.uspjeh, qPrintable(i.greska));
            // A column is named as the package spells it (the server's catalog in lower case).
            QCOMPARE(i.poruke.size(), 1);
            QVERIFY2(i.poruke.first().compare(poruka, Qt::CaseInsensitive) == 0, qPrintable(i.poruke.first()));
            QCOMPARE(i.izostavljeni.size(), 1);
        }
        QCOMPARE(knjige(cilj()), pre);

        // The orders as they were sent: received whole.
        const IshodKopiranja dobar = primi(paket("1", "2"));
        // The target is unchanged by the refusal, so the good package can be received in the same
        // test, with both orders copied and nothing to report.
        QVERIFY2(dobar.uspjeh, qPrintable(dobar.greska));
        QCOMPARE(dobar.kopirano, 2);
        QCOMPARE(dobar.poruke, QStringList{});
        QCOMPARE(test::zaglavljaNaloga(cilj(), QStringLiteral("Promet")),
                 QStringLiteral("1 10 2025-03-05 100.00 100.00 2|2 11 2025-03-06 30.25 30.25 2|"
                                "4 30 2025-03-05 7.00 7.00 2"));
        QCOMPARE(nesaglasnaZaglavlja(cilj(), QStringLiteral("Promet")), QString());
    }

    // Orders being entered may wait unbalanced, their headers summed only
    // when they are closed: received into that pair as they are, each
    // header carrying its lines' totals and count.
    void ordersBeingEnteredCarryTheirLinesTotals()
    {
        const QString folder = f->putanja(QStringLiteral("unos"));
        const auto fajlovi = napisiFajlovePaketa(izvor(), QStringLiteral("Promet"), brojevi("1", "2"), folder, nullptr);
        QVERIFY(fajlovi);
        SadrzajPaketa s;
        for (int i = 0; i < 3; ++i) {
            QFile fajl(fajlovi->at(i));
            QVERIFY(fajl.open(QIODevice::ReadOnly));
            QVERIFY((i == 0 ? s.zaglavlja : i == 1 ? s.stavke : s.konta).read(fajl));
        }
        // Order 1's header now says debit 0 and no lines, while its lines hold 100.00 in two rows.
        // The header written to the target has to come from the lines.
        s.zaglavlja.rows[0][s.zaglavlja.indexOf(QStringLiteral("UkupnoDuguje"))] = QStringLiteral("0");
        s.zaglavlja.rows[0][s.zaglavlja.indexOf(QStringLiteral("Stavki"))] = QStringLiteral("0");
        for (ado::XmlRowset::Row& r : s.stavke.rows)
            if (r[s.stavke.indexOf(QStringLiteral("Nalog"))] == QStringLiteral("2")
                && r[s.stavke.indexOf(QStringLiteral("RedBroj"))] == QStringLiteral("1"))
                r[s.stavke.indexOf(QStringLiteral("Duguje"))] = QStringLiteral("30.26");
        IzvorPaket src(s.zaglavlja, s.stavke, s.konta);
        PodesavanjaKopiranja p;
        // The target table is what makes the difference: for Nalog neither the imbalance nor the
        // wrong header keeps an order out.
        p.tabela = QStringLiteral("Nalog");
        const IshodKopiranja i = kopirajNaloge(src, cilj(), p);
        QVERIFY2(i.uspjeh, qPrintable(i.greska));
        QCOMPARE(i.kopirano, 2);
        // Order 1 has its totals and count restored from its lines, and order 2 keeps its
        // imbalance, 30.26 against 30.25, in a header that matches it.
        QCOMPARE(test::zaglavljaNaloga(cilj(), QStringLiteral("Nalog")),
                 QStringLiteral("1 10 2025-03-05 100.00 100.00 2|2 11 2025-03-06 30.26 30.25 2"));
        QCOMPARE(nesaglasnaZaglavlja(cilj(), QStringLiteral("Nalog")), QString());
    }

    // The same orders from the embedded database into the server's.
    void sqliteIntoPostgres()
    {
        QFETCH_GLOBAL(int, dialect);
        // The test opens its own PostgreSQL target, so running it for one source dialect is
        // sufficient.
        if (dialect != 1)
            QSKIP("one direction is enough");
        auto pg = test::TestDatabase::create(3);
        if (!pg)
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // This target starts with no orders and has none of the faults init() installs in the
        // usual one, so whatever it holds afterwards came from the copy.
        QVERIFY(ciljneKnjige(pg->connection()));
        IzvorKnjigovodstvo src(izvor(), QStringLiteral("Promet"), brojevi("1", "2"));
        PodesavanjaKopiranja p;
        const IshodKopiranja i = kopirajNaloge(src, pg->connection(), p);
        QVERIFY2(i.uspjeh, qPrintable(i.greska));
        QCOMPARE(i.kopirano, 2);
        // The expected text is built from the source: the posting key 55 turns into 0 because it
        // isn't carried over, and the first four rows are kept, two lines each for orders 1 and 2.
        // Order 3 was not selected.
        QCOMPARE(test::stavkeNaloga(pg->connection(), QStringLiteral("Promet")),
                 test::stavkeNaloga(izvor(), QStringLiteral("Promet")).replace(QStringLiteral(" 55"), QStringLiteral(" 0"))
                     .section(u'|', 0, 3));
        QCOMPARE(test::zaglavljaNaloga(pg->connection(), QStringLiteral("Promet")),
                 test::zaglavljaNaloga(izvor(), QStringLiteral("Promet")).section(u'|', 0, 1));
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included at the end, after the definition.
VRK_TEST_MAIN(TstKopiranjeNaloga)
#include "tst_kopiranjenaloga.moc"
