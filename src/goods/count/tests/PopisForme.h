#pragma once
// What the editor's form tests share: the event loop let run, the output
// dialog of a print answered by clicking its buttons, and the report
// windows a print left open.

#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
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
