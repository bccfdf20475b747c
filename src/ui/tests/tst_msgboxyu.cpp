// The program's message box and input box, driven through the widget, and
// the module functions on the message service.
#include "testsupport/TestMain.h"
#include "testsupport/ScriptedMessageService.h"
#include "platform/dialogs/QtMessageService.h"
#include "ui/dialogs/MsgBoxYu.h"
#include "ui/dialogs/MsgBoxYuService.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/modPorukeSr.h"

#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace {
// The values travel through the data table as int and are cast back in answers(). Click0 to Click2
// name a button by its position, whatever its caption.
enum Action { Enter, Esc, KeyD, KeyN, KeyO, Click0, Click1, Click2 };

// Shows the box modally and performs the action once it is up.
void perform(MsgBoxYu& box, Action action)
{
    // The caller queues this before the blocking Prikaz, whose event loop then runs it. With the
    // box as context, the timer is dropped if the box is destroyed first.
    QTimer::singleShot(0, &box, [&box, action] {
        // Keys go where a user's typing would land; the box itself receives them when nothing in
        // it has the focus.
        QWidget* focus = box.focusWidget() ? box.focusWidget() : &box;
        switch (action) {
        case Enter: QTest::keyClick(focus, Qt::Key_Return); break;
        case Esc: QTest::keyClick(focus, Qt::Key_Escape); break;
        case KeyD: QTest::keyClick(focus, Qt::Key_D); break;
        case KeyN: QTest::keyClick(focus, Qt::Key_N); break;
        case KeyO: QTest::keyClick(focus, Qt::Key_O); break;
        case Click0: box.button(0)->click(); break;
        case Click1: box.button(1)->click(); break;
        case Click2: box.button(2)->click(); break;
        }
        // A key that answers nothing leaves the box open: close it so the
        // test goes on (the answer is then 0).
        if (box.isVisible())
            QTimer::singleShot(0, &box, [&box] { box.close(); });
    });
}

QStringList shownCaptions(const MsgBoxYu& box)
{
    // Called after the box has closed as well, when isVisible() would be false for all buttons.
    // isVisibleTo() tells whether a button would show if the box did.
    QStringList out;
    for (int i = 0; i < 3; ++i)
        if (box.button(i)->isVisibleTo(&box))
            out << box.button(i)->text();
    return out;
}
}

// Covers the message box at three levels: the widget by itself, the module functions with the
// program's service installed, and the same functions with a scripted service that records what it
// was asked. Blocking calls are answered by timers queued ahead of them. Tests that install a
// service take it out again before their checks, since a failed check leaves the function at once
// and would leave the service in place for the next test.
class TstMsgBoxYu : public QObject
{
    Q_OBJECT
private slots:
    // Boxes opened with an empty title are expected to show this name, so it has to be set before
    // the first of them.
    void initTestCase() { QApplication::setApplicationDisplayName(QStringLiteral("Vrk Pro")); }

