/*
 * Builds the steps that bring an older database up to the present tables, columns, indexes and
 * flags. A step function only fills an UpgradeStep; the database is touched when its run is called
 * with a connection, which returns true when done or when there is nothing to do, and false with
 * the reason in why. The runs look at the catalog or the row's flags first, so a table, column or
 * row that needs no change is passed over. The two column helpers hold the work of their steps, so
 * it can also be done directly on a connection.
 */
#include "db/TemplateUpgrade.h"

#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/VerzijaPrograma.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::db {

UpgradeStep missingTablesStep(const QString& name, const QList<TableDef>& tables)
{
    UpgradeStep step;
    step.name = name;
    // The list is captured by value: the lambda runs after this function has returned, when a
    // reference to the argument would dangle.
    step.run = [tables](ado::Connection& con, QString& why) {
        for (const TableDef& table : tables) {
            if (catalogHasRelation(con, table.name(), RelationKind::TableOrView))
                continue;
            const QStringList statements = table.createStatements(con.dialect());
            // Without this test an empty list would skip the loop below and the missing table
            // would pass as created.
            if (statements.isEmpty()) {
                why = QStringLiteral("Tabela %1 nije opisana.").arg(table.name());
                return false;
            }
            for (const QString& sql : statements)
                if (!con.execute(sql)) {
                    why = table.name() + QStringLiteral(": ") + con.lastErrorText();
                    return false;
                }
        }
        return true;
    };
    return step;
}

UpgradeStep ziroRacunIndexesStep()
{
    UpgradeStep step;
    step.name = QStringLiteral("IndeksiZiroRacuna");
    step.run = [](ado::Connection& con, QString& why) {
        for (const char* table : {"Partneri", "ZiroR", "KontniPlan"}) {
            const QString name = QLatin1String(table);
            // One test covers both cases, for a table that is missing lists no such column either.
            if (!catalogColumns(con, name).contains(QStringLiteral("ZiroRacun"), Qt::CaseInsensitive)) {
                // Cleared so that an error left by the lookup is not read as that of a later
                // statement.
                con.clearErrors();
                continue;
            }
            // The table's name goes into the index name, as in Partneri_ZiroRacun and
            // ZiroR_ZiroRacun, so the three do not clash.
            const IndexDef index{name + QStringLiteral("_ZiroRacun"), {QStringLiteral("ZiroRacun")}, false};
            if (!con.execute(createIndexSql(name, index, con.dialect(), true))) {
                why = name + QStringLiteral(": ") + con.lastErrorText();
                return false;
            }
        }
        return true;
    };
    // Without the indexes lookups are slower, never wrong: logged, and the
    // next opening tries again.
    step.report = [](const QString& why) { MojModul::PrijaviGresku(QStringLiteral("IndeksiZiroRacuna"), 0, why, true, false); };
    step.optional = true;
    return step;
}

UpgradeStep fieldSalesTablesStep()
{
    return missingTablesStep(QStringLiteral("TabeleTerenskeProdaje"), templates::fieldSalesTables());
}

UpgradeStep orderTablesStep()
{
    return missingTablesStep(QStringLiteral("TabelePorudzbi"), templates::orderTables());
}

bool dodajStanjeMinMax(ado::Connection& con)
{
    const QStringList kolone = catalogColumns(con, QStringLiteral("Stanje"));
    // No columns means no such table, which counts as success.
    if (kolone.isEmpty())
        return true;
    // Stops at the first column that cannot be added; those added before it are not taken back
    // here, and a repeated call skips them.
    for (const ColumnDef& c : templates::stanjeMinMaxColumns())
        if (!kolone.contains(c.name, Qt::CaseInsensitive) && !addColumnIfMissing(con, QStringLiteral("Stanje"), c))
            return false;
    return true;
}

UpgradeStep stanjeMinMaxStep()
{
    UpgradeStep step;
    step.name = QStringLiteral("Stanje.MinMax");
    step.run = [](ado::Connection& con, QString& why) {
        if (dodajStanjeMinMax(con))
            return true;
        // The helper returns only yes or no, so the reason is read from the connection, before
        // anything else runs on it.
        why = con.lastErrorText();
        return false;
    };
    return step;
}

