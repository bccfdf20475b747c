// A new fiscal year made from the previous year's database: the copy, the
// emptying of the old year's documents, the year's row, and every way it
// can fail leaving nothing behind; on both databases.
#include "testsupport/TestMain.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Izdanje.h"
#include "db/Ddl.h"
#include "db/StrukturaBaze.h"
#include "db/ExistenceTests.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/years/NovaGodina.h"
#include "ledger/years/NovaGodinaBaza.h"
#include "ledger/years/PrazniBazu.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "testsupport/SadrzajTabela.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

namespace {

// Writes a row with the values given; every other required column without
// a default gets a value of its type that keeps keys apart.
bool red(ado::Connection& c, const QString& tabela, QVariantMap v)
{
    // Shared by all calls in the process, so filled-in numbers do not repeat. Starting at 1000
    // keeps them away from the small keys the tests write themselves, such as 1 to 4 and 7.
    static int n = 1000;
    // Stays without columns when no template table has the name, as for Izvodi, which a test
    // creates. Nothing is filled in then, and the caller must give every required value.
    db::TableDef def{QString()};
    for (const db::TableDef& t : db::workingTemplateTables())
        if (t.name().compare(QString(tabela).remove(u'"'), Qt::CaseInsensitive) == 0)
            def = t;
    for (const db::ColumnDef& k : def.columns()) {
        bool dat = false;
        // Names are compared without case, because a column given as "Broj" and declared in
        // another spelling would otherwise stand twice in the INSERT.
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            dat = dat || it.key().compare(k.name, Qt::CaseInsensitive) == 0;
        // Columns that may be null, that have a default or that count by themselves are left to
        // the database.
        if (dat || !k.notNull || k.defaultValue.isValid() || k.defaultNow || k.type == db::ColumnType::Counter)
            continue;
        ++n;
        // The number grows per column, not per row, so two required columns of one row differ.
        // Text takes the last characters that fit: 1001 in a column of three characters becomes
        // "001". A length of 0 means no limit is declared, and up to ten characters are kept.
        switch (k.type) {
        case db::ColumnType::Text:
        case db::ColumnType::Memo: v.insert(k.name, QString::number(n).right(k.length > 0 ? k.length : 10)); break;
        case db::ColumnType::Date:
        // This date lies in the old year. A caller that needs a row of the new year has to give
        // the date itself.
        case db::ColumnType::Timestamp: v.insert(k.name, QDate(2024, 6, 1)); break;
        default: v.insert(k.name, n); break;
        }
    }
    // The three lists grow together in the key order of the map, so the n-th placeholder always
    // stands for the n-th name and value.
    QStringList imena, mesta;
    QVariantList vrednosti;
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        imena << it.key();
        mesta << QStringLiteral("?");
        vrednosti << it.value();
    }
    // With no values at all the usual form would have empty parentheses, which neither database
    // accepts.
    const QString sql = imena.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabela)
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(tabela, imena.join(QStringLiteral(", ")), mesta.join(QStringLiteral(", ")));
    if (c.execute(sql, vrednosti))
        return true;
    // The caller's QVERIFY shows just the expression, so the table and the database's reason are
    // written here.
    qWarning("%s: %s", qPrintable(tabela), qPrintable(c.lastErrorText()));
    return false;
}

// NULL reads as 0, so a SUM over an empty table also gives 0. Tests that expect a sum of 0
// therefore need the fixture to have put a row there first.
int broj(ado::Connection& c, const QString& sql, const QVariantList& p = {})
{
    return c.scalar(sql, p).toInt();
}

// Reads the first column as trimmed text, so padding does not matter in a comparison and numbers
// compare as strings. A select that fails gives an empty list.
QStringList kolona(ado::Connection& c, const QString& sql)
{
    QStringList r;
    QSqlQuery q;
    if (c.select(q, sql))
        while (q.next())
            r << q.value(0).toString().trimmed();
    return r;
}

// Ties a header table to its lines for both filling and checking. The lines carry the header's key
// in a column of the same name, so one kljuc serves both tables.
struct Dokument
{
    const char *zaglavlje, *datum, *stavke, *kljuc;
    // True where the key is text, as with Nalog; false where it is a number, as with Broj.
    bool tekstKljuc;
};

// Every header emptied by year that the template holds, with its lines.
const Dokument dokumenti[] = {
    {"PrometBr", "DatumNaloga", "Promet", "Nalog", true},  {"tPrometBr", "DatumNaloga", "tPromet", "Nalog", true},
    {"NalogBr", "DatumNaloga", "Nalog", "Nalog", true},    {"KalkMP0", "Datum", "KalkMP", "Broj", false},
    {"Kalk0", "Datum", "Kalk", "Broj", false},             {"Izlaz0", "Datum", "Izlaz", "Broj", false},
    {"Racun0", "Datum", "Racun", "Broj", false},           {"RacunU0", "Datum", "RacunU", "Broj", false},
    {"Nivel0", "Datum", "Nivel", "Broj", false},           {"NivelMP0", "Datum", "NivelMP", "Broj", false},
    {"Popis0", "Datum", "Popis", "Broj", false},
};

