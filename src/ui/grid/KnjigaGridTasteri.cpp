#include "ui/grid/KnjigaGridTasteri.h"

#include "platform/grid/DataGrid.h"
#include "ui/grid/MojModulGrid.h"

#include <QtGui/QKeyEvent>

namespace MojModulGrid {

void PoveziTastereKnjige(vrk::DataGrid* grid, QObject* vlasnik, const KnjigaTasteri& t)
{
    QObject::connect(grid, &vrk::DataGrid::keyPressed, vlasnik, [grid, t](QKeyEvent* e, bool* swallow) {
        const bool ctrl = e->modifiers() & Qt::ControlModifier;
        const bool keypad = e->modifiers() & Qt::KeypadModifier;
        const auto uzmi = [swallow] { *swallow = true; };
        switch (e->key()) {
        case Qt::Key_F9:
            uzmi();
            if (t.zbir)
                t.zbir();
            return;
        case Qt::Key_F11:
            uzmi();
            PostaviFontKontrole(grid, true);
            return;
        case Qt::Key_F:
            if (ctrl) {
                uzmi();
                if (t.filter)
                    t.filter();
            }
            return;
        case Qt::Key_S:
            if (ctrl && t.ctrlS) {
                uzmi();
                if (t.zbir)
                    t.zbir();
            }
            return;
        case Qt::Key_P:
            if (ctrl && !t.naslovStampe.isEmpty()) {
                uzmi();
                qint16 kopije = 1;
                StampajGrid(grid, t.naslovStampe, true, kopije);
            }
            return;
        case Qt::Key_Plus:
            // A plus never reaches a cell; the keypad's goes to the new row
            // unless the current row holds changes not yet saved.
            uzmi();
            if (keypad && !grid->isRowChanged() && grid->allowAddNew()) {
                grid->moveLast();
                grid->setCurrentRow(grid->rowCount());
            }
            return;
        case Qt::Key_Minus:
            if (ctrl && keypad && !grid->isEditing() && !grid->isNewRowCurrent()) {
                uzmi();
                grid->deleteCurrentRow();
            }
            return;
        default:
            return;
        }
    });
}

} // namespace MojModulGrid
