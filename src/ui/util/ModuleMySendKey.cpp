#include "ui/util/ModuleMySendKey.h"
#include "platform/shell/SendKeys.h"

namespace ModuleMySendKey {

void SendKeysInput(const QString& keys, bool wait)
{
    // Keys go as Qt key events to the focus widget, never into the system.
    vrk::shell::sendStrokes(vrk::shell::parseKeysLenient(keys), wait);
}

} // namespace ModuleMySendKey
