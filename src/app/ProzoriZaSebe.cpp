/*
 * Keeps a list of independent windows in opening order and offers the operations on them:
 * filtering the open ones, fitting one to its screen and bringing one forward. The list holds
 * QPointers, so it owns nothing and a destroyed window turns into a null entry. Hidden windows
 * stay listed and are filtered out when the list is read.
 */
#include "app/ProzoriZaSebe.h"

#include <QtCore/QPointer>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

namespace vrk::app {

namespace {

QList<QPointer<QWidget>>& redOtvaranja()
{
    static QList<QPointer<QWidget>> red;
    return red;
}

} // namespace

bool jeProzorZaSebe(const QWidget* w, const QWidget* glavna)
{
    return w && w != glavna && w->isWindow() && w->windowType() == Qt::Window
           && w->windowModality() == Qt::NonModal;
}

void zapamtiProzorZaSebe(QWidget* w)
{
    auto& red = redOtvaranja();
    // Drops the entries of destroyed windows, so the list does not grow over a long run.
    red.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
    // A window shown again keeps its first place.
    if (!red.contains(w))
        red << w;
}

QList<QWidget*> otvoreniProzoriZaSebe(const QWidget* glavna)
{
    QList<QWidget*> otvoreni;
    for (const QPointer<QWidget>& p : std::as_const(redOtvaranja()))
        if (p && p->isVisible() && jeProzorZaSebe(p, glavna))
            otvoreni << p.data();
    return otvoreni;
}

void drziNaEkranu(QWidget* w)
{
    if (!w || !w->isVisible() || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    const QScreen* ekran = w->screen();
    if (!ekran)
        return;
    const QRect mesto = ekran->availableGeometry();
    const QRect okvir = w->frameGeometry();
    // What the window manager adds around the window: its title and edges.
    const QSize ivice = okvir.size() - w->size();
    // The minimum size wins over the screen, so a window may stay larger than the area.
    const QSize najvise = (mesto.size() - ivice).expandedTo(w->minimumSize());
    const QSize velicina = w->size().boundedTo(najvise);
    QPoint pomak;
    const QRect novi(okvir.topLeft(), velicina + ivice);
    // With an area ending at x 1919 and a frame from 1800 to 2199, the shift is -280 and the frame
    // starts at 1520.
    if (novi.right() > mesto.right())
        pomak.rx() = mesto.right() - novi.right();
    if (novi.bottom() > mesto.bottom())
        pomak.ry() = mesto.bottom() - novi.bottom();
    // Left and top are checked last, so for a window larger than the area the top left corner
    // stays in view.
    if (novi.left() + pomak.x() < mesto.left())
        pomak.rx() = mesto.left() - novi.left();
    if (novi.top() + pomak.y() < mesto.top())
        pomak.ry() = mesto.top() - novi.top();
    if (velicina != w->size())
        w->resize(velicina);
    if (!pomak.isNull())
        w->move(w->pos() + pomak);
}

void dovediNapred(QWidget* w)
{
    if (!w)
        return;
    // Clears only the minimised flag, so a maximised window comes back maximised.
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace vrk::app
