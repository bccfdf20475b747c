/*
 * Sorts plain integer type codes into known and text ones by casting them to DataType and matching
 * them in a switch. The text codes are a subset of the known ones, so a new text code has to be
 * listed in both functions.
 */
#include "platform/ado/DataType.h"

namespace vrk::ado {

bool isKnownDataType(int code)
{
    // DataType has int as its fixed underlying type, so the cast is defined for an unlisted code
    // too: 9 matches no case and reaches the false below.
    switch (DataType(code)) {
    case DataType::Empty:
    case DataType::SmallInt:
    case DataType::Integer:
    case DataType::Single:
    case DataType::Double:
    case DataType::Currency:
    case DataType::Date:
    case DataType::Boolean:
    case DataType::Decimal:
    case DataType::TinyInt:
    case DataType::UnsignedTinyInt:
    case DataType::BigInt:
    case DataType::Char:
    case DataType::WChar:
    case DataType::Numeric:
    case DataType::DBDate:
    case DataType::DBTime:
    case DataType::DBTimeStamp:
    case DataType::VarChar:
    case DataType::LongVarChar:
    case DataType::VarWChar:
    case DataType::LongVarWChar:
        return true;
    }
    return false;
}

bool isTextDataType(int code)
{
    switch (DataType(code)) {
    case DataType::Char:
    case DataType::WChar:
    case DataType::VarChar:
    case DataType::LongVarChar:
    case DataType::VarWChar:
    case DataType::LongVarWChar:
        return true;
    default:
        return false;
    }
}

} // namespace vrk::ado