    void answers_data()
    {
        // The style is a sum: the low part picks the buttons, then come the icon and the default
        // button. So 292 is 4 + 32 + 256: Da and Ne, icon 2, and the second button as default.
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("captions");
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("answer");
        const QStringList daNe{QStringLiteral("Da"), QStringLiteral("Ne")};
        const QStringList izlaz{QStringLiteral("Izlaz"), QStringLiteral("Nastavak rada"), QStringLiteral("Arhiviranje")};
        // Enter presses the default button, here the second, so the answer is 7 and not the 6 of
        // "Da".
        QTest::newRow("292 enter on Ne") << 292 << "" << int(Enter) << daNe << 2 << 7;
        QTest::newRow("292 esc") << 292 << "" << int(Esc) << daNe << 2 << 7;
        QTest::newRow("292 key D") << 292 << "" << int(KeyD) << daNe << 2 << 6;
        // 35 is 32 + 3. The answers 6, 7 and 2 belong to the button positions and stay the same
        // under the caller's own captions.
        QTest::newRow("35 first") << 35 << "Izlaz;Nastavak rada;Arhiviranje" << int(Click0) << izlaz << 2 << 6;
        QTest::newRow("35 second") << 35 << "Izlaz;Nastavak rada;Arhiviranje" << int(Click1) << izlaz << 2 << 7;
        QTest::newRow("35 third") << 35 << "Izlaz;Nastavak rada;Arhiviranje" << int(Click2) << izlaz << 2 << 2;
        // Esc gives the answer of the last button shown: 2 with these three, 7 with Da and Ne, 1
        // with "U redu" alone.
        QTest::newRow("35 esc") << 35 << "Izlaz;Nastavak rada;Arhiviranje" << int(Esc) << izlaz << 2 << 2;
        // Two captions for three buttons: the third keeps its standard text "Odustani".
        QTest::newRow("3 own captions")
            << 3 << "Pojedinačno;Zbirno" << int(Click1)
            << QStringList{QStringLiteral("Pojedinačno"), QStringLiteral("Zbirno"), QStringLiteral("Odustani")} << 4 << 7;
        QTest::newRow("0 enter") << 0 << "" << int(Enter) << QStringList{QStringLiteral("U redu")} << 4 << 1;
        QTest::newRow("0 esc") << 0 << "" << int(Esc) << QStringList{QStringLiteral("U redu")} << 4 << 1;
        // Letters answer a Da/Ne box, as the row for key D shows, but not this one. perform() then
        // closes the box, and 0 stands for no answer.
        QTest::newRow("0 key N does nothing") << 0 << "" << int(KeyN) << QStringList{QStringLiteral("U redu")} << 4 << 0;
        QTest::newRow("0 key O does nothing") << 0 << "" << int(KeyO) << QStringList{QStringLiteral("U redu")} << 4 << 0;
        QTest::newRow("16 stop icon") << 16 << "" << int(Enter) << QStringList{QStringLiteral("U redu")} << 1 << 1;
        // Without a semicolon the whole string is the first caption, and the second button keeps
        // "Ne".
        QTest::newRow("no semicolon renames first")
            << 4 << "Knjiži" << int(Click0) << QStringList{QStringLiteral("Knjiži"), QStringLiteral("Ne")} << 4 << 6;
        // The empty part before the semicolon leaves "Da" as it is instead of blanking it.
        QTest::newRow("leading semicolon renames second")
            << 4 << ";Finansijsko" << int(Click1) << QStringList{QStringLiteral("Da"), QStringLiteral("Finansijsko")} << 4 << 7;
        // 512 makes the third button the default, so Enter gives its answer 5; 48 brings icon 3,
        // and 2 picks the three captions.
        QTest::newRow("48 default third")
            << 512 + 48 + 2 << "" << int(Enter)
            << QStringList{QStringLiteral("Prekini"), QStringLiteral("Ponovi"), QStringLiteral("Ignorisi")} << 3 << 5;
    }
    void answers()
    {
        QFETCH(int, style);
        QFETCH(QString, captions);
        QFETCH(int, action);
        QFETCH(QStringList, shown);
        QFETCH(int, icon);
        QFETCH(int, answer);
        MsgBoxYu box;
        // Must come before Prikaz, which does not return until the box is answered or closed.
        perform(box, Action(action));
        const int got = box.Prikaz(QStringLiteral("Pitanje?"), style, QStringLiteral("Naslov"), captions);
        QCOMPARE(shownCaptions(box), shown);
        QCOMPARE(box.iconNumber(), icon);
        QCOMPARE(got, answer);
    }

