#include "production/forms/PozivProcedure.h"

#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"

namespace vrk::production {

bool pokreniProceduru(ado::Connection& con, const QString& procedura, const QString& oznaka,
                      const QList<ParametarProcedure>& parametri)
{
    ado::Command cmd(&con, QStringLiteral("dbo.") + procedura, ado::CommandType::StoredProcedure);
    MojModul::BrisiParametre(cmd);
    for (const ParametarProcedure& p : parametri)
        MojModul::ParamAdd(cmd, p.tip, p.vrednost, p.ime, p.velicina);
    if (cmd.execute())
        return true;
    const QString opis = con.lastErrorText();
    MojModul::PrijaviGresku(oznaka, -1, opis, true, true, &con);
    con.clearErrors();
    return false;
}

} // namespace vrk::production
