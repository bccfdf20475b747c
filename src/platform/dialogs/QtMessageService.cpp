/*
 * Shows message, text and file boxes with Qt's modal dialogs and turns the user's choice into the
 * callers' answer codes. Each box first passes the transaction check, then takes as parent the
 * window the user is working in. For a message, the style number selects captions and answers from
 * two parallel lists, and the clicked button's position links them.
 */
#include "platform/dialogs/QtMessageService.h"
#include "platform/dialogs/FilterDijaloga.h"
#include "platform/dialogs/PorukaUTransakciji.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace vrk {

QStringList QtMessageService::standardCaptions(int style)
{
    // The low three bits hold the button set: style 36 (question 32 + yes/no 4) gives 4. Values 6
    // and 7 fall to the single OK button.
    switch (style & 7) {
    case MsgOkCancel: return {QStringLiteral("U redu"), QStringLiteral("Odustani")};
    case MsgAbortRetryIgnore:
        return {QStringLiteral("Prekini"), QStringLiteral("Ponovi"), QStringLiteral("Ignoriši")};
    case MsgYesNoCancel: return {QStringLiteral("Da"), QStringLiteral("Ne"), QStringLiteral("Odustani")};
    case MsgYesNo: return {QStringLiteral("Da"), QStringLiteral("Ne")};
    case MsgRetryCancel: return {QStringLiteral("Ponovi"), QStringLiteral("Odustani")};
    default: return {QStringLiteral("U redu")};
    }
}

// Order and length must match standardCaptions for every style, since message() uses a button's
// index to look up its answer.
QList<int> QtMessageService::standardAnswers(int style)
{
    switch (style & 7) {
    case MsgOkCancel: return {MsgOk, MsgCancel};
    case MsgAbortRetryIgnore: return {MsgAbort, MsgRetry, MsgIgnore};
    case MsgYesNoCancel: return {MsgYes, MsgNo, MsgCancel};
    case MsgYesNo: return {MsgYes, MsgNo};
    case MsgRetryCancel: return {MsgRetry, MsgCancel};
    default: return {MsgOk};
    }
}

QWidget* boxOwner()
{
    QWidget* active = QApplication::activeWindow();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return active;
    // The active window serves as parent only if it is the modal widget or descends from it;
    // otherwise the modal one is used, so the new box is not placed under a window that is
    // blocked.
    for (QWidget* w = active; w; w = w->parentWidget())
        if (w == modal)
            return active;
    return modal;
}

namespace {
// A developer's build stops at a box shown inside a transaction.
void checkNoTransaction([[maybe_unused]] const QString& box)
{
#ifndef NDEBUG
    const QString why = boxInsideTransaction(box);
    if (!why.isEmpty()) {
        // Logged before the assertion, which ends the program and carries only a fixed text
        // without the callers.
        qCritical("%s", qPrintable(why));
        Q_ASSERT_X(false, "MessageService", "a box is shown while a transaction is open");
    }
#endif
}
} // namespace

int QtMessageService::message(const MessageRequest& r)
{
    checkNoTransaction(r.text);
    QMessageBox box(boxOwner());
    box.setWindowTitle(r.title.isEmpty() ? QApplication::applicationDisplayName() : r.title);
    box.setText(r.text);
    // Icons are compared as whole values, not single bits: 48 is 16 + 32 and would also match the
    // critical and question tests.
    switch (r.style & 0x70) {
    case MsgCritical: box.setIcon(QMessageBox::Critical); break;
    case MsgQuestion: box.setIcon(QMessageBox::Question); break;
    case MsgExclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    QStringList captions = standardCaptions(r.style);
    const QList<int> answers = standardAnswers(r.style);
    if (!r.captions.isEmpty()) {
        const QStringList custom = r.captions.split(QLatin1Char(';'));
        // Custom captions change only the wording: with yes/no/cancel, the second one still
        // answers MsgNo. Extra captions are ignored, and missing ones keep the standard text.
        for (int i = 0; i < custom.size() && i < captions.size(); ++i)
            captions[i] = custom.at(i);
    }
    QList<QPushButton*> buttons;
    for (const QString& c : captions)
        buttons << box.addButton(c, QMessageBox::AcceptRole);
    // The third-button bit is tested first, so it wins if both are set. A position beyond the last
    // button sets no default.
    const int def = (r.style & MsgDefaultButton3) ? 2 : (r.style & MsgDefaultButton2) ? 1 : 0;
    if (def < buttons.size())
        box.setDefaultButton(buttons.at(def));
    // Esc gives Cancel where there is one, else the last button.
    box.setEscapeButton(buttons.last());
    box.exec();
    const int idx = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return idx >= 0 ? answers.at(idx) : answers.last();
}

bool QtMessageService::inputText(const QString& prompt, const QString& title, QString& value)
{
    checkNoTransaction(prompt);
    bool ok = false;
    const QString v = QInputDialog::getText(boxOwner(), title, prompt,
                                            QLineEdit::Normal, value, &ok);
    // On cancel the caller's value keeps its proposal.
    if (ok)
        value = v;
    return ok;
}

QString QtMessageService::fileName(const QString& caption, const QString& folder, const QString& filter,
                                   bool forSaving, int selectedFilter)
{
    checkNoTransaction(caption);
    const QString qt = qtFilterDijaloga(filter);
    // The preselected entry must be one of the converted filter's own texts, so it is cut from
    // that string; an index out of range gives empty text.
    QString izabran = qt.split(QStringLiteral(";;")).value(selectedFilter);
    return forSaving ? QFileDialog::getSaveFileName(boxOwner(), caption, folder, qt, &izabran)
                     : QFileDialog::getOpenFileName(boxOwner(), caption, folder, qt, &izabran);
}

} // namespace vrk
