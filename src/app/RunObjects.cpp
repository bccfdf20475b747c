/*
 * Holds the single RunObjects of the run, created on first use, and releases its contents in a
 * fixed order.
 */
#include "app/RunObjects.h"

#include "app/frmMain.h"
#include "core/session/clsUser.h"
#include "platform/security/Audit.h"
#include "platform/security/Users.h"

namespace vrk::app {

// Defined here, where the included headers make the owned types complete for destruction.
RunObjects::RunObjects() = default;
RunObjects::~RunObjects() = default;

void releaseRunObjects()
{
    RunObjects& o = runObjects();
    // The window goes first, while the security objects its closing may use still exist.
    o.glavna.reset();
    o.audit.reset();
    o.users.reset();
    oslobodiCUser();
}

RunObjects& runObjects()
{
    static RunObjects o;
    return o;
}

} // namespace vrk::app
