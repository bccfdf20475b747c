// The widening of location columns in a book made when they held three
// characters (six in the VAT split rows): every row, reference and view
// stays, the step is all or nothing and a wide book is left alone.
#include "testsupport/TestMain.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/PoglediRacuna.h"
#include "db/SchemaUpgrade.h"
#include "db/SirinaObjekta.h"
#include "db/SirinaTeksta.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::db;

namespace tst_sirinaobjekta_detail {

// The width the book had before: six in the VAT split rows, three elsewhere.
int staraSirina(const QString& tabela)
{
    return tabela.compare(QLatin1String("ura_1"), Qt::CaseInsensitive) == 0
                   || tabela.compare(QLatin1String("UraSt"), Qt::CaseInsensitive) == 0
               ? 6
               : 3;
}

bool jeKolonaObjekta(const QString& tabela, const QString& kolona)
{
    for (const KolonaObjekta& k : koloneObjekta())
        if (k.table.compare(tabela, Qt::CaseInsensitive) == 0 && k.column.compare(kolona, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The template's declaration with the location columns as narrow as they were.
TableDef uskaDeklaracija(const TableDef& t)
{
    TableDef out(t.name());
    for (ColumnDef c : t.columns()) {
        if (jeKolonaObjekta(t.name(), c.name))
            c.length = staraSirina(t.name());
        out.column(c);
    }
    out.primaryKey(t.primaryKeyColumns());
    if (!t.primaryKeyConstraint().isEmpty())
        out.primaryKeyName(t.primaryKeyConstraint());
    for (const IndexDef& ix : t.indexes()) {
        if (ix.unique)
            out.unique(ix.columns, ix.name);
        else
            out.index(ix.columns, ix.name);
        if (!ix.nullsFirst.isEmpty())
            out.nullsFirst(ix.nullsFirst);
    }
    for (const ForeignKeyDef& fk : t.foreignKeys()) {
        out.foreignKey(fk.columns, fk.refTable, fk.refColumns, fk.name);
        if (fk.cascadeDelete)
            out.onDeleteCascade();
    }
    return out;
}

// A name as both databases find it whatever words they reserve.
QString ime(const ado::Connection& c, const QString& naziv)
{
    return u'"' + (c.dialect() == ado::Dialect::Sqlite ? naziv : naziv.toLower()) + u'"';
}

// A value of row i for the column: the same i in every column, so that
// the references between the tables find their rows.
QVariant vrednost(const ColumnDef& c, int i)
{
    switch (c.type) {
    case ColumnType::Text:
    case ColumnType::Memo: return QString::number(i);
    case ColumnType::Integer:
    case ColumnType::Counter: return i;
    case ColumnType::Real: return i * 1.5;
    case ColumnType::Money: return QVariant::fromValue(Money::fromUnits(i * 1234567 + 25));
    case ColumnType::YesNo: return i % 2;
    case ColumnType::Date: return QDate(2026, 3, i);
    case ColumnType::Timestamp: return QDateTime(QDate(2026, 3, i), QTime(10, i));
    }
    return QVariant();
}

bool upisiRed(ado::Connection& c, const TableDef& t, int i)
{
    QStringList kolone;
    QStringList mesta;
    QVariantList v;
    for (const ColumnDef& col : t.columns()) {
        kolone << ime(c, col.name);
        mesta << QStringLiteral("?");
        v << vrednost(col, i);
    }
    return c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(ime(c, t.name()), kolone.join(QStringLiteral(", ")), mesta.join(QStringLiteral(", "))),
                     v);
}

// Every row of a table or view as text, in one order.
QString otisak(ado::Connection& c, const QString& naziv)
{
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT * FROM %1").arg(ime(c, naziv))))
        return QStringLiteral("<greška: %1>").arg(c.lastErrorText());
    QStringList redovi;
    while (q.next()) {
        QStringList red;
        for (int i = 0; i < q.record().count(); ++i)
            red << q.record().fieldName(i).toLower() + u'=' + q.value(i).toString();
        redovi << red.join(u'|');
    }
    redovi.sort();
    return redovi.join(u'\n');
}

QStringList pogledi(ado::Connection& c)
{
    QSqlQuery q;
    // a failed query leaves no rows, which the comparison shows
    (void)c.select(q, c.dialect() == ado::Dialect::Sqlite
                    ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name")
                    : QStringLiteral("SELECT table_name FROM information_schema.views "
                                     "WHERE table_schema = current_schema() ORDER BY table_name"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QString sema(ado::Connection& c)
{
    if (c.dialect() != ado::Dialect::Sqlite)
        return QString();
    QSqlQuery q;
    // a failed query leaves no rows, which the comparison shows
    (void)c.select(q, QStringLiteral("SELECT type || ' ' || name || ' ' || COALESCE(sql, '') FROM sqlite_master ORDER BY type, name"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out.join(u'\n');
}

struct Stanje
{
    QMap<QString, QString> tabele;
    QMap<QString, QString> pogledi;
};

Stanje snimi(ado::Connection& c)
{
    Stanje s;
    for (const TableDef& t : workingTemplateTables())
        s.tabele.insert(t.name(), otisak(c, t.name()));
    for (const QString& p : pogledi(c))
        s.pogledi.insert(p.toLower(), otisak(c, p));
    return s;
}

const TableDef* deklaracija(const QList<TableDef>& sve, const QString& ime)
{
    for (const TableDef& t : sve)
        if (t.name().compare(ime, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

} // namespace tst_sirinaobjekta_detail

using namespace tst_sirinaobjekta_detail;

class TstSirinaObjekta : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

    // A book of the old widths with two rows in every table of the template
    // and the invoices' views and two views of its own over the goods ledger.
    // Empty when made, else what failed.
    QString napraviStaruKnjigu()
    {
        auto& c = m_db->connection();
        for (const TableDef& t : workingTemplateTables()) {
            for (const QString& sql : uskaDeklaracija(t).createStatements(c.dialect()))
                if (!c.execute(sql))
                    return t.name() + QStringLiteral(": ") + c.lastErrorText();
            for (int i = 1; i <= 2; ++i)
                if (!upisiRed(c, t, i))
                    return t.name() + QStringLiteral(": ") + c.lastErrorText();
        }
        QString greska;
        if (!napraviPogledeRacuna(c, &greska))
            return greska;
        if (!c.execute(QStringLiteral("CREATE VIEW vObjektiRobnog AS SELECT r.Objekat, r.U_Objekat, s.Sifra, "
                                      "s.Ulaz FROM Robno r JOIN RobnoStavke s ON s.Protokol = r.Protokol"))
            || !c.execute(QStringLiteral("CREATE VIEW vZbirObjekata AS SELECT Objekat, SUM(Ulaz) AS Ulaz "
                                         "FROM vObjektiRobnog GROUP BY Objekat")))
            return c.lastErrorText();
        return QString();
    }

    static bool nadogradi(ado::Connection& c)
    {
        SchemaUpgrade up(c);
        UpgradeStep step = sirinaObjektaStep();
        step.report = [](const QString&) {};
        up.add(step);
        return up.run();
    }

    static int najmanjaSirina(ado::Connection& c)
    {
        int n = 1000;
        for (const KolonaObjekta& k : koloneObjekta())
            if (MojModul::PostojiTabela(k.table, &c))
                n = std::min(n, sirinaTeksta(c, k.table, k.column));
        return n;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
    }
    void cleanup() { m_db.reset(); }

    // The list names every location column the books carry.
    void everyLocationColumnIsListed()
    {
        const QList<KolonaObjekta> kolone = koloneObjekta();
        const QStringList ocekivane = {
            "Objekat.Objekat", "Objekat.PrCentar", "Robno.Objekat", "Robno.U_Objekat", "RobnoStavke.Objekat",
            "Stanje.Objekat", "Kalk0.Objekat", "Kalk0.U_Objekat", "KalkMP0.Objekat", "KalkMP0.U_Objekat",
            "Popis0.Objekat", "Nivel0.Objekat", "NivelMP0.Objekat", "Brojac.Objekat", "Racun0.Objekat",
            "RacunU0.Objekat", "Pazari.Objekat", "TrgKnjiga.Objekat", "KRashoda.Objekat", "ura.Objekat",
            "ira.Objekat", "Izlaz0.Objekat", "Izlaz0.U_Objekat", "ura_1.Objekat", "UraSt.Objekat", "Promet.RJ",
            "tPromet.RJ", "Nalog.RJ", "Blagajne.RJ",
            "ZakKasa.Objekat", "KasaFP.Objekat", "PazarKaseDan.Objekat", "Osn.Objekat", "OsDok.Objekat",
            "OsDok.U_Objekat", "OsLokacije.Objekat", "OSPopis.Objekat", "NormativMatSpec.Magacin", "RNalog.Magacin",
            "RNalog.Objekat", "RNalog1.Magacin", "RNalogDan.Magacin", "RNalogDan.Objekat",
            "PorudzbeKupca.Objekat", "Otpis0.Objekat", "Ambal0.Objekat", "Ponuda0.Objekat",
            "Porudzba0.Objekat", "RacunU.Objekat", "OsObrAm.Objekat", "Prijem.Objekat",
            "LagerWMS.Objekat"};
        QStringList imena;
        for (const KolonaObjekta& k : kolone)
            imena << (k.table + u'.' + k.column).toLower();
        for (const QString& o : ocekivane)
            QVERIFY2(imena.contains(o.toLower()), qPrintable(o));
        QCOMPARE(imena.size(), ocekivane.size());
        for (const TableDef& t : templates::presaleTables())
            if (const ColumnDef* c = t.findColumn(QStringLiteral("Objekat")))
                QCOMPARE(c->length, kSirinaObjekta);
        QCOMPARE(templates::najava0Table().findColumn(QStringLiteral("Objekat"))->length, kSirinaObjekta);
    }

    void oldBookIsWidenedWithEveryRowReferenceAndView()
    {
        VRK_REQUIRE_DB(m_db);
        auto& c = m_db->connection();
        {
            const QString greska = napraviStaruKnjigu();
            QVERIFY2(greska.isEmpty(), qPrintable(greska));
        }
        QCOMPARE(najmanjaSirina(c), 3);
        const Stanje pre = snimi(c);
        QVERIFY(pre.pogledi.contains(QStringLiteral("vzbirobjekata")));
        for (auto it = pre.pogledi.cbegin(); it != pre.pogledi.cend(); ++it)
            QVERIFY2(!it.value().isEmpty() && !it.value().startsWith(u'<'), qPrintable(it.key() + u' ' + it.value()));

        QVERIFY(nadogradi(c));

        for (const KolonaObjekta& k : koloneObjekta())
            QCOMPARE(sirinaTeksta(c, k.table, k.column), kSirinaObjekta);
        const Stanje posle = snimi(c);
        for (auto it = pre.tabele.cbegin(); it != pre.tabele.cend(); ++it)
            QVERIFY2(posle.tabele.value(it.key()) == it.value(), qPrintable(it.key()));
        QCOMPARE(posle.pogledi.keys(), pre.pogledi.keys());
        for (auto it = pre.pogledi.cbegin(); it != pre.pogledi.cend(); ++it)
            QVERIFY2(posle.pogledi.value(it.key()) == it.value(), qPrintable(it.key()));

        // References stand as before: a line without its header is refused,
        // a header deleted takes the lines that cascade from it.
        const QList<TableDef> sve = workingTemplateTables();
        for (const char* ime : {"ura_1", "RobnoStavke", "Blagajne"}) {
            const TableDef* t = deklaracija(sve, QLatin1String(ime));
            QVERIFY(t && !t->foreignKeys().isEmpty());
            QVERIFY2(!upisiRed(c, *t, 9), ime);
            QVERIFY2(c.lastErrorKind() != ado::ErrorKind::None, ime);
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM ura_1 WHERE Broj = 1")).toInt(), 1);
        QVERIFY(c.execute(QStringLiteral("DELETE FROM ura WHERE Record = 1")));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM ura_1 WHERE Broj = 1")).toInt(), 0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM ura_1")).toInt(), 1);

        // Ten characters fit every location column, eleven none.
        for (const KolonaObjekta& k : koloneObjekta()) {
            if (k.table.compare(QLatin1String("Objekat"), Qt::CaseInsensitive) == 0
                && k.column.compare(QLatin1String("Objekat"), Qt::CaseInsensitive) == 0)
                continue;  // others refer to it
            const QString upis = QStringLiteral("UPDATE %1 SET %2 = ?").arg(k.table, k.column);
            QVERIFY2(c.execute(upis, {QStringLiteral("40410ABCDE")}), qPrintable(k.table + u'.' + k.column));
            QVERIFY2(!c.execute(upis, {QStringLiteral("40410ABCDEF")}), qPrintable(k.table + u'.' + k.column));
        }

        // A second opening changes nothing.
        const QString semaPosle = sema(c);
        const Stanje drugi = snimi(c);
        QVERIFY(nadogradi(c));
        QCOMPARE(sema(c), semaPosle);
        QCOMPARE(snimi(c).tabele, drugi.tabele);
        if (c.dialect() == ado::Dialect::Sqlite)
            QCOMPARE(c.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    }

    // Something in the step's way: the book stays exactly as it was, and
    // once the obstacle is gone the next opening widens it.
    void failureLeavesTheBookAsItWas()
    {
        VRK_REQUIRE_DB(m_db);
        auto& c = m_db->connection();
        {
            const QString greska = napraviStaruKnjigu();
            QVERIFY2(greska.isEmpty(), qPrintable(greska));
        }
        const bool sqlite = c.dialect() == ado::Dialect::Sqlite;
        // The embedded book: an object under the name the goods ledger is
        // rebuilt in (after the locations were).  The server: a routine
        // whose rows are those of a view over the goods ledger, so that the
        // view cannot be dropped and made again.
        const QString prepreka = sqlite ? QStringLiteral("CREATE VIEW Robno__obnova AS SELECT 1 AS x")
                                        : QStringLiteral("CREATE FUNCTION fObjektiRobnog() RETURNS SETOF vObjektiRobnog "
                                                         "AS 'SELECT * FROM vObjektiRobnog' LANGUAGE sql");
        QVERIFY2(c.execute(prepreka), qPrintable(c.lastErrorText()));
        const Stanje pre = snimi(c);
        const QString semaPre = sema(c);

        SchemaUpgrade up(c);
        QString prijavljeno;
        UpgradeStep step = sirinaObjektaStep();
        step.report = [&](const QString& why) { prijavljeno = why; };
        up.add(step);
        QVERIFY(!up.run());
        QVERIFY(!prijavljeno.isEmpty());
        QCOMPARE(up.failedStep(), step.name);

        QCOMPARE(sema(c), semaPre);
        QCOMPARE(najmanjaSirina(c), 3);
        for (const KolonaObjekta& k : koloneObjekta())
            QCOMPARE(sirinaTeksta(c, k.table, k.column), staraSirina(k.table));
        const Stanje posle = snimi(c);
        QCOMPARE(posle.tabele, pre.tabele);
        QCOMPARE(posle.pogledi, pre.pogledi);
        if (sqlite)
            QCOMPARE(c.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);

        QVERIFY(c.execute(sqlite ? QStringLiteral("DROP VIEW Robno__obnova") : QStringLiteral("DROP FUNCTION fObjektiRobnog()")));
        QVERIFY(nadogradi(c));
        QCOMPARE(najmanjaSirina(c), kSirinaObjekta);
        QCOMPARE(snimi(c).tabele, pre.tabele);
    }

    // A rebuild of a table others refer to keeps their rows and its own
    // references, also when the caller has a transaction open.
    void rebuildKeepsReferringRows()
    {
        VRK_REQUIRE_DB(m_db);
        auto& c = m_db->connection();
        if (c.dialect() != ado::Dialect::Sqlite)
            QSKIP("the server changes columns in place");
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Glava (Id INTEGER PRIMARY KEY, Obj VARCHAR(3) "
                                         "CONSTRAINT \"Obj too long\" CHECK (length(Obj) <= 3))")));
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Red (Id INTEGER PRIMARY KEY, GlavaId INTEGER, "
                                         "CONSTRAINT FK_Red_Glava FOREIGN KEY (GlavaId) REFERENCES Glava (Id) ON DELETE CASCADE)")));
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Veza (Id INTEGER PRIMARY KEY, GlavaId INTEGER REFERENCES Glava (Id))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Glava VALUES (1, 'A'), (2, 'B')")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Red VALUES (1, 1), (2, 2)")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Veza VALUES (1, 1)")));

        {
            // Inside a transaction that enforces references: refused, nothing lost.
            ado::Transaction t(c);
            QVERIFY(!rebuildTable(c, TableRebuild{QStringLiteral("Glava"), {{QStringLiteral("Obj"), 10}}, {}, {}, {}}));
            QVERIFY(c.lastErrorText().contains(QStringLiteral("Red")) || c.lastErrorText().contains(QStringLiteral("Veza")));
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Red")).toInt(), 2);

        QVERIFY2(rebuildTable(c, TableRebuild{QStringLiteral("Glava"), {{QStringLiteral("Obj"), 10}}, {}, {}, {}}),
                 qPrintable(c.lastErrorText()));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Red")).toInt(), 2);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Veza")).toInt(), 1);
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        QVERIFY(c.execute(QStringLiteral("UPDATE Glava SET Obj = '1234567890' WHERE Id = 2")));
        QVERIFY(!c.execute(QStringLiteral("UPDATE Glava SET Obj = '12345678901' WHERE Id = 2")));
        QVERIFY(!c.execute(QStringLiteral("INSERT INTO Veza VALUES (2, 7)")));
        QVERIFY(c.execute(QStringLiteral("DELETE FROM Veza")));
        QVERIFY(c.execute(QStringLiteral("DELETE FROM Glava WHERE Id = 1")));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Red")).toInt(), 1);

        // The child rebuilt keeps its own named reference and its action.
        QVERIFY(rebuildTable(c, TableRebuild{QStringLiteral("Red"), {}, {}, {}, {}}));
        const QString sql = c.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Red'")).toString();
        QVERIFY2(sql.contains(QStringLiteral("FK_Red_Glava")) && sql.contains(QStringLiteral("ON DELETE CASCADE")),
                 qPrintable(sql));
        QVERIFY(!c.execute(QStringLiteral("INSERT INTO Red VALUES (5, 9)")));
    }
};

VRK_TEST_MAIN(TstSirinaObjekta)
#include "tst_sirinaobjekta.moc"
