/*
 * Lends out the system connection for the lifetime of one object: an open one in the run state is
 * borrowed, otherwise a new one is opened and owned.
 */
#include "core/session/SystemConnection.h"

#include "db/RunState.h"
#include "platform/ado/Connection.h"

namespace vrk::app {

namespace {
std::unique_ptr<ado::Connection> openFromRunState()
{
    const QString spec = db::runState().SisKonekcija;
    if (spec.trimmed().isEmpty())
        return nullptr;
    const ado::ConnectionSpec s = ado::ConnectionSpec::parse(spec);
    auto c = std::make_unique<ado::Connection>();
    if (!c->open(s))
        return nullptr;
    return c;
}

SystemConnectionOpener& opener()
{
    static SystemConnectionOpener o;
    return o;
}
} // namespace

void setSystemConnectionOpener(SystemConnectionOpener o)
{
    opener() = std::move(o);
}

SystemConnectionUse::SystemConnectionUse()
{
    auto& state = db::runState();
    if (state.conSisBaza && state.conSisBaza->ensureOpen()) {
        m_connection = state.conSisBaza;
        return;
    }
    m_owned = opener() ? opener()() : openFromRunState();
    if (m_owned && m_owned->ensureOpen()) {
        m_connection = m_owned.get();
        // Published in the run state, so uses nested inside this one borrow it instead of opening
        // another.
        state.conSisBaza = m_connection;
    } else {
        m_owned.reset();
    }
}

SystemConnectionUse::~SystemConnectionUse()
{
    // A borrowed connection stays open for its owner.
    if (!m_owned)
        return;
    auto& state = db::runState();
    // Cleared before m_owned is destroyed, which happens after this body, and only if nobody has
    // put another connection there meanwhile.
    if (state.conSisBaza == m_owned.get())
        state.conSisBaza = nullptr;
}

} // namespace vrk::app
