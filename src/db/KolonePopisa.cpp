/*
 * Adds later columns to existing count and levelling tables, with the definitions taken from the
 * templates so that old and new books agree. The upgrade step and the on-demand name columns share
 * dodaj, which adds only what the catalog does not show.
 */
#include "db/KolonePopisa.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

namespace vrk::db {

namespace {

bool dodaj(ado::Connection& con, const QString& tabela, const QList<ColumnDef>& kolone)
{
    const QStringList postojece = catalogColumns(con, tabela);
    if (postojece.isEmpty())
        return true; // a book without the table gets it whole from the template
    for (const ColumnDef& c : kolone)
        if (!MojModul::PostojiPolje(postojece, c.name) && !addColumnIfMissing(con, tabela, c))
            return false;
    return true;
}

} // namespace

UpgradeStep kolonePopisaStep()
{
    UpgradeStep s;
    s.name = QStringLiteral("Popis.Kolone");
    s.run = [](ado::Connection& con, QString&) {
        for (const char* t : {"Popis0", "Popis", "Nivel0", "Nivel", "NivelMP0", "NivelMP"}) {
            const QString tabela = QLatin1String(t);
            if (!dodaj(con, tabela, templates::countLaterColumns(tabela)))
                return false;
        }
        return true;
    };
    return s;
}

bool dodajKoloneNaziva(ado::Connection& con, const QString& tabela)
{
    // dodaj answers true for a table that does not exist, so the catalog is asked first: here a
    // missing table must give false.
    return !catalogColumns(con, tabela).isEmpty() && dodaj(con, tabela, templates::countNameColumns());
}

} // namespace vrk::db
