#include "db/TipoviPolja.h"

namespace ModSQLBuild {

bool JeNumerickiTip(int adoType)
{
    switch (adoType) {
    case 2:   // adSmallInt
    case 3:   // adInteger
    case 4:   // adSingle
    case 5:   // adDouble
    case 6:   // adCurrency
    case 10:  // adError
    case 11:  // adBoolean
    case 14:  // adDecimal
    case 16:  // adTinyInt
    case 17:  // adUnsignedTinyInt
    case 18:  // adUnsignedSmallInt
    case 19:  // adUnsignedInt
    case 20:  // adBigInt
    case 21:  // adUnsignedBigInt
    case 64:  // adFileTime
    case 72:  // adGUID
    case 128: // adBinary
    case 131: // adNumeric
    case 136: // adChapter
    case 139: // adVarNumeric
    case 204: // adVarBinary
    case 205: // adLongVarBinary
        return true;
    default:
        return false;
    }
}

bool JeCelobrojniTip(int adoType)
{
    switch (adoType) {
    case 2:
    case 3:
    case 11:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 139:  // adVarNumeric counts as whole, as the copy has always treated it
        return true;
    default:
        return false;
    }
}

bool JeDatumskiTip(int adoType)
{
    return adoType == 7 || adoType == 133 || adoType == 135;
}

} // namespace ModSQLBuild
