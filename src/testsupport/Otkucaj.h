#pragma once
// Text typed as a user types it: each key goes to the widget that has the
// focus when it is pressed, the window's pending events done before it (a
// user is never faster than the window). In a grid the first key opens the
// cell's editor, which takes the focus and so the keys after it; text sent
// whole to the widget that had the focus before the first key loses them.

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace vrk::test {

inline void otkucaj(const QString& tekst)
{
    for (const QChar c : tekst) {
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
}

} // namespace vrk::test
