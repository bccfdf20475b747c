// Returnable packaging: the documents that move it (Ambal0 headers, Ambal
// lines) and its code list (Ambalaza).  A packaging document is either
// written beside a goods document (its type and number in Promena and
// Broj1) or entered on its own (type 121 receipt, 221 delivery).
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

TableDef ambal0Table()
{
    return TableDef(QStringLiteral("Ambal0"))
        .integer(QStringLiteral("Broj")).notNull()
        // As long as the goods documents' numbers it copies.
        .text(QStringLiteral("Dokument"), 30).notNull()
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .date(QStringLiteral("Datum"))
        .text(QStringLiteral("Partner"), 6)
        .text(QStringLiteral("Opis"), 50)
        .integer(QStringLiteral("Broj1"))
        .text(QStringLiteral("BrFakture"), 15)
        .date(QStringLiteral("DatumFakture"))
        .integer(QStringLiteral("Promena"))
        .integer(QStringLiteral("Operater"))
        .text(QStringLiteral("Putnik"), 3)
        .primaryKey({QStringLiteral("Broj")})
        .primaryKeyName(QStringLiteral("PKAmbal0"))
        .index({QStringLiteral("Promena"), QStringLiteral("Broj1")}, QStringLiteral("IXAmbal0Dok"));
}

// One line per packaging code of a document; a header with lines cannot
// be deleted (no cascade), so its lines are never lost by accident.
TableDef ambalTable()
{
    return TableDef(QStringLiteral("Ambal"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("Sifra")).notNull()
        .integer(QStringLiteral("Ulaz"))
        .integer(QStringLiteral("Izlaz"))
        .primaryKey({QStringLiteral("Broj"), QStringLiteral("Sifra")})
        .primaryKeyName(QStringLiteral("PKAbal"))
        .foreignKey({QStringLiteral("Broj")}, QStringLiteral("Ambal0"), {QStringLiteral("Broj")},
                    QStringLiteral("FKAmbal"));
}

TableDef ambalazaTable()
{
    return TableDef(QStringLiteral("Ambalaza"))
        .integer(QStringLiteral("Sifra")).notNull()
        .text(QStringLiteral("Naziv"), 40)
        .integer(QStringLiteral("Pakovanje"))
        .integer(QStringLiteral("SifraGajbe"))
        .primaryKey({QStringLiteral("Sifra")})
        .primaryKeyName(QStringLiteral("PKAbalaza"));
}

QList<TableDef> packagingTables()
{
    return {ambal0Table(), ambalTable(), ambalazaTable()};
}

} // namespace vrk::db::templates
