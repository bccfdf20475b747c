// The trade book's layout check: columns it gained over the years, its key,
// its widened text columns and, on a later run, the widened identifiers of
// the partners.
#include "db/Ddl.h"
#include "db/StrukturaBaze.h"
#include "db/TableColumns.h"
#include "db/TradeBookNumbers.h"
#include "platform/ado/Connection.h"

namespace vrk::db {

namespace {

using Widths = QList<QPair<QString, int>>;

const QString kTk = QStringLiteral("TrgKnjiga");

const TableColumn* find(const QList<TableColumn>& columns, const QString& name)
{
    for (const TableColumn& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

bool isBoundedText(const TableColumn& c)
{
    return c.length > 0 && (c.type == 200 || c.type == 202 || c.type == 129 || c.type == 130);
}

// The columns, of those asked, that the catalog declares narrower than
// asked; an unbounded text is wide enough, and nothing is ever narrowed.
Widths narrower(const QList<TableColumn>& columns, const Widths& wanted)
{
    Widths out;
    for (const auto& [name, width] : wanted)
        if (const TableColumn* c = find(columns, name); c && isBoundedText(*c) && c->length < width
                                                         && isValidIdentifier(c->name))
            out << qMakePair(c->name, width);
    return out;
}

const Widths kTradeBookText{{QStringLiteral("Partner"), 10},
                            {QStringLiteral("FakturaDobavljaca"), 30},
                            {QStringLiteral("Dokument"), 200}};
const Widths kPartnerIds{{QStringLiteral("PIB"), 13}, {QStringLiteral("MaticniBroj"), 15}, {QStringLiteral("RegBroj"), 15}};

} // namespace

bool StrukturaBaze::widenText(const QString& table, const Widths& columns)
{
    if (columns.isEmpty())
        return true;
    if (m_con.dialect() == ado::Dialect::Sqlite)
        return rebuildTable(m_con, TableRebuild{table, columns, {}, {}});
    for (const auto& [name, width] : columns)
        if (!exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(%3)").arg(table, name).arg(width)))
            return false;
    return true;
}

// The identity key of the trade book.  The embedded database gives a table
// a key only by making it anew, so the widening that follows is done in
// the same pass; the rows are numbered in their order of entry.
bool StrukturaBaze::addTradeBookKey(const Widths& widen)
{
    const ColumnDef id = ColumnDef::counter(QStringLiteral("Id"));
    if (m_con.dialect() == ado::Dialect::Sqlite)
        return rebuildTable(m_con, TableRebuild{kTk, widen, {id}, {QStringLiteral("IndTk")}});
    return exec(addColumnSql(kTk, id, m_con.dialect()))
           && exec(QStringLiteral("ALTER TABLE TrgKnjiga ADD CONSTRAINT PK_TrgKnjiga PRIMARY KEY (Id)"));
}

bool StrukturaBaze::widenPartners()
{
    if (!hasTable(QStringLiteral("Partneri")))
        return true;
    return widenText(QStringLiteral("Partneri"), narrower(tableColumns(m_con, QStringLiteral("Partneri")), kPartnerIds));
}

bool StrukturaBaze::ProveriStrukturuTK()
{
    m_greska.clear();
    if (!hasTable(kTk))
        return true;
    const auto d = m_con.dialect();
    QList<TableColumn> columns = tableColumns(m_con, kTk);
    if (columns.isEmpty())
        return fail();
    auto has = [&](const char* name) { return find(columns, QLatin1String(name)) != nullptr; };
    auto add = [&](const ColumnDef& c) { return exec(addColumnSql(kTk, c, d)); };

    const bool numbered = has("RedBroj");
    const bool keyed = has("Id");
    bool promenaAdded = false;
    if (numbered) {
        if (!has("Promena")) {
            if (!add(ColumnDef::integer(QStringLiteral("Promena"))))
                return fail();
            promenaAdded = true;
        }
        if (!has("Popust")
            && !(add(ColumnDef::money(QStringLiteral("Popust")).byDefault(0))
                 && exec(QStringLiteral("UPDATE TrgKnjiga SET Popust = 0 WHERE Popust IS NULL"))))
            return fail();
    } else {
        // Amounts a book already holds stay; new ones start at 0.
        if (!add(ColumnDef::integer(QStringLiteral("RedBroj")).byDefault(0)))
            return fail();
        for (const char* amount : {"ZaduzenjeBezPdv", "RazduzenjeBezPdv"})
            if (!has(amount)
                && !(add(ColumnDef::money(QLatin1String(amount)).byDefault(0))
                     && exec(QStringLiteral("UPDATE TrgKnjiga SET %1 = 0 WHERE %1 IS NULL").arg(QLatin1String(amount)))))
                return fail();
        if (!has("Promena")) {
            if (!add(ColumnDef::integer(QStringLiteral("Promena"))))
                return fail();
            promenaAdded = true;
        }
    }

    // The text columns are widened when the book was just numbered or when
    // one of them is narrower than the current layout; the partners wait
    // for a run that finds the book complete.
    const bool widening = !numbered || !narrower(columns, kTradeBookText).isEmpty();
    if (widening && !exec(QStringLiteral("DROP INDEX IF EXISTS IndTk")))
        return fail();
    if (!keyed && !addTradeBookKey(widening ? narrower(columns, kTradeBookText) : Widths{}))
        return fail();
    // The document type of each row comes from its goods-ledger document;
    // rows of no document (Protokol 0) or of a document no longer there stay empty.
    if (promenaAdded && hasTable(QStringLiteral("Robno"))
        && !exec(QStringLiteral("UPDATE TrgKnjiga SET Promena = (SELECT MIN(r.Promena) FROM Robno r "
                                "WHERE r.Protokol = TrgKnjiga.Protokol) WHERE Protokol <> 0")))
        return fail();
    // Line numbers 1, 2, 3 ... per location, by date and then by entry.
    if (!numbered && !prenumerTrgKnjige(m_con, QString()))
        return fail();
    // The user who last saved a line from a grid.
    if (!has("Operater") && !add(ColumnDef::integer(QStringLiteral("Operater"))))
        return fail();
    if (widening) {
        columns = tableColumns(m_con, kTk);
        return widenText(kTk, narrower(columns, kTradeBookText)) || fail();
    }
    return widenPartners() || fail();
}

} // namespace vrk::db
