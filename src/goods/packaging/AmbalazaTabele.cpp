/*
 * Tests for and creates the packaging tables by walking one shared list of declarations, so both
 * methods agree on which tables belong.
 */
#include "goods/packaging/AmbalazaTabele.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

namespace vrk::goods::ambalaza {

bool PostojeTabele(ado::Connection& con)
{
    for (const db::TableDef& t : db::templates::packagingTables())
        if (!db::catalogHasRelation(con, t.name(), db::RelationKind::TableOrView))
            return false;
    return true;
}

bool KreirajTabele(ado::Connection& con, QString& why)
{
    ado::Transaction tr(con);
    bool ok = tr.isActive();
    // After a failure ok skips the remaining tables, and the rollback below undoes those already
    // made.
    for (const db::TableDef& t : db::templates::packagingTables())
        ok = ok && db::createTableIfMissing(con, t);
    if (!ok || !tr.commit()) {
        why = con.lastErrorText();
        tr.rollback();
        return false;
    }
    return true;
}

} // namespace vrk::goods::ambalaza
