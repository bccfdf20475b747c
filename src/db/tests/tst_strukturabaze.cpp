// Schema upgrades of a working database, each on a database made from the
// template: what a member adds, that a second run changes nothing, and that
// tables a firm does not have are passed over; the trade book's layouts of
// the past; the status window and how each check's failure is made known.
#include "testsupport/TestMain.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/ProgressDisplay.h"
#include "db/RunState.h"
#include "db/SchemaUpgrade.h"
#include "db/StatusWindow.h"
#include "db/StrukturaBaze.h"
#include "db/TableColumns.h"
#include "db/TradeBookCopy.h"
#include "db/Views.h"
#include "platform/ado/Command.h"
#include "platform/ado/ProcedureRegistry.h"
#include "db/template/WorkingTemplate.h"
#include "testsupport/LedgerBefore2013.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace vrk;

namespace {

// What the status window service was asked to do, in order.
struct WindowLog
{
    // Only the texts, across all windows that share this log; the events tell which window a line
    // belongs to.
    QStringList lines;
    // One word per call: "new", "line", "close" or "modal". A second "new" means that a second
    // window was opened, and an empty list that none was.
    QStringList events;
};

// Stands in for the real status window and writes down the calls it gets. Destroying it is not
// recorded, so a missing "close" in the events means that close() was not called.
class RecordingWindow : public db::StatusWindow
{
public:
    // The construction itself is logged, so a test that wants no window at all need only check
    // that the events are empty.
    explicit RecordingWindow(WindowLog& log) : m_log(log) { m_log.events << QStringLiteral("new"); }
    void addLine(const QString& text) override
    {
        m_log.lines << text;
        m_log.events << QStringLiteral("line");
    }
    void close() override { m_log.events << QStringLiteral("close"); }
    void showModal() override { m_log.events << QStringLiteral("modal"); }

private:
    // Owned by the test; it has to outlive every window that the installed factory makes.
    WindowLog& m_log;
};

// Keeps the status texts and ignores the progress calls. It is installed by plain pointer and
// lives on a test's stack, so the test has to install nullptr again before it returns.
struct StatusText : db::ProgressDisplay
{
    QStringList texts;
    void setStatusText(const QString& text) override { texts << text; }
    void setProgressVisible(bool) override {}
    void setProgressMaximum(int) override {}
    void setProgressValue(int) override {}
};

// A trade book of an older layout.
struct TkLayout
{
    // The defaults describe the oldest book used here: no key, no line numbers, narrow columns.
    // Tests override them with designated initializers, which must follow the order of these
    // fields. This one adds the counter column Id.
    bool id = false;
    // Brings the two amounts without VAT along with the line number, as the upgrade is expected to
    // add the three together.
    bool redBroj = false;
    bool promena = false;
    bool popust = false;
    // Text widths before the upgrade. After it the tests expect 10 for the partner, 30 for the
    // supplier's invoice and 200 for the document.
    int partner = 6;
    int faktura = 20;
    int dokument = 50;
    // The index on Protokol. It is on by default, so a test that wants a finished book has to
    // switch it off.
    bool indTk = true;
};

} // namespace

