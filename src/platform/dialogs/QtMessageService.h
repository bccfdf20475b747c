#pragma once
#include "platform/dialogs/MessageService.h"

namespace vrk {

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
