// A window's key handler sees each key typed in its controls once, before
// the control: a key the control leaves going on to the parents is not
// handed over again, and a swallowed key never reaches the control.
#include "testsupport/TestMain.h"
#include "platform/widgets/FormKeys.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace vrk;

class TstFormKeys : public QObject
{
    Q_OBJECT

    struct Window
    {
        QWidget w;
        QWidget* panel = new QWidget(&w);
        QLineEdit* box = new QLineEdit(panel);
        QList<QPair<QWidget*, int>> seen;
        bool swallowA = false;

        Window()
        {
            auto* l = new QVBoxLayout(&w);
            l->addWidget(panel);
            installFormKeyHandler(&w, [this](QWidget* c, QKeyEvent* e) {
                seen.append({c, e->key()});
                // Esc hands the focus to the panel, as a form moves it on.
                if (e->key() == Qt::Key_Escape)
                    panel->setFocus();
                return swallowA && e->key() == Qt::Key_A;
            });
        }
    };

private slots:
    void eachKeyOnceAsTheControlGetsIt()
    {
        Window f;
        f.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        // The box leaves F3 and Esc to its parents; the handler sees each once.
        QTest::keyClick(f.box, Qt::Key_F3);
        QTest::keyClick(f.box, Qt::Key_Escape);
        QTest::keyClick(f.box, Qt::Key_F3);
        const QList<QPair<QWidget*, int>> ocekivano{
            {f.box, Qt::Key_F3}, {f.box, Qt::Key_Escape}, {f.box, Qt::Key_F3}};
        QCOMPARE(f.seen, ocekivano);

        // A key sent straight to the panel counts as the panel's.
        f.seen.clear();
        QTest::keyClick(f.panel, Qt::Key_F3);
        QCOMPARE(f.seen, (QList<QPair<QWidget*, int>>{{f.panel, Qt::Key_F3}}));
    }

    void swallowedKeysNeverReachTheControl()
    {
        Window f;
        f.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        f.swallowA = true;
        QTest::keyClicks(f.box, QStringLiteral("aba"));
        QCOMPARE(f.box->text(), QStringLiteral("b"));
        QCOMPARE(f.seen.size(), 3);
    }

    void otherWindowsAreNotSeen()
    {
        Window f;
        QLineEdit drugi;
        QTest::keyClick(&drugi, Qt::Key_F3);
        QVERIFY(f.seen.isEmpty());
    }
};

VRK_TEST_MAIN(TstFormKeys)
#include "tst_formkeys.moc"
