#pragma once
// How the program's login asks: the login dialog, after the demo
// bookkeeping's stored login has been offered once (see DemoPrijava).

#include "platform/security/LoginDialog.h"

namespace vrk::app {

class PrijavaPrompt : public security::DialogLoginPrompt
{
public:
    bool askCredentials(const QString& title, const QString& message, security::Credentials& answer) override;

private:
    bool m_ponudjeno = false;
};

} // namespace vrk::app