// Emptied whole (where the template holds them).
const char* ceo[] = {"TrgKnjiga", "UplateKup", "UplateDob", "UplateK", "Pazari", "Kp11", "Blagajne0", "Blagajne",
                     "KalkZ",     "KalkZtr",   "KalkMPZ",   "ura",     "ura_1",  "UraSt", "ira",    "ira_1",
                     "pdvobr",    "Porudzba0", "Porudzba",  "PorudzbaKupca0", "Robno", "RobnoStavke", "Ponuda0",
                     "Ponuda"};

// Gives header i and its line the same key: for i = 2 that is "N2" where the key is text and 2
// where it is a number.
QVariant kljuc(const Dokument& d, int i)
{
    return d.tekstKljuc ? QVariant(QStringLiteral("N%1").arg(i)) : QVariant(i);
}

} // namespace

// Runs the opening of a year against a source database filled anew for each test and a small
// system database that holds the firm and its years. init builds both, the test calls
// otvoriNovuGodinu and then looks at the new database through a connection of its own, and cleanup
// removes what was made. The target is a file or a server database depending on the source's
// dialect, so helpers that touch it branch on server().
class TstNovaGodinaBaza : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_izvor;
    // Made with the same argument in every run, so the dialect rows change the source year but not
    // this database.
    std::unique_ptr<test::TestDatabase> m_sistem;
    // Holds the process id, so test processes running at once on one server get different names
    // for their new databases.
    QString m_firma;
    // A database name on the server, otherwise the path of a file.
    QString m_cilj;
    QStringList m_tabele;  // tables of the template the fixture filled

    // The reference is valid from init until cleanup resets the pointer.
    ado::Connection& izv() { return m_izvor->connection(); }
    ado::Connection& sis() { return m_sistem->connection(); }
    // Reads m_izvor without a check, so cleanup tests the pointer before it asks.
    bool server() const { return m_izvor->dialect() == ado::Dialect::Postgres; }

    bool postoji(const QString& t) { return db::catalogHasRelation(izv(), t, db::RelationKind::Table); }

    // Fills the old year so that each rule of the emptying has a row to remove and a row to keep.
    // A failing QVERIFY leaves just this helper, but the failure is recorded and Qt Test then does
    // not run the test function.
    void napuni()
    {
        QString why;
        QVERIFY2(db::createWorkingDatabase(izv(), &why), qPrintable(why));
        // The item comes first, because the stock row and the goods lines further down use its
        // code 7.
        QVERIFY(red(izv(), QStringLiteral("Artikli"), {{QStringLiteral("Sifra"), 7}, {QStringLiteral("Artikal"), QStringLiteral("000007")}, {QStringLiteral("NazivArtikla"), QStringLiteral("Kafa")}}));
        // Documents of the old year, of the new one and without a date,
        // each with one line.
        for (const Dokument& d : dokumenti) {
            const QString z = QString::fromLatin1(d.zaglavlje), s = QString::fromLatin1(d.stavke);
            // A table the template does not hold is left out of m_tabele as well, and the checks
            // skip it by that list.
            if (!postoji(z))
                continue;
            m_tabele << z;
            // The dates stand on the edges of the rule: the last day of the old year, the first
            // day of the new one, no date, and the last minute of the new year. Key 1 has to go;
            // keys 2, 3 and 4 have to stay.
            const QVariant datumi[] = {QDate(2024, 12, 31), QDate(2025, 1, 1), QVariant(), QDateTime(QDate(2025, 12, 31), QTime(23, 59))};
            for (int i = 1; i <= 4; ++i) {
                QVariantMap h{{QString::fromLatin1(d.kljuc), kljuc(d, i)}};
                // A missing date is left out of the map, so the column stays empty as long as the
                // table does not require it.
                if (datumi[i - 1].isValid())
                    h.insert(QString::fromLatin1(d.datum), datumi[i - 1]);
                // The header goes in before its line, so a foreign key from the lines finds it.
                QVERIFY(red(izv(), z, h));
                if (postoji(s))
                    QVERIFY(red(izv(), s, {{QString::fromLatin1(d.kljuc), kljuc(d, i)}, {QStringLiteral("RedBroj"), 1}}));
            }
        }
        // Delivery records of an invoice of the old year and of a kept one.
        for (int b : {1, 2})
            QVERIFY(red(izv(), QStringLiteral("RacunZ"), {{QStringLiteral("Broj"), b}, {QStringLiteral("RedBroj"), 1}}));
        // These rows have no lines and are told apart by date alone: one on each side of the
        // limit, so exactly one may remain.
        QVERIFY(red(izv(), QStringLiteral("Racuni"), {{QStringLiteral("Datum"), QDate(2024, 5, 5)}}));
        QVERIFY(red(izv(), QStringLiteral("Racuni"), {{QStringLiteral("Datum"), QDate(2025, 5, 5)}}));
        // The order of the list matters here: Blagajne0, ura, Porudzba0, Robno and Ponuda0 stand
        // before the tables whose rows point at them.
        for (const char* t : ceo)
            if (postoji(QString::fromLatin1(t))) {
                m_tabele << QString::fromLatin1(t);
                // The cash desk's lines point at their header.
                // Lines point at their header (and goods lines at the item).
                QVariantMap v;
                // Header and line must share a number, which red would not give them because it
                // counts on for every column. "Porudzba" is compared whole, since as a prefix it
                // would also take in PorudzbaKupca0.
                if (QByteArray(t).startsWith("Blagajne") || QByteArray(t).startsWith("Porudzba0")
                    || QByteArray(t).startsWith("Ponuda") || QByteArray(t) == "Porudzba")
                    v.insert(QStringLiteral("Broj"), 1);
                // The prefix covers Robno and RobnoStavke, so the line gets the protocol number of
                // its header.
                if (QByteArray(t).startsWith("Robno"))
                    v.insert(QStringLiteral("Protokol"), 1);
                if (QByteArray(t) == "RobnoStavke")
                    v.insert(QStringLiteral("Sifra"), 7);
                // A received invoice's cost split belongs to the invoice.
                if (QByteArray(t) == "ura_1")
                    v.insert(QStringLiteral("Broj"), izv().scalar(QStringLiteral("SELECT MAX(Record) FROM ura")));
                QVERIFY(red(izv(), QString::fromLatin1(t), v));
            }
        // The price differs from the three amounts in what must happen to it: 12.5, 40 and 30
        // become 0 in the new year, while 3 stays.
        QVERIFY(red(izv(), QStringLiteral("Stanje"), {{QStringLiteral("Objekat"), QStringLiteral("01")}, {QStringLiteral("Sifra"), 7}, {QStringLiteral("Zalihe"), 12.5}, {QStringLiteral("Vrednost"), 40}, {QStringLiteral("NabavnaVrednost"), 30}, {QStringLiteral("Cena"), 3}}));
        // Rows that came with the new database are removed, so each counter read later by its
        // table name has one row with a known value.
        QVERIFY(izv().execute(QStringLiteral("DELETE FROM Autoinc")));
        // Artikli and Partneri must keep 7 and 3 in the new year, and Kalk must fall from 9 to 0.
        QVERIFY(red(izv(), QStringLiteral("Autoinc"), {{QStringLiteral("Tabela"), QStringLiteral("Artikli")}, {QStringLiteral("Brojac"), 7}}));
        QVERIFY(red(izv(), QStringLiteral("Autoinc"), {{QStringLiteral("Tabela"), QStringLiteral("Partneri")}, {QStringLiteral("Brojac"), 3}}));
        QVERIFY(red(izv(), QStringLiteral("Autoinc"), {{QStringLiteral("Tabela"), QStringLiteral("Kalk")}, {QStringLiteral("Brojac"), 9}}));
        QVERIFY(red(izv(), QStringLiteral("KontniPlan"), {{QStringLiteral("Konto"), QStringLiteral("2029")}, {QStringLiteral("Opis"), QStringLiteral("Kupci")}, {QStringLiteral("Analitika"), 1}, {QStringLiteral("Kupci"), 1}}));
        // The name is quoted because AUTOINCREMENT is a keyword in SQLite. A row is made sure of
        // first, since the UPDATE below would change nothing in an empty table and the later sum
        // of 0 would prove nothing.
        if (broj(izv(), QStringLiteral("SELECT COUNT(*) FROM \"autoincrement\"")) == 0)
            QVERIFY(red(izv(), QStringLiteral("\"autoincrement\""), {}));
        QVERIFY(izv().execute(QStringLiteral("UPDATE \"autoincrement\" SET Protokol = 5, Kalk = 4, Racun = 3")));
        if (broj(izv(), QStringLiteral("SELECT COUNT(*) FROM Brojac")) == 0)
            QVERIFY(red(izv(), QStringLiteral("Brojac"), {}));
        QVERIFY(izv().execute(QStringLiteral("UPDATE Brojac SET Broj = 8")));
        // A change type of its own, number 999, so the reset of Broj from 44 to 0 can be read from
        // a known row.
        QVERIFY(red(izv(), QStringLiteral("VrstePromena"), {{QStringLiteral("Promena"), 999}, {QStringLiteral("Broj"), 44}}));
    }

    // The request shared by the tests, built anew on each call from the names init has set.
    ledger::NovaGodinaZahtev zahtev()
    {
        ledger::NovaGodinaZahtev z;
        z.sifra = m_firma;
        z.godina = QStringLiteral("2025");
        z.cilj = m_cilj;
        // Used as text and compared with the BazaStara column afterwards. The source itself is
        // handed over as an open connection.
        z.bazaStara = server() ? QStringLiteral("izvor") : m_izvor->folder() + QStringLiteral("/2023/X.db");
        return z;
    }

    // Looks for the target without opening it, so the question cannot create or lock it.
    bool ciljPostoji()
    {
        if (!server())
            return QFileInfo::exists(m_cilj);
        // The server is asked through its "postgres" database, because the target may not exist.
        // If that connection cannot be opened, the answer is false.
        ado::ConnectionSpec s = ado::ConnectionSpec::parse(m_izvor->spec());
        s.database = QStringLiteral("postgres");
        ado::Connection c;
        return c.open(s) && c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {m_cilj}).toInt() > 0;
    }

    // Leaves out views and SQLite's own tables, such as sqlite_sequence, which appears once a
    // table uses AUTOINCREMENT. Sorting here rather than in SQL makes the order independent of the
    // database's collation.
    static QStringList tabeleBaze(ado::Connection& c)
    {
        QStringList t = kolona(c, c.dialect() == ado::Dialect::Postgres
                                      ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                                       "table_schema = current_schema() AND table_type = 'BASE TABLE'")
                                      : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                       "name NOT LIKE 'sqlite%'"));
        t.sort();
        return t;
    }

    // A table as its database declares it: columns with their types,
    // defaults and NOT NULL, keys, checks and indexes.
    static QStringList struktura(ado::Connection& c, const QString& t)
    {
        // SQLite keeps the text of each CREATE statement, so comparing these texts compares
        // columns, keys, checks and indexes at once. Indexes it makes by itself for UNIQUE have no
        // text and are left out; the table's own text already shows them.
        if (c.dialect() != ado::Dialect::Postgres) {
            QStringList s;
            QSqlQuery q;
            if (c.select(q, QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? AND sql IS NOT NULL"), {t}))
                while (q.next())
                    s << q.value(0).toString();
            s.sort();
            return s;
        }
        // The subquery carries a placeholder and is put into the statement at three places, which
        // is why the name is bound three times.
        const QString rel = QStringLiteral("(SELECT oid FROM pg_class WHERE relname = ? AND relnamespace = "
                                           "current_schema()::regnamespace)");
        QStringList s;
        QSqlQuery q;
        // Columns with a number above 0 that are not dropped are the declared ones. The LEFT JOIN
        // keeps columns without a default. The default of a serial column names its sequence, so
        // the copy's sequence must have the same name for the texts to match.
        if (c.select(q,
                     QStringLiteral("SELECT 'kolona ' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod) || "
                                    "' ' || a.attnotnull || ' ' || a.attidentity || ' ' || "
                                    "COALESCE(pg_get_expr(d.adbin, d.adrelid), '') FROM pg_attribute a LEFT JOIN "
                                    "pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum WHERE a.attnum > 0 "
                                    "AND NOT a.attisdropped AND a.attrelid = %1 "
                                    "UNION ALL SELECT 'kljuc ' || conname || ' ' || pg_get_constraintdef(oid) FROM "
                                    "pg_constraint WHERE conrelid = %1 "
                                    "UNION ALL SELECT 'indeks ' || pg_get_indexdef(indexrelid) FROM pg_index WHERE "
                                    "indrelid = %1")
                         .arg(rel),
                     {t, t, t}))
            while (q.next())
                s << q.value(0).toString();
        // UNION ALL promises no order, so the lines are sorted before two tables are compared.
        s.sort();
        return s;
    }

    // Counts the firm's rows for any year, so a row written under a wrong year would be noticed
    // too.
    int godineRedova() { return broj(sis(), QStringLiteral("SELECT COUNT(*) FROM Godine WHERE Sifra = ?"), {m_firma}); }

private slots:
    // Global rows: every test function, with init and cleanup around it, runs once for each of
    // them.
    void initTestCase_data() { test::addDialectRows(); }

    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_izvor = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_izvor);
        m_sistem = test::TestDatabase::create(1);
        QVERIFY(db::createTableIfMissing(sis(), app::SystemSchema::godine()));
        QVERIFY(db::createTableIfMissing(sis(), app::SystemSchema::firma(false)));
        m_firma = QStringLiteral("T%1").arg(QCoreApplication::applicationPid());
        // The id 7 is looked for later as FirmaId in the row of the new year.
        QVERIFY2(sis().execute(QStringLiteral("INSERT INTO Firma (Id, Sifra) VALUES (7, ?)"), {m_firma}),
                 qPrintable(sis().lastErrorText()));
        // The file keeps the old year in its name and changes just the folder, as the folder rule
        // has it.
        m_cilj = server() ? ledger::imeServerskeBaze(m_firma, QStringLiteral("2025"))
                          : m_izvor->folder() + QStringLiteral("/2025/T2023.db");
        // Qt Test uses one object for all functions, so the list would otherwise still hold the
        // tables of the run before.
        m_tabele.clear();
        napuni();
        // The switch belongs to the process, not to a database. It is set here and again in
        // cleanup, so a test that turns it on and then fails does not change the next one.
        app::postaviSamoKnjigePdv(false);
    }

    void cleanup()
    {
        app::postaviSamoKnjigePdv(false);
        // The pointer is empty when init got no database, and then there is nothing on the server
        // to remove.
        if (m_izvor && server()) {
            // A database cannot be dropped from a connection to itself, so this one goes to
            // "postgres". FORCE ends sessions that are still open on the target.
            ado::ConnectionSpec s = ado::ConnectionSpec::parse(m_izvor->spec());
            s.database = QStringLiteral("postgres");
            ado::Connection c;
            if (c.open(s))
                // clean-up only
                (void)c.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_cilj));
        }
        m_izvor.reset();
        m_sistem.reset();
    }

    void proposalFollowsTheFolderRule_data()
    {
        // A folder named after the old year is replaced by one of the new year, and any other
        // folder gets the new year's folder below it. The file name stays, even with 2023 in it.
        QTest::addColumn<QString>("izvor");
        QTest::addColumn<QString>("predlog");
        QTest::newRow("folder of the year") << "/d/Data/2023/ABC2023.db" << "/d/Data/2025/ABC2023.db";
        QTest::newRow("other folder") << "/d/Data/ABC.db" << "/d/Data/2025/ABC.db";
    }
    void proposalFollowsTheFolderRule()
    {
        QFETCH(QString, izvor);
        QFETCH(QString, predlog);
        QCOMPARE(ledger::predlogNoveBaze(izvor, QStringLiteral("2023"), QStringLiteral("2025")), predlog);
    }

    void newYearKeepsOnlyItsDocuments()
    {
        const ledger::NovaGodinaIshod r = ledger::otvoriNovuGodinu(sis(), izv(), zahtev());
        QVERIFY2(r.ok, qPrintable(r.tag + QStringLiteral(": ") + r.greska));
        QVERIFY(ciljPostoji());
        QCOMPARE(godineRedova(), 1);
        // The stored name is compared with the one the opening returned, since that is what later
        // leads to the year.
        QCOMPARE(sis().scalar(QStringLiteral("SELECT Baza FROM Godine WHERE Sifra = ? AND Godina = '2025'"), {m_firma}).toString(), r.baza);
        // The year is its firm's by the firm's id.
        QCOMPARE(sis().scalar(QStringLiteral("SELECT FirmaId FROM Godine WHERE Sifra = ?"), {m_firma}).toInt(), 7);
        QCOMPARE(sis().scalar(QStringLiteral("SELECT BazaStara FROM Godine WHERE Sifra = ?"), {m_firma}).toString(), zahtev().bazaStara);

        ado::Connection nova;
        // Opened with the connection the result returns, so this also shows that the caller can
        // use it as it is.
        QVERIFY2(nova.open(r.konekcija), qPrintable(nova.lastErrorText()));
        for (const Dokument& d : dokumenti) {
            const QString z = QString::fromLatin1(d.zaglavlje), s = QString::fromLatin1(d.stavke);
            if (!m_tabele.contains(z))
                continue;
            const QString k = QString::fromLatin1(d.kljuc);
            // Key 1 is dated 31 December 2024 and is gone; the undated 3 stays with 2 and 4. With
            // single digits, text keys sort in the same order as numbers.
            QStringList ocekivano{kljuc(d, 2).toString(), kljuc(d, 3).toString(), kljuc(d, 4).toString()};
            QCOMPARE(kolona(nova, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(k, z)), ocekivano);
            // Each header had one line, so the lines must show the same keys; a line of document 1
            // left behind would stand out as an extra key.
            if (db::catalogHasRelation(nova, s, db::RelationKind::Table))
                QCOMPARE(kolona(nova, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(k, s)), ocekivano);
        }
        QCOMPARE(broj(nova, QStringLiteral("SELECT COUNT(*) FROM Racuni")), 1);
        // RacunZ was given no date here. Its row 1 has to go because invoice 1 of Racun0 goes, and
        // row 2 stays with invoice 2.
        QCOMPARE(kolona(nova, QStringLiteral("SELECT Broj FROM RacunZ")), QStringList{QStringLiteral("2")});
        for (const char* t : ceo)
            if (m_tabele.contains(QString::fromLatin1(t)))
                QVERIFY2(broj(nova, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)) == 0, t);
        // Stock keeps its row at zero; counters start again, but item and
        // partner codes go on; master data and chart stay.
        QSqlQuery q;
        QVERIFY(nova.select(q, QStringLiteral("SELECT Zalihe, Vrednost, NabavnaVrednost, Cena FROM Stanje WHERE Sifra = 7")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 0.0);
        QCOMPARE(q.value(1).toDouble(), 0.0);
        QCOMPARE(q.value(2).toDouble(), 0.0);
        QCOMPARE(q.value(3).toDouble(), 3.0);
        QCOMPARE(broj(nova, QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Artikli'")), 7);
        QCOMPARE(broj(nova, QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Partneri'")), 3);
        QCOMPARE(broj(nova, QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Kalk'")), 0);
        // The fixture wrote 5, 4 and 3, so a counter left as it was would make the sum more than
        // 0.
        QCOMPARE(broj(nova, QStringLiteral("SELECT SUM(Protokol + Kalk + Racun) FROM \"autoincrement\"")), 0);
        QCOMPARE(broj(nova, QStringLiteral("SELECT SUM(Broj) FROM Brojac")), 0);
        QCOMPARE(broj(nova, QStringLiteral("SELECT Broj FROM VrstePromena WHERE Promena = 999")), 0);
        QCOMPARE(kolona(nova, QStringLiteral("SELECT NazivArtikla FROM Artikli")), QStringList{QStringLiteral("Kafa")});
        // Compared with the source rather than with a fixed list, so accounts the template itself
        // may bring are covered along with 2029.
        QCOMPARE(kolona(nova, QStringLiteral("SELECT Konto FROM KontniPlan ORDER BY Konto")),
                 kolona(izv(), QStringLiteral("SELECT Konto FROM KontniPlan ORDER BY Konto")));
        QCOMPARE(broj(nova, QStringLiteral("SELECT COUNT(*) FROM setupf")), broj(izv(), QStringLiteral("SELECT COUNT(*) FROM setupf")));
        // The source year is untouched.
        QCOMPARE(broj(izv(), QStringLiteral("SELECT COUNT(*) FROM PrometBr")), 4);
        // The emptying set this counter to 0 in the new year, so 9 here shows that it worked on
        // the copy.
        QCOMPARE(broj(izv(), QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Kalk'")), 9);
    }

    // Tables the template lacks, as upgrades and the program's own work
    // leave them in an old year: the partners' code lists, the dated
    // tariff rates, the fiscal mark, a table with a serial counter, a
    // foreign key, a check, a unique and a partial index, a column an
    // upgrade added to a template table, and a table the emptying clears.
    // The new year holds every table of the old, each as the old declares
    // it, with its rows; counters go on and keys hold.
    void tablesTheTemplateLacksComeWhole()
    {
        // Banke has to exist before Izvodi is created below, because Izvodi refers to it.
        for (const char* t : {"Drzave", "Regije", "Mesta", "PartKateg", "PartBonitet", "PartneriTipovi", "Banke", "ZiroR"})
            for (const QString& sql : db::templates::partnerCodeTable(QLatin1String(t)).createStatements(izv().dialect()))
                QVERIFY2(izv().execute(sql), qPrintable(izv().lastErrorText()));
        for (const QString& sql : db::StrukturaBaze::tarifeStopeTable().createStatements(izv().dialect()))
            QVERIFY2(izv().execute(sql), qPrintable(izv().lastErrorText()));
        // Both forms give the next number by themselves but keep their state apart from the rows,
        // so copying the rows alone would not carry the counter over.
        const QString brojac = server() ? QStringLiteral("SERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        for (const QString& sql :
             {QStringLiteral("CREATE TABLE Fiskalizacija (Id INTEGER PRIMARY KEY)"),
              QStringLiteral("CREATE TABLE Izvodi (Id %1, IDBanke INTEGER NOT NULL REFERENCES Banke (IDBanke), "
                             "Broj VARCHAR(20) NOT NULL DEFAULT 'I', Iznos NUMERIC(19,4) CHECK (Iznos >= 0), "
                             "UNIQUE (IDBanke, Broj))").arg(brojac),
              QStringLiteral("CREATE INDEX Izvodi_Iznos ON Izvodi (Iznos) WHERE Iznos > 0"),
              QStringLiteral("CREATE TABLE Pos0 (Broj INTEGER PRIMARY KEY, Datum DATE)"),
              QStringLiteral("ALTER TABLE Artikli ADD COLUMN Dodatak VARCHAR(10) DEFAULT 'd'")})
            QVERIFY2(izv().execute(sql), qPrintable(sql + u' ' + izv().lastErrorText()));
        // Entry i holds the rows for imena[i], at most two; an empty map means there is no second
        // row. The second Izvodi row leaves out Broj, so it takes the default 'I', and its amount
        // of 0 passes the check but stays outside the partial index.
        const QVariantMap redovi[][2] = {
            {{{"Drzava", "MNE"}, {"Naziv", "Crna Gora"}}, {}},
            {{{"Mesto", "Budva"}, {"Regija", "PR"}, {"Drzava", "MNE"}}, {{"Mesto", "Kotor"}, {"Regija", "PR"}, {"Drzava", "MNE"}}},
            {{{"Kategorija", "VP"}, {"Naziv", "Veleprodaja"}}, {{"Kategorija", "MP"}, {"Naziv", "Maloprodaja"}}},
            {{{"IDBanke", 510}, {"NazivBanke", "Banka 510"}}, {{"IDBanke", 520}, {"NazivBanke", "Banka 520"}}},
            {{{"Partner", "000001"}, {"IDBanke", 510}, {"ZiroRacun", "510-1-11"}}, {}},
            {{{"Tarifa", "P1"}, {"Stopa", 21}, {"DatumOd", QDate(2018, 1, 1)}, {"DatumDo", QDate(2025, 6, 30)}},
             {{"Tarifa", "P1"}, {"Stopa", 22}, {"DatumOd", QDate(2025, 7, 1)}}},
            {{{"Id", 1}}, {}},
            {{{"IDBanke", 510}, {"Broj", "I-1"}, {"Iznos", 10}}, {{"IDBanke", 520}, {"Iznos", 0}}},
            {{{"Broj", 1}, {"Datum", QDate(2024, 3, 1)}}, {}},
        };
        // Banke stands before Izvodi, whose rows refer to banks 510 and 520. The loop's 9 is the
        // length of this list and of redovi, so the three change together.
        const char* imena[] = {"Drzave", "Mesta", "PartKateg", "Banke", "ZiroR", "TarifeStope", "Fiskalizacija", "Izvodi", "Pos0"};
        for (int i = 0; i < 9; ++i)
            for (const QVariantMap& r : redovi[i])
                if (!r.isEmpty())
                    QVERIFY(red(izv(), QLatin1String(imena[i]), r));
        // A value other than the default 'd' shows that the column's content is copied and not
        // just filled from its declaration.
        QVERIFY(izv().execute(QStringLiteral("UPDATE Artikli SET Dodatak = 'x7' WHERE Sifra = 7")));
        // Pos0 is missing here on purpose: its row must not come over, and its count is checked on
        // its own.
        const QStringList kopirane{QStringLiteral("Drzave"), QStringLiteral("Mesta"), QStringLiteral("PartKateg"),
                                   QStringLiteral("Banke"), QStringLiteral("ZiroR"), QStringLiteral("TarifeStope"),
                                   QStringLiteral("Fiskalizacija"), QStringLiteral("Izvodi"), QStringLiteral("Artikli")};
        // Read before the opening, so the new year is compared with the source as it was then.
        const QStringList staro = test::sadrzajTabela(izv(), kopirane);

        const ledger::NovaGodinaIshod r = ledger::otvoriNovuGodinu(sis(), izv(), zahtev());
        QVERIFY2(r.ok, qPrintable(r.tag + QStringLiteral(": ") + r.greska));
        ado::Connection nova;
        QVERIFY2(nova.open(r.konekcija), qPrintable(nova.lastErrorText()));
        const QStringList tabeleStare = tabeleBaze(izv());
        QCOMPARE(tabeleBaze(nova), tabeleStare);
        // Goes through every table of the old year, the template's as well, so the column added to
        // Artikli is compared too.
        for (const QString& t : tabeleStare)
            QCOMPARE(struktura(nova, t), struktura(izv(), t));
        QCOMPARE(test::sadrzajTabela(nova, kopirane), staro);
        QCOMPARE(broj(nova, QStringLiteral("SELECT COUNT(*) FROM Pos0")), 0);
        // Counters go on after the copied rows, and the keys hold.
        QVERIFY(nova.execute(QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa) VALUES ('P2', 7)")));
        QCOMPARE(broj(nova, QStringLiteral("SELECT Id FROM TarifeStope WHERE Tarifa = 'P2'")),
                 broj(izv(), QStringLiteral("SELECT MAX(Id) FROM TarifeStope")) + 1);
        // The two copied rows have the numbers 1 and 2, so this one must get 3. A counter that
        // began again would give 1 and run into the primary key.
        QVERIFY(nova.execute(QStringLiteral("INSERT INTO Izvodi (IDBanke, Broj) VALUES (520, 'I-2')")));
        QCOMPARE(broj(nova, QStringLiteral("SELECT Id FROM Izvodi WHERE Broj = 'I-2'")),
                 broj(izv(), QStringLiteral("SELECT MAX(Id) FROM Izvodi")) + 1);
        // Each statement breaks one rule: bank 999 does not exist, the pair 510 and 'I-1' is
        // taken, and -1 fails the check. SQLite enforces the first only when foreign keys are
        // switched on for the connection.
        for (const QString& sql : {QStringLiteral("INSERT INTO Izvodi (IDBanke, Broj) VALUES (999, 'I-3')"),
                                   QStringLiteral("INSERT INTO Izvodi (IDBanke, Broj) VALUES (510, 'I-1')"),
                                   QStringLiteral("INSERT INTO Izvodi (IDBanke, Broj, Iznos) VALUES (510, 'I-4', -1)")}) {
            QVERIFY2(!nova.execute(sql), qPrintable(sql));
            // The refusal was expected, so its error is cleared before the next statement.
            nova.clearErrors();
        }
    }

    // The indexes an upgrade added to template tables and the views the
    // windows made (one reading another) come into the new year, each with
    // its old definition.
    void indexesAndViewsCome()
    {
        // Puts the lower-case name in front of the definition, so entries can be found by name
        // whichever way a database stores its case. On SQLite the given kind goes straight into
        // the query, so it must be a type that sqlite_master knows.
        const auto imena = [](ado::Connection& c, const char* vrsta) {
            const QString sql =
                c.dialect() == ado::Dialect::Postgres
                    ? (QLatin1String(vrsta) == QLatin1String("index")
                           ? QStringLiteral("SELECT lower(indexname) || ' ' || indexdef FROM pg_indexes "
                                            "WHERE schemaname = current_schema() ORDER BY 1")
                           : QStringLiteral("SELECT lower(viewname) || ' ' || definition FROM pg_views "
                                            "WHERE schemaname = current_schema() ORDER BY 1"))
                    : QStringLiteral("SELECT lower(name) || ' ' || coalesce(sql, '') FROM sqlite_master WHERE type = '%1' "
                                     "AND name NOT LIKE 'sqlite_%' ORDER BY 1")
                          .arg(QLatin1String(vrsta));
            return kolona(c, sql);
        };
        // Adding a column that is already there would fail, so the table is asked first.
        if (!db::catalogColumns(izv(), QStringLiteral("Kalk0")).contains(QStringLiteral("Ikof"), Qt::CaseInsensitive))
            QVERIFY2(izv().execute(QStringLiteral("ALTER TABLE Kalk0 ADD COLUMN Ikof VARCHAR(32)")), qPrintable(izv().lastErrorText()));
        // a_ZbirKupaca reads b_PrometKupaca but comes before it by name. A copy that made the
        // views in name order would meet the dependent one first.
        for (const QString& sql : {QStringLiteral("CREATE INDEX IX_Kalk0_Ikof ON Kalk0 (Ikof)"),
                                   QStringLiteral("CREATE VIEW b_PrometKupaca AS SELECT Konto, Partner, Duguje FROM Promet"),
                                   QStringLiteral("CREATE VIEW a_ZbirKupaca AS SELECT Konto, SUM(Duguje) AS Duguje FROM "
                                                  "b_PrometKupaca GROUP BY Konto")})
            QVERIFY2(izv().execute(sql), qPrintable(sql + u' ' + izv().lastErrorText()));
        const QStringList indeksi = imena(izv(), "index"), pogledi = imena(izv(), "view");
        // The space after the name keeps a longer name with the same beginning from matching.
        const auto ima = [](const QStringList& l, const QString& ime) {
            return std::any_of(l.begin(), l.end(), [&](const QString& s) { return s.startsWith(ime + u' '); });
        };
        // Makes sure the source really shows the new index and view; otherwise two lists lacking
        // them would compare as equal.
        QVERIFY(ima(indeksi, QStringLiteral("ix_kalk0_ikof")));
        QVERIFY(ima(pogledi, QStringLiteral("a_zbirkupaca")));

        const ledger::NovaGodinaIshod r = ledger::otvoriNovuGodinu(sis(), izv(), zahtev());
        QVERIFY2(r.ok, qPrintable(r.tag + QStringLiteral(": ") + r.greska));
        ado::Connection nova;
        QVERIFY2(nova.open(r.konekcija), qPrintable(nova.lastErrorText()));
        QCOMPARE(imena(nova, "index"), indeksi);
        QCOMPARE(imena(nova, "view"), pogledi);
        // SQLite accepts a view whose source is missing and complains when it is read, so the view
        // is queried. COUNT(*) returns a value even with no rows, so an invalid one means the
        // query failed.
        QVERIFY2(nova.scalar(QStringLiteral("SELECT COUNT(*) FROM a_ZbirKupaca")).isValid(), qPrintable(nova.lastErrorText()));
    }

    void existingTargetIsRefused()
    {
        QVERIFY(ledger::otvoriNovuGodinu(sis(), izv(), zahtev()).ok);
        // The row goes but the database stays, so the refusal has to come from the existing target
        // and not from the year's entry.
        QVERIFY(sis().execute(QStringLiteral("DELETE FROM Godine")));
        const ledger::NovaGodinaIshod r = ledger::otvoriNovuGodinu(sis(), izv(), zahtev());
        QVERIFY(!r.ok);
        QVERIFY(r.postojala);
        QVERIFY(ciljPostoji());  // the earlier copy stays as it was
        QCOMPARE(godineRedova(), 0);
    }

    void failureLeavesNoCopyAndNoRow_data()
    {
        QTest::addColumn<QString>("tabela");
        // Each row names a table that the emptying needs, one from each of two of its groups, so
        // it stops at two different places.
        QTest::newRow("group A") << "RobnoStavke";
        QTest::newRow("group C") << "Autoinc";
    }
    void failureLeavesNoCopyAndNoRow()
    {
        QFETCH(QString, tabela);
        // The table is dropped from the source, so the copy lacks it too and the failure comes in
        // the emptying, as the tag below confirms. By then the copy exists and has to be removed
        // again.
        QVERIFY(izv().execute(QStringLiteral("DROP TABLE ") + tabela));
        const ledger::NovaGodinaIshod r = ledger::otvoriNovuGodinu(sis(), izv(), zahtev());
        QVERIFY(!r.ok);
        QCOMPARE(r.tag, QStringLiteral("frmKnj.PrazniBazu"));
        QVERIFY(!r.greska.isEmpty());
        QVERIFY(!ciljPostoji());
        QCOMPARE(godineRedova(), 0);
    }

    void vatBooksEditionEmptiesOnlyTheBooks()
    {
        // Set after init has filled the source, so the old year holds the same rows as in the
        // other tests.
        app::postaviSamoKnjigePdv(true);
        const ledger::NovaGodinaIshod r = ledger::otvoriNovuGodinu(sis(), izv(), zahtev());
        QVERIFY2(r.ok, qPrintable(r.greska));
        ado::Connection nova;
        QVERIFY(nova.open(r.konekcija));
        QCOMPARE(broj(nova, QStringLiteral("SELECT COUNT(*) FROM ura")), 0);
        QCOMPARE(broj(nova, QStringLiteral("SELECT COUNT(*) FROM ira")), 0);
        // All four orders stay, even the one from 2024, and so do the goods row and the Kalk
        // counter at 9: in this mode the date limit and the reset of counters do not apply.
        QCOMPARE(broj(nova, QStringLiteral("SELECT COUNT(*) FROM PrometBr")), 4);
        QCOMPARE(broj(nova, QStringLiteral("SELECT COUNT(*) FROM Robno")), 1);
        QCOMPARE(broj(nova, QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Kalk'")), 9);
    }

    void emptyingRefusesTheSourceDatabase()
    {
        ledger::PrazniBazu p(izv());
        // Names the database that must not be emptied; here it is the very one that p works on.
        p.zabrani(m_izvor->spec());
        QVERIFY(!p.izvrsi(2025));
        QVERIFY(!p.greska().isEmpty());
        QCOMPARE(broj(izv(), QStringLiteral("SELECT COUNT(*) FROM PrometBr")), 4);
        // A second connection to the same database must be refused as well, so the check has to go
        // by the database and not by the connection object.
        ado::Connection druga;
        QVERIFY(druga.open(m_izvor->spec()));
        ledger::PrazniBazu p2(druga);
        p2.zabrani(m_izvor->spec());
        QVERIFY(!p2.izvrsi(2025));
        QCOMPARE(broj(izv(), QStringLiteral("SELECT COUNT(*) FROM Robno")), 1);
    }
};

VRK_TEST_GUILESS_MAIN(TstNovaGodinaBaza)
#include "tst_novagodinabaza.moc"
