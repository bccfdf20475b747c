#pragma once
// How a field's data type (its ADO type code) decides the way a value is
// written into SQL or filtered.

namespace ModSQLBuild {

// Written bare, not as a text literal: the numeric, boolean, binary and GUID codes.
bool JeNumerickiTip(int adoType);
// Integers and yes/no.
bool JeCelobrojniTip(int adoType);
// Dates and time stamps (7, 133, 135), not a bare time (134).
bool JeDatumskiTip(int adoType);

} // namespace ModSQLBuild
