/*
 * Shows a message box through the shared message service, with Serbian captions put in the order
 * of the style's buttons.
 */
#include "ui/dialogs/modPorukeSr.h"
#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/QtMessageService.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

namespace modPorukeSr {

QString NatpisiDugmadi(int buttons)
{
    // By answer code: 1 OK ... 7 No.
    static const char* const captions[8] = {"", "U redu", "Odustani", "Prekini", "Ponovi", "Zanemari", "&Da", "&Ne"};
    QStringList out;
    for (int code : vrk::QtMessageService::standardAnswers(buttons))
        out << QString::fromUtf8(captions[code]);
    return out.join(QLatin1Char(';'));
}

int PrikaziPorukuSr(const QString& prompt, int buttons, const QString& title)
{
    const QString shownTitle = title.isEmpty() ? QApplication::applicationDisplayName() : title;
    return vrk::MessageService::instance().message({prompt, buttons, shownTitle, NatpisiDugmadi(buttons)});
}

} // namespace modPorukeSr
