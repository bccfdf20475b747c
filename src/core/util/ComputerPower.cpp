/*
 * Both entry points go through one helper that asks a yes/no question and starts systemctl
 * detached, with poweroff or reboot, only when the answer is yes; with any other answer the call
 * ends and nothing is started.
 */
#include "core/util/ComputerPower.h"

#include "platform/dialogs/MessageService.h"
#include "platform/shell/DetachedProcess.h"

namespace MojModul {

namespace {
void askAndRun(const QString& question, const QString& action)
{
    if (vrk::showMessage(question, vrk::MsgYesNo | vrk::MsgQuestion, QStringLiteral("Sistem")) != vrk::MsgYes)
        return;
    // What the system answers is not looked at.
    vrk::shell::startDetached(QStringLiteral("systemctl"), {action});
}
} // namespace

void IskljuciRacunar()
{
    askAndRun(QStringLiteral("Isključi kompjuter (Shut Down)"), QStringLiteral("poweroff"));
}

void RestartujRacunar()
{
    askAndRun(QStringLiteral("Restartuj kompjuter"), QStringLiteral("reboot"));
}

} // namespace MojModul
