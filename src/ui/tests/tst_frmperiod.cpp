// The field-report filter dialog, driven headless through its controls
// while it is shown modally.
#include "testsupport/TestMain.h"
#include "db/RunState.h"
#include "ui/dialogs/frmPeriod.h"

#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {

// Runs the steps once the dialog is up; a step may queue the next.
void kadSePojavi(std::function<void(frmPeriod*)> korak)
{
    QTimer::singleShot(0, [korak] {
        auto* d = qobject_cast<frmPeriod*>(QApplication::activeModalWidget());
        QVERIFY(d);
        QApplication::setActiveWindow(d);
        korak(d);
        // A failed check leaves the dialog up: close it, or exec never returns.
        if (d->isVisible())
            d->hide();
    });
}

void klikni(frmPeriod* d, const char* dugme)
{
    d->findChild<QPushButton*>(QLatin1String(dugme))->click();
}

} // namespace

class TstFrmPeriod : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { vrk::db::runState().FormatDatuma = QStringLiteral("dd.MM.yyyy"); }

    // A date given as text fills its box; an empty one leaves the box empty
    // and the dialog stays open until it holds a date.
    void datesFromTheCallerAndAnEmptyBox()
    {
        frmPeriod f;
        bool ostalo = false;
        kadSePojavi([&](frmPeriod* d) {
            QCOMPARE(d->txtDatum[0]->text(), QStringLiteral("01.03.2024"));
            QVERIFY(d->txtDatum[1]->text().isEmpty());
            QCOMPARE(d->findChild<QLabel*>(QStringLiteral("Label1_3"))->text(), QStringLiteral("Serviser:"));
            QCOMPARE(d->txtServis->text(), QStringLiteral("Marko"));
            QCOMPARE(d->txtTeren->text(), QStringLiteral("Sever"));
            QCOMPARE(d->lblTekst->text(), QStringLiteral("Napomena"));
            klikni(d, "OKButton");
            ostalo = d->isVisible();
            QCOMPARE(QApplication::focusWidget(), d->txtDatum[1]);
            d->txtDatum[1]->setText(QStringLiteral("31.03.2024"));
            d->txtPartner->setText(QStringLiteral("Kupac"));
            klikni(d, "OKButton");
        });
        f.Prikaz(QStringLiteral("01.03.2024"), QVariant(), QStringLiteral("Sever"), QStringLiteral("Marko"),
                 QStringLiteral("Napomena"), false);
        QVERIFY(ostalo);
        QVERIFY(!f.bPrekid);
        QVERIFY(!f.bExcel);
        QCOMPARE(f.OdDatuma, QDate(2024, 3, 1));
        QCOMPARE(f.doDatuma, QDate(2024, 3, 31));
        QCOMPARE(f.sTeren, QStringLiteral("Sever"));
        QCOMPARE(f.sServiser, QStringLiteral("Marko"));
        QCOMPARE(f.sPartner, QStringLiteral("Kupac"));
    }

    // Leaving a date box: a date is rewritten in full, anything else keeps
    // the focus; Enter moves on like Tab.
    void leavingADateBox()
    {
        frmPeriod f;
        kadSePojavi([&](frmPeriod* d) {
            d->txtDatum[0]->setFocus();
            d->txtDatum[0]->setText(QStringLiteral("abc"));
            QTest::keyClick(d->txtDatum[0], Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), d->txtDatum[0]);
            d->txtDatum[0]->setText(QStringLiteral("5.3.2024"));
            QTest::keyClick(d->txtDatum[0], Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), d->txtDatum[1]);
            QCOMPARE(d->txtDatum[0]->text(), QStringLiteral("05.03.2024"));
            klikni(d, "CancelButton");
        });
        f.Prikaz(QVariant(), QDate(2024, 4, 30), QString(), QString(), QString(), true);
        QVERIFY(f.bPrekid);
        // Cancelling keeps the dates as they were given.
        QVERIFY(!f.OdDatuma.isValid());
        QCOMPARE(f.doDatuma, QDate(2024, 4, 30));
    }

    void excelAndDeveloper()
    {
        frmPeriod f;
        kadSePojavi([&](frmPeriod* d) {
            QCOMPARE(d->findChild<QLabel*>(QStringLiteral("Label1_3"))->text(), QStringLiteral("Developer:"));
            klikni(d, "cmdExcel");
        });
        f.Prikaz(QDate(2024, 1, 1), QDateTime(QDate(2024, 1, 31), QTime(10, 0)), QString(), QString(), QString(),
                 true);
        QVERIFY(f.bExcel);
        QVERIFY(!f.bPrekid);
        QCOMPARE(f.doDatuma, QDate(2024, 1, 31));
    }
};

VRK_TEST_MAIN(TstFrmPeriod)
#include "tst_frmperiod.moc"
