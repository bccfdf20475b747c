/*
 * Default that sends nothing and returns the empty text for no answer.
 */
#include "platform/components/SoapKlijent.h"

namespace vrk::components {

QString SoapKlijent::Posalji(const QString&, const QString&, const QString&, const QString&, const QString&)
{
    return QString();
}

} // namespace vrk::components
