#pragma once
// The settings services reach the system database for one call at a time:
// they use the system connection when the caller already has it open, and
// otherwise open it on demand and close it again when they are done, so a
// connection never stays open behind the caller's back.

#include <functional>
#include <memory>

namespace vrk::ado {
class Connection;
}

namespace vrk::app {

// Opens a new connection to the system database; nullptr when it cannot.
using SystemConnectionOpener = std::function<std::unique_ptr<ado::Connection>()>;

// The opener used when no system connection is open.  The default opens
// RunState::SisKonekcija, taking a password from the credentials file.
void setSystemConnectionOpener(SystemConnectionOpener opener);

class SystemConnectionUse
{
public:
    SystemConnectionUse();
    ~SystemConnectionUse();
    SystemConnectionUse(const SystemConnectionUse&) = delete;
    SystemConnectionUse& operator=(const SystemConnectionUse&) = delete;

    // The open system connection, or nullptr when it could not be opened.
    ado::Connection* get() const { return m_connection; }
    explicit operator bool() const { return m_connection != nullptr; }

private:
    ado::Connection* m_connection = nullptr;
    std::unique_ptr<ado::Connection> m_owned;
};

} // namespace vrk::app
