/*
 * Default that sends nothing; Status stays false, which tells callers of the failure.
 */
#include "platform/components/Unitech.h"

namespace vrk::components {

QString Unitech::nijeInstalirano() const
{
    return QStringLiteral("Terminal nije pravilno prikljucen");
}

void Unitech::Posalji(bool) {}

} // namespace vrk::components
