/*
 * Formatting is passed straight to VbFormat, while the number test looks only at the type a
 * variant holds.
 */
#include "platform/grid/GridFormat.h"
#include "platform/core/Money.h"
#include "platform/core/VbFormat.h"

namespace vrk {

QString formatGridValue(const QVariant& value, const QString& format)
{
    return VbFormat::value(value, format);
}

// Text such as "12" is no number here, nor is a bool or an invalid variant.
bool isGridNumber(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<Money>())
        return true;
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace vrk
