/*
 * Answers from a single read of Robno, giving the same empty result for a failed query as for no
 * match.
 */
#include "goods/posting/ParniDokument.h"

#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

std::optional<IzvorPara> izvorPara(ado::Connection& c, qint32 protokol)
{
    if (protokol <= 0)
        return std::nullopt;
    QSqlQuery q;
    // A row naming itself in Protokol1 is passed over; of several matches, the lowest Protokol
    // wins.
    if (!c.select(q, QStringLiteral("SELECT Dokument, Objekat, Protokol FROM Robno WHERE Protokol1 = ? AND Protokol <> ? "
                                    "ORDER BY Protokol"),
                  {protokol, protokol})
        || !q.next()) {
        c.clearErrors();
        return std::nullopt;
    }
    IzvorPara i;
    i.dokument = q.value(0).toString().trimmed();
    i.objekat = q.value(1).toString().trimmed();
    i.protokol = q.value(2).toInt();
    return i;
}

} // namespace vrk::goods
