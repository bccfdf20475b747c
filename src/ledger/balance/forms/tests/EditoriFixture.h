#pragma once
// The balance definitions the editor tests start from: the reports "BS" and
// "BU", positions A001 and A002 of "BS" and the heading A003 without an
// algorithm, A001 placed in the layout of "BS"; and the steps of a user at
// an editor: focus, typed text, clicks and keys.

#include "ledger/tests/BazePoDijalektu.h"
#include "ledger/tests/BilansFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::test {

struct EditoriFixture : BilansFixture
{
    bool pocetneDefinicije()
    {
        return izvrsi({QStringLiteral("DELETE FROM AOPBilans"), QStringLiteral("DELETE FROM AOP"),
                       QStringLiteral("DELETE FROM Bilansi")})
               && bilans(QStringLiteral("BS"), QStringLiteral("Bilans stanja"))
               && bilans(QStringLiteral("BU"), QStringLiteral("Bilans uspjeha"))
               && pozicija(QStringLiteral("A001"), QStringLiteral("2000")) && pozicija(QStringLiteral("A002"), QStringLiteral("2010"))
               && pozicija(QStringLiteral("A003"), QVariant(), QString(), QStringLiteral("BS"), {{"Algoritam", QVariant()}})
               && red(QStringLiteral("A001"), QStringLiteral("BS"), QStringLiteral("1"), {{"OznReda", "001"}, {"Kolona", 1}});
    }
};

inline BazePoDijalektu<EditoriFixture> editoriBaze()
{
    return BazePoDijalektu<EditoriFixture>([](EditoriFixture& f) { return f.pripremiBilanse(); });
}

// The newest shown top-level window of the class.
template <class T>
T* otvoreniProzor()
{
    T* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<T*>(w); c && !c->isHidden())
            f = c;
    return f;
}

// A user at a window: what the tests type and press.
struct Korisnik
{
    QWidget* w = nullptr;
    template <class T = QLineEdit> T* k(const QString& ime) const { return w->findChild<T*>(ime); }
    void klik(const QString& ime) const { QTest::mouseClick(k<QPushButton>(ime), Qt::LeftButton); }
    // Focus, everything selected, the text typed.
    void upisi(const QString& ime, const QString& tekst) const
    {
        QLineEdit* e = k(ime);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        if (tekst.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, tekst);
    }
    void taster(int key) const { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key(key)); }
};

} // namespace vrk::test
