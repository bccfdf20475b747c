#include "invoicing/discounts/RabatiTabela.h"

#include "platform/ado/Connection.h"

namespace vrk::invoicing {

namespace {

db::ColumnDef rabatEx()
{
    return db::ColumnDef::money(QStringLiteral("RabatEx")).byDefault(0);
}

} // namespace

db::TableDef rabatiTabela()
{
    return db::TableDef(QStringLiteral("Rabati"))
        .counter(QStringLiteral("Id"))
        .text(QStringLiteral("Partner"), 8)
        .integer(QStringLiteral("Kategorija"))
        .integer(QStringLiteral("Sifra"))
        .date(QStringLiteral("Datum1"))
        .date(QStringLiteral("Datum2"))
        .money(QStringLiteral("Rabat"))
        .column(rabatEx())
        .primaryKeyName(QStringLiteral("PKRabati"));
}

bool napraviRabati(ado::Connection& con)
{
    db::TableDef t = rabatiTabela();
    if (con.dialect() == ado::Dialect::Sqlite) {
        // The embedded form has no RabatEx: the lookup's upgrade adds it.
        db::TableDef bez(t.name());
        for (const db::ColumnDef& c : t.columns())
            if (c.name != QLatin1String("RabatEx"))
                bez.column(c);
        bez.primaryKeyName(t.primaryKeyConstraint());
        t = bez;
    }
    return db::createTableIfMissing(con, t);
}

void dodajRabatEx(ado::Connection& con)
{
    if (db::addColumnIfMissing(con, QStringLiteral("Rabati"), rabatEx()))
        // The rows only start at 0; a refusal leaves them empty, which a rebate reads as none.
        (void)con.execute(QStringLiteral("UPDATE Rabati SET RabatEx = 0"));
    con.clearErrors();
}

} // namespace vrk::invoicing
