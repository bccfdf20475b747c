#pragma once
// The one way the program asks or tells the user something in a box.  The Qt
// implementation shows a real dialog; tests install ScriptedMessageService,
// which answers from a queue and records everything shown.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk {

// Answer codes of the message box (the values callers compare with).
enum MsgResult : int {
    MsgOk = 1, MsgCancel = 2, MsgAbort = 3, MsgRetry = 4, MsgIgnore = 5, MsgYes = 6, MsgNo = 7
};

// Style bits as the callers pass them: buttons (0-5), icon (16, 32, 48, 64),
// default button (0, 256, 512).
enum MsgStyle : int {
    MsgOkOnly = 0, MsgOkCancel = 1, MsgAbortRetryIgnore = 2, MsgYesNoCancel = 3, MsgYesNo = 4,
    MsgRetryCancel = 5, MsgCritical = 16, MsgQuestion = 32, MsgExclamation = 48,
    MsgInformation = 64, MsgDefaultButton2 = 256, MsgDefaultButton3 = 512
};

struct MessageRequest
{
    QString text;
    int style = MsgOkOnly;
    QString title;
    // Custom button captions separated by ";" ("Izlaz;Nastavak rada;Arhiviranje");
    // empty for the standard Serbian captions of the style.
    QString captions;
};

class MessageService
{
public:
    virtual ~MessageService() = default;
    // Shows a message box and returns the answer code.
    virtual int message(const MessageRequest& request) = 0;
    // Asks for one line of text; returns false when cancelled.  A value
    // given in is the box's proposal, which OK takes unedited.
    virtual bool inputText(const QString& prompt, const QString& title, QString& value) = 0;
    // Asks for one line of text whose proposal is itself an answer (a file
    // name to write): OK takes the proposal unedited.  Where the service's
    // input box always does, this is inputText.
    virtual bool inputTextWithProposal(const QString& prompt, const QString& title, QString& value)
    {
        return inputText(prompt, title, value);
    }
    // Asks for a file to open or save; empty text when cancelled.  The
    // filter entry selected at the start is counted from 0 in the order the
    // filter gives its entries.
    virtual QString fileName(const QString& caption, const QString& folder, const QString& filter,
                             bool forSaving, int selectedFilter = 0) = 0;

    // The service in force: the Qt one in the program, a scripted one in tests.
    static MessageService& instance();
    // Installs a service (not owned); nullptr restores the default.
    static void install(MessageService* service);
};

// Shortcut for the common case.
int showMessage(const QString& text, int style = MsgOkOnly, const QString& title = QString(),
                const QString& captions = QString());

} // namespace vrk
