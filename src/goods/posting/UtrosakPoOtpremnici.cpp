// The bakery's material consumption of a posted dispatch note: a routine
// outside the posting computes and books it from warehouse "02".  Its
// failure is only logged: the stock posting of the note stands.
#include "goods/posting/clsRobno.h"

#include "db/ErrorReport.h"
#include "db/Savepoint.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"

#include <memory>

namespace vrk::goods {

void clsRobno::KnjiziUtrosakPoOtpremnici(qint32 broj)
{
    ado::Connection& c = con();
    const QString ime = QStringLiteral("UtrosakPoOtpremnici");
    ado::Command cmd(&c, ime, ado::CommandType::StoredProcedure);
    ado::Parameter pBroj;
    pBroj.name = QStringLiteral("@Broj");
    pBroj.type = int(ado::DataType::Integer);
    pBroj.setValue(broj);
    ado::Parameter pMagacin;
    pMagacin.name = QStringLiteral("@Magacin");
    pMagacin.type = int(ado::DataType::VarWChar);
    pMagacin.size = 6;
    pMagacin.setValue(QStringLiteral("02"));
    // Inside a caller's transaction a failed routine must not spoil the rest of it.
    std::unique_ptr<db::Savepoint> sp;
    if (c.inTransaction())
        sp = std::make_unique<db::Savepoint>(c);
    if (cmd.appendParameter(pBroj) && cmd.appendParameter(pMagacin) && cmd.execute()) {
        if (sp)
            sp->release();
        return;
    }
    if (sp)
        sp->rollback();
    MojModul::PrijaviGresku(ime, 0, c.lastErrorText(), true, false, &c);
    c.clearErrors();
}

} // namespace vrk::goods
