#pragma once
// The one formatter for the number and date pictures the forms, grids and
// reports are written with ("#,##0.00", "0.000", "0000", "Fixed",
// "dd.MM.yyyy", "0.00;-0.00;\"-\"" ...).  Pictures are read the classic way:
// in the picture "." is the decimal point and "," the thousands separator,
// whatever the output marks are; the output uses the marks given (by default
// FormatMarks::defaults(), the Serbian "1.234,56").
//
// A picture written in the local style ("#.##0,00", "0,00") is recognised and
// read as meant.  Rounding for display is half away from zero, as the classic
// Format did; money rounding for the books is elsewhere (half to even).

#include "platform/core/FormatMarks.h"
#include "platform/core/Money.h"

#include <QtCore/QString>

class QDate;
class QDateTime;
class QVariant;

namespace vrk {

class VbFormat
{
public:
    // Numbers.  A double is taken with its 15 significant digits, so 2.345
    // formats as the 2.345 the user typed.  Money and integers are exact.
    static QString number(double value, const QString& picture,
                          const FormatMarks& marks = FormatMarks::defaults());
    static QString number(qint64 value, const QString& picture,
                          const FormatMarks& marks = FormatMarks::defaults());
    static QString money(Money value, const QString& picture,
                         const FormatMarks& marks = FormatMarks::defaults());

    // Dates and times; an empty picture gives the general date form (short
    // date, then the time when there is one).
    static QString date(const QDateTime& value, const QString& picture,
                        const FormatMarks& marks = FormatMarks::defaults());
    static QString date(const QDate& value, const QString& picture,
                        const FormatMarks& marks = FormatMarks::defaults());

    // Any value as a grid or report cell shows it: a null gives empty text (or
    // the fourth section of a number picture), dates and numbers as above,
    // ISO date text from the database as a date, numeric text as a number,
    // other text unchanged.
    static QString value(const QVariant& value, const QString& picture,
                         const FormatMarks& marks = FormatMarks::defaults());

    // True when the picture formats dates ("dd.MM.yyyy", "Short Date", "hh:nn").
    static bool isDatePicture(const QString& picture);

    // Text pictures, the kind the item-code masks are written in (">&&&&&&"):
    // "@" a character or a space, "&" a character or nothing, ">" upper and
    // "<" lower case, "!" fills the places from the left (else from the
    // right); other characters print as they are.  A text longer than its
    // places keeps every character.  A second section serves an empty text.
    static bool isTextPicture(const QString& picture);
    static QString text(const QString& value, const QString& picture);
};

} // namespace vrk
