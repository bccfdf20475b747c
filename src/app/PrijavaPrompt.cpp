/*
 * Answers the first login request with the stored demo login, if one is found, and other requests
 * with the inherited dialog.
 */
#include "app/PrijavaPrompt.h"

#include "core/session/DemoPrijava.h"
#include "db/RunState.h"

namespace vrk::app {

bool PrijavaPrompt::askCredentials(const QString& title, const QString& message, security::Credentials& answer)
{
    if (!m_ponudjeno) {
        // Set before the lookup, so a demo login that is refused is not offered again.
        m_ponudjeno = true;
        if (const auto demo = demoPrijava(db::runState().SisKonekcija, QStringLiteral("admin"))) {
            answer.login = demo->login;
            answer.password = demo->password;
            return true;
        }
    }
    return DialogLoginPrompt::askCredentials(title, message, answer);
}

} // namespace vrk::app
