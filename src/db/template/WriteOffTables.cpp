// Receipt records of wholesale (KalkZ) and retail (KalkMPZ) costings: per
// item of the costing Broj, what was received and how much was over or
// short.  The receipt-record editor writes them; the stock posting books
// the shortages and surpluses.  The delivery record of goods invoices
// (RacunZ) has the same shape: what the customer received of each line.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

namespace {

TableDef zapisnik(const QString& name)
{
    return TableDef(name)
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .integer(QStringLiteral("Sifra"))
        .real(QStringLiteral("Kolicina")).defaultValue(0)
        .real(QStringLiteral("Primljeno")).defaultValue(0)
        .real(QStringLiteral("Visak")).defaultValue(0)
        .real(QStringLiteral("Manjak")).defaultValue(0)
        .money(QStringLiteral("Cena")).defaultValue(0)
        .text(QStringLiteral("Razlog"), 100)
        .primaryKey({QStringLiteral("Broj"), QStringLiteral("RedBroj")});
}

} // namespace

QList<TableDef> writeOffTables()
{
    return {zapisnik(QStringLiteral("KalkZ")), zapisnik(QStringLiteral("KalkMPZ")),
            zapisnik(QStringLiteral("RacunZ")).primaryKeyName(QStringLiteral("PK_RacunZ"))};
}

} // namespace vrk::db::templates
