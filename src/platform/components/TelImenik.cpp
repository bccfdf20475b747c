/*
 * Default phone book: Prikaz() opens nothing and returns false, with a message for the user.
 */
#include "platform/components/TelImenik.h"

namespace vrk::components {

QString TelImenik::nijeInstalirano() const
{
    return QStringLiteral("Imenik nije instaliran ili ga je trenutno nemoguće otvoriti");
}

bool TelImenik::Prikaz() { return false; }

} // namespace vrk::components
