/*
 * Sorts a failed list opening into one of three outcomes by the first error on the connection, and
 * returns the outcome so the caller can tell a missing table from other failures.
 */
#include "commercial/editor/OtvaranjeListe.h"

#include "commercial/presale/PrijemPorudzbi.h"
#include "db/ErrorReport.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::commercial {

NeotvorenaLista prijaviNeotvorenuListu(ado::Connection& con, const QString& izvor, const QString& uvod,
                                       const std::function<void()>& nemaTabela)
{
    const ado::AdoErrors greske = con.errors();
    if (greske.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Greska u pristupu podacima kod otvaranja forme"), MsgOkOnly);
        return NeotvorenaLista::BezGreske;
    }
    const QString stanje = greske.first().sqlState;
    if (stanje == QLatin1String("42S02") || stanje == QLatin1String("3078")) {
        // Runs before the errors are cleared, so the callback can still read them; the general
        // error branch does not clear them here.
        nemaTabela();
        con.clearErrors();
        return NeotvorenaLista::NemaTabela;
    }
    MojModul::PrijaviGresku(izvor, brojGreske(con), uvod + greske.first().description, true, true);
    return NeotvorenaLista::Greska;
}

} // namespace vrk::commercial
