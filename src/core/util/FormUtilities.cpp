#include "core/util/FormUtilities.h"

#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

#include <QtCore/QPointer>
#include <QtGui/QScreen>

namespace MojModul {

namespace {
const QString kMainWindow = QStringLiteral("frmMain");
int g_zatvaranje = 0;

bool isForm(const QWidget* w)
{
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}
} // namespace

bool ZatvaranjeIzPrograma()
{
    return g_zatvaranje > 0;
}

void ZatvoriForme(bool ostaviGlavnu)
{
    struct Oznaka
    {
        Oznaka() { ++g_zatvaranje; }
        ~Oznaka() { --g_zatvaranje; }
    } oznaka;
    // Guarded pointers: closing one form may delete others.
    QList<QPointer<QWidget>> forms;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QMdiArea* area : top->findChildren<QMdiArea*>())
            for (QMdiSubWindow* child : area->subWindowList())
                forms << child;
    }
    QPointer<QWidget> main;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!isForm(top))
            continue;
        if (top->objectName() == kMainWindow)
            main = top;
        else
            forms << top;
    }
    for (const QPointer<QWidget>& w : forms)
        if (w)
            w->close();
    if (main && !ostaviGlavnu)
        main->close();
}

void OznaciTekst(QWidget* kontrola, bool boja)
{
    if (!kontrola)
        return;
    if (auto* e = qobject_cast<QLineEdit*>(kontrola))
        e->setSelection(0, int(e->text().size()));
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(kontrola))
        s->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(kontrola); c && c->lineEdit())
        c->lineEdit()->selectAll();
    else if (auto* t = qobject_cast<QTextEdit*>(kontrola))
        t->selectAll();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(kontrola))
        p->selectAll();
    if (boja) {
        QPalette pal = kontrola->palette();
        pal.setColor(QPalette::Base, QColor(0, 255, 255));
        kontrola->setPalette(pal);
    }
}

} // namespace MojModul

namespace vrk::app {

void prikaziMaksimizovano(QWidget& prozor)
{
    // Without a window manager the window keeps the placement it has; a
    // window manager maximises it as usual and restores it to this size.
    if (const QScreen* screen = prozor.screen())
        prozor.setGeometry(screen->availableGeometry());
    prozor.showMaximized();
}

} // namespace vrk::app
