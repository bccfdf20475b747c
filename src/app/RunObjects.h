#pragma once
// The objects the run owns from the start to the end of work: the main
// window and the security and audit components (the run state in core/session
// points at the last two while a user is logged in).

#include <memory>

class frmMain;
namespace vrk::security {
class Audit;
class LoginPrompt;
class Users;
}

namespace vrk::app {

struct RunObjects
{
    RunObjects();
    ~RunObjects();
    std::unique_ptr<frmMain> glavna;
    std::unique_ptr<security::Users> users;
    std::unique_ptr<security::Audit> audit;
    // How the login asks (not owned); nullptr: the login dialog.
    security::LoginPrompt* prompt = nullptr;
};

// Drops the main window and the security objects (before the application
// object goes, and between runs of a test).
void releaseRunObjects();

RunObjects& runObjects();

} // namespace vrk::app
