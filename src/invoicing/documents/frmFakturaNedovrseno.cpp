// An invoice whose posting stopped after its goods step is shown as such:
// posted to goods, with nothing in the automatic orders or the ledger; its
// status says so and how to post the ledger step.
#include "invoicing/documents/frmFaktura.h"

#include "core/launch/RunControls.h"
#include "db/Vrednosti.h"
#include "goods/NedovrsenoKnjizenje.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::invoicing {

void frmFaktura::prikaziNedovrsenoKnjizenje()
{
    if (bUsluge || !conn1 || !zaglavljeNaRedu())
        return;
    const qint32 protokol = MojModul::NzCeo(rs0->value(QStringLiteral("Protokol")));
    const qint32 promena = MojModul::NzCeo(rs0->value(QStringLiteral("Promena")));
    if (goods::robnoBezFinansijskog(*conn1, protokol, promena))
        app::statusText(goods::porukaBezFinansijskog(MojModul::NzTekst(rs0->value(QStringLiteral("Dokument")))));
}

} // namespace vrk::invoicing
