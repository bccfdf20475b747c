// The parameter dialog built from the caller's table.
#include "testsupport/TestMain.h"
#include "platform/widgets/Twips.h"
#include "ui/dialogs/frmDialog.h"

#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
// A QVariant that was never given a value is not the same as one holding an empty QString: the
// first as a label hides the row, the second leaves it visible, as emptyLabelStillShown checks.
const QVariant Unassigned;

// Location, a list, a date and two rows never assigned.
frmDialog::Tekst sample()
{
    // The columns are label, value, length, hint and format. A value that begins with "ComboBox"
    // turns the row into a list, and a format that begins with "DATETIME" makes it a date field.
    // The table is also the way back: the dialog writes the results into it.
    return {
        {QStringLiteral("Objekat:"), QStringLiteral("01"), 6, QStringLiteral("Šifra objekta"), QString()},
        {QStringLiteral("Prema:"), QStringLiteral("ComboBox Dokumentu;Protokolu"), Unassigned, Unassigned, QString()},
        {QStringLiteral("Datum:"), QStringLiteral("01.01.2025"), 10, Unassigned, QStringLiteral("DATETIME;dd.MM.yyyy")},
        {Unassigned, QStringLiteral("ostaje"), 5, Unassigned, QString()},
        {Unassigned, QStringLiteral("i ovo"), 5, Unassigned, QString()},
    };
}

template <typename T>
T* child(QWidget& w, const QString& name)
{
    // The names follow the row index, so Text1_2 is the edit of row 2. Both name and type must
    // match, otherwise findChild returns null.
    return w.findChild<T*>(name);
}
}

class TstFrmDialog : public QObject
{
    Q_OBJECT
private slots:
    void listChoiceAndUnassignedRows()
    {
        frmDialog::Tekst t = sample();
        frmDialog dlg;
        // Prikaz does not return until the dialog is closed, so the user's actions are queued
        // first and run inside its event loop.
        QTimer::singleShot(0, &dlg, [&dlg] {
            child<QComboBox>(dlg, QStringLiteral("Combo1_1"))->setCurrentIndex(1);
            child<QPushButton>(dlg, QStringLiteral("OKButton"))->click();
        });
        QVERIFY(dlg.Prikaz(t, QStringLiteral("Kopiranje"), QString()));
        QVERIFY(dlg.bOk);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Kopiranje"));
        QCOMPARE(t[1][1].toString(), QStringLiteral("Protokolu"));
        // For a list row, column 1 returns the chosen text and column 2, unassigned before,
        // returns its index.
        QCOMPARE(t[1][2].toInt(), 1);
        // The dialog is closed by now, so isVisible would be false for any field. isVisibleTo asks
        // whether the field would show if the dialog did.
        QVERIFY(!child<QLineEdit>(dlg, QStringLiteral("Text1_3"))->isVisibleTo(&dlg));
        QVERIFY(!child<QLineEdit>(dlg, QStringLiteral("Text1_4"))->isVisibleTo(&dlg));
        QCOMPARE(t[3][1].toString(), QStringLiteral("ostaje"));
        QCOMPARE(t[4][1].toString(), QStringLiteral("i ovo"));
        // Two shown rows beyond row 0 make the form two steps taller.
        QCOMPARE(dlg.visinaForme(), 1785 + 2 * 340);
    }

