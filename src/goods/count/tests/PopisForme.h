#pragma once
// What the editor's form tests share: the editor opened as a window that
// has the focus, a menu item clicked, the event loop let run, the output
// dialog of a print answered by clicking its buttons, and the report
// windows a print left open.

#include "goods/count/frmPopis.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>

namespace vrk::test {

inline void pusti()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The output dialog a print opens is answered by clicking its buttons once
// it is the modal window: ">>" then the output's button.
inline void naIzlazu(int izlaz)
{
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, izlaz] {
        if (auto* d = qobject_cast<reports::frmPrint*>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            if (izlaz == 3)
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdOpt")), Qt::LeftButton);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdStampa_%1").arg(izlaz)), Qt::LeftButton);
        }
    });
    t->start();
}

// The editor on the kind, shown and active; nullptr when it did not open.
inline goods::frmPopis* otvoriEditor(int vrsta)
{
    goods::frmPopis* w = goods::frmPopis::Prikaz(vrsta);
    if (!w)
        return nullptr;
    w->resize(1000, 600);
    w->showNormal();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w) ? w : nullptr;
}

// Opens the menu from the menu bar and clicks its item, as the user does.
inline void izMenija(goods::frmPopis* w, QMenu* m, const QString& ime)
{
    QMenuBar* bar = w->meni;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(m->menuAction()).center());
    QTRY_VERIFY(m->isVisible());
    QAction* a = m->findChild<QAction*>(ime);
    QVERIFY2(a && a->isEnabled(), qPrintable(ime));
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
    pusti();
}

inline QList<reports::frmIzvestaji*> izvestaji()
{
    QList<reports::frmIzvestaji*> out;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<reports::frmIzvestaji*>(t))
            out << r;
    return out;
}

inline void zatvoriIzvestaje()
{
    for (auto* r : izvestaji())
        delete r;
}

} // namespace vrk::test