// Most tests put an older layout in place of a template table, run one check of StrukturaBaze,
// compare columns, rows and indexes, and run the check again to see that nothing more changes.
// Failures are followed through three channels: the status window, the message service and the
// Greske.log file. Window factory and progress display are global and refer to locals of the test,
// so they are taken out before the assertions that follow, because a failing QVERIFY returns at
// once and would leave them behind.
class TstStrukturaBaze : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    // Folder of Greske.log. It belongs to the test object, and cleanup() does not empty it between
    // tests.
    QTemporaryDir m_logs;

    // Valid between init() and cleanup(), while m_db holds a database.
    ado::Connection& con() { return m_db->connection(); }
    QVariant value(const QString& sql, const QVariantList& p = {}) { return con().scalar(sql, p); }
    // Also used to read a single whole number such as Id or RedBroj. NULL comes out as 0, so where
    // the two must be told apart the tests ask value().isNull().
    int count(const QString& sql, const QVariantList& p = {}) { return value(sql, p).toInt(); }

    // Builds TrgKnjiga in the wanted older shape, without rows. A QVERIFY that fails in here
    // leaves this helper, not the test that called it.
    void makeTradeBook(const TkLayout& l)
    {
        // An older book's layout in place of the template's.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE TrgKnjiga")));
        // The order of the columns counts: the upgrade has to keep it, and
        // tradeBookNumberedFromTheKey compares the first six by position.
        db::TableDef t(QStringLiteral("TrgKnjiga"));
        t.text(QStringLiteral("Objekat"), 3)
            .integer(QStringLiteral("Protokol"))
            .text(QStringLiteral("Dokument"), l.dokument)
            .timestamp(QStringLiteral("Datum"))
            .text(QStringLiteral("Partner"), l.partner)
            .text(QStringLiteral("FakturaDobavljaca"), l.faktura)
            .money(QStringLiteral("Zaduzenje"))
            .money(QStringLiteral("Pazar"))
            .timestamp(QStringLiteral("SysDatum")).defaultNow()
            .integer(QStringLiteral("Storno")).defaultValue(-1);
        if (l.redBroj)
            t.integer(QStringLiteral("RedBroj")).defaultValue(0)
                .money(QStringLiteral("ZaduzenjeBezPdv")).defaultValue(0)
                .money(QStringLiteral("RazduzenjeBezPdv")).defaultValue(0);
        // Has no default, unlike its neighbours: a line without a goods document keeps NULL here.
        if (l.promena)
            t.integer(QStringLiteral("Promena"));
        // A current book has its discount and the user who saved a line.
        if (l.popust)
            t.money(QStringLiteral("Popust")).defaultValue(0).integer(QStringLiteral("Operater"));
        // Added last, so the counter numbers the rows in the order in which fillTradeBook()
        // inserts them.
        if (l.id)
            t.counter(QStringLiteral("Id"));
        // The upgrade must carry this index over when it rebuilds the table, while IndTk is
        // expected to disappear.
        t.index({QStringLiteral("Objekat"), QStringLiteral("Datum")}, QStringLiteral("TrgKnjiga_Datum"));
        if (l.indTk)
            t.index({QStringLiteral("Protokol")}, QStringLiteral("IndTk"));
        // The definition yields several statements, the table and its indexes, written for the
        // dialect at hand.
        for (const QString& sql : t.createStatements(con().dialect()))
            QVERIFY2(con().execute(sql), qPrintable(con().lastErrorText()));
    }
    // Rows in order of entry: A..E, location 01 out of date order.
    void fillTradeBook(bool redBroj = false)
    {
        // The rb values start at 7, away from the 1 to 4 that a renumbering would give, so kept
        // numbers can be told from new ones.
        struct Row { const char* obj; int prot; const char* dok; int day; const char* partner; int rb; };
        // Location 01 has its dates as 3, 1, 2, 1 for A to D. Numbered by date and then by entry
        // that makes B 1, D 2, C 3 and A 4; E starts again at 1 because it is at location 02.
        const Row rows[] = {{"01", 11, "A", 3, "P00001", 7}, {"01", 12, "B", 1, "P00002", 8}, {"01", 0, "C", 2, "P00003", 9},
                            {"01", 99, "D", 1, "P00004", 10}, {"02", 11, "E", 5, "P00005", 11}};
        for (const Row& r : rows) {
            // The longer statement names RedBroj, so the argument has to match the layout the book
            // was made with.
            const QString sql = redBroj ? QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Protokol, Dokument, Datum, Partner, "
                                                         "FakturaDobavljaca, Zaduzenje, Pazar, RedBroj) VALUES (?, ?, ?, ?, ?, ?, 10, 0, ?)")
                                        : QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Protokol, Dokument, Datum, Partner, "
                                                         "FakturaDobavljaca, Zaduzenje, Pazar) VALUES (?, ?, ?, ?, ?, ?, 10, 0)");
            // The time of 8:00 makes the value differ from midnight, which matters where a test
            // compares Datum with the start of a day.
            QVariantList p{QLatin1String(r.obj), r.prot, QLatin1String(r.dok), QDateTime(QDate(2025, 1, r.day), QTime(8, 0)),
                           QLatin1String(r.partner), QStringLiteral("F-") + QLatin1String(r.dok)};
            // The seventh placeholder; the amounts 10 and 0 are literals in the statement and take
            // no parameter.
            if (redBroj)
                p << r.rb;
            QVERIFY2(con().execute(sql, p), qPrintable(con().lastErrorText()));
        }
        // Headers exist for 11 and 12 only. The rows with Protokol 0 and 99 have no goods
        // document, so the upgrade can find no type for them.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena) VALUES (11, 105), (12, 225)")));
    }

    // An amount in cents, as the books show it.
    qint64 cents(const QString& sql, const QVariantList& p = {}) { return qRound64(value(sql, p).toDouble() * 100); }
    // A goods document: header at a location, lines (in, out, price, discount, rate, tariff).
    struct Line { double ulaz; double izlaz; const char* cena; double rabat; double stopa; const char* tarifa; };
    // Writes one header and numbers its lines from 1. Every line is for item 1, which therefore
    // has to be in Artikli first. The price is passed as text, so that a value like 10.70 reaches
    // the numeric column without a detour through a double.
    void document(int protokol, const char* objekat, const char* dokument, int day, const QList<Line>& lines)
    {
        QVERIFY2(con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, Dokument, Datum, Partner, BrFakture) "
                                              "VALUES (?, 130, ?, ?, ?, 'P00001', 'F-1')"),
                               {protokol, QLatin1String(objekat), QLatin1String(dokument), QDate(2025, 3, day)}),
                 qPrintable(con().lastErrorText()));
        int rb = 0;
        for (const Line& l : lines)
            QVERIFY2(con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                  "ProdCena, Rabat, Stopa, Tarifa) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
                                   {protokol, ++rb, QLatin1String(objekat), l.ulaz, l.izlaz,
                                    QString::fromLatin1(l.cena), l.rabat, l.stopa, QLatin1String(l.tarifa)}),
                     qPrintable(con().lastErrorText()));
    }
    // Wholesale 01, shop 02, a location of another kind 03, each with documents.
    void tradeBookLedger()
    {
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Tip) VALUES ('01', 2), ('02', 3), ('03', 4)")));
        // The ledger's lines name a known item.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla) VALUES (1, '000001', 'Artikal')")));
        // A shop's price contains the tax: of 100 at 21 % the tax is 100 * 21 / 121, rounded to
        // 17.36.
        document(1, "02", "MP-1", 1, {{1, 0, "100", 0, 21, "P1"}});
        // Two rates in one document: 100 + 2 * 10.70 = 121.40. It takes two rows in the view but
        // one in the trade book.
        document(2, "02", "MP-2", 2, {{1, 0, "100", 0, 21, "P1"}, {2, 0, "10.70", 0, 7, "P2"}});
        // The one sale: 50 less 10 % leaves 45, with 45 * 21 / 121 = 7.81 tax in it.
        document(3, "02", "MP-3", 3, {{0, 1, "50", 10, 21, "P1"}});
        // A wholesale price is without tax, so 21 comes on top and the book is charged with 121.
        document(4, "01", "VP-1", 1, {{1, 0, "100", 0, 21, "P1"}});
        // An exact half cent: to the even cent.
        document(5, "01", "VP-2", 2, {{1, 0, "0.125", 0, 0, "0"}});
        // Neither wholesale nor shop: this document must stay out of both views and out of the
        // book.
        document(6, "03", "X-1", 1, {{1, 0, "100", 0, 21, "P1"}});
        QString why;
        // The copies read from the views, so both views have to be there before a procedure is
        // run.
        QVERIFY2(db::kreirajKepuView(con(), false, &why), qPrintable(why));
        QVERIFY2(db::kreirajKepuView(con(), true, &why), qPrintable(why));
    }
    bool runProcedure(const QString& name, const QVariantList& args, qint64* rows)
    {
        // The call goes by name through the command layer, the way a caller of a stored procedure
        // would make it, so the tests cover the name lookup and the passing of arguments as well
        // as the copy.
        ado::Command call(&con(), name, ado::CommandType::StoredProcedure);
        for (const QVariant& a : args) {
            ado::Parameter p;
            // A whole number must arrive as a QVariant of type Int; any other type is sent as
            // text. That is why the callers write {2, 7} for document and line number but
            // QStringLiteral("02") for a location.
            p.type = a.typeId() == QMetaType::Int ? int(ado::DataType::Integer) : int(ado::DataType::VarWChar);
            p.setValue(a);
            // A refused parameter ends the call before it runs, and the caller's row count stays
            // as it was.
            if (!call.appendParameter(p))
                return false;
        }
        return call.execute(rows);
    }
    // Partners with narrow identifiers and one partner whose values must survive.
    void makePartners(int pib)
    {
        // The template's table gives way to one with narrow identifiers. The callers pass 12 for
        // the PIB, one less than the 13 it is widened to.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Partneri")));
        const auto t = db::TableDef(QStringLiteral("Partneri"))
                           .text(QStringLiteral("Partner"), 6).notNull()
                           .text(QStringLiteral("NazivFirme"), 100)
                           .text(QStringLiteral("MaticniBroj"), 8)
                           .text(QStringLiteral("PIB"), pib)
                           .text(QStringLiteral("RegBroj"), 10)
                           .text(QStringLiteral("Mesto"), 30)
                           .primaryKey({QStringLiteral("Partner")})
                           .index({QStringLiteral("NazivFirme")});
        for (const QString& sql : t.createStatements(con().dialect()))
            QVERIFY(con().execute(sql));
        // Each identifier fills its column to the last character, and two begin with 0. A value
        // that was cut, or that went through a number on its way to the new table, would show in
        // the comparison.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, MaticniBroj, PIB, RegBroj, Mesto) "
                                             "VALUES ('P00001', 'Alfa', '02345678', '020345678901', '1234567890', 'Bar')")));
    }
    // Names and widths of the columns, in their order.
    QStringList layout(const QString& table)
    {
        // Names are compared in lower case, since the dialects may report them differently.
        // Columns that are not text show up with length 0, as in "datum:0".
        QStringList out;
        for (const db::TableColumn& c : db::tableColumns(con(), table))
            out << c.name.toLower() + u':' + QString::number(c.length);
        return out;
    }
    // Gives -1 for a column that is not there, which differs from the 0 of a column without a text
    // width.
    int width(const QString& table, const QString& column)
    {
        for (const db::TableColumn& c : db::tableColumns(con(), table))
            if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                return c.length;
        return -1;
    }
    // Every row as text, in a stable order.
    QStringList rows(const QString& table)
    {
        QSqlQuery q;
        // A table that cannot be read gives "!", so it does not pass for an empty one.
        if (!con().select(q, QStringLiteral("SELECT * FROM %1").arg(table)))
            return {QStringLiteral("!")};
        QStringList out;
        while (q.next()) {
            QStringList fields;
            // The field name goes in with the value: a column added, dropped or moved changes the
            // text even when the values stay the same.
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.record().fieldName(i).toLower() + u'=' + q.value(i).toString();
            out << fields.join(u'|');
        }
        // The SELECT has no ORDER BY, and a rebuilt table may hand its rows out in another order,
        // so they are sorted before they are compared.
        out.sort();
        return out;
    }
    // First column of the result with "-" for NULL, so an expected list can tell NULL from an
    // empty text. A SELECT that fails gives an empty list.
    QStringList column(const QString& sql)
    {
        QSqlQuery q;
        QStringList out;
        if (con().select(q, sql))
            while (q.next())
                out << (q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString());
        return out;
    }
    bool hasIndex(const QString& name)
    {
        // Both catalogs are asked without regard to case, because the server folds unquoted names
        // to lower case while the file database keeps them as written. On the server the search
        // stays within the current schema.
        const QString sql = con().dialect() == ado::Dialect::Sqlite
                                ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND lower(name) = lower(?)")
                                : QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() "
                                                 "AND lower(indexname) = lower(?)");
        return count(sql, {name}) > 0;
    }
    // What the catalog holds of a table: its definition on the file
    // database, its columns and indexes on the server.
    QString definition(const QString& table)
    {
        // tbl_name matches the table's own entry and those of its indexes. Indexes that SQLite
        // makes by itself have no SQL text, and group_concat passes over such NULLs.
        if (con().dialect() == ado::Dialect::Sqlite)
            return value(QStringLiteral("SELECT group_concat(sql, ';') FROM sqlite_master WHERE lower(tbl_name) = lower(?)"),
                         {table})
                .toString();
        // The server keeps no CREATE TABLE text, so column names with widths and the index
        // definitions take its place. The table name is put into the SQL because column() takes no
        // parameters.
        return layout(table).join(u',') + u';'
               + column(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname = current_schema() "
                                       "AND lower(tablename) = lower('%1') ORDER BY indexname").arg(table))
                     .join(u';');
    }
    bool runTk(int times = 1)
    {
        // One instance serves all the passes, so a repeated run also shows that nothing remembered
        // from the first pass disturbs the second.
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        for (int i = 0; i < times; ++i) {
            // Each pass has its own transaction, and a refused commit counts as a failed pass. The
            // reason is printed here because the caller sees no more than false.
            ado::Transaction tr(con());
            if (!s.ProveriStrukturuTK() || !tr.commit()) {
                qWarning("%s", qPrintable(s.greska()));
                return false;
            }
        }
        return true;
    }
    // The rate a tariff has on a day, read the way the lookup reads it.
    double rateOn(const QString& tarifa, const QDate& day)
    {
        // The latest start date wins if several rows cover the day, and a NULL DatumDo means that
        // the rate is still open. The end date is included: a rate ending on 30 June still holds
        // for that day. With no matching row the result is 0.
        return value(QStringLiteral("SELECT Stopa FROM TarifeStope WHERE Tarifa = ? AND DatumOd <= ? "
                                    "AND (DatumDo IS NULL OR DatumDo >= ?) ORDER BY DatumOd DESC"),
                     {tarifa, QDateTime(day, QTime()), QDateTime(day, QTime())})
            .toDouble();
    }

    // A ledger of before 2013 with one document of each kind the upgrade
    // reads: item 1 is at P1, item 2 at P2, item 3 has no tariff yet.
    void ledgerBefore2013()
    {
        // Leaves a ledger without the columns added for 2013, then fills it so that every way of
        // finding a line's tariff has a document. The comments in the list go by Protokol.
        QString why;
        QVERIFY2(test::makeLedgerBefore2013(con(), &why), qPrintable(why));
        const char* const sql[] = {
            "INSERT INTO Tarife (Tarifa, ZbirnaStopa) VALUES ('P1', 21), ('P2', 7), ('0', 0)",
            "INSERT INTO Objekat (Objekat, Tip, TipCene) VALUES ('01', 2, 1), ('02', 2, 2), ('03', 3, 2)",
            "INSERT INTO VrstePromena (Promena, KnjigaTK) VALUES (105, 0), (125, 0), (139, 0), (140, 0)",
            "INSERT INTO Artikli (Sifra, Tarifa) VALUES (1, 'P1'), (2, 'P2'), (3, NULL)",
            // 1: a retail costing whose line has a tariff other than its item's.
            "INSERT INTO KalkMP (Broj, RedBroj, Protokol, Sifra, Tarifa, Stopa) VALUES (1, 1, 1, 1, 'P2', 7)",
            // 2: a till document at 17, 7, 0 and 20 %.
            "INSERT INTO Izlaz (Broj, RedBroj, Protokol, Sifra, Stopa) VALUES (2, 1, 2, 1, 17), (2, 2, 2, 1, 7), "
            "(2, 3, 2, 1, 0), (2, 4, 2, 2, 20)",
            // 6: made from 7, a wholesale costing line at P2; 7 has no source of its own.
            "INSERT INTO Kalk (Broj, RedBroj, Protokol, Sifra, Tarifa, Stopa) VALUES (6, 1, 6, 1, 'P2', 7)",
            // 8: a levelling at 0 %; 9: a count line of an item without a tariff.
            "INSERT INTO Nivel (Broj, RedBroj, Protokol, Sifra, Tarifa, Stopa) VALUES (8, 1, 8, 1, '0', 0)",
            "INSERT INTO Popis (Broj, RedBroj, Protokol, Sifra, Tarifa, Stopa) VALUES (9, 1, 9, 3, NULL, 5)",
            "INSERT INTO Robno (Protokol, Promena, Objekat, Protokol1) VALUES (1, 105, '03', 0), (2, 205, '03', 0), "
            "(3, 130, '02', 0), (4, 130, '01', 0), (5, 130, '03', 0), (6, 125, '02', 7), (7, 125, '02', 0), "
            "(8, 300, '01', 0), (9, 300, '02', 0)",
            "INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, ProdCena, IznosUlaz, Stopa) VALUES "
            "(1, 1, '03', 1, 1, 10, 0, NULL), (2, 1, '03', 1, 0, 10, 0, 17), (2, 2, '03', 1, 0, 10, 0, 7), "
            "(2, 3, '03', 1, 0, 10, 0, 0), (2, 4, '03', 2, 0, 10, 0, 20), (3, 1, '02', 1, 1, 10, 50, 21), "
            "(4, 1, '01', 1, 0, 10, 50, 21), (5, 1, '03', 1, 1, 10, 0, 21), (6, 1, '02', 1, 1, 10, 0, 7), "
            "(7, 1, '02', 1, 1, 10, 0, 21), (8, 1, '01', 1, 1, 10, 0, 21), (9, 1, '02', 3, 1, 10, 0, 5)"};
        // The statements run one at a time, so a failure prints the one that was refused together
        // with the database's reason.
        for (const char* s : sql)
            QVERIFY2(con().execute(QLatin1String(s)), qPrintable(QLatin1String(s) + u' ' + con().lastErrorText()));
    }
    // A ledger line's column, "-" for NULL.
    QString line(int protokol, int redBroj, const char* column)
    {
        // A column name cannot be a bound parameter, so it is put into the text; the callers pass
        // literals.
        const QVariant v = value(QStringLiteral("SELECT %1 FROM RobnoStavke WHERE Protokol = ? AND RedBroj = ?")
                                     .arg(QLatin1String(column)),
                                 {protokol, redBroj});
        if (v.isNull())
            return QStringLiteral("-");
        // Numbers are written anew, so 12.1000 from a NUMERIC column and 12.1 from a floating one
        // both read "12.1". The tariff '0' takes this path too and stays "0", while 'P2' is no
        // number and is returned trimmed.
        bool number = false;
        const double d = v.toDouble(&number);
        return number ? QString::number(d) : v.toString().trimmed();
    }
    QString errorLog()
    {
        // No file yet means that nothing was logged, so the result is then empty.
        QFile log(QDir(m_logs.path()).filePath(QStringLiteral("Greske.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // The log path has to point to the temporary folder before a check can fail and write to it.
    void initTestCase() { db::runState().ProgramFolder = m_logs.path(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // createWorking() brings the full set of tables; the tests then drop or alter what an
        // older firm would have had differently.
        m_db = test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(m_db);
    }
    void cleanup() { m_db.reset(); }

    void periodRowOfTheYear()
    {
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        // With the table gone, the check has to make both the table and the row of its year.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Period")));
        QVERIFY2(s.PeriodDatuma(), qPrintable(s.greska()));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Period")), 1);
        QCOMPARE(value(QStringLiteral("SELECT RokZaPorez FROM Period WHERE Godina = 2025")).toInt(), 15);
        QCOMPARE(value(QStringLiteral("SELECT DatumDo FROM Period")).toDateTime().date(), QDate(2025, 12, 31));
        // The end of the VAT period starts out as the first day of the year, not the last.
        QCOMPARE(value(QStringLiteral("SELECT PdvDatumDo FROM Period")).toDateTime().date(), QDate(2025, 1, 1));
        // The second call must find the row of 2025 and leave it, or there would be two.
        QVERIFY(s.PeriodDatuma());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Period")), 1);
    }

    void periodOlderLayoutKeepsItsRows()
    {
        // The older layout lacks the VAT and start-of-year columns. Its one row belongs to 2024,
        // while the check runs for 2025.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Period")));
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE Period (Godina INTEGER PRIMARY KEY, DatumOd TIMESTAMP NOT NULL, "
                                             "DatumDo TIMESTAMP NOT NULL, RokZaPorez INTEGER)")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Period VALUES (2024, ?, ?, 20)"),
                              {QDateTime(QDate(2024, 1, 1), QTime()), QDateTime(QDate(2024, 12, 31), QTime())}));
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        QVERIFY2(s.PeriodDatuma(), qPrintable(s.greska()));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Period")), 2);
        // The firm's own 20 days stay; the default of 15 is for new rows.
        QCOMPARE(value(QStringLiteral("SELECT RokZaPorez FROM Period WHERE Godina = 2024")).toInt(), 20);
        // The added column is filled from the year of the row itself: 1 January 2024, not the 2025
        // the instance was made for.
        QCOMPARE(value(QStringLiteral("SELECT PdvDatumDo FROM Period WHERE Godina = 2024")).toDateTime().date(),
                 QDate(2024, 1, 1));
        QCOMPARE(value(QStringLiteral("SELECT PocetakGodine FROM Period WHERE Godina = 2025")).toDateTime().date(),
                 QDate(2025, 1, 1));
    }

    void generalRateByYear_data()
    {
        QTest::addColumn<QString>("godina");
        QTest::addColumn<int>("p1");
        // The two rows stand on either side of the change: the general rate is 19 for a database
        // of 2017 and 21 from 2018 on.
        QTest::newRow("2017") << "2017" << 19;
        QTest::newRow("2018") << "2018" << 21;
    }
    void generalRateByYear()
    {
        QFETCH(QString, godina);
        QFETCH(int, p1);
        db::StrukturaBaze s(con(), godina);
        QVERIFY2(s.ProveriTarifeP1iP2(), qPrintable(s.greska()));
        QCOMPARE(value(QStringLiteral("SELECT ZbirnaStopa FROM Tarife WHERE Tarifa = 'P1'")).toDouble(), double(p1));
        // The whole rate is booked in Republicki as well, so the two columns have to agree.
        QCOMPARE(value(QStringLiteral("SELECT Republicki FROM Tarife WHERE Tarifa = 'P1'")).toDouble(), double(p1));
        QCOMPARE(value(QStringLiteral("SELECT ZbirnaStopa FROM Tarife WHERE Tarifa = 'P2'")).toDouble(), 7.0);
        QCOMPARE(value(QStringLiteral("SELECT NazivTarife FROM Tarife WHERE Tarifa = 'P1'")).toString(),
                 QStringLiteral("Opšta stopa PDV"));
        QVERIFY(s.ProveriTarifeP1iP2());
        // P1 and P2 and nothing else: the second run found its rows and inserted no more.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Tarife")), 2);
    }

    void ratesHistoryOfANewTable_data()
    {
        QTest::addColumn<QString>("tarifa");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<double>("rate");
        // The cases come in pairs around each change, the last day of the old rate and the first
        // of the new, where an end date that is off by one would show.
        QTest::newRow("P1 last day of 17") << "P1" << QDate(2013, 6, 30) << 17.0;
        QTest::newRow("P1 first day of 19") << "P1" << QDate(2013, 7, 1) << 19.0;
        QTest::newRow("P1 last day of 19") << "P1" << QDate(2017, 12, 31) << 19.0;
        QTest::newRow("P1 2018") << "P1" << QDate(2018, 1, 1) << 21.0;
        QTest::newRow("P1 2050") << "P1" << QDate(2050, 1, 1) << 21.0;
        QTest::newRow("P2 2010") << "P2" << QDate(2010, 5, 5) << 7.0;
        QTest::newRow("P2 2030") << "P2" << QDate(2030, 5, 5) << 7.0;
        // Here 0 is also what rateOn() gives when no dated row covers the day.
        QTest::newRow("before VAT") << "P1" << QDate(2003, 3, 31) << 0.0;
    }
    void ratesHistoryOfANewTable()
    {
        QFETCH(QString, tarifa);
        QFETCH(QDate, day);
        QFETCH(double, rate);
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        // The note goes to the status text even where check windows exist.
        StatusText panel;
        // Both services are installed at once, to see which of them gets the note.
        db::installProgressDisplay(&panel);
        WindowLog windows;
        db::installStatusWindowFactory([&] { return std::make_unique<RecordingWindow>(windows); });
        // The tariff list comes first, since the dated rates are made from it.
        QVERIFY(s.ProveriTarifeP1iP2());
        bool made = false;
        const bool ok = s.KreirajTabeluTarifeStope(&made);
        // Both services refer to locals of this test, so they go before the first check that could
        // return early.
        db::installProgressDisplay(nullptr);
        db::installStatusWindowFactory({});
        QVERIFY2(ok, qPrintable(s.greska()));
        QVERIFY(made);
        QCOMPARE(panel.texts, QStringList{QStringLiteral("Završeno kreiranje tabele TarifeStope")});
        QVERIFY(windows.events.isEmpty());
        QCOMPARE(rateOn(tarifa, day), rate);
        // A second run completes nothing twice.
        const int rows = count(QStringLiteral("SELECT COUNT(*) FROM TarifeStope"));
        // made is written on this run too: it was true and has to come back false.
        QVERIFY(s.KreirajTabeluTarifeStope(&made));
        QVERIFY(!made);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TarifeStope")), rows);
    }

    void olderTableMovesTo21()
    {
        // A table made before 2018: open 19 % rows from July 2013.
        db::StrukturaBaze old(con(), QStringLiteral("2016"));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa, Republicki) VALUES ('P1', 19, 19)")));
        // A tariff of another name at the same 19 %, to show that the move to 21 is not limited to
        // P1.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa, Republicki) VALUES ('T9', 19, 19)")));
        // The table comes from the check's own definition, so only its rows are old, not its
        // layout.
        for (const QString& sql : db::StrukturaBaze::tarifeStopeTable().createStatements(con().dialect()))
            QVERIFY(con().execute(sql));
        // No DatumDo is given, so both rows are open and would go on giving 19 for 2019.
        for (const char* t : {"P1", "T9"})
            QVERIFY(con().execute(QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DrzavaId) VALUES (?, 19, ?, 382)"),
                                  {QLatin1String(t), QDateTime(QDate(2013, 7, 1), QTime())}));
        db::StrukturaBaze s(con(), QStringLiteral("2019"));
        QVERIFY2(s.KreirajTabeluTarifeStope(), qPrintable(s.greska()));
        // The old row is closed and not overwritten: the last day of 2017 still gives 19.
        QCOMPARE(rateOn(QStringLiteral("T9"), QDate(2017, 12, 31)), 19.0);
        QCOMPARE(rateOn(QStringLiteral("T9"), QDate(2019, 3, 1)), 21.0);
        QCOMPARE(rateOn(QStringLiteral("P1"), QDate(2019, 3, 1)), 21.0);
        // The tariff list moves along with the dated rates, so the two do not contradict each
        // other.
        QCOMPARE(value(QStringLiteral("SELECT ZbirnaStopa FROM Tarife WHERE Tarifa = 'T9'")).toDouble(), 21.0);
    }

    void p5From2025()
    {
        // An older input book without the 15% columns (its split's lines,
        // which refer to it, go first).
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura_1")));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura")));
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE ura (Record INTEGER, Osnovica NUMERIC(19,4))")));
        // One row entered before the upgrade, to see what the added columns get in lines that
        // already exist.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ura VALUES (1, 10)")));
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        // The order matters: the tariff list, then the dated rates made from it, then P5, which
        // adds a row to each of them.
        QVERIFY(s.ProveriTarifeP1iP2());
        QVERIFY(s.KreirajTabeluTarifeStope());
        // The counts are the same after both rounds, so a second run adds no tariff, rate or
        // account twice.
        for (int run = 0; run < 2; ++run) {
            QVERIFY2(s.ProveriTarifeP5(), qPrintable(s.greska()));
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Tarife WHERE Tarifa = 'P5' AND ZbirnaStopa = 15")), 1);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TarifeStope WHERE Tarifa = 'P5'")), 1);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto IN "
                                          "('2715', '4715', '13445', '134451', '134452')")), 5);
        }
        // P5 has no rate before 2025, and rateOn() turns the missing row into 0.
        QCOMPARE(rateOn(QStringLiteral("P5"), QDate(2024, 12, 31)), 0.0);
        QCOMPARE(rateOn(QStringLiteral("P5"), QDate(2025, 1, 1)), 15.0);
        QCOMPARE(value(QStringLiteral("SELECT PdvSS FROM ura")).toDouble(), 0.0);
        // A NULL would also read as 0.0 above, so this line is what proves that the old row was
        // filled.
        QVERIFY(!value(QStringLiteral("SELECT PdvSS FROM ura")).isNull());
    }

    void shortNamesByDialect()
    {
        QFETCH_GLOBAL(int, dialect);
        // 105 and 125 have an abbreviation of their own, 110 has none, and 206 has one that
        // depends on the dialect.
        for (const auto& [code, name] : {std::pair{105, "Kalk MP"}, {125, "Kalk VP"}, {206, "Povratnica"}, {110, "Prenos"}})
            QVERIFY(con().execute(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (?, ?)"),
                                  {code, QLatin1String(name)}));
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        QVERIFY2(s.VrstePromenaSkr(), qPrintable(s.greska()));
        auto shortName = [&](int code) {
            return value(QStringLiteral("SELECT OpisSkracen FROM VrstePromena WHERE Promena = ?"), {code}).toString();
        };
        QCOMPARE(shortName(105), QStringLiteral("KMP"));
        QCOMPARE(shortName(125), QStringLiteral("KVP"));
        // Without an abbreviation the type's full description is taken over as its short name.
        QCOMPARE(shortName(110), QStringLiteral("Prenos"));
        QCOMPARE(shortName(206), dialect == 3 ? QStringLiteral("PB") : QStringLiteral("Povratnica"));
        // Types added later get no short name from a second run.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (225, 'Racun')")));
        QVERIFY(s.VrstePromenaSkr());
        QVERIFY(value(QStringLiteral("SELECT OpisSkracen FROM VrstePromena WHERE Promena = 225")).isNull());
    }

    void fiscalColumnsWhereTheTablesAre()
    {
        // A firm without VAT books.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura_1")));
        // ura_1 had to go before this table, since its lines refer to it.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura")));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ira")));
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        // Missing tables are passed over: the check still succeeds and does its work on Kalk0 and
        // KalkMP0.
        QVERIFY2(s.ProveriKalkIkof(), qPrintable(s.greska()));
        for (const char* t : {"Kalk0", "KalkMP0"})
            for (const char* c : {"Ikof", "Kreirao", "Ws"})
                QVERIFY2(MojModul::PostojiPolje(db::catalogColumns(con(), QLatin1String(t)), QLatin1String(c)), t);
        // The check adds columns but must not make a VAT book for a firm that has none.
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("Ura"), &con()));
        QVERIFY(s.ProveriKalkIkof());
    }

    void locationAccounts()
    {
        // A database that already had the reduced-rate revenue account.
        QVERIFY(con().execute(db::addColumnSql(QStringLiteral("Objekat"), db::ColumnDef::text(QStringLiteral("RealizacijaNs"), 10),
                                               con().dialect())));
        // The last value is the account a user has set already. It happens to be Realizac with a 7
        // appended, the same form the upgrade gives to the accounts it derives.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Realizac, RealizacF, RealizacijaNs) "
                                             "VALUES ('01', '612', '6119', '6127')")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Objekat (Objekat) VALUES ('02')")));
        // An empty text is not NULL: location 03 shows what comes of appending to nothing, against
        // location 02 where every source is NULL.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Realizac, RealizacF) VALUES ('03', '', '6139')")));
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        QVERIFY2(s.ObjekatRealicacijaNS(), qPrintable(s.greska()));
        auto accounts = [&](const char* obj) {
            QStringList out;
            for (const char* c : {"RealizacijaNs", "Realizacija0", "Rabat", "RabatNs", "Rabat0", "RabatEx", "RabatExNs", "RabatEx0"})
                out << column(QStringLiteral("SELECT %1 FROM Objekat WHERE Objekat = '%2'").arg(QLatin1String(c), QLatin1String(obj)))
                           .value(0);
            return out.join(u',');
        };
        // The account a user set stays; the seven new ones are filled.
        QCOMPARE(accounts("01"), QStringLiteral("6127,6120,6119,6127,6120,6119,6127,6120"));
        // The base account is empty, so only the digits 7 and 0 remain, while Rabat and RabatEx
        // take RealizacF, 6139. RealizacijaNs stays NULL because that column was there before and
        // is not filled.
        QCOMPARE(accounts("03"), QStringLiteral("-,0,6139,7,0,6139,7,0"));
        // Nothing can be derived from NULL accounts, so all eight stay NULL.
        QCOMPARE(accounts("02"), QStringLiteral("-,-,-,-,-,-,-,-"));
        // Once the columns are there, later changes by users are left alone.
        QVERIFY(con().execute(QStringLiteral("UPDATE Objekat SET Rabat = '6000' WHERE Objekat = '01'")));
        QVERIFY(s.ObjekatRealicacijaNS());
        QCOMPARE(accounts("01"), QStringLiteral("6127,6120,6000,6127,6120,6119,6127,6120"));
        db::StrukturaBaze old(con(), QStringLiteral("2012"));
        QVERIFY(old.ObjekatRealicacijaNS());
    }

    // ---------------------------------------------------------------- trade book

    void tradeBookNumberedFromTheKey()
    {
        // The book has a key but no line numbers. The key tells the order of entry where two rows
        // share a date.
        makeTradeBook({.id = true});
        fillTradeBook();
        makePartners(12);
        const QStringList partners = layout(QStringLiteral("Partneri"));
        QVERIFY(runTk());
        // Each location from 1 by date, rows of one date in their order of entry.
        QCOMPARE(column(QStringLiteral("SELECT Dokument || ':' || Objekat || ':' || RedBroj FROM TrgKnjiga ORDER BY Dokument")),
                 (QStringList{"A:01:4", "B:01:1", "C:01:3", "D:01:2", "E:02:1"}));
        // The two added amounts start at 0 in the old rows, not at NULL.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga WHERE ZaduzenjeBezPdv = 0 AND RazduzenjeBezPdv = 0")), 5);
        // The widened columns keep their place and values; the new ones follow.
        QCOMPARE(layout(QStringLiteral("TrgKnjiga")).mid(0, 6),
                 (QStringList{"objekat:3", "protokol:0", "dokument:200", "datum:0", "partner:10", "fakturadobavljaca:30"}));
        QCOMPARE(column(QStringLiteral("SELECT Partner || FakturaDobavljaca FROM TrgKnjiga WHERE Dokument = 'B'")),
                 QStringList{QStringLiteral("P00002F-B")});
        // Ten and thirty characters use the new widths to the full.
        QVERIFY(con().execute(QStringLiteral("UPDATE TrgKnjiga SET Partner = '0123456789', FakturaDobavljaca = ? WHERE Dokument = 'A'"),
                              {QString(30, u'9')}));
        // One character more is refused, so the width is a limit the database enforces and not
        // just a number in the catalog.
        QVERIFY(!con().execute(QStringLiteral("UPDATE TrgKnjiga SET Partner = '01234567890' WHERE Dokument = 'A'")));
        // A run that still has to change the book leaves the partners alone; they are widened once
        // the book is up to date, as partnersWidenedOnALaterRun shows. The discount column is not
        // added to this layout either.
        QCOMPARE(layout(QStringLiteral("Partneri")), partners);
        QVERIFY(!MojModul::PostojiPolje(db::catalogColumns(con(), QStringLiteral("TrgKnjiga")), QStringLiteral("Popust")));
        // Defaults of the other columns still fill a new row.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Dokument) VALUES ('03', 'N')")));
        QCOMPARE(column(QStringLiteral("SELECT Storno FROM TrgKnjiga WHERE Dokument = 'N'")), QStringList{QStringLiteral("-1")});
        // Together with Storno this shows that the defaults of untouched columns survived the
        // change of the table.
        QVERIFY(!value(QStringLiteral("SELECT SysDatum FROM TrgKnjiga WHERE Dokument = 'N'")).isNull());
    }

    void tradeBookLinesGetKeyTypeAndDiscount_data()
    {
        QTest::addColumn<bool>("indTk");
        QTest::newRow("with IndTk") << true;
        QTest::newRow("without IndTk") << false;
    }
    void tradeBookLinesGetKeyTypeAndDiscount()
    {
        QFETCH(bool, indTk);
        // The line numbers are there, the key is not. IndTk may or may not exist in such a book,
        // and the run has to succeed either way.
        makeTradeBook({.redBroj = true, .indTk = indTk});
        fillTradeBook(true);
        makePartners(12);
        const QStringList partners = layout(QStringLiteral("Partneri"));
        QVERIFY(runTk());
        // The line numbers the book had stay; the key follows the order of entry.
        QCOMPARE(column(QStringLiteral("SELECT Dokument || ':' || RedBroj || ':' || Id FROM TrgKnjiga ORDER BY Dokument")),
                 (QStringList{"A:7:1", "B:8:2", "C:9:3", "D:10:4", "E:11:5"}));
        // Protokol 11 is of type 105 and 12 of type 225. C with Protokol 0 and D with 99 find no
        // header and stay NULL.
        QCOMPARE(column(QStringLiteral("SELECT Promena FROM TrgKnjiga ORDER BY Dokument")),
                 (QStringList{"105", "225", "-", "-", "105"}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga WHERE Popust = 0")), 5);
        QCOMPARE(width(QStringLiteral("TrgKnjiga"), QStringLiteral("Partner")), 10);
        QCOMPARE(width(QStringLiteral("TrgKnjiga"), QStringLiteral("Dokument")), 200);
        QVERIFY(!hasIndex(QStringLiteral("IndTk")));
        QVERIFY(hasIndex(QStringLiteral("TrgKnjiga_Datum")));
        // B, C and D lie on 1 and 2 January; A on the 3rd at 8:00 is past midnight and falls out.
        // The dates therefore still compare as dates after the rows were copied.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga WHERE Objekat = '01' AND Datum < ?"),
                       {QDateTime(QDate(2025, 1, 3), QTime())}),
                 3);
        QCOMPARE(layout(QStringLiteral("Partneri")), partners);
        // The key numbers new rows after the old ones.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Dokument) VALUES ('02', 'F')")));
        // count() serves as a reader here: five old rows took 1 to 5, so the new one gets 6.
        QCOMPARE(count(QStringLiteral("SELECT Id FROM TrgKnjiga WHERE Dokument = 'F'")), 6);
        // A second 6 is refused, so Id is a real key and not merely a numbered column.
        QVERIFY(!con().execute(QStringLiteral("INSERT INTO TrgKnjiga (Id, Objekat, Dokument) VALUES (6, '02', 'G')")));
    }

    void tradeBookWithoutKeyAndNumbers()
    {
        // The oldest layout: key, line numbers, types and the rest all have to come in a single
        // run.
        makeTradeBook({});
        fillTradeBook();
        QVERIFY(runTk());
        QCOMPARE(column(QStringLiteral("SELECT Dokument FROM TrgKnjiga ORDER BY Id")), (QStringList{"A", "B", "C", "D", "E"}));
        // The same numbers as in a book that had its key, since the order of entry is found here
        // as well.
        QCOMPARE(column(QStringLiteral("SELECT Dokument || ':' || RedBroj FROM TrgKnjiga ORDER BY Dokument")),
                 (QStringList{"A:4", "B:1", "C:3", "D:2", "E:1"}));
        // The document type from the goods ledger; no document, no type.
        QCOMPARE(column(QStringLiteral("SELECT Promena FROM TrgKnjiga ORDER BY Dokument")),
                 (QStringList{"105", "225", "-", "-", "105"}));
        QCOMPARE(width(QStringLiteral("TrgKnjiga"), QStringLiteral("FakturaDobavljaca")), 30);
        QVERIFY(MojModul::PostojiPolje(db::catalogColumns(con(), QStringLiteral("TrgKnjiga")), QStringLiteral("Operater")));
    }

    void partnersWidenedOnALaterRun()
    {
        // This book needs nothing more, so the run gets as far as the partners.
        makeTradeBook({.id = true, .redBroj = true, .promena = true, .popust = true, .partner = 10, .faktura = 30,
                       .dokument = 200, .indTk = false});
        fillTradeBook(true);
        makePartners(12);
        // A second partner without identifiers; the width checks below write to it and leave
        // Alfa's values alone.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('P00002', 'Beta')")));
        const QStringList book = rows(QStringLiteral("TrgKnjiga"));
        const QStringList partners = rows(QStringLiteral("Partneri"));
        QVERIFY(runTk());
        // Three columns grow and the others keep their width, all in their old places.
        QCOMPARE(layout(QStringLiteral("Partneri")),
                 (QStringList{"partner:6", "nazivfirme:100", "maticnibroj:15", "pib:13", "regbroj:15", "mesto:30"}));
        QCOMPARE(rows(QStringLiteral("Partneri")), partners);
        QCOMPARE(rows(QStringLiteral("TrgKnjiga")), book);
        QVERIFY(con().execute(QStringLiteral("UPDATE Partneri SET PIB = '1234567890123', RegBroj = ? WHERE Partner = 'P00002'"),
                              {QString(15, u'5')}));
        // Fourteen characters, one more than the column now holds.
        QVERIFY(!con().execute(QStringLiteral("UPDATE Partneri SET PIB = '12345678901234' WHERE Partner = 'P00002'")));
        // The key and the index of the partners are there again.
        QVERIFY(!con().execute(QStringLiteral("INSERT INTO Partneri (Partner) VALUES ('P00001')")));

        // Fully upgraded: nothing changes, not even the tables' definitions.
        const QString partnersBefore = definition(QStringLiteral("Partneri"));
        const QString bookBefore = definition(QStringLiteral("TrgKnjiga"));
        QVERIFY(runTk(2));
        QCOMPARE(definition(QStringLiteral("Partneri")), partnersBefore);
        QCOMPARE(definition(QStringLiteral("TrgKnjiga")), bookBefore);
    }

    void tradeBookFailureLeavesBothAsTheyWere_data()
    {
        QTest::addColumn<bool>("bookDone");
        QTest::newRow("book numbered and keyed") << false;
        QTest::newRow("partners widened") << true;
    }
    void tradeBookFailureLeavesBothAsTheyWere()
    {
        QFETCH(bool, bookDone);
        // The finished book sends the check on to the partners; the bare one keeps it at the book.
        // The rollback is thus tried after each of the two copies. IndTk stays at its default, so
        // its return can be checked in both cases.
        if (bookDone)
            makeTradeBook({.id = true, .redBroj = true, .promena = true, .popust = true, .partner = 10, .faktura = 30,
                           .dokument = 200});
        else
            makeTradeBook({});
        fillTradeBook(bookDone);
        makePartners(12);
        // Definitions and rows are taken before the run, since a rebuilt table could hold the same
        // rows and still have lost an index or a key.
        const QString book = definition(QStringLiteral("TrgKnjiga"));
        const QStringList bookRows = rows(QStringLiteral("TrgKnjiga"));
        const QString partners = definition(QStringLiteral("Partneri"));
        const QStringList partnerRows = rows(QStringLiteral("Partneri"));
        // The check does all its work; the step fails after it.
        auto baza = std::make_shared<db::StrukturaBaze>(con(), QStringLiteral("2025"));
        db::SchemaUpgrade up(con());
        // The step lets the real check finish and then reports failure itself, so there is a
        // complete piece of work to undo.
        db::UpgradeStep step{QStringLiteral("ProveriStrukturuTK"), [&](ado::Connection&, QString& why) {
                                 const bool done = baza->ProveriStrukturuTK();
                                 why = done ? QStringLiteral("prekinuto posle kopiranja") : baza->greska();
                                 return false;
                             }};
        // An empty report replaces the usual one: this failure is staged and need not be shown.
        step.report = [](const QString&) {};
        up.add(step);
        QVERIFY(!up.run());
        // The text proves that the check had succeeded; a failure of its own would have brought
        // greska() here instead.
        QCOMPARE(up.failure(), QStringLiteral("prekinuto posle kopiranja"));
        QCOMPARE(definition(QStringLiteral("TrgKnjiga")), book);
        QCOMPARE(rows(QStringLiteral("TrgKnjiga")), bookRows);
        QCOMPARE(definition(QStringLiteral("Partneri")), partners);
        QCOMPARE(rows(QStringLiteral("Partneri")), partnerRows);
        QVERIFY(hasIndex(QStringLiteral("IndTk")));
    }

    // ---------------------------------------------------------------- goods ledger of 2013

    void ledgerOf2013FilledFromItsSources()
    {
        ledgerBefore2013();
        test::ScriptedMessageService messages;
        // The answer has to be queued before the check asks its question.
        messages.answer(MsgYes);
        WindowLog windows;
        db::installStatusWindowFactory([&] { return std::make_unique<RecordingWindow>(windows); });
        db::StrukturaBaze s(con(), QStringLiteral("2013"));
        const bool ok = s.Robno2013();
        // The factory goes before the result is looked at, since a failing QVERIFY would leave it
        // pointing at the local log.
        db::installStatusWindowFactory({});
        QVERIFY2(ok, qPrintable(s.greska()));
        QCOMPARE(s.Odgovor(), int(MsgYes));

        // The question, Yes first, then the end of the pass.
        QCOMPARE(messages.shown().size(), 2);
        QVERIFY(messages.shown()[0].text.startsWith(QStringLiteral("OBAVEZNA JE Promena strukture baze podataka")));
        // There is no MsgDefaultButton2 in the style, so Yes is the button offered first; the
        // question for an earlier year is the other way round.
        QCOMPARE(messages.shown()[0].style, int(MsgYesNo | MsgQuestion));
        QCOMPARE(messages.titles(), (QStringList{"Promena Strukture baze podataka", "Promena Strukture baze podataka"}));
        QCOMPARE(messages.shown()[1].text, QStringLiteral("ZAVRŠENA JE Promena strukture baze podataka "));
        QCOMPARE(windows.lines.first(), QStringLiteral("Dodajem polje Tarifa u RobnoStavke"));
        QCOMPARE(windows.lines.last(), QStringLiteral("ZAVRŠENA IZMENA STRUKTURE Robno Stavke"));
        QVERIFY(windows.lines.contains(QStringLiteral("Ažuriranje Računa iz Maloprodaje")));
        // The window is closed and not shown modally: after a success nobody has to read it.
        QCOMPARE(windows.events.last(), QStringLiteral("close"));

        // The expected value is text in the form line() returns, with "-" for NULL and numbers
        // without trailing zeros.
        struct Case { int prot; int rb; const char* column; const char* expected; };
        const Case cases[] = {
            // The costing line's tariff, though the item's differs.
            {1, 1, "Tarifa", "P2"},
            // Till lines: the rate names the tariff; 20 % names none, so the
            // item's tariff and rate.
            {2, 1, "Tarifa", "P1"}, {2, 2, "Tarifa", "P2"}, {2, 3, "Tarifa", "0"},
            {2, 4, "Tarifa", "P2"}, {2, 4, "Stopa", "7"},
            // A line without a source: the item's tariff and rate.
            {3, 1, "Tarifa", "P1"}, {3, 1, "Stopa", "21"},
            // Wholesale price with VAT to the cent; a shop's price has it already.
            {3, 1, "CenaSaPdv", "12.1"}, {5, 1, "CenaSaPdv", "10"},
            // The value-only amount of a location kept at purchase prices moves.
            {4, 1, "IznosNab", "50"}, {4, 1, "IznosUlaz", "0"}, {3, 1, "IznosNab", "0"}, {3, 1, "IznosUlaz", "50"},
            // Made from another document: its lines' tariffs and rates.
            {7, 1, "Tarifa", "P2"}, {7, 1, "Stopa", "7"},
            // Levelling and count lines bring their rate too.
            {8, 1, "Tarifa", "0"}, {8, 1, "Stopa", "0"}, {9, 1, "Tarifa", "P1"}, {9, 1, "Stopa", "21"},
        };
        // The message names document, line, column and the value found, because a bare failure in
        // this loop would not tell which case it was.
        for (const Case& c : cases)
            QVERIFY2(line(c.prot, c.rb, c.column) == QLatin1String(c.expected),
                     qPrintable(QStringLiteral("%1/%2 %3: %4").arg(c.prot).arg(c.rb).arg(QLatin1String(c.column),
                                                                                          line(c.prot, c.rb, c.column))));
        // The till line at 20 % keeps NULL in its own table, although its ledger line was given
        // the tariff of the item.
        QCOMPARE(column(QStringLiteral("SELECT Tarifa FROM Izlaz ORDER BY RedBroj")), (QStringList{"P1", "P2", "0", "-"}));
        QCOMPARE(column(QStringLiteral("SELECT Tarifa FROM Popis")), QStringList{"P1"});
        // The item without a tariff was given P1, and the count line of document 9 takes it from
        // there.
        QCOMPARE(column(QStringLiteral("SELECT Tarifa FROM Artikli WHERE Sifra = 3")), QStringList{"P1"});
        // Of the four types entered, 105, 125, 139 and 140, these two are marked for the trade
        // book.
        QCOMPARE(column(QStringLiteral("SELECT Promena FROM VrstePromena WHERE KnjigaTK = 1 ORDER BY Promena")),
                 (QStringList{"125", "139"}));
        // Both wholesale locations are marked; the shop, of Tip 3, is not.
        QCOMPARE(column(QStringLiteral("SELECT Objekat FROM Objekat WHERE KnjigaTK = 1 ORDER BY Objekat")),
                 (QStringList{"01", "02"}));
        QVERIFY(db::catalogHasRelation(con(), QStringLiteral("kepuRobno"), db::RelationKind::View));
        QVERIFY(db::catalogHasRelation(con(), QStringLiteral("kepuRobnoMP"), db::RelationKind::View));
        QVERIFY(ado::ProcedureRegistry::contains(QStringLiteral("kepuPrepisVP1Dok")));
        // The indexes made for the pass are gone with it.
        QVERIFY(!hasIndex(QStringLiteral("Tmp2013_Izlaz")));
        QVERIFY(!hasIndex(QStringLiteral("Tmp2013_KalkMp")));

        // The next run finds the ledger upgraded and asks nothing.
        messages.clear();
        db::StrukturaBaze again(con(), QStringLiteral("2013"));
        // False with an empty greska() means that nothing had to be done, not that something went
        // wrong. Callers have to look at both.
        QVERIFY(!again.Robno2013());
        QVERIFY(again.greska().isEmpty());
        // The answer counts as Yes without a question, which lets the costing lines be checked on
        // a ledger that is already upgraded.
        QCOMPARE(again.Odgovor(), int(MsgYes));
        QVERIFY(messages.shown().isEmpty());
    }

    void answerNoChangesNothing()
    {
        ledgerBefore2013();
        test::ScriptedMessageService messages;
        messages.answer(MsgNo);
        // Definition and rows together, so neither an added column nor a changed value can slip
        // by.
        const QString before = definition(QStringLiteral("RobnoStavke")) + rows(QStringLiteral("RobnoStavke")).join(u';');
        db::StrukturaBaze s(con(), QStringLiteral("2012"));
        QVERIFY(!s.Robno2013());
        QVERIFY(s.greska().isEmpty());
        QCOMPARE(s.Odgovor(), int(MsgNo));
        // Before 2013 the question says when it is needed, No first.
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.shown()[0].text.startsWith(QStringLiteral("Ako radite knjiženja u robnom za ovu godinu")));
        QCOMPARE(messages.shown()[0].style, int(MsgYesNo | MsgQuestion | MsgDefaultButton2));
        QCOMPARE(definition(QStringLiteral("RobnoStavke")) + rows(QStringLiteral("RobnoStavke")).join(u';'), before);
        QVERIFY(!MojModul::PostojiPolje(db::catalogColumns(con(), QStringLiteral("Izlaz")), QStringLiteral("Tarifa")));
        // The costing lines wait for a Yes.
        QVERIFY(con().execute(QStringLiteral("ALTER TABLE Kalk DROP COLUMN Naziv")));
        QVERIFY(!s.Kalkulacije());
        QVERIFY(!MojModul::PostojiPolje(db::catalogColumns(con(), QStringLiteral("Kalk")), QStringLiteral("Naziv")));
        db::StrukturaBaze fresh(con(), QStringLiteral("2013"));
        // An instance that has not been through Robno2013() has neither a Yes nor a No, and
        // Kalkulacije() does nothing for it either.
        QCOMPARE(fresh.Odgovor(), 2);
        QVERIFY(!fresh.Kalkulacije());
        QVERIFY(!MojModul::PostojiPolje(db::catalogColumns(con(), QStringLiteral("Kalk")), QStringLiteral("Naziv")));
        // As steps of an opening a No is no failure: the pass counts as done.
        messages.answer(MsgNo);
        // Both steps share one instance, because the second reads the answer that the first was
        // given.
        auto baza = std::make_shared<db::StrukturaBaze>(con(), QStringLiteral("2013"));
        db::SchemaUpgrade up(con());
        up.add(db::StrukturaBaze::korak(baza, QStringLiteral("Robno2013")));
        up.add(db::StrukturaBaze::korak(baza, QStringLiteral("Kalkulacije")));
        QVERIFY(up.run());
        QCOMPARE(up.log().size(), 2);
        QCOMPARE(up.log()[0].outcome, db::StepOutcome::Done);
        QCOMPARE(up.log()[1].outcome, db::StepOutcome::Done);
        // One question from the first call and one from the step; Kalkulacije() never asks by
        // itself.
        QCOMPARE(messages.shown().size(), 2);
        QVERIFY(!MojModul::PostojiPolje(db::catalogColumns(con(), QStringLiteral("RobnoStavke")), QStringLiteral("Tarifa")));
    }

    void upgradedLedgerKeepsItsViewsCurrent()
    {
        // No answer is queued, since this ledger must not lead to a question.
        test::ScriptedMessageService messages;
        WindowLog windows;
        db::installStatusWindowFactory([&] { return std::make_unique<RecordingWindow>(windows); });
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        // A new book has the columns but not the views: both are made.
        QVERIFY(!s.Robno2013());
        QVERIFY(s.greska().isEmpty());
        QCOMPARE(s.Odgovor(), int(MsgYes));
        QVERIFY(db::catalogHasRelation(con(), QStringLiteral("kepuRobno"), db::RelationKind::View));
        // The column TmpTest tells the current retail view from an older one.
        QVERIFY(MojModul::PostojiPolje(db::catalogColumns(con(), QStringLiteral("kepuRobnoMP")), QStringLiteral("TmpTest")));
        // A retail view of the older definition is replaced.
        QVERIFY(ModSQLBuild::KreirajView(QStringLiteral("kepuRobnoMP"),
                                         QStringLiteral("SELECT r.Objekat, r.Protokol FROM Robno AS r"), &con()));
        QVERIFY(!s.Robno2013());
        QVERIFY(MojModul::PostojiPolje(db::catalogColumns(con(), QStringLiteral("kepuRobnoMP")), QStringLiteral("TmpTest")));
        // True this time: the answer is Yes and the costing columns are all there, so there is
        // nothing to add.
        QVERIFY(s.Kalkulacije());
        db::installStatusWindowFactory({});
        // Nothing to ask, nothing to show.
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(windows.events.isEmpty());
    }

    void failedPassLeavesTheLedgerAsItWas()
    {
        ledgerBefore2013();
        // Locations of an odd layout: the trade-book mark cannot be set.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Objekat")));
        // The table has no KnjigaTK column, so marking the locations fails and the whole pass with
        // it.
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE Objekat (Objekat VARCHAR(3), Tip INTEGER, TipCene INTEGER)")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Objekat VALUES ('01', 2, 1), ('03', 3, 2)")));
        // Whether Naziv comes back tells if the costing check was run after the failure.
        QVERIFY(con().execute(QStringLiteral("ALTER TABLE Kalk DROP COLUMN Naziv")));
        test::ScriptedMessageService messages;
        messages.answer(MsgYes);
        WindowLog windows;
        db::installStatusWindowFactory([&] { return std::make_unique<RecordingWindow>(windows); });
        const bool ok = db::StrukturaBaze::ProveriRobnoIKalkulacije(con(), QStringLiteral("2025"));
        db::installStatusWindowFactory({});
        QVERIFY(!ok);
        // The question, then the report of the failure; the success message must not follow.
        QCOMPARE(messages.shown().size(), 2);
        QVERIFY(messages.shown()[1].text.startsWith(QStringLiteral("GREŠKA kod Promena strukture baze podataka ")));
        QCOMPARE(messages.shown()[1].style, int(MsgOkOnly | MsgInformation));
        QVERIFY(windows.lines.last().startsWith(QStringLiteral("GREŠKA KOD izmene strukture Robnog: ")));
        // The fixed beginning is 36 characters long, so more than 40 means that a reason was
        // appended to it.
        QVERIFY(windows.lines.last().size() > 40);
        // The window is left open until it has been read, where a success would close it.
        QCOMPARE(windows.events.last(), QStringLiteral("modal"));
        QVERIFY(errorLog().contains(QStringLiteral("Robno2013")));
        // All of it went back: the next opening asks again.
        for (const char* table : {"RobnoStavke", "Izlaz"})
            QVERIFY2(!MojModul::PostojiPolje(db::catalogColumns(con(), QLatin1String(table)), QStringLiteral("Tarifa")), table);
        // The pass moves this amount to IznosNab; finding 50 here again shows that updates to rows
        // were undone, not just added columns.
        QCOMPARE(line(4, 1, "IznosUlaz"), QStringLiteral("50"));
        QVERIFY(!db::catalogHasRelation(con(), QStringLiteral("kepuRobno"), db::RelationKind::View));
        QVERIFY(!hasIndex(QStringLiteral("Tmp2013_Izlaz")));
        // The costing lines wait for a ledger that made it.
        QVERIFY(!MojModul::PostojiPolje(db::catalogColumns(con(), QStringLiteral("Kalk")), QStringLiteral("Naziv")));
    }

    // ---------------------------------------------------------------- costing lines

    void costingLinesGetTheirItemColumns()
    {
        // Older costing lines: wholesale with the code but no barcode, retail with neither.
        for (const char* t : {"Kalk", "KalkMP"})
            QVERIFY(con().execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t))));
        // Artikal is there, with its own values A1, A2 and A9, and KCena is missing.
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE Kalk (Broj INTEGER, RedBroj INTEGER, Sifra INTEGER, "
                                             "Cena NUMERIC(19,4), Artikal VARCHAR(20))")));
        // The other way round: KCena is there without KKolicina, and Artikal is missing.
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE KalkMP (Broj INTEGER, RedBroj INTEGER, Sifra INTEGER, "
                                             "Cena NUMERIC(19,4), KCena NUMERIC(19,4))")));
        // An item list whose names are longer than the lines hold.
        // The ledger's lines refer to the items by their key: the server drops
        // that reference with the list, the embedded database needs the key.
        QVERIFY(con().execute(con().dialect() == ado::Dialect::Postgres ? QStringLiteral("DROP TABLE Artikli CASCADE")
                                                                        : QStringLiteral("DROP TABLE Artikli")));
        // The name may have 200 characters and the unit 10, more than the costing lines hold, so
        // copying them unshortened could fail.
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE Artikli (Sifra INTEGER PRIMARY KEY, Artikal VARCHAR(20), NazivArtikla "
                                             "VARCHAR(200), Jm VARCHAR(10), Barkod VARCHAR(20), NabCena NUMERIC(19,4))")));
        // Item 1 is too long in every respect: a name of 120 for 100, 'komada' for 3 and a barcode
        // of 14 digits for 13.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Barkod, NabCena) VALUES "
                                             "(1, 'ARTIKAL-DUGE-SIFRE', ?, 'komada', '38600000000019', 4), "
                                             "(2, 'B', 'Kratko', 'kg', '123', 5)"),
                              {QString(120, u'N')}));
        // The third line names item 9, which is not in the list: its name and unit have nothing to
        // come from.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Kalk VALUES (1, 1, 1, 7, 'A1'), (1, 2, 2, 8, 'A2'), (1, 3, 9, 9, 'A9')")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO KalkMP VALUES (5, 1, 1, 3, 3)")));
        // The header says which location's stock is asked for the price, '02' for both costings.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Kalk0 (Broj, U_Objekat) VALUES (1, '02')")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO KalkMP0 (Broj, U_Objekat) VALUES (5, '02')")));
        // Stock at the other location for item 1 only.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena) VALUES ('02', 1, 12.5), ('01', 2, 99)")));
        // A book made before the norms carried their planned price.
        QVERIFY(con().execute(QStringLiteral("ALTER TABLE Normativ DROP COLUMN PlCena")));
        // The norm is for product 2, whose purchase price of 5 should become its planned price.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Normativ (SifraProizvoda) VALUES (2)")));

        WindowLog windows;
        db::installStatusWindowFactory([&] { return std::make_unique<RecordingWindow>(windows); });
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        // Returns false because the ledger is current, but sets the answer without which
        // Kalkulacije() would do nothing.
        QVERIFY(!s.Robno2013());
        ado::Transaction tr(con());
        // The commit is part of the result, as a check that succeeds but cannot be saved is of no
        // use.
        const bool ok = s.Kalkulacije() && tr.commit();
        db::installStatusWindowFactory({});
        QVERIFY2(ok, qPrintable(s.greska()));

        // The code was there: no barcode; the name and unit come, cut to their widths.
        QVERIFY(!MojModul::PostojiPolje(db::catalogColumns(con(), QStringLiteral("Kalk")), QStringLiteral("Barkod")));
        QCOMPARE(column(QStringLiteral("SELECT length(Naziv) FROM Kalk WHERE RedBroj = 1")), QStringList{"100"});
        // 'komada' is cut to "kom", 'kg' fits, and the line without an item stays NULL.
        QCOMPARE(column(QStringLiteral("SELECT Jm FROM Kalk ORDER BY RedBroj")), (QStringList{"kom", "kg", "-"}));
        // The codes the lines already had are not replaced by those of the item list.
        QCOMPARE(column(QStringLiteral("SELECT Artikal FROM Kalk ORDER BY RedBroj")), (QStringList{"A1", "A2", "A9"}));
        QCOMPARE(column(QStringLiteral("SELECT KCena FROM Kalk ORDER BY RedBroj")).size(), 3);
        // The new KCena is filled from the line's own Cena, 8 for the second line.
        QCOMPARE(cents(QStringLiteral("SELECT KCena FROM Kalk WHERE RedBroj = 2")), 800);
        QCOMPARE(cents(QStringLiteral("SELECT KKolicina FROM Kalk WHERE RedBroj = 2")), 0);
        // The stock price at the other location; none there, none taken.
        QCOMPARE(cents(QStringLiteral("SELECT ProdCenaMag FROM Kalk WHERE RedBroj = 1")), 1250);
        QCOMPARE(cents(QStringLiteral("SELECT ProdCenaMag FROM Kalk WHERE RedBroj = 2")), 0);
        // Retail lines: code and barcode cut to 13; the quantity beside an older price.
        QCOMPARE(column(QStringLiteral("SELECT Artikal FROM KalkMP")), QStringList{"ARTIKAL-DUGE-"});
        QCOMPARE(column(QStringLiteral("SELECT Barkod FROM KalkMP")), QStringList{"3860000000001"});
        QCOMPARE(cents(QStringLiteral("SELECT KKolicina FROM KalkMP")), 0);
        QCOMPARE(cents(QStringLiteral("SELECT ProdCenaMag FROM KalkMP")), 1250);
        QCOMPARE(cents(QStringLiteral("SELECT PlCena FROM Normativ")), 500);

        // One line for each column that was really missing, so neither an item code nor a barcode
        // is reported for Kalk, and no KCena for KalkMP.
        QCOMPARE(windows.lines, (QStringList{"Dodajem polje Naziv u tabeli Kalk", "Dodajem polje KCena u tabeli Kalk",
                                             "Dodajem polje ProdCenaMag u tabeli Kalk", "Dodajem polje Naziv u tabeli KalkMp",
                                             "Dodajem polje Artikal u tabeli KalkMp", "Ažuriranje Artikal u tabeli KalkMP",
                                             "Dodajem polje Barkod u tabeli KalkMP", "Dodajem polje ProdCenaMag u tabeli KalkMP",
                                             "ZAVRŠENA IZMENA STRUKTURE Kalkulacija"}));
        // Nothing left to add: no window.
        windows = {};
        // The log was emptied in place, so the new factory refers to the same object as the one
        // before.
        db::installStatusWindowFactory([&] { return std::make_unique<RecordingWindow>(windows); });
        QVERIFY(s.Kalkulacije());
        db::installStatusWindowFactory({});
        QVERIFY(windows.events.isEmpty());
    }

    void costingLinesWithoutTheirTables()
    {
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        QVERIFY(!s.Robno2013());
        QVERIFY(con().execute(QStringLiteral("DROP TABLE KalkMP")));
        // The retail lines may be missing; the wholesale ones are still checked and the result is
        // true.
        QVERIFY(s.Kalkulacije());
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Kalk")));
        // Without the wholesale lines the result is false, but with no reason given: not
        // applicable, rather than failed.
        QVERIFY(!s.Kalkulacije());
        QVERIFY(s.greska().isEmpty());
    }

    void failedCostingCheckShowsItsWindow()
    {
        test::ScriptedMessageService messages;
        // Lines without an item code column to join on: the name cannot be filled.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Kalk")));
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE Kalk (Broj INTEGER, RedBroj INTEGER, Cena NUMERIC(19,4))")));
        WindowLog windows;
        db::installStatusWindowFactory([&] { return std::make_unique<RecordingWindow>(windows); });
        // The entry point runs the ledger check first; the template's ledger is current, so it is
        // the costing check that fails.
        const bool ok = db::StrukturaBaze::ProveriRobnoIKalkulacije(con(), QStringLiteral("2025"));
        db::installStatusWindowFactory({});
        QVERIFY(!ok);
        QVERIFY(windows.lines.last().startsWith(QStringLiteral("GREŠKA KOD izmene strukture tabela Kalk: ")));
        QCOMPARE(windows.events.last(), QStringLiteral("modal"));
        // No message and no log line; the columns went back.
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(!errorLog().contains(QStringLiteral("Kalkulacije")));
        // Three columns as created above, so those added before the failure were rolled back.
        QCOMPARE(db::catalogColumns(con(), QStringLiteral("Kalk")).size(), 3);
        // Before 2013 neither check runs.
        QVERIFY(db::StrukturaBaze::ProveriRobnoIKalkulacije(con(), QStringLiteral("2012")));
    }

    // An older book: costing lines without the key on the article, two
    // costings holding the same articles (and lines without an article).
    void costingLinesWithoutTheirKey()
    {
        for (const char* t : {"KalkMP", "Kalk"}) {
            // The index name is made of the table's name, so one loop serves both tables.
            QVERIFY(con().execute(QStringLiteral("DROP INDEX %1_Broj_Sifra").arg(QLatin1String(t))));
            // Article 7 is in costings 1 and 2, which the key allows because it covers Broj and
            // Sifra together. Costing 2 also has two lines with a NULL article, and a unique index
            // does not treat NULLs as equal.
            QVERIFY(con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina) VALUES "
                                                 "(1, 1, 7, 1), (1, 2, 8, 2), (2, 1, 7, 3), (2, 2, NULL, 4), (2, 3, NULL, 5)")
                                      .arg(QLatin1String(t))));
        }
    }

    void costingLinesGetTheirKey()
    {
        costingLinesWithoutTheirKey();
        WindowLog windows;
        db::installStatusWindowFactory([&] { return std::make_unique<RecordingWindow>(windows); });
        auto baza = std::make_shared<db::StrukturaBaze>(con(), QStringLiteral("2025"));
        db::SchemaUpgrade up(con());
        for (const char* name : {"KljucStavkiKalkMP", "KljucStavkiKalk"})
            up.add(db::StrukturaBaze::korak(baza, QLatin1String(name)));
        const bool ok = up.run();
        db::installStatusWindowFactory({});
        QVERIFY(ok);
        // The key is added silently: no window is opened when nothing goes wrong.
        QVERIFY(windows.events.isEmpty());
        for (const char* t : {"KalkMP", "Kalk"}) {
            const QString tabela = QLatin1String(t);
            // RedBroj 3 is new in costing 1, but the pair (1, 7) is taken.
            QVERIFY2(hasIndex(tabela + QStringLiteral("_Broj_Sifra")), t);
            // A second line of an article in one costing is refused as a duplicate.
            QVERIFY(!con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra) VALUES (1, 3, 7)").arg(tabela)));
            QCOMPARE(con().lastErrorKind(), ado::ErrorKind::DuplicateKey);
            // Still the five lines entered above, so the refused one left nothing behind.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)), 5);
        }
        // Run again: nothing to do.
        QVERIFY(db::StrukturaBaze::Proveri(con(), QStringLiteral("2025"), QStringLiteral("KljucStavkiKalkMP")));
        // A book without the lines table has nothing to key.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Kalk")));
        // A missing table is a success here, unlike in Kalkulacije(), which returns false without
        // Kalk.
        QVERIFY(db::StrukturaBaze::Proveri(con(), QStringLiteral("2025"), QStringLiteral("KljucStavkiKalk")));
    }

    void repeatedArticlesKeepTheirLinesWithoutTheKey()
    {
        test::ScriptedMessageService messages;
        costingLinesWithoutTheirKey();
        // The retail costing 2 repeats article 8.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina) VALUES (2, 4, 8, 6), "
                                             "(2, 5, 8, 7)")));
        // COALESCE is needed because joining with a NULL article would make the whole text NULL
        // and hide the line.
        const QStringList pre = column(QStringLiteral("SELECT Broj || '/' || RedBroj || '/' || COALESCE(Sifra, 0) || '/' || "
                                                      "Kolicina FROM KalkMP ORDER BY Broj, RedBroj"));
        WindowLog windows;
        db::installStatusWindowFactory([&] { return std::make_unique<RecordingWindow>(windows); });
        auto baza = std::make_shared<db::StrukturaBaze>(con(), QStringLiteral("2025"));
        db::SchemaUpgrade up(con());
        for (const char* name : {"KljucStavkiKalkMP", "KljucStavkiKalk"})
            up.add(db::StrukturaBaze::korak(baza, QLatin1String(name)));
        // The run is true although its first step fails: a refused key does not stop the opening
        // of the book.
        const bool ok = up.run();
        db::installStatusWindowFactory({});
        // The book opens and counts as upgraded; the other table got its key.
        QVERIFY(ok);
        // The step itself is still recorded as failed, so the log does not claim a key that is not
        // there.
        QCOMPARE(up.log()[0].outcome, db::StepOutcome::Failed);
        QCOMPARE(up.log()[1].outcome, db::StepOutcome::Done);
        QVERIFY(!hasIndex(QStringLiteral("KalkMP_Broj_Sifra")));
        QVERIFY(hasIndex(QStringLiteral("Kalk_Broj_Sifra")));
        // Every line is kept as it was.
        QCOMPARE(column(QStringLiteral("SELECT Broj || '/' || RedBroj || '/' || COALESCE(Sifra, 0) || '/' || Kolicina "
                                       "FROM KalkMP ORDER BY Broj, RedBroj")),
                 pre);
        // Five lines from the helper and the two added here.
        QCOMPARE(pre.size(), 7);
        // Said in the status window until read and in the log, without a message box.
        const QString poruka =
            QStringLiteral("Kalkulacije (tabela KalkMP) sadrže ponovljene artikle; jedinstveni ključ (Broj, Sifra) nije dodat.");
        QCOMPARE(windows.lines, QStringList{poruka});
        // One window for one table: the other got its key and had nothing to say.
        QCOMPARE(windows.events, (QStringList{"new", "line", "modal"}));
        QVERIFY(errorLog().contains(poruka));
        QVERIFY(messages.shown().isEmpty());

        // Put right, the next upgrade adds the key.
        QVERIFY(con().execute(QStringLiteral("DELETE FROM KalkMP WHERE Broj = 2 AND RedBroj = 5")));
        QVERIFY(db::StrukturaBaze::Proveri(con(), QStringLiteral("2025"), QStringLiteral("KljucStavkiKalkMP")));
        QVERIFY(hasIndex(QStringLiteral("KalkMP_Broj_Sifra")));
    }

    // ---------------------------------------------------------------- status window and reports

    void statusWindowOfAnInstance()
    {
        WindowLog windows;
        StatusText panel;
        db::installProgressDisplay(&panel);
        {
            // Without a window service the lines go to the status text.
            db::StrukturaBaze s(con(), QStringLiteral("2025"));
            s.OnStatus(QStringLiteral("Provera tabele Robno"));
            s.PrikaziGreskuUStatusu(QStringLiteral("GREŠKA"));
            s.ZavrsiStatus(QStringLiteral("ZAVRŠENO"));
            // The closing text is not among them: without a window ZavrsiStatus() has nothing to
            // finish and writes nothing.
            QCOMPARE(panel.texts, (QStringList{QStringLiteral("Provera tabele Robno"), QStringLiteral("GREŠKA")}));
        }
        // Installed between the two instances, so the first shows the behaviour without a window
        // service and the second the one with it.
        db::installStatusWindowFactory([&] { return std::make_unique<RecordingWindow>(windows); });
        {
            db::StrukturaBaze s(con(), QStringLiteral("2025"));
            s.ZavrsiStatus(QStringLiteral("ZAVRŠENO"));  // no window yet: nothing to close
            QVERIFY(windows.events.isEmpty());
            // The window is opened by the first line, not by the creation of the instance.
            s.OnStatus(QStringLiteral("prvi"));
            s.OnStatus(QStringLiteral("drugi"));
            s.ZavrsiStatus(QStringLiteral("ZAVRŠENO"));
            // The previous window was closed one line above, so this text opens a second one.
            s.OnStatus(QStringLiteral("treci"));
            s.PrikaziGreskuUStatusu(QStringLiteral("GREŠKA"));
        }
        db::installStatusWindowFactory({});
        db::installProgressDisplay(nullptr);
        QCOMPARE(windows.lines, (QStringList{"prvi", "drugi", "ZAVRŠENO", "treci", "GREŠKA"}));
        // The first window ends with "close" after its third line, the second with "modal", since
        // an error has to stay in sight until it is read.
        QCOMPARE(windows.events, (QStringList{"new", "line", "line", "line", "close", "new", "line", "line", "modal"}));
        // Still the two texts of the first instance: where windows exist, the lines do not go to
        // the status text as well.
        QCOMPARE(panel.texts.size(), 2);
    }

    void failedTariffCheckShowsItsWindow()
    {
        test::ScriptedMessageService messages;
        // A tariff list of an odd layout: P1 cannot be written.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Tarife")));
        // Name and Republicki are missing, two columns the check writes for P1.
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE Tarife (Tarifa VARCHAR(4), ZbirnaStopa NUMERIC(19,4))")));
        WindowLog windows;
        db::installStatusWindowFactory([&] { return std::make_unique<RecordingWindow>(windows); });
        auto baza = std::make_shared<db::StrukturaBaze>(con(), QStringLiteral("2025"));
        db::SchemaUpgrade up(con());
        // The second step depends on the first and the third does not. All share one instance,
        // through which the failure of the first becomes known to the second.
        for (const char* name : {"ProveriTarifeP1iP2", "KreirajTabeluTarifeStope", "VrstePromenaSkr"})
            up.add(db::StrukturaBaze::korak(baza, QLatin1String(name)));
        const bool ok = up.run();
        db::installStatusWindowFactory({});
        QVERIFY(!ok);
        // A single line: the step that was passed over does not report on its own.
        QCOMPARE(windows.lines.size(), 1);
        QVERIFY(windows.lines[0].startsWith(QStringLiteral("Greška kod provere tarifa poreza: ")));
        // The fixed beginning takes 34 characters; the rest is the database's reason.
        QVERIFY(windows.lines[0].size() > 40);
        QCOMPARE(windows.events, (QStringList{"new", "line", "modal"}));
        QVERIFY(messages.shown().isEmpty());
        // The dated rates wait for a tariff list they can be made from.
        QCOMPARE(up.log()[1].outcome, db::StepOutcome::Skipped);
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("TarifeStope"), &con()));
        // A failed tariff check does not keep the steps that do not need it from running.
        QCOMPARE(up.log()[2].outcome, db::StepOutcome::Done);
    }

    void refusedIndexLeavesTheColumnsOut()
    {
        test::ScriptedMessageService messages;
        // Index names are unique in the whole schema, not per table. With the name taken on
        // Objekat, the check cannot make its own index.
        QVERIFY(con().execute(QStringLiteral("CREATE INDEX IX_KalkMp0_Ikof ON Objekat (Objekat)")));
        QVERIFY(!db::StrukturaBaze::Proveri(con(), QStringLiteral("2025"), QStringLiteral("ProveriKalkIkof")));
        // Neither table keeps the column, so the work on Kalk0 went back together with that on
        // KalkMP0.
        for (const char* t : {"Kalk0", "KalkMP0"})
            QVERIFY2(!MojModul::PostojiPolje(db::catalogColumns(con(), QLatin1String(t)), QStringLiteral("Ikof")), t);
        // A log line, no message.
        QVERIFY(messages.shown().isEmpty());
        QFile log(QDir(m_logs.path()).filePath(QStringLiteral("Greske.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("ProveriKalkIkof"));
        // Location accounts report with a message as well; nothing half-added stays.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Objekat")));
        // Only the location's code is left, so there are no revenue accounts to derive the new
        // ones from.
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE Objekat (Objekat VARCHAR(3))")));
        QVERIFY(!db::StrukturaBaze::Proveri(con(), QStringLiteral("2025"), QStringLiteral("ObjekatRealicacijaNS")));
        // One column as before: those added ahead of the failure were taken back.
        QCOMPARE(db::catalogColumns(con(), QStringLiteral("Objekat")).size(), 1);
        QCOMPARE(messages.titles(), QStringList{QStringLiteral("Izvestaj o gresci")});
    }

    void tradeBookViewsSumPerTariff()
    {
        tradeBookLedger();
        // One retail document at two rates: two view rows.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kepuRobnoMP WHERE Protokol = 2")), 2);
        // The tax inside the price: 100 * 21 / 121 = 17.355, rounded to 17.36.
        QCOMPARE(cents(QStringLiteral("SELECT PorezUlaz FROM kepuRobnoMP WHERE Protokol = 1")), 1736);
        QCOMPARE(cents(QStringLiteral("SELECT Zaduzenje FROM kepuRobnoMP WHERE Protokol = 1")), 10000);
        QCOMPARE(value(QStringLiteral("SELECT TmpTest FROM kepuRobnoMP WHERE Protokol = 1")).toString(), QStringLiteral("1"));
        // Document 3 sells one piece at 50 less 10 %. The discount is 5.00 and the tax is taken
        // from the remaining 45: 45 * 21 / 121 = 7.81.
        const QString sale = QStringLiteral("SELECT %1 FROM kepuRobnoMP WHERE Protokol = 3");
        QCOMPARE(cents(sale.arg(QLatin1String("Razduzenje"))), 5000);
        QCOMPARE(cents(sale.arg(QLatin1String("RabatIz"))), 500);
        QCOMPARE(cents(sale.arg(QLatin1String("RabatSaPdvIz"))), 500);
        QCOMPARE(cents(sale.arg(QLatin1String("PorezIzlaz"))), 781);
        // Wholesale adds the tax to the price: 21 % of 100 is 21.00, against 17.36 for the same
        // line in a shop.
        QCOMPARE(cents(QStringLiteral("SELECT PorezUlaz FROM kepuRobno WHERE Protokol = 4")), 2100);
        // 0.125 lies exactly between 0.12 and 0.13 and goes to the even one; rounding half up
        // would give 13.
        QCOMPARE(cents(QStringLiteral("SELECT Zaduzenje FROM kepuRobno WHERE Protokol = 5")), 12);
        // Each view holds its own kind of location only.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kepuRobno WHERE Objekat <> '01'")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kepuRobnoMP WHERE Objekat <> '02'")), 0);
        // A line without a discount still brings its tax.
        QVERIFY(con().execute(QStringLiteral("UPDATE RobnoStavke SET Rabat = NULL WHERE Protokol = 3")));
        // A NULL discount counts as none: 50 * 21 / 121 = 8.68. Left as NULL in the formula, it
        // would make the whole tax NULL.
        QCOMPARE(cents(sale.arg(QLatin1String("PorezIzlaz"))), 868);
    }

    void tradeBookCopiedOncePerDocument()
    {
        tradeBookLedger();
        // Starts at -1, a value no copy can give, so a count that was never written would be
        // noticed.
        qint64 n = -1;
        QVERIFY2(runProcedure(QStringLiteral("kepuPrepisMP"), {QStringLiteral("02")}, &n), qPrintable(con().lastErrorText()));
        QCOMPARE(n, 3);
        const QString row = QStringLiteral("SELECT %1 FROM TrgKnjiga WHERE Protokol = ?");
        struct Case { int prot; const char* column; qint64 cents; };
        // Document 2 adds up its two rates, 100 + 21.40 = 121.40. Document 3 is relieved by the
        // full 50, of which 45 are takings and 5 discount.
        const Case cases[] = {{1, "ZaduzenjeBezPdv", 10000}, {1, "Zaduzenje", 10000},
                              {2, "ZaduzenjeBezPdv", 12140}, {2, "Zaduzenje", 12140},
                              {3, "RazduzenjeBezPdv", 5000}, {3, "Pazar", 4500}, {3, "Popust", 500}};
        for (const Case& c : cases)
            QVERIFY2(cents(row.arg(QLatin1String(c.column)), {c.prot}) == c.cents, c.column);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga WHERE Protokol = 2")), 1);
        QCOMPARE(value(QStringLiteral("SELECT FakturaDobavljaca FROM TrgKnjiga WHERE Protokol = 2")).toString(), QStringLiteral("F-1"));
        // In date order, then by document.
        QCOMPARE(column(QStringLiteral("SELECT Dokument FROM TrgKnjiga ORDER BY Id")), (QStringList{"MP-1", "MP-2", "MP-3"}));

        // The prefix dbo. is accepted in front of the name, as older calls may carry it.
        QVERIFY(runProcedure(QStringLiteral("dbo.kepuPrepisVP"), {QStringLiteral("01")}, &n));
        QCOMPARE(n, 2);
        // The charge in the wholesale book includes the tax, 100 + 21.
        QCOMPARE(cents(row.arg(QLatin1String("Zaduzenje")), {4}), 12100);
        QCOMPARE(cents(row.arg(QLatin1String("Zaduzenje")), {5}), 12);
        // Both documents are in the book already, so running the copy again adds nothing.
        QVERIFY(runProcedure(QStringLiteral("kepuPrepisVP"), {QStringLiteral("01")}, &n));
        QCOMPARE(n, 0);
        // A location that is neither wholesale nor a shop has nothing to copy.
        QVERIFY(runProcedure(QStringLiteral("kepuPrepisVP"), {QStringLiteral("03")}, &n));
        QVERIFY(runProcedure(QStringLiteral("kepuPrepisMP"), {QStringLiteral("03")}, &n));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga WHERE Objekat = '03'")), 0);
        // A hand-made row without a posting key keeps no document out.
        QVERIFY(con().execute(QStringLiteral("DELETE FROM TrgKnjiga WHERE Protokol = 1")));
        // This row has NULL as its Protokol. Under NOT IN, a single NULL in the list would make
        // the test true for no document at all, and nothing more would be copied.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Dokument) VALUES ('02', 'Rucno')")));
        QVERIFY(runProcedure(QStringLiteral("kepuPrepisMP"), {QStringLiteral("02")}, &n));
        // Document 1 comes back after it was deleted above; 2 and 3 are still there and are passed
        // over.
        QCOMPARE(n, 1);
    }

    void singleDocumentCopyKeepsItsNumber()
    {
        tradeBookLedger();
        qint64 n = -1;
        // The arguments are the document and the line number it is to have in the book.
        QVERIFY2(runProcedure(QStringLiteral("kepuPrepisMP1Dok"), {2, 7}, &n), qPrintable(con().lastErrorText()));
        QCOMPARE(n, 1);
        QCOMPARE(count(QStringLiteral("SELECT RedBroj FROM TrgKnjiga WHERE Protokol = 2")), 7);
        // The document is already there, so the new number 9 is ignored and the row keeps its 7.
        QVERIFY(runProcedure(QStringLiteral("kepuPrepisMP1Dok"), {2, 9}, &n));
        QCOMPARE(n, 0);
        QCOMPARE(count(QStringLiteral("SELECT RedBroj FROM TrgKnjiga WHERE Protokol = 2")), 7);
        // The same copy called directly, without the procedure layer; false selects the wholesale
        // side.
        QVERIFY(db::kepuPrepis1Dok(con(), false, 4, 3, &n));
        QCOMPARE(n, 1);
        // Document 4 is a purchase: it charges the book and brings no takings.
        QCOMPARE(cents(QStringLiteral("SELECT Pazar FROM TrgKnjiga WHERE Protokol = 4")), 0);
        QCOMPARE(count(QStringLiteral("SELECT RedBroj FROM TrgKnjiga WHERE Protokol = 4")), 3);
        // A wholesale document is not in the retail view.
        QVERIFY(db::kepuPrepis1Dok(con(), true, 5, 4, &n));
        QCOMPARE(n, 0);
    }

    void retailCopyMakesItsMissingView()
    {
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        // The template brings no retail view, so the check has to make it before it registers the
        // procedure that reads it.
        QVERIFY2(s.ProceduraKepuPrepisMP(), qPrintable(s.greska()));
        QVERIFY(db::catalogHasRelation(con(), QStringLiteral("kepuRobnoMP"), db::RelationKind::View));
        QVERIFY(ado::ProcedureRegistry::contains(QStringLiteral("kepuPrepisMP")));
        QVERIFY(s.ProceduraKepuPrepisMP());
        // Without a goods ledger there is nothing to copy from.
        QVERIFY(con().execute(QStringLiteral("DROP VIEW kepuRobnoMP")));
        // The lines refer to the headers: they go first.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE RobnoStavke")));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Robno")));
        // False without Robno: the view cannot be made again, so no copy can be offered.
        QVERIFY(!s.ProceduraKepuPrepisMP());
    }
};

VRK_TEST_GUILESS_MAIN(TstStrukturaBaze)
#include "tst_strukturabaze.moc"
