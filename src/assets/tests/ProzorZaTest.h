#pragma once
// A window under test driven as a user drives it: its named controls
// found, clicked with the mouse, and typed into from the keyboard.

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

namespace vrk::test {

template <typename T = QWidget>
T* kontrola(const QWidget* prozor, const QString& ime)
{
    T* x = prozor->findChild<T*>(ime);
    if (!x)
        qWarning("no %s", qPrintable(ime));
    return x;
}

inline void klikni(const QWidget* prozor, const QString& ime)
{
    QWidget* b = kontrola(prozor, ime);
    QVERIFY(b && b->isVisible() && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, 4));
    QCoreApplication::processEvents();
}

// Clicks into the box, types over its text and leaves it with Tab.
inline void otkucaj(const QWidget* prozor, const QString& polje, const QString& tekst)
{
    QLineEdit* x = kontrola<QLineEdit>(prozor, polje);
    QVERIFY(x);
    QTest::mouseClick(x, Qt::LeftButton);
    QTest::keyClick(x, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(x, Qt::Key_Delete);
    QTest::keyClicks(x, tekst);
    QTest::keyClick(x, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

} // namespace vrk::test
