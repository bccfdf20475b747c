#include "app/ProzoriZaSebe.h"

#include <QtCore/QPointer>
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
    red.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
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

void dovediNapred(QWidget* w)
{
    if (!w)
        return;
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace vrk::app
