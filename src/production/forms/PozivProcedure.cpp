/*
 * Runs stored procedures on the connection the caller passes in and turns a failed execute into
 * one report and a false return. On failure both functions take the connection's error text and
 * report it before they clear the errors, so the report is made while the errors are still there.
 * The general function binds whatever list of parameters it is given, while the deletion of an
 * order first asks the user and then binds the order's number alone.
 */
#include "production/forms/PozivProcedure.h"

#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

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

bool ObrisiRadniNalog(ado::Connection& con, qint32 broj)
{
    // The second button, No, is the default, so Enter pressed in haste deletes nothing. An answer
    // other than Yes returns before a command is built.
    if (MojModul::PrikaziPoruku(
            QStringLiteral("Brisanje radnog naloga (ovim se uklanjaju svi podaci koji su vezani za ovaj radni nalog)"),
            MsgYesNo | MsgDefaultButton2, QStringLiteral("Proizvodja"))
        != MsgYes)
        return false;
    ado::Command cmd(&con, QStringLiteral("RNalogBrisi"), ado::CommandType::StoredProcedure);
    MojModul::BrisiParametre(cmd);
    MojModul::ParamAdd(cmd, int(ado::DataType::Integer), broj, QStringLiteral("@Broj"));
    // A refusal (a document already in the ledger) is told, not passed over.
    if (!cmd.execute()) {
        MojModul::PrijaviGresku(QStringLiteral("RNalogBrisi"), -1, con.lastErrorText(), true, true, &con);
        con.clearErrors();
        return false;
    }
    return true;
}

} // namespace vrk::production