    void dateField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no such day") << "31.02.2025" << false << "31.02.2025";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("letters") << "danas" << false << "danas";
        // A short date is accepted and written out in the format of the row: 1.2.25 becomes
        // 01.02.2025. A refused text stays as typed, so the user can correct it.
        QTest::newRow("short date rewritten") << "1.2.25" << true << "01.02.2025";
        QTest::newRow("full date") << "15.03.2024" << true << "15.03.2024";
    }
    void dateField()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, shown);
        frmDialog::Tekst t = sample();
        frmDialog dlg;
        QVERIFY(dlg.pripremi(t, QString(), QString()));
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        auto* date = child<QLineEdit>(dlg, QStringLiteral("Text1_2"));
        QCOMPARE(date->maxLength(), 10);
        date->setFocus();
        QTRY_VERIFY(date->hasFocus());
        date->setText(typed);
        QTest::keyClick(date, Qt::Key_Return);
        // The focus is the sign of the verdict: it moves on after a valid date and stays after a
        // bad one.
        QCOMPARE(date->hasFocus(), !accepted);
        QCOMPARE(date->text(), shown);
        // "OK" closes only with a valid date.
        date->setFocus();
        // click() does not take the focus from the date field, so the check has to be made by the
        // button's own handling and cannot rely on the field being left.
        child<QPushButton>(dlg, QStringLiteral("OKButton"))->click();
        QCOMPARE(dlg.bOk, accepted);
        QCOMPARE(dlg.isVisible(), !accepted);
    }

    void widths_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("twips");
        // The widths fit 140 twips a character: 6 give 840 and 2 give 280. In a later row the 280
        // is raised to 300, while row 0 keeps it.
        QTest::newRow("later row short") << 1 << 2 << 300;
        QTest::newRow("later row six") << 1 << 6 << 840;
        QTest::newRow("row 0 short") << 0 << 2 << 280;
    }
    void widths()
    {
        QFETCH(int, row);
        QFETCH(int, length);
        QFETCH(int, twips);
        frmDialog::Tekst t = {{QStringLiteral("A"), QString(), 4, Unassigned},
                              {QStringLiteral("B"), QString(), 4, Unassigned}};
        t[row][2] = length;
        frmDialog dlg;
        QVERIFY(dlg.pripremi(t, QString(), QString()));
        auto* edit = child<QLineEdit>(dlg, QStringLiteral("Text1_%1").arg(row));
        // The expected width goes through the same conversion to pixels, so the test holds at any
        // screen resolution.
        QCOMPARE(edit->width(), vrk::twipsToPixelsX(twips));
        QCOMPARE(edit->maxLength(), length);
    }

    void emptyLabelStillShown()
    {
        frmDialog::Tekst t = {{QStringLiteral("A"), QString(), 4, Unassigned},
                              {QString(), QStringLiteral("x"), 4, Unassigned}};
        frmDialog dlg;
        QVERIFY(dlg.pripremi(t, QString(), QString()));
        QVERIFY(child<QLineEdit>(dlg, QStringLiteral("Text1_1"))->isVisibleTo(&dlg));
        QCOMPARE(child<QLabel>(dlg, QStringLiteral("Label1_1"))->text(), QString());
    }

    void exitKeepsTypedTexts()
    {
        frmDialog::Tekst t = sample();
        frmDialog dlg;
        QTimer::singleShot(0, &dlg, [&dlg] {
            child<QLineEdit>(dlg, QStringLiteral("Text1_0"))->setText(QStringLiteral("07"));
            QTest::keyClick(&dlg, Qt::Key_Escape);
        });
        // Prikaz returns true even after Esc, so a caller must look at bOk to tell whether the
        // dialog was confirmed. The typed "07" is in the table all the same.
        QVERIFY(dlg.Prikaz(t));
        QVERIFY(!dlg.bOk);
        QCOMPARE(t[0][1].toString(), QStringLiteral("07"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Izaberite opcije"));
    }

    void twoListsTwoBoxes()
    {
        frmDialog::Tekst t = {{QStringLiteral("A"), QString(), 4, Unassigned},
                              {QStringLiteral("B"), QStringLiteral("ComboBox;Glavna Knjiga;Stanje Kupci i dobavljači"), Unassigned, Unassigned},
                              {QStringLiteral("C"), QStringLiteral("ComboBox Da;Ne;Možda"), Unassigned, Unassigned}};
        frmDialog dlg;
        QVERIFY(dlg.pripremi(t, QString(), QString()));
        auto* first = child<QComboBox>(dlg, QStringLiteral("Combo1_1"));
        auto* second = child<QComboBox>(dlg, QStringLiteral("Combo1_2"));
        // A semicolon right after "ComboBox" separates the word from the items and adds no empty
        // entry, so two items remain. A space does the same job in row 2, and spaces inside an
        // item are kept.
        QCOMPARE(first->count(), 2);
        QCOMPARE(first->itemText(1), QStringLiteral("Stanje Kupci i dobavljači"));
        QCOMPARE(second->count(), 3);
        QCOMPARE(second->currentText(), QStringLiteral("Da"));
    }

    void descriptionAndHints()
    {
        frmDialog::Tekst t = sample();
        {
            frmDialog dlg;
            QVERIFY(dlg.pripremi(t, QString(), QString()));
            dlg.show();
            QVERIFY(!child<QWidget>(dlg, QStringLiteral("picDno"))->isVisible());
            child<QLineEdit>(dlg, QStringLiteral("Text1_0"))->setFocus();
            // Row 0 has a hint, but without a description the bottom panel stays hidden even when
            // that field gets the focus.
            QVERIFY(!child<QWidget>(dlg, QStringLiteral("picDno"))->isVisible());
        }
        frmDialog dlg;
        QVERIFY(dlg.pripremi(t, QString(), QStringLiteral("Kopira dokument")));
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        auto* opis = child<QLabel>(dlg, QStringLiteral("Opis"));
        QCOMPARE(opis->text(), QStringLiteral("Kopira dokument"));
        child<QLineEdit>(dlg, QStringLiteral("Text1_0"))->setFocus();
        // The hint of the focused field takes the place of the description in the same label.
        QTRY_COMPARE(opis->text(), QStringLiteral("Šifra objekta"));
    }

    void enterMovesToNextField()
    {
        frmDialog::Tekst t = sample();
        frmDialog dlg;
        QVERIFY(dlg.pripremi(t, QString(), QString()));
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        auto* first = child<QLineEdit>(dlg, QStringLiteral("Text1_0"));
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());
        QTest::keyClick(first, Qt::Key_Return);
        // Enter goes to the list of row 1 and does not press a button, so the dialog stays open.
        QVERIFY(child<QComboBox>(dlg, QStringLiteral("Combo1_1"))->hasFocus());
        QVERIFY(dlg.isVisible());
    }

    void tooFewFields()
    {
        frmDialog::Tekst t = {{QStringLiteral("A"), QString(), 4}};
        frmDialog dlg;
        // Rows need at least the four columns used in widths. With three, Prikaz refuses at once
        // and returns false, so nothing has to be queued to close the dialog.
        QVERIFY(!dlg.Prikaz(t));
    }
};

VRK_TEST_MAIN(TstFrmDialog)
#include "tst_frmdialog.moc"
