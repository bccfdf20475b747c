/*
 * Passes an amount held in a QVariant to the matching Slova overload: numbers become Money
 * directly, other types go through their text.
 */
#include "platform/components/SlovaComponent.h"

#include "platform/core/Money.h"

namespace vrk::components {

QString SlovaComponent::Slovima(const QVariant& amount) const
{
    // Money gets its type id at registration, so it cannot be a case label below.
    if (amount.typeId() == qMetaTypeId<Money>())
        return m_slova.Slovima(amount.value<Money>());
    switch (amount.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return m_slova.Slovima(Money::fromDouble(amount.toDouble()));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return m_slova.Slovima(Money::fromInt(amount.toLongLong()));
    default:
        return m_slova.Slovima(amount.toString());
    }
}

} // namespace vrk::components
