#include "production/forms/ObaveznaKolona.h"

#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridSource.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QList>
#include <QtGui/QKeyEvent>

namespace vrk::production {

void odbijRedBez(DataGrid* g, std::initializer_list<ObaveznaKolona> kolone)
{
    g->setKeepRefusedRow(true);
    const QList<ObaveznaKolona> lista(kolone);
    QObject::connect(g, &DataGrid::beforeUpdate, g, [g, lista](bool* cancel) {
        if (*cancel)
            return;
        ado::Recordset* rs = gridsource::recordsetOf(g->model());
        if (!rs || !rs->isOpen() || rs->bof() || rs->eof())
            return;
        for (const ObaveznaKolona& k : lista) {
            const QVariant v = rs->value(g->column(k.kolona)->dataField());
            if (!v.isNull() && !v.toString().trimmed().isEmpty())
                continue;
            *cancel = true;
            g->setCurrentColumn(k.kolona);
            MojModul::PrikaziPoruku(QString::fromUtf8(k.poruka), MsgExclamation);
            return;
        }
    });
    // Esc in a cell's editor undoes the cell (the grid's own); Esc on the
    // line then drops what was typed on it.  A form's own Esc comes first.
    QObject::connect(g, &DataGrid::keyPressed, g, [g](QKeyEvent* e, bool* progutaj) {
        if (*progutaj || e->key() != Qt::Key_Escape || e->modifiers() != Qt::NoModifier || g->isEditing()
            || !g->isRowChanged())
            return;
        *progutaj = true;
        g->cancelEdit();
    });
}

} // namespace vrk::production
