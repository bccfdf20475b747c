#pragma once
// Dates and numbers as forms show them, through the one picture formatter.

#include <QtCore/QString>

class QVariant;

namespace MojModul {

// The date part of a value in the given picture, or in FormatDatuma when the
// picture is empty.  Empty text for a null, empty text, the zero date and a
// value that is not a date.
QString FormatDatum(const QVariant& value, const QString& format = {});

// The number in the picture, padded on the left with blanks to the width; a
// longer text is returned whole.
QString PoravnajBroj(double number, const QString& format, int width);

// The rounding decimals a number picture asks for ("#,##0.00" 2, "#,##0.000"
// 3, "0.00000" 5).  Only the four characters before the last one are looked
// at, so "#,##0" gives 1 and a one-character picture 0; callers rely on it.
int DajBrojDecimala(const QString& format);

} // namespace MojModul
