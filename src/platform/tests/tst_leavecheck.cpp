// The check before a box gives up the focus: Tab, a click elsewhere and a
// control taking the focus itself are all refused while the check cancels,
// and nothing the click would have done happens.
#include "testsupport/TestMain.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/MaskedLineEdit.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace vrk;

class TstLeaveCheck : public QObject
{
    Q_OBJECT

    struct Form
    {
        QWidget w;
        MaskedLineEdit* box = new MaskedLineEdit(&w);
        QLineEdit* other = new QLineEdit(&w);
        QPushButton* button = new QPushButton(QStringLiteral("Upis"), &w);
        bool refuse = true;
        int checks = 0;
        int clicks = 0;

        Form()
        {
            auto* l = new QVBoxLayout(&w);
            l->addWidget(box);
            l->addWidget(other);
            l->addWidget(button);
            button->setFocusPolicy(Qt::StrongFocus);
            QObject::connect(LeaveCheck::of(box), &LeaveCheck::validate, &w, [this](bool* cancel) {
                ++checks;
                *cancel = refuse;
            });
            QObject::connect(button, &QPushButton::clicked, &w, [this] { ++clicks; });
        }
    };

    // A click as the window system delivers it: to the window first.
    static void click(QWidget* w)
    {
        QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
    }

    static bool showActive(QWidget& w)
    {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }

private slots:
    void refusedCheckKeepsTheFocus()
    {
        Form f;
        QVERIFY(showActive(f.w));
        f.box->setFocus();
        QVERIFY(f.box->hasFocus());

        QTest::keyClick(f.box, Qt::Key_Tab);
        QVERIFY(f.box->hasFocus());
        QCOMPARE(f.checks, 1);

        click(f.button);
        QVERIFY(f.box->hasFocus());
        QCOMPARE(f.clicks, 0);
        QCOMPARE(f.checks, 2);

        // A control taking the focus itself: the box takes it back.
        f.other->setFocus();
        QCOMPARE(f.checks, 3);
        QTRY_VERIFY(f.box->hasFocus());
    }

    // A cancel (a control that does not cause validation) is reached from a
    // box that refuses to be left, so that its user can give up; two boxes
    // that both refuse do not take the focus from each other.
    void cancelAndTwoRefusingBoxes()
    {
        Form f;
        auto* odustani = new QPushButton(QStringLiteral("Odustani"), &f.w);
        f.w.layout()->addWidget(odustani);
        odustani->setFocusPolicy(Qt::StrongFocus);
        odustani->setProperty("causesValidation", false);
        int odustajanja = 0;
        QObject::connect(odustani, &QPushButton::clicked, &f.w, [&] { ++odustajanja; });
        QObject::connect(LeaveCheck::of(f.other), &LeaveCheck::validate, &f.w, [](bool* cancel) { *cancel = true; });
        QVERIFY(showActive(f.w));
        f.box->setFocus();
        click(odustani);
        QCOMPARE(odustajanja, 1);
        QCOMPARE(f.checks, 0);
        QVERIFY(odustani->hasFocus());

        // The other box refuses too: the focus given to the box by the
        // program stays there once, and keys go to one box only.
        f.other->setFocus();
        QVERIFY(f.other->hasFocus());
        f.box->setFocus();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QWidget* kod = QApplication::focusWidget();
        QVERIFY(kod == f.box || kod == f.other);
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), kod);
        }
    }

    void allowedCheckLetsTheFocusGo()
    {
        Form f;
        f.refuse = false;
        QVERIFY(showActive(f.w));
        f.box->setFocus();
        QTest::keyClick(f.box, Qt::Key_Tab);
        QVERIFY(f.other->hasFocus());
        QCOMPARE(f.checks, 1); // the move a passed Tab makes is not checked again

        f.box->setFocus();
        click(f.button);
        QCOMPARE(f.clicks, 1);
        QCOMPARE(f.checks, 2);

        // Not checked: leaving a hidden box, or the box itself being clicked.
        f.box->setFocus();
        click(f.box);
        f.box->hide();
        QCOMPARE(f.checks, 2);
    }
};

VRK_TEST_MAIN(TstLeaveCheck)
#include "tst_leavecheck.moc"