    // A message longer than the box's frame holds is read whole: the box
    // grows downwards by what the text needs; a short one keeps the box's
    // own size.
    void longMessageIsShownWhole_data()
    {
        QTest::addColumn<QString>("poruka");
        QTest::newRow("short") << QStringLiteral("Brisanje?");
        QString duga;
        for (int i = 0; i < 12; ++i)
            duga += QStringLiteral("Dokument 04-KM01 je proknjižen pre nivelacije 04-NM01, pa se ne knjiži ponovo. ");
        // Twelve sentences of 79 characters and the closing word make 952 characters, well over
        // the 100 by which the test tells the two rows apart.
        QTest::newRow("long") << duga + QStringLiteral("KRAJ");
    }
    void longMessageIsShownWhole()
    {
        QFETCH(QString, poruka);
        MsgBoxYu box;
        // Taken before the text is set, since setting it may make the box taller.
        const QSize osnovna = box.size();
        auto* natpis = box.findChild<QLabel*>(QStringLiteral("lblPrompt"));
        auto* podnozje = box.findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(natpis && podnozje);
        // The gap under the footer label. It must be the same after growing, which shows that the
        // footer moved down with the lower edge.
        const int ispodPodnozja = osnovna.height() - podnozje->geometry().bottom();
        // Prepares the box without running it modally, so that the test can show it and measure it
        // without a timer.
        box.pripremiPoruku(poruka, 0, QString(), QString());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // heightForWidth() is the height the wrapped text needs at the label's present width; a
        // smaller label would cut it off. A failure prints both numbers.
        QVERIFY2(natpis->height() >= natpis->heightForWidth(natpis->width()),
                 qPrintable(QStringLiteral("%1 < %2").arg(natpis->height()).arg(natpis->heightForWidth(natpis->width()))));
        QVERIFY(natpis->geometry().bottom() < podnozje->geometry().top());
        QCOMPARE(box.height() - podnozje->geometry().bottom(), ispodPodnozja);
        QCOMPARE(box.width(), osnovna.width());
        if (poruka.size() < 100)
            QCOMPARE(box.size(), osnovna);
        else
            QVERIFY(box.height() > osnovna.height());
        box.hide();
    }

    void focusOnDefaultButton()
    {
        MsgBoxYu box;
        box.pripremiPoruku(QStringLiteral("Brisanje?"), 292, QString(), QString());
        box.show();
        // The 256 in 292 selects the second button, which has index 1.
        QCOMPARE(box.focusWidget(), box.button(1));
        QCOMPARE(box.windowTitle(), QStringLiteral("Vrk Pro"));
        box.hide();
        // A default position without a button gives no focus to any button.
        MsgBoxYu none;
        // 768 is three times 256 and so points at a fourth position, while style 4 has just the
        // two buttons checked below.
        none.pripremiPoruku(QStringLiteral("x"), 768 + 4, QStringLiteral("t"), QString());
        none.show();
        QVERIFY(none.focusWidget() != none.button(0) && none.focusWidget() != none.button(1));
    }

