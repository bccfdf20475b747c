/*
 * Hands both questions to the installed message service and returns its answer.
 */
#include "ui/dialogs/PrikaziPoruku.h"
#include "platform/dialogs/MessageService.h"

namespace MojModul {

int PrikaziPoruku(const QString& prompt, int buttons, const QString& title, const QString& captions)
{
    return vrk::MessageService::instance().message({prompt, buttons, title, captions});
}

QString UnesiTekst(const QString& prompt, const QString& title, const QString& defaultText)
{
    QString value = defaultText;
    // inputText() may have written to value before reporting a cancel, so the untouched
    // defaultText goes back instead.
    if (!vrk::MessageService::instance().inputText(prompt, title, value))
        return defaultText;
    return value;
}

} // namespace MojModul
