// The mark a document of the goods documents window gets once "Knjiži" has
// written its automatic order: closing its lines posts it to the goods
// ledger only, so without the mark a document whose order was deleted
// later could not be told from one still waiting for its posting.
#include "goods/posting/clsRobno.h"

#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"

namespace vrk::goods {

bool clsRobno::OznaciKnjizenoFin(qint32 protokol)
{
    ado::Connection& c = con();
    if (!MojModul::PostojiPolje(db::catalogColumns(c, QStringLiteral("Robno")), QStringLiteral("KnjizenoFin"))) {
        c.clearErrors();
        return true;
    }
    const bool ok = c.execute(QStringLiteral("UPDATE Robno SET KnjizenoFin = 1 WHERE Protokol = ?"), {protokol});
    c.clearErrors();
    return ok;
}

} // namespace vrk::goods
