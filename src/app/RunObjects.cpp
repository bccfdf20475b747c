#include "app/RunObjects.h"

#include "app/frmMain.h"
#include "platform/security/Audit.h"
#include "platform/security/Users.h"

namespace vrk::app {

RunObjects::RunObjects() = default;
RunObjects::~RunObjects() = default;

RunObjects& runObjects()
{
    static RunObjects o;
    return o;
}

} // namespace vrk::app
