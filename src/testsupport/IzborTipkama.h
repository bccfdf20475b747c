#pragma once
// A choice in a list box made as a user makes it: the arrow keys move the
// box to the entry that holds the value.

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>

namespace vrk::test {

// False when no entry holds the value.
inline bool izaberiTipkama(QComboBox* c, const QVariant& vrednost)
{
    const int cilj = c->findData(vrednost);
    if (cilj < 0)
        return false;
    c->setFocus();
    while (c->currentIndex() < cilj)
        QTest::keyClick(c, Qt::Key_Down);
    while (c->currentIndex() > cilj)
        QTest::keyClick(c, Qt::Key_Up);
    return c->currentIndex() == cilj;
}

} // namespace vrk::test
