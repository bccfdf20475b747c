/*
 * Brings a database up to what customer returns need, the reasons table and the head column
 * pointing to it, and can be run again without duplicating either.
 */
#include "invoicing/engine/TipPovrata.h"

#include "db/Ddl.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

namespace vrk::invoicing {

bool NapraviTipPovrata(ado::Connection& c)
{
    ado::Transaction tr(c);
    if (!tr.isActive() || !db::createTableIfMissing(c, db::templates::tipPovrataTable())
        || !db::addColumnIfMissing(c, QStringLiteral("Racun0"), db::ColumnDef::integer(QStringLiteral("TipPovrataId"))))
        return false;
    // One row is enough to skip the seeding, so a list already in use is left as it stands.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM TipPovrata")).toInt() == 0) {
        // The position becomes the Id, "Ostalo" 0 to "Nije poručeno" 3: reordering would number
        // newly filled tables differently from existing ones.
        const QStringList nazivi = {QStringLiteral("Ostalo"), QStringLiteral("Skener"), QStringLiteral("Rok prošao"),
                                    QStringLiteral("Nije poručeno")};
        for (int id = 0; id < nazivi.size(); ++id)
            if (!c.execute(QStringLiteral("INSERT INTO TipPovrata (Id, Naziv) VALUES (?, ?)"), {id, nazivi[id]}))
                return false;
    }
    return tr.commit();
}

} // namespace vrk::invoicing
