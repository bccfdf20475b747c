// Key filter, program font, Enter as Tab, key sending and list searches.
#include "testsupport/TestMain.h"
#include "platform/shell/SendKeys.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/util/ModuleMySendKey.h"
#include "ui/util/MojModulForme.h"
#include "ui/util/SearchModule.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// Qt Test runs the private slots in turn, and a slot whose name ends in _data fills the table that
// its partner then goes through row by row. The widget tests build their own form on the stack, so
// the children die with it and no form is carried over to the next test.
class TstFormUtil : public QObject
{
    Q_OBJECT
private slots:
    void numericKeyFilter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("passes");
        // The conversion to int matters: the column is declared as int, and Qt Test stops on a
        // cell of another type.
        for (char c : QByteArray("0123456789/*-.,"))
            QTest::newRow(QByteArray(1, c).constData()) << int(c) << true;
        // 8 and 13 are control codes rather than printable characters. Refusing them would block
        // correcting and confirming in a box that uses the filter.
        QTest::newRow("backspace") << 8 << true;
        QTest::newRow("enter") << 13 << true;
        QTest::newRow("plus") << int('+') << false;
        QTest::newRow("space") << int(' ') << false;
        QTest::newRow("letter") << int('a') << false;
        QTest::newRow("serbian letter") << 0x161 << false;
    }
    void numericKeyFilter()
    {
        QFETCH(int, key);
        QFETCH(bool, passes);
        // The filter takes the key by reference and may change it, so it gets a copy and the
        // original stays for the comparison. For '5' (53) it returns true and k stays 53; for '+'
        // (43) it returns false and k becomes 0.
        int k = key;
        QCOMPARE(MojModul::FiltrirajBrojeve(k), passes);
        QCOMPARE(k, passes ? key : 0);
    }

    void programFontByLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("font");
        // An empty name means that the design faces stay, which is also how
        // formFontReachesOnlyItsKinds reads it.
        QTest::newRow("serbian") << int(QLocale::Serbian) << "";
        QTest::newRow("croatian") << int(QLocale::Croatian) << "";
        QTest::newRow("bosnian") << int(QLocale::Bosnian) << "";
        QTest::newRow("latvian") << int(QLocale::Latvian) << "";
        QTest::newRow("english") << int(QLocale::English) << "Tahoma";
        QTest::newRow("german") << int(QLocale::German) << "Tahoma";
    }
    void programFontByLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, font);
        // The language is passed in, so these rows give the same result whatever the locale of the
        // workstation.
        QCOMPARE(MojModul::ImeFontaZaJezik(language), font);
    }

    void formFontReachesOnlyItsKinds()
    {
        QWidget form;
        auto* text = new QLineEdit(&form);
        auto* label = new QLabel(QStringLiteral("x"), &form);
        auto* masked = new vrk::MaskedLineEdit(&form);
        auto* button = new QPushButton(&form);
        // Both families are read before the call, because the test must prove that the button and
        // the masked box are left as they were, not that they have some particular font.
        const QString before = button->font().family();
        const QString maskedBefore = masked->font().family();
        MojModul::PostaviFontForme(&form);
        // ImeFontaPrograma depends on the workstation. With an empty name there is no family to
        // compare with, so the test is skipped instead of failing.
        const QString name = MojModul::ImeFontaPrograma();
        if (name.isEmpty())
            QSKIP("This workstation keeps the design faces");
        QCOMPARE(text->font().family(), name);
        QCOMPARE(label->font().family(), name);
        QCOMPARE(button->font().family(), before);
        QCOMPARE(masked->font().family(), maskedBefore);
    }

    // PosaljiTab gets no widget and acts on whatever has the focus, so the form must be shown,
    // active and focused before the call. Focus then follows the order in which the boxes were
    // created, first to second.
    void enterAsTab()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* first = new QLineEdit(&form);
        auto* second = new QLineEdit(&form);
        layout->addWidget(first);
        layout->addWidget(second);
        form.show();
        QApplication::setActiveWindow(&form);
        first->setFocus();
        // Activation may arrive through the event loop, so this check waits for it. The check
        // after PosaljiTab does not wait: the focus must have moved by the time the call returns.
        QTRY_COMPARE(QApplication::focusWidget(), first);
        MojModul::PosaljiTab();
        QCOMPARE(QApplication::focusWidget(), second);
    }

    void enterMovesOnInEntryBoxesOnly()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* first = new QLineEdit(&form);
        auto* second = new QLineEdit(&form);
        auto* memo = new QPlainTextEdit(&form);
        auto* button = new QPushButton(QStringLiteral("Prihvati"), &form);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(memo);
        layout->addWidget(button);
        // The whole form is passed, not the single boxes, and its fields already exist at this
        // point. The test says nothing about fields added later.
        MojModul::EnterKaoTab(&form);
        form.show();
        QApplication::setActiveWindow(&form);
        first->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), first);
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), second);
        // The keypad key differs twice from the main one: it is Key_Enter, and it carries
        // KeypadModifier. A handler that accepted Enter only with no modifiers at all would fail
        // here, while the Ctrl case below must still be left alone.
        QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), memo);
        // A multi-line text takes Enter as a new line.
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), memo);
        QCOMPARE(memo->toPlainText(), QStringLiteral("\n"));
        // Ctrl+Enter is not Enter.
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), first);
    }

    void sendEndMovesCaret()
    {
        QLineEdit box;
        box.setText(QStringLiteral("12345"));
        box.show();
        QApplication::setActiveWindow(&box);
        box.setFocus();
        // setText leaves the caret at the end, where {END} would change nothing and the check for
        // position 5 would prove nothing. Moving it to 0 first makes the step visible.
        box.setCursorPosition(0);
        QTRY_COMPARE(QApplication::focusWidget(), &box);
        QVERIFY(MojModul::PosaljiTastereShell(QStringLiteral("{END}"), true));
        QCOMPARE(box.cursorPosition(), 5);
        // The caret stands at 5, so Shift+Home selects all of "12345". The "a" replaces the
        // selection and the "b" follows it, which leaves "ab".
        QVERIFY(MojModul::PosaljiTastereShell(QStringLiteral("+{HOME}ab"), true));
        QCOMPARE(box.text(), QStringLiteral("ab"));
    }

    // The codes and mods lists run in parallel, one entry for each expected keystroke.
    void keyNotation_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QList<int>>("mods");
        QTest::newRow("tab") << "{TAB}" << QList<int>{Qt::Key_Tab} << QList<int>{0};
        // A prefix reaches just the next key or group: F3 gets Ctrl, the x after it gets nothing.
        // In the group row below, Shift covers a and b but not c.
        QTest::newRow("ctrl+f3 then x") << "^{F3}x" << QList<int>{Qt::Key_F3, Qt::Key_X}
                                      << QList<int>{Qt::ControlModifier, 0};
        QTest::newRow("repeat") << "{LEFT 2}" << QList<int>{Qt::Key_Left, Qt::Key_Left} << QList<int>{0, 0};
        QTest::newRow("group") << "+(ab)c" << QList<int>{Qt::Key_A, Qt::Key_B, Qt::Key_C}
                               << QList<int>{Qt::ShiftModifier, Qt::ShiftModifier, 0};
        // Braces take away the special meaning of a character, so {+} is a plain plus, while the
        // bare tilde stands for Enter.
        QTest::newRow("literal plus and tilde") << "{+}~" << QList<int>{int('+'), Qt::Key_Return} << QList<int>{0, 0};
    }
    void keyNotation()
    {
        QFETCH(QString, keys);
        QFETCH(QList<int>, codes);
        QFETCH(QList<int>, mods);
        QList<vrk::shell::KeyStroke> strokes;
        QVERIFY(vrk::shell::parseKeys(keys, strokes));
        // The sizes are compared first because a failed QCOMPARE leaves the function, and so the
        // loop cannot index past the end of codes or mods.
        QCOMPARE(strokes.size(), codes.size());
        for (int i = 0; i < strokes.size(); ++i) {
            QCOMPARE(strokes[i].key, codes[i]);
            QCOMPARE(strokes[i].modifiers, mods[i]);
        }
        // The strict reading reports an unknown name by returning false. The lenient one turns the
        // same text into a capital N, so the two cannot be swapped without changing what the
        // caller sees.
        QList<vrk::shell::KeyStroke> bad;
        QVERIFY(!vrk::shell::parseKeys(QStringLiteral("{NEPOSTOJI}"), bad));
    }

    // The lenient reading never refuses a text: every case gives the keys a
    // user would have typed.
    void lenientKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QList<int>>("mods");
        // The text is what the key types into a box: "\t" for Tab, "\r" for Enter, and empty for
        // keys such as arrows that type nothing.
        QTest::addColumn<QStringList>("texts");
        const int S = Qt::ShiftModifier;
        QTest::newRow("tab") << "{TAB}" << QList<int>{Qt::Key_Tab} << QList<int>{0} << QStringList{"\t"};
        QTest::newRow("down 3") << "{DOWN 3}" << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}
                                << QList<int>{0, 0, 0} << QStringList{"", "", ""};
        // A count of 0, or one that is not a number as in the next row, falls back to a single
        // press instead of dropping the key.
        QTest::newRow("down 0 sends once") << "{DOWN 0}" << QList<int>{Qt::Key_Down} << QList<int>{0} << QStringList{""};
        QTest::newRow("down x sends once") << "{DOWN x}" << QList<int>{Qt::Key_Down} << QList<int>{0} << QStringList{""};
        // The brace right after the opening one is taken as the key itself, and the second one
        // closes the pair.
        QTest::newRow("closing brace") << "{}}" << QList<int>{'}'} << QList<int>{0} << QStringList{"}"};
        QTest::newRow("final brace sends nothing") << "a{" << QList<int>{Qt::Key_A} << QList<int>{0} << QStringList{"a"};
        QTest::newRow("tilde is Enter") << "~" << QList<int>{Qt::Key_Return} << QList<int>{0} << QStringList{"\r"};
        QTest::newRow("braced tilde") << "{~}" << QList<int>{'~'} << QList<int>{0} << QStringList{"~"};
        // The capital B would bring its own Shift, but inside the group it is merged with the
        // group's, so both letters carry the same single modifier. The small a comes out as "A"
        // for the same reason.
        QTest::newRow("shifted group, one Shift") << "+(aB)" << QList<int>{Qt::Key_A, Qt::Key_B} << QList<int>{S, S}
                                                  << QStringList{"A", "B"};
        QTest::newRow("alt F4") << "%{F4}" << QList<int>{Qt::Key_F4} << QList<int>{Qt::AltModifier} << QStringList{""};
        QTest::newRow("shift a") << "+a" << QList<int>{Qt::Key_A} << QList<int>{S} << QStringList{"A"};
        QTest::newRow("capital carries Shift") << "A" << QList<int>{Qt::Key_A} << QList<int>{S} << QStringList{"A"};
        // The code point itself serves as the key code, and no Shift is added although the letter
        // is a capital, unlike "A" above.
        QTest::newRow("beyond Latin-1 as text") << "č" << QList<int>{0x10C} << QList<int>{0} << QStringList{"č"};
        QTest::newRow("empty group types the parenthesis") << "()" << QList<int>{')'} << QList<int>{0}
                                                           << QStringList{")"};
        QTest::newRow("unmatched parenthesis") << "(ab" << QList<int>{Qt::Key_A, Qt::Key_B} << QList<int>{0, 0}
                                               << QStringList{"a", "b"};
        // The rest of the name is thrown away. Shift is there because the N is a capital, just as
        // for a typed "A".
        QTest::newRow("unknown name types its first letter") << "{NEPOSTOJI}" << QList<int>{Qt::Key_N} << QList<int>{S}
                                                             << QStringList{"N"};
        // PRINT gives Key_Printer, while PRTSCN and PRINTSCREEN both give Key_Print.
        QTest::newRow("names of the lenient table")
            << "{PAUSE}{PRINT}{PRTSCN}{PRINTSCREEN}{SELECT}{F16}"
            << QList<int>{Qt::Key_Pause, Qt::Key_Printer, Qt::Key_Print, Qt::Key_Print, Qt::Key_Select, Qt::Key_F16}
            << QList<int>{0, 0, 0, 0, 0, 0} << QStringList{"", "", "", "", "", ""};
        QTest::newRow("prefix at the end") << "x+" << QList<int>{Qt::Key_X} << QList<int>{0} << QStringList{"x"};
        QTest::newRow("empty") << "" << QList<int>{} << QList<int>{} << QStringList{};
    }
    void lenientKeys()
    {
        QFETCH(QString, keys);
        QFETCH(QList<int>, codes);
        QFETCH(QList<int>, mods);
        QFETCH(QStringList, texts);
        const QList<vrk::shell::KeyStroke> strokes = vrk::shell::parseKeysLenient(keys);
        QCOMPARE(strokes.size(), codes.size());
        for (int i = 0; i < strokes.size(); ++i) {
            QCOMPARE(strokes[i].key, codes[i]);
            QCOMPARE(strokes[i].modifiers, mods[i]);
            QCOMPARE(strokes[i].text, texts[i]);
        }
    }

    void sendKeysInputMovesFocusAndTypes()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* first = new QLineEdit(&form);
        auto* second = new QLineEdit(&form);
        layout->addWidget(first);
        layout->addWidget(second);
        form.show();
        QApplication::setActiveWindow(&form);
        first->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), first);
        ModuleMySendKey::SendKeysInput(QStringLiteral("{TAB}"), true);
        QCOMPARE(QApplication::focusWidget(), second);
        ModuleMySendKey::SendKeysInput(QStringLiteral("Ab č()"), true);
        // The keys go to the box that {TAB} has just focused. The empty group leaves its closing
        // parenthesis behind, so "Ab č()" arrives as "Ab č)", in line with the lenient table.
        QCOMPARE(second->text(), QStringLiteral("Ab č)"));
    }

    void listSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<int>("found");
        // The items are "120 Drugi", "12 Prvi" and "1 Treci". As a beginning, "12" already fits
        // item 0; the trailing space rules that out and leads to item 1.
        QTest::newRow("code with space") << "12 " << -1 << false << 1;
        QTest::newRow("code without space") << "12" << -1 << false << 0;
        QTest::newRow("exact other case") << "12 PRVI" << -1 << true << 1;
        QTest::newRow("exact code alone") << "12" << -1 << true << -1;
        // The search begins after start and goes round the end: from the last item, 2, it comes to
        // item 0. A start of -1 begins at the top, and 0 with the text "1" skips item 0 and gives
        // 1.
        QTest::newRow("wraps from last") << "120" << 2 << false << 0;
        QTest::newRow("after start") << "1" << 0 << false << 1;
        QTest::newRow("none") << "9" << -1 << false << -1;
    }
    void listSearch()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(bool, exact);
        QFETCH(int, found);
        QComboBox combo;
        combo.addItems({QStringLiteral("120 Drugi"), QStringLiteral("12 Prvi"), QStringLiteral("1 Treci")});
        // No row expects 2, so if the search moved the selection to its hit, the check of
        // currentIndex would notice.
        combo.setCurrentIndex(2);
        QCOMPARE(SearchModule::TraziUListi(&combo, text, start, exact), found);
        QCOMPARE(combo.currentIndex(), 2);
        QListWidget list;
        list.addItems({QStringLiteral("120 Drugi"), QStringLiteral("12 Prvi"), QStringLiteral("1 Treci")});
        QCOMPARE(SearchModule::TraziUListi(&list, text, start, exact), found);
        // An empty list must give -1 for any start in the table, including 2, which lies beyond
        // its end.
        QComboBox empty;
        QCOMPARE(SearchModule::TraziUListi(&empty, text, start, exact), -1);
    }

    void selectByItemData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("not a number") << "abc" << -1;
        QTest::newRow("item 3") << "40" << 3;
        // 40,5 rounds to the even 40, which is the data of item 3. Rounding up would give 41,
        // which no item has, and the result would be -1.
        QTest::newRow("fraction rounds half to even") << "40,5" << 3;
        QTest::newRow("no item") << "99" << -1;
    }
    void selectByItemData()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QComboBox combo;
        for (int i = 0; i < 5; ++i)
            combo.addItem(QStringLiteral("stavka %1").arg(i), i * 10 + 10);
        // The selection starts on an item so that a miss can be seen to clear it: for "99" both
        // the result and currentIndex are -1. TraziUListi, by contrast, leaves the selection
        // alone.
        combo.setCurrentIndex(0);
        QCOMPARE(SearchModule::IzaberiPoItemData(&combo, text), index);
        QCOMPARE(combo.currentIndex(), index);
        QComboBox empty;
        QCOMPARE(SearchModule::IzaberiPoItemData(&empty, QStringLiteral("1")), -1);
    }
};

VRK_TEST_MAIN(TstFormUtil)
#include "tst_formutil.moc"
