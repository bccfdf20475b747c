/*
 * Numbers the trade book in one UPDATE, so the whole renumbering succeeds or fails as one.
 */
#include "db/TradeBookNumbers.h"

#include "platform/ado/Connection.h"

namespace vrk::db {

bool prenumerTrgKnjige(ado::Connection& con, const QString& objekat)
{
    const bool jedan = !objekat.isEmpty();
    // Ids 4, 7 and 9 of one location, dated 5 March, not at all and 2 March, get the numbers 3, 1
    // and 2.
    const QString sql =
        QStringLiteral("UPDATE TrgKnjiga SET RedBroj = n.rb FROM (SELECT Id AS nid, ROW_NUMBER() OVER "
                       "(PARTITION BY Objekat ORDER BY CASE WHEN Datum IS NULL THEN 0 ELSE 1 END, Datum, Id) AS rb "
                       "FROM TrgKnjiga%1) n WHERE TrgKnjiga.Id = n.nid")
            .arg(jedan ? QStringLiteral(" WHERE Objekat = ?") : QString());
    return con.execute(sql, jedan ? QVariantList{objekat} : QVariantList{});
}

} // namespace vrk::db
