// The trade-book copy's objects on demand: the copy of a shop cannot run
// without its view.
#include "db/ErrorReport.h"
#include "db/StrukturaBaze.h"
#include "db/TradeBookCopy.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"

namespace vrk::db {

bool StrukturaBaze::ProceduraKepuPrepisMP()
{
    // Comes before the ledger test, so the routines are registered even when the method then
    // answers false.
    registerTradeBookProcedures();
    if (!hasTable(QStringLiteral("Robno")))
        return false;
    // Only existence counts here: a retail view of the older definition, without TmpTest, passes
    // as it is; replacing it is left to osveziKepuView.
    if (catalogHasRelation(m_con, kepuViewName(true), RelationKind::View))
        return true;
    QString why;
    if (kreirajKepuView(m_con, true, &why))
        return true;
    m_greska = why;
    vrk::showMessage(QStringLiteral("GREŠKA kod Promena strukture baze podataka ") + why, vrk::MsgOkOnly | vrk::MsgInformation,
                     QStringLiteral("Promena Strukture baze podataka"));
    PrikaziGreskuUStatusu(QStringLiteral("GREŠKA KOD kreiranja procedure KepuPrepisMP: ") + why);
    // Logged without a message box (the false argument), because the user has already been shown
    // one above.
    MojModul::PrijaviGresku(QStringLiteral("ProceduraKepuPrepisMP"), 0, why, true, false, &m_con);
    return false;
}

} // namespace vrk::db
