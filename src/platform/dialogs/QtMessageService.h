#pragma once
#include "platform/dialogs/MessageService.h"

class QWidget;

namespace vrk {

// The window a box raised now belongs over: the active window, unless a
// modal dialog is up that the active window is no part of (the window
// behind it, or none, while the dialog is being shown or the focus is
// elsewhere): then the dialog, so that the box never opens behind it.
QWidget* boxOwner();

// Real dialogs on screen.  The full message-box form of the program may
// replace this one by installing itself.
class QtMessageService : public MessageService
{
public:
    int message(const MessageRequest& request) override;
    bool inputText(const QString& prompt, const QString& title, QString& value) override;
    QString fileName(const QString& caption, const QString& folder, const QString& filter,
                     bool forSaving, int selectedFilter = 0) override;

    // Captions of the standard buttons of a style, in order, in Serbian.
    static QStringList standardCaptions(int style);
    // Answer codes of the buttons of a style, in the same order.
    static QList<int> standardAnswers(int style);
};

} // namespace vrk
