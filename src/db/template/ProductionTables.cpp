// Production norms (bills of materials): one norm per product.  The price
// columns come from the upgrades of the working database.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

QList<TableDef> productionTables()
{
    return {TableDef(QStringLiteral("Normativ"))
                .counter(QStringLiteral("NormativID"))
                .integer(QStringLiteral("SifraProizvoda"))
                .real(QStringLiteral("Kolicina")).defaultValue(1)
                .text(QStringLiteral("Opis"), 50)
                .index({QStringLiteral("SifraProizvoda")})};
}

} // namespace vrk::db::templates
