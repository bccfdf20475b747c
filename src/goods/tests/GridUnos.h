#pragma once
// Typing into a data grid as the user does: a click on the cell, the text
// typed (its first key opens the cell's editor) and Enter; and the text a
// cell shows.

#include "platform/grid/DataGrid.h"
#include "platform/widgets/MaskedLineEdit.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>

namespace vrk::test {

inline void klikniCeliju(DataGrid* g, int red, int kolona)
{
    QTableView* v = g->view();
    const QModelIndex i = v->model()->index(red, kolona);
    v->scrollTo(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(i).center());
}

// False when the cell did not open for editing.  An empty text clears the
// cell (the editor opened by F2, its text deleted).
inline bool kucajUCeliju(DataGrid* g, int red, int kolona, const QString& tekst)
{
    klikniCeliju(g, red, kolona);
    if (tekst.isEmpty()) {
        QTest::keyClick(g->view(), Qt::Key_F2);
    } else {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, tekst.left(1));
        QApplication::sendEvent(g->view(), &k);
    }
    // The open editor: one closed before (by an Enter that moved on) may
    // still wait for its deletion.
    MaskedLineEdit* editor = nullptr;
    for (auto* e : g->view()->findChildren<MaskedLineEdit*>())
        if (e->isVisible())
            editor = e;
    if (!editor)
        return false;
    if (tekst.isEmpty()) {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
    } else {
        QTest::keyClicks(editor, tekst.mid(1));
    }
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits queued; posted grid messages follow.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return true;
}

inline QString celija(DataGrid* g, int red, int kolona)
{
    QAbstractItemModel* m = g->view()->model();
    return m->index(red, kolona).data(Qt::DisplayRole).toString();
}

} // namespace vrk::test
