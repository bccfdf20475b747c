#pragma once
// What the report window tests do as a user: type into a box and leave it
// with Tab, click a control.

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

namespace vrk::test {

inline void upisi(QLineEdit* e, const QString& tekst)
{
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, tekst);
    QTest::keyClick(e, Qt::Key_Tab);
}

inline void klikni(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

} // namespace vrk::test
