#pragma once
// Data-type codes of the database access layer, with the numbers callers pass
// (202 Unicode text, 200 text, 6 currency ...), so that code written against
// those numbers keeps its meaning.

namespace vrk::ado {

enum class DataType : int {
    Empty = 0,
    SmallInt = 2,
    Integer = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    Boolean = 11,
    Decimal = 14,
    TinyInt = 16,
    UnsignedTinyInt = 17,
    BigInt = 20,
    Char = 129,
    WChar = 130,
    Numeric = 131,
    DBDate = 133,
    DBTime = 134,
    DBTimeStamp = 135,
    VarChar = 200,
    LongVarChar = 201,
    VarWChar = 202,
    LongVarWChar = 203,
};

// True for the codes this layer knows how to bind.
bool isKnownDataType(int code);
bool isTextDataType(int code);

} // namespace vrk::ado