    void inputBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("result");
        QTest::newRow("typed then ok") << "novi tekst" << true << "novi tekst";
        // Cancel drops what was typed and gives back the default, whereas OK on an emptied box
        // gives an empty string. Callers can therefore receive empty text as a real answer.
        QTest::newRow("typed then cancel") << "novi tekst" << false << "staro";
        QTest::newRow("emptied then ok") << "" << true << "";
    }
    void inputBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, result);
        MsgBoxYu box;
        bool okWasDisabled = false, selected = false;
        QTimer::singleShot(0, &box, [&] {
            auto* text = box.findChild<QPlainTextEdit*>(QStringLiteral("txtTekst"));
            // Read before the text is changed: without the fourth argument of Unos the proposal is
            // no answer yet, and OK starts disabled.
            okWasDisabled = !box.button(0)->isEnabled();
            selected = text->textCursor().selectedText() == QStringLiteral("staro") && box.focusWidget() == text;
            // Changing the text has to enable OK, also when it becomes empty. click() does nothing
            // on a disabled button, and the box would then stay open.
            text->setPlainText(typed);
            (ok ? box.button(0) : box.button(1))->click();
        });
        QCOMPARE(box.Unos(QStringLiteral("Unesite opis"), QStringLiteral("Opis"), QStringLiteral("staro")), result);
        QVERIFY(okWasDisabled);
        QVERIFY(selected);
    }

    // A proposal that is an answer (a file name to write): Enter takes it
    // unedited, typing over the selected proposal replaces it, Esc gives
    // the proposal with no answer; through the program's service as well.
    void inputBoxTakesItsProposal_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("answer");
        // An empty "typed" means that no key but the last one is pressed, so the proposal stays as
        // it was.
        QTest::newRow("Enter") << "" << int(Qt::Key_Return) << "c:/vrkpro/vrkizv/Kartica" << 1;
        QTest::newRow("keypad Enter") << "" << int(Qt::Key_Enter) << "c:/vrkpro/vrkizv/Kartica" << 1;
        QTest::newRow("typed over, Enter") << "izvod" << int(Qt::Key_Return) << "izvod" << 1;
        // The text is the same as for Enter; answer() alone tells them apart, 2 for Esc and 1 for
        // a confirmed box.
        QTest::newRow("Esc") << "" << int(Qt::Key_Escape) << "c:/vrkpro/vrkizv/Kartica" << 2;
    }
    void inputBoxTakesItsProposal()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, result);
        QFETCH(int, answer);
        MsgBoxYu box;
        bool okEnabled = false, selected = false;
        QTimer::singleShot(0, &box, [&] {
            auto* text = box.findChild<QPlainTextEdit*>(QStringLiteral("txtTekst"));
            okEnabled = box.button(0)->isEnabled();
            // The whole proposal must be selected and the text box focused; otherwise typing
            // "izvod" would add to the path instead of replacing it.
            selected = box.focusWidget() == text && text->textCursor().selectedText() == text->toPlainText();
            if (!typed.isEmpty())
                QTest::keyClicks(box.focusWidget(), typed);
            QTest::keyClick(box.focusWidget(), Qt::Key(key));
            // If the key did not end the box, it is closed here, so that a wrong result fails the
            // test instead of hanging it.
            if (box.isVisible())
                QTimer::singleShot(0, &box, [&box] { box.close(); });
        });
        // The last argument marks the proposal as an answer, which is why OK is enabled from the
        // start here and not in inputBox().
        QCOMPARE(box.Unos(QStringLiteral("Ime PDF Fajla"), QStringLiteral("Expot u PDF"),
                          QStringLiteral("c:/vrkpro/vrkizv/Kartica"), true),
                 result);
        QCOMPARE(box.answer(), answer);
        QVERIFY(okEnabled);
        QVERIFY(selected);
    }
    // Through the program's service every box that offers a proposal takes
    // it by Enter, whichever of the two asks it; an empty box keeps "U redu"
    // disabled, so Enter gives no answer until something is typed.
    void serviceInputWithProposalByEnter_data()
    {
        QTest::addColumn<bool>("predlogJeOdgovor");
        QTest::addColumn<QString>("predlog");
        QTest::addColumn<bool>("ok");
        QTest::newRow("file name") << true << "c:/vrkpro/vrkizv/Kartica" << true;
        // Asked through plain inputText, yet "0" can be confirmed at once: with the service a
        // proposal that is not empty is enough.
        QTest::newRow("item group 0") << false << "0" << true;
        QTest::newRow("empty box") << false << "" << false;
    }
    void serviceInputWithProposalByEnter()
    {
        QFETCH(bool, predlogJeOdgovor);
        QFETCH(QString, predlog);
        QFETCH(bool, ok);
        MsgBoxYuService::installForProgram();
        QString title;
        bool omoguceno = false;
        // The service makes the box itself, so the timer has no box to hang on and finds it as the
        // active modal widget.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<MsgBoxYu*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                omoguceno = box->button(0)->isEnabled();
                QTest::keyClick(box->focusWidget(), Qt::Key_Return);
                // With the empty proposal Enter leaves the box open; Esc then ends it, and the
                // service call returns false.
                if (box->isVisible())
                    QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
            }
        });
        // Passed in as the proposal and read back as the result. Nothing is typed, so it must come
        // out unchanged in all three rows.
        QString ime = predlog;
        auto& s = vrk::MessageService::instance();
        const bool dobijeno = predlogJeOdgovor
                                  ? s.inputTextWithProposal(QStringLiteral("Ime PDF Fajla"), QStringLiteral("Expot u PDF"), ime)
                                  : s.inputText(QStringLiteral("Unesite grupu artikala"), QStringLiteral("Expot u PDF"), ime);
        vrk::MessageService::install(nullptr);
        QCOMPARE(dobijeno, ok);
        QCOMPARE(omoguceno, ok);
        QCOMPARE(ime, predlog);
        QCOMPARE(title, QStringLiteral("Expot u PDF"));
    }

    // A prompt that names a long path is shown whole above the answer box,
    // which keeps room of its own; a short one keeps the two lines.
    void inputBoxShowsALongPromptWhole_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::newRow("short") << QStringLiteral("Ime");
        QTest::newRow("long path") << QStringLiteral("Kreiranje baze podataka za novu godinu pod imenom: "
                                                     "/home/knjigovodja/.local/share/vrk/2027/VRK01_2026.db");
    }
    void inputBoxShowsALongPromptWhole()
    {
        QFETCH(QString, prompt);
        MsgBoxYu box;
        QRect natpis, tekst;
        int potrebno = 0;
        QTimer::singleShot(0, &box, [&] {
            auto* l = box.findChild<QLabel*>(QStringLiteral("lblPrompt"));
            // Measured while the box is up and laid out; Esc then ends the call, whose text does
            // not matter here.
            natpis = l->geometry();
            potrebno = l->heightForWidth(natpis.width());
            tekst = box.findChild<QPlainTextEdit*>(QStringLiteral("txtTekst"))->geometry();
            QTest::keyClick(box.focusWidget(), Qt::Key_Escape);
        });
        box.Unos(prompt, QString(), QStringLiteral("abc"), true);
        QVERIFY(natpis.height() >= potrebno);
        // QRect::bottom() is the last row inside the rectangle. A label with top 10 and height 20
        // has bottom 29, so the text box must start at 30, with no gap and no overlap.
        QCOMPARE(tekst.top(), natpis.bottom() + 1);
        QVERIFY(tekst.height() >= 3 * box.findChild<QPlainTextEdit*>()->fontMetrics().height());
    }

    void inputBoxEscGivesDefault()
    {
        MsgBoxYu box;
        QTimer::singleShot(0, &box, [&] { QTest::keyClick(box.focusWidget(), Qt::Key_Escape); });
        QCOMPARE(box.Unos(QStringLiteral("Ime"), QString(), QStringLiteral("abc")), QStringLiteral("abc"));
        // The returned text could also come from a confirmed default; the answer 2 shows that it
        // was a cancel.
        QCOMPARE(box.answer(), 2);
    }

    void programServiceShowsTheBox()
    {
        MsgBoxYuService::installForProgram();
        QStringList captions;
        QTimer::singleShot(0, [&captions] {
            if (auto* box = qobject_cast<MsgBoxYu*>(QApplication::activeModalWidget())) {
                // Captions are read before the click, because the box is out of the test's reach
                // once PrikaziPoruku returns.
                captions = shownCaptions(*box);
                box->button(1)->click();
            }
        });
        QCOMPARE(MojModul::PrikaziPoruku(QStringLiteral("Knjižiti?"), 4, QString(), QStringLiteral("Knjiži;Finansijsko")), 7);
        vrk::MessageService::install(nullptr);
        QCOMPARE(captions, (QStringList{QStringLiteral("Knjiži"), QStringLiteral("Finansijsko")}));
    }

    // A box raised while a modal dialog is up (a cashier's voucher dialog
    // told that its number changed) opens over that dialog, also when the
    // active window is still the one behind it: for the program's box and
    // for the plain one alike, and for the input box.
    void boxRaisedUnderAModalDialogOpensOverIt_data()
    {
        QTest::addColumn<bool>("programBox");
        QTest::addColumn<bool>("input");
        QTest::newRow("program's box") << true << false;
        QTest::newRow("program's input box") << true << true;
        QTest::newRow("plain box") << false << false;
        QTest::newRow("plain input box") << false << true;
    }
    void boxRaisedUnderAModalDialogOpensOverIt()
    {
        QFETCH(bool, programBox);
        QFETCH(bool, input);
        // Installed by address, so it has to outlive the calls below and be taken out before the
        // function ends.
        vrk::QtMessageService plain;
        if (programBox)
            MsgBoxYuService::installForProgram();
        else
            vrk::MessageService::install(&plain);
        QWidget main;
        main.resize(400, 300);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QDialog dialog(&main);
        // Leaves the main window active although the dialog is modal. A box that took the active
        // window as its parent would then open over the wrong one.
        dialog.setAttribute(Qt::WA_ShowWithoutActivating);
        dialog.setModal(true);
        dialog.show();
        // Makes sure the setup holds: the dialog is modal already, although show() returned at
        // once.
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        QWidget* owner = nullptr;
        bool seen = false;
        QTimer::singleShot(50, [&] {
            QWidget* box = QApplication::activeModalWidget();
            // If no box came up, the active modal widget is still the dialog, and Esc must not be
            // sent to it.
            seen = box && box != &dialog;
            if (!seen)
                return;
            // The parent has to be read while the box exists; afterwards the pointer is just
            // compared.
            owner = box->parentWidget();
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
            if (box->isVisible())
                box->close();
        });
        if (input) {
            (void)MojModul::UnesiTekst(QStringLiteral("Broj"), QStringLiteral("Blagajna"), QStringLiteral("5"));
        } else {
            (void)MojModul::PrikaziPoruku(QStringLiteral("Broj 5 je u međuvremenu dobila druga uplatnica ili "
                                                         "isplatnica; stavka je sačuvana pod brojem 6."),
                                          64);
        }
        vrk::MessageService::install(nullptr);
        // Checked before the owner, so that a box that never opened is told apart from one with
        // the wrong parent.
        QVERIFY(seen);
        QCOMPARE(owner, &dialog);
    }

    void moduleFunctionsGoThroughTheService()
    {
        vrk::test::ScriptedMessageService messages;
        // The answer has to be set before the call, because the scripted service replies at once
        // and no window opens.
        messages.answer(7);
        QCOMPARE(MojModul::PrikaziPoruku(QStringLiteral("Izlaz?"), 35, QStringLiteral("Kraj rada"),
                                         QStringLiteral("Izlaz;Nastavak rada;Arhiviranje")),
                 7);
        // The box the service was asked for is the one the caller described.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Izlaz?"));
        QCOMPARE(messages.last().title, QStringLiteral("Kraj rada"));
        QCOMPARE(messages.last().captions, QStringLiteral("Izlaz;Nastavak rada;Arhiviranje"));
        QCOMPARE(messages.last().style, 35);
        // The input box: the typed text on OK, the default on cancel, and
        // the prompt and title reach the service.
        messages.answerText(QStringLiteral("novo"));
        QCOMPARE(MojModul::UnesiTekst(QStringLiteral("Opis"), QStringLiteral("Izmena"), QStringLiteral("staro")),
                 QStringLiteral("novo"));
        QCOMPARE(messages.last().text, QStringLiteral("Opis"));
        QCOMPARE(messages.last().title, QStringLiteral("Izmena"));
        // The false stands for a cancelled box: the caller's default comes back, not the empty
        // text given here.
        messages.answerText(QString(), false);
        QCOMPARE(MojModul::UnesiTekst(QStringLiteral("Opis"), QString(), QStringLiteral("staro")), QStringLiteral("staro"));
        // Input boxes are recorded along with message boxes: one question and two inputs make 3.
        QCOMPARE(messages.shown().size(), 3);
    }

    void serbianStandardBox_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("captions");
        QTest::addColumn<int>("answer");
        // These captions are passed by the module function itself. The & marks the shortcut
        // letter, and style 2 gets "Zanemari" where the box's own default is "Ignorisi".
        QTest::newRow("yes no") << 4 + 32 + 256 << "&Da;&Ne" << 7;
        QTest::newRow("ok cancel") << 1 << "U redu;Odustani" << 2;
        QTest::newRow("ok") << 64 << "U redu" << 1;
        QTest::newRow("abort retry ignore") << 2 << "Prekini;Ponovi;Zanemari" << 5;
    }
    void serbianStandardBox()
    {
        QFETCH(int, style);
        QFETCH(QString, captions);
        QFETCH(int, answer);
        vrk::test::ScriptedMessageService messages;
        messages.answer(answer);
        QCOMPARE(modPorukeSr::PrikaziPorukuSr(QStringLiteral("Fajl koji ste izabrali ne postoji"), style, QString()), answer);
        QCOMPARE(messages.last().captions, captions);
        QCOMPARE(messages.last().title, QStringLiteral("Vrk Pro"));
        // The service gets the full sum, icon and default button included, not just the part that
        // chose the captions.
        QCOMPARE(messages.last().style, style);
    }
};

VRK_TEST_MAIN(TstMsgBoxYu)
#include "tst_msgboxyu.moc"
