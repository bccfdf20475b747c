// Counters of numbers and keys, the period of the working year and the
// version stamps of the program variants.  Verzija comes empty: a new
// database has been upgraded by no program yet, so its first opening runs
// every upgrade and then stamps it.
#include "db/StrukturaBaze.h"
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

TableDef verzijaTable()
{
    return TableDef(QStringLiteral("Verzija"))
        .integer(QStringLiteral("Id")).notNull()
        .text(QStringLiteral("VerzijaPrograma"), 15)
        .yesNo(QStringLiteral("NoviKP"))
        .primaryKey({QStringLiteral("Id")});
}

QList<TableDef> countersTables()
{
    return {
        TableDef(QStringLiteral("Brojac"))
            .integer(QStringLiteral("Promena")).notNull()
            .text(QStringLiteral("Objekat"), kSirinaObjekta).notNull()
            .integer(QStringLiteral("Broj")).defaultValue(0)
            .primaryKey({QStringLiteral("Objekat"), QStringLiteral("Promena")}),
        TableDef(QStringLiteral("Autoinc"))
            .text(QStringLiteral("Tabela"), 50).notNull()
            .integer(QStringLiteral("Brojac")).defaultValue(0)
            .primaryKey({QStringLiteral("Tabela")}),
        TableDef(QStringLiteral("Autoincrement"))
            .integer(QStringLiteral("Racun")).defaultValue(0)
            .integer(QStringLiteral("Izlaz")).defaultValue(0)
            .integer(QStringLiteral("Protokol")).defaultValue(0)
            .integer(QStringLiteral("KalkMp")).defaultValue(0)
            .integer(QStringLiteral("Kalk")).defaultValue(0)
            .integer(QStringLiteral("Ulaz")).defaultValue(0)
            .integer(QStringLiteral("RacunMp")).defaultValue(0),
        StrukturaBaze::periodTable(),
        verzijaTable(),
    };
}

} // namespace vrk::db::templates
