/*
 * Creates the two customer order tables and a first header row inside one transaction, and returns
 * true only once the commit has succeeded.
 */
#include "commercial/orders/PorudzbeKupcaTabele.h"

#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

namespace vrk::commercial {

bool KreirajTabele(ado::Connection& con)
{
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    // The statements depend on the connection's dialect; both tables are created before the insert
    // below needs one.
    for (const db::TableDef& tabela : {db::templates::porudzbeKupcaTable(), db::templates::porudzbeKupcaStavkeTable()})
        for (const QString& sql : tabela.createStatements(con.dialect()))
            if (!con.execute(sql))
                return false;
    if (!con.execute(QStringLiteral("Insert Into PorudzbeKupca (Dokument, Partner, Naslov, Objekat, Putnik) Values "
                                    "('1000001', '0000', 'Porudzba', '01', '')")))
        return false;
    return t.commit();
}

} // namespace vrk::commercial