bool dodajPazariSrednjaStopa(ado::Connection& con)
{
    const QStringList kolone = catalogColumns(con, QStringLiteral("Pazari"));
    if (kolone.isEmpty())
        return true;
    for (const ColumnDef& c : templates::pazariSrednjaStopaColumns()) {
        // A column already there is skipped together with its zero fill, so only columns added by
        // this call are written.
        if (kolone.contains(c.name, Qt::CaseInsensitive))
            continue;
        // Rows of the older shape read 0 at the new rate, not empty.
        if (!addColumnIfMissing(con, QStringLiteral("Pazari"), c)
            || !con.execute(QStringLiteral("UPDATE Pazari SET %1 = 0 WHERE %1 IS NULL").arg(c.name)))
            return false;
    }
    return true;
}

UpgradeStep pazariSrednjaStopaStep()
{
    UpgradeStep step;
    step.name = QStringLiteral("Pazari.SrednjaStopa");
    step.run = [](ado::Connection& con, QString& why) {
        if (dodajPazariSrednjaStopa(con))
            return true;
        why = con.lastErrorText();
        return false;
    };
    return step;
}

UpgradeStep knjigaPdvRacunaMpStep()
{
    UpgradeStep step;
    step.name = QStringLiteral("VrstePromena.RacunMPKnjigaPDV");
    step.run = [](ado::Connection& con, QString& why) {
        if (!catalogHasRelation(con, QStringLiteral("VrstePromena"), RelationKind::Table)) {
            con.clearErrors();
            return true;
        }
        // Any variant's stamp of that revision or later: the step has run
        // here, and a flag the firm set since stays as it is.
        if (catalogHasRelation(con, QStringLiteral("Verzija"), RelationKind::Table)) {
            QSqlQuery q;
            if (!con.select(q, QStringLiteral("SELECT VerzijaPrograma FROM Verzija"))) {
                why = con.lastErrorText();
                return false;
            }
            // One row is enough to end the step: with the constant at 1, a revision of 1 or 2
            // leaves the flag alone, while 0 goes on to the update, as does an empty Verzija.
            while (q.next())
                if (revision(q.value(0).toString()) >= kRevizijaKnjigePdvRacunaMp)
                    return true;
        }
        con.clearErrors();
        // COALESCE makes an empty flag count as 0, where a bare comparison with NULL would drop
        // the row. KnjigaPDV NULL, KFinansijsko 1 and Interni NULL is updated; KFinansijsko NULL
        // is not.
        if (!con.execute(QStringLiteral("UPDATE VrstePromena SET KnjigaPDV = 1 WHERE Promena = 205 AND "
                                        "COALESCE(KnjigaPDV, 0) = 0 AND COALESCE(KFinansijsko, 0) <> 0 AND "
                                        "COALESCE(Interni, 0) = 0"))) {
            why = con.lastErrorText();
            return false;
        }
        return true;
    };
    return step;
}

UpgradeStep dostavnicaUDrugiMagacinStep()
{
    UpgradeStep step;
    step.name = QStringLiteral("VrstePromena.Dostavnica137");
    step.run = [](ado::Connection& con, QString& why) {
        if (!catalogHasRelation(con, QStringLiteral("VrstePromena"), RelationKind::Table)) {
            con.clearErrors();
            return true;
        }
        // The values come from the standard list of types, and with no entry for 137 there the
        // step succeeds and changes nothing.
        const templates::StandardnaPromena* r = templates::standardnaPromena(137);
        if (!r)
            return true;
        // No stamp is read here, the row's own flags decide: VrstaNaloga 0 with Interni 1 stays as
        // it is, for both must be 0 or NULL. The values are bound in the order of the question
        // marks, journal kind first.
        if (!con.execute(QStringLiteral("UPDATE VrstePromena SET VrstaNaloga = ?, Interni = ? WHERE Promena = 137 AND "
                                        "COALESCE(VrstaNaloga, 0) = 0 AND COALESCE(Interni, 0) = 0 AND "
                                        "COALESCE(KFinansijsko, 0) <> 0"),
                         {r->vrstaNaloga, r->interni})) {
            why = con.lastErrorText();
            return false;
        }
        return true;
    };
    return step;
}

} // namespace vrk::db
