/*
 * Looks a warehouse code up among the locations and cancels a grid row's write when the code is
 * not found. The handler runs on the grid's beforeUpdate signal and reads the code from the
 * recordset behind the grid.
 */
#include "production/forms/MagacinStavke.h"

#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridSource.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::production {

bool postojiMagacin(ado::Connection* con, const QString& sifra)
{
    if (sifra.trimmed().isEmpty())
        return false;
    master::Objekat o(con);
    o.setObjekat(sifra.trimmed());
    return o.ObjekatOk;
}

void odbijNepostojeciMagacinReda(DataGrid* g, int kolona, ado::Connection* con)
{
    // The grid is also the connection's context, so the handler goes with it; con is kept as a
    // bare pointer and must live as long as the grid.
    QObject::connect(g, &DataGrid::beforeUpdate, g, [g, kolona, con](bool* cancel) {
        // A write another handler has already cancelled gets no second message.
        if (*cancel)
            return;
        ado::Recordset* rs = gridsource::recordsetOf(g->model());
        if (!rs || !rs->isOpen() || rs->bof() || rs->eof())
            return;
        const QString sifra = MojModul::NzTekst(rs->value(g->column(kolona)->dataField())).trimmed();
        if (sifra.isEmpty() || postojiMagacin(con, sifra))
            return;
        *cancel = true;
        g->setCurrentColumn(kolona);
        MojModul::PrikaziPoruku(QStringLiteral("Magacin materijala: objekat %1 ne postoji u šifarniku objekata.").arg(sifra),
                                MsgExclamation, g->window()->windowTitle());
    });
}

} // namespace vrk::production
