/*
 * Hands a filtered copy of the grid's recordset to a new report window, so that printing does not
 * move the grid's own position.
 */
#include "assets/reports/OSStampa.h"

#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"

namespace vrk::assets {

void StampajGridOS(const ado::Recordset& rs, const DataGrid& grid, const StampaGridaOS& s)
{
    auto* r = new reports::frmIzvestaji;
    r->NaslovDokumenta = s.naslov;
    r->UslovDokumenta = s.uslov;
    // A recapitulation may have rebound column 0, so its caption and field are read from the grid.
    if (s.rekapitulacija) {
        r->ParametarDodaj(QStringLiteral("InvBrojLbl"), grid.column(0)->caption());
        r->ParametarDodaj(QStringLiteral("InvBrojCtl"), grid.column(0)->dataField());
        if (s.saObjektom) {
            r->ParametarDodaj(QStringLiteral("MeseciLbl"), QStringLiteral("Objekat"));
            r->ParametarDodaj(QStringLiteral("MeseciCtl"), QStringLiteral("Objekat"));
        }
    }
    std::unique_ptr<ado::Recordset> kopija = rs.clone(ado::LockType::ReadOnly);
    const QString filter = rs.hasFilter() ? rs.filter().toString() : QString();
    if (kopija) {
        if (rs.hasFilter())
            kopija->setFilter(rs.filter());
        // The report window becomes the parent before release() gives up the pointer, so the copy
        // keeps an owner.
        kopija->setParent(r);
        r->Prikaz(s.izvestaj, kopija.release(), filter, QStringLiteral("OSIzvestaji.xml"), false, false, 0);
    }
    // Reached without a copy too.
    r->otpusti();
}

} // namespace vrk::assets
