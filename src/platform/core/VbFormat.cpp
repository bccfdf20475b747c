/*
 * Turns numbers, amounts, dates and strings into display text by a picture such as "#,##0.00" or
 * "dd.mm.yyyy". The numeric entry points first ask whether the picture is a date picture and, if
 * so, read the value as a day serial; otherwise they build a string of decimal digits, choose the
 * section for its sign and fill the placeholders. Dates are written by a scanner that walks the
 * picture field by field and calls itself for the named and composite forms. Variants are sorted
 * by type and sent to the matching entry point. The caller's marks supply separators, names and
 * the local date pictures throughout.
 */
#include "platform/core/VbFormat.h"

#include <QtCore/QDateTime>
#include <QtCore/QVariant>

#include <cmath>
#include <limits>

namespace vrk {

namespace {

// ---------------------------------------------------------------- numbers

// A non-negative decimal as its significant digits and the place of the
// point, so that doubles, money and integers format through one path
// without binary rounding on the way.
struct Decimal
{
    // The sign travels beside the digits: rounding and digit access ignore it, and formatDecimal
    // uses it to choose the section or to ask for a minus.
    bool negative = false;
    QString digits;  // no leading or trailing zeros; empty for zero
    // The value is 0.digits times 10 to the power intLen. Digits "123" mean 1.23 with intLen 1,
    // 12300 with intLen 5 and 0.0123 with intLen -1, so multiplying by a power of ten only changes
    // this number.
    int intLen = 0;  // digits before the point; may be <= 0 or beyond digits

    bool isZero() const { return digits.isEmpty(); }

    // Restores the form the other methods count on. Each leading zero dropped also moves the point
    // one place left, while trailing zeros carry no position and just go. 0.05 as an amount
    // arrives as "500" with intLen -1 and ends as "5" with intLen -1.
    void normalize()
    {
        int lead = 0;
        while (lead < digits.size() && digits.at(lead) == QLatin1Char('0'))
            ++lead;
        digits.remove(0, lead);
        intLen -= lead;
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        if (digits.isEmpty())
            intLen = 0;
    }

    // Half away from zero, as the display always rounded.
    void roundTo(int fraction)
    {
        // Counts the digits that stay. It may be negative when the value starts far behind the
        // point: 0.0004 has intLen -3, so with two decimals keep is -1, the value is less than a
        // tenth of the last place, and the result is zero.
        const int keep = intLen + fraction;
        if (keep >= digits.size())
            return;
        if (keep < 0) {
            digits.clear();
            intLen = 0;
            return;
        }
        const bool up = digits.at(keep) >= QLatin1Char('5');
        digits.truncate(keep);
        // Carries through a run of nines. 9.996 to two decimals is cut to "999", becomes "000",
        // and then needs a new leading 1 and one more integer digit, giving 10. With keep 0
        // nothing is left to raise, so 0.6 to no decimals takes the same prepend and becomes 1.
        if (up) {
            int i = int(digits.size()) - 1;
            while (i >= 0 && digits.at(i) == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                --i;
            }
            if (i >= 0) {
                digits[i] = QChar(digits.at(i).unicode() + 1);
            } else {
                digits.prepend(QLatin1Char('1'));
                ++intLen;
            }
        }
        normalize();
    }

    // Empty for a value below one, so that the picture alone decides whether a zero stands before
    // the point. Zeros that normalize dropped are put back here: "12" with intLen 4 gives "1200".
    QString intDigits() const
    {
        if (intLen <= 0 || digits.isEmpty())
            return {};
        QString s = digits.left(intLen);
        while (s.size() < intLen)
            s += QLatin1Char('0');
        return s;
    }

    // Digit j after the point, counted from 0. A negative index falls between the point and the
    // first stored digit, as in 0.05, and an index past the end is a dropped trailing zero; both
    // read as 0.
    QChar fracDigit(int j) const
    {
        const int idx = intLen + j;
        if (idx < 0 || idx >= digits.size())
            return QLatin1Char('0');
        return digits.at(idx);
    }
};

// Places the point by counting from the right: 12.5 as an amount is 125000 with 4 decimals, six
// digits with intLen 2, and is then trimmed to "125".
Decimal fromUnsigned(quint64 magnitude, int decimals, bool negative)
{
    Decimal d;
    d.negative = negative;
    d.digits = QString::number(magnitude);
    d.intLen = int(d.digits.size()) - decimals;
    d.normalize();
    return d;
}

Decimal fromDouble(double v)
{
    Decimal d;
    d.negative = v < 0;
    // 15 significant digits: what the user typed, not the binary neighbour.
    const QString s = QString::number(std::fabs(v), 'e', 14);
    const int e = int(s.indexOf(QLatin1Char('e')));
    d.digits = s.left(e);
    d.digits.remove(QLatin1Char('.'));
    // Scientific text has one digit before the point, hence the 1 added to the exponent: 2.345
    // prints as 2.34500000000000e+00 and becomes "2345" with intLen 1.
    d.intLen = s.mid(e + 1).toInt() + 1;
    d.normalize();
    return d;
}

// The most negative 64-bit value has no positive counterpart, so the negation is done on v + 1 and
// the missing one is added back after the conversion to unsigned.
quint64 magnitude(qint64 v)
{
    return v < 0 ? quint64(-(v + 1)) + 1 : quint64(v);
}

enum class Tok { Zero, Hash, Point, Comma, Percent, Exp, Lit };

struct Token
{
    Tok kind;
    QString text;
};

// Splits a picture at ";" outside quotes and escapes.
QStringList splitSections(const QString& picture)
{
    // Quotes and backslashes are kept in the pieces, because each section is scanned again later
    // and must still show which characters are literal. The result holds at least one section,
    // even for an empty picture, so index 0 exists.
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('\\') && i + 1 < picture.size()) {
            cur += c;
            cur += picture.at(++i);
            continue;
        } else if (!quoted && c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// "#.##0,00" and "0,00" are pictures written in the local style: read their
// "." as the thousands separator and "," as the decimal point.
QString delocalize(const QString& section)
{
    int lastDot = -1, lastComma = -1;
    bool quoted = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('"')) quoted = !quoted;
        else if (quoted) continue;
        else if (c == QLatin1Char('\\')) ++i;
        else if (c == QLatin1Char('.')) lastDot = i;
        else if (c == QLatin1Char(',')) lastComma = i;
    }
    if (lastComma < 0 || lastComma < lastDot)
        return section;
    int after = 0;
    for (int i = lastComma + 1; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c != QLatin1Char('0') && c != QLatin1Char('#'))
            break;
        ++after;
    }
    // A comma followed by exactly three placeholders is ambiguous. Without a dot it stays a
    // thousands separator, so "#,##0" is unchanged, while "0,00" is local. A dot before it settles
    // the matter: "#.##0,000" is local too. A comma with no placeholder after it, as in "0,",
    // keeps its scaling meaning.
    const bool local = after > 0 && (lastDot >= 0 || after != 3);
    if (!local)
        return section;
    QString out = section;
    quoted = false;
    // The two marks are exchanged one character for one, outside quotes and escapes only, so
    // "#.##0,00" becomes "#,##0.00" and a dot inside a quoted unit stays.
    for (int i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c == QLatin1Char('"')) quoted = !quoted;
        else if (quoted) continue;
        else if (c == QLatin1Char('\\')) ++i;
        else if (c == QLatin1Char('.')) out[i] = QLatin1Char(',');
        else if (c == QLatin1Char(',')) out[i] = QLatin1Char('.');
    }
    return out;
}

// Breaks one section into placeholders, marks and literals. Quotes and backslashes disappear here;
// a quote without its partner runs to the end of the section, and a backslash at the very end
// yields nothing. An "E" counts as an exponent only when a sign follows, otherwise it prints as a
// letter.
QList<Token> tokenize(const QString& s)
{
    QList<Token> out;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('"')) {
            const int end = int(s.indexOf(QLatin1Char('"'), i + 1));
            const int stop = end < 0 ? int(s.size()) : end;
            out.append({Tok::Lit, s.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < s.size())
                out.append({Tok::Lit, QString(s.at(++i))});
        } else if (c == QLatin1Char('0')) {
            out.append({Tok::Zero, {}});
        } else if (c == QLatin1Char('#')) {
            out.append({Tok::Hash, {}});
        } else if (c == QLatin1Char('.')) {
            out.append({Tok::Point, {}});
        } else if (c == QLatin1Char(',')) {
            out.append({Tok::Comma, {}});
        } else if (c == QLatin1Char('%')) {
            out.append({Tok::Percent, {}});
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < s.size()
                   && (s.at(i + 1) == QLatin1Char('+') || s.at(i + 1) == QLatin1Char('-'))) {
            out.append({Tok::Exp, s.mid(i, 2)});
            ++i;
        } else {
            out.append({Tok::Lit, QString(c)});
        }
    }
    return out;
}

bool isPlaceholder(const Token& t)
{
    return t.kind == Tok::Zero || t.kind == Tok::Hash;
}

// Formats the magnitude of x with one section of a picture.
QString formatSection(Decimal x, const QString& section, bool showMinus, const FormatMarks& marks)
{
    // The work goes in order: find the parts of the picture, shift the point for percent signs and
    // scaling commas, round, deal the digits out to the placeholders, then write the tokens from
    // left to right. Rounding must follow the shift, since the picture's decimals apply to the
    // shifted value.
    const QList<Token> toks = tokenize(section);
    const int n = int(toks.size());
    int point = -1, exp = -1;
    for (int i = 0; i < n; ++i) {
        // Just the first point ahead of an exponent divides the picture; later ones print nothing.
        if (toks[i].kind == Tok::Point && point < 0 && exp < 0) point = i;
        if (toks[i].kind == Tok::Exp && exp < 0) exp = i;
    }
    const int intEnd = point >= 0 ? point : (exp >= 0 ? exp : n);
    const int fracEnd = exp >= 0 ? exp : n;

    int intCount = 0, firstZero = -1, lastIntPh = -1, fracCount = 0;
    for (int i = 0; i < intEnd; ++i) {
        if (!isPlaceholder(toks[i])) continue;
        // The position of the first "0" among the integer placeholders. From there rightwards
        // missing digits print as zeros, even under "#", so 5 in "0##" gives "005"; with no "0" at
        // all an integer part of zero prints nothing.
        if (toks[i].kind == Tok::Zero && firstZero < 0) firstZero = intCount;
        ++intCount;
        lastIntPh = i;
    }
    if (firstZero < 0) firstZero = intCount;
    if (point >= 0)
        for (int i = point + 1; i < fracEnd; ++i)
            if (isPlaceholder(toks[i])) ++fracCount;
    int expZeros = 0;
    if (exp >= 0)
        for (int i = exp + 1; i < n; ++i)
            if (toks[i].kind == Tok::Zero) ++expZeros;

    // Commas: after the last integer placeholder they divide by 1000 each;
    // anywhere else among the integer digits they ask for grouping.
    bool grouping = false;
    int scaleBy = 0;
    for (int i = 0; i < intEnd; ++i) {
        if (toks[i].kind != Tok::Comma) continue;
        if (lastIntPh >= 0 && i > lastIntPh) ++scaleBy;
        else grouping = true;
    }
    int percents = 0;
    for (const Token& t : toks)
        if (t.kind == Tok::Percent) ++percents;
    // Scaling moves the point without touching the digits. 0.125 in "0.0%" goes from intLen 0 to 2
    // and prints as 12.5%; 12345678 in "0,," goes from 8 to 2 and prints as 12. Zero is left out
    // because its intLen must stay 0.
    if (!x.isZero())
        x.intLen += 2 * percents - 3 * scaleBy;

    int exponent = 0;
    if (exp >= 0) {
        const int mantissaInt = std::max(intCount, 1);
        if (!x.isZero()) {
            // Fixes the number of digits before the point and lets the exponent take up the
            // difference: 12345 in "0.00E+00" has intLen 5, so the exponent is 4 and the mantissa
            // 1.23.
            exponent = x.intLen - mantissaInt;
            x.intLen = mantissaInt;
            x.roundTo(fracCount);
            // Rounding can carry into a new digit: 9.999 with two decimals becomes 10. The point
            // moves back and the exponent grows by one, giving 1.00E+01 and not 10.00E+00.
            if (x.intLen > mantissaInt) {
                x.intLen = mantissaInt;
                ++exponent;
            }
        }
    } else {
        x.roundTo(fracCount);
    }

    const QString intStr = x.intDigits();
    // Deals the integer digits out from the right, one per placeholder, so that literals between
    // placeholders keep their place. An entry stays empty where the number is too short and no "0"
    // stands there or further left.
    QStringList phDigits;
    for (int k = 0; k < intCount; ++k) {
        const int r = intCount - 1 - k;
        if (r < intStr.size())
            phDigits << QString(intStr.at(intStr.size() - 1 - r));
        else if (k >= firstZero)
            phDigits << QStringLiteral("0");
        else
            phDigits << QString();
    }
    // Digits beyond the placeholders all go to the first one, or the front of the number would be
    // lost: 1234 in "(00) 0" prints as "(123) 4".
    if (intCount > 0 && intStr.size() > intCount)
        phDigits[0].prepend(intStr.left(intStr.size() - intCount));
    // Counts the digits that will really be written, filling zeros included. Grouping needs this
    // number in advance, because the separators are placed by how many digits are still to come.
    int total = 0;
    for (const QString& s : phDigits) total += int(s.size());
    if (intCount == 0) total = int(intStr.size());

    // A "#" behind the point prints up to the last digit that is not zero, so 1.05 in "0.##" keeps
    // its inner zero. The decimal mark itself does not depend on this: 3 in the same picture
    // prints as "3" followed by the mark.
    int lastNonZero = -1;
    for (int j = 0; j < fracCount; ++j)
        if (x.fracDigit(j) != QLatin1Char('0')) lastNonZero = j;

    // Where the integer digits go when the picture has no integer placeholder.
    int anchor = intEnd;
    // With no integer placeholder the digits go before the first percent sign, else before the
    // point or exponent, else after the whole picture: ".00" shows 12.5 as 12.50, and "%" shows
    // 0.5 as 50%.
    if (intCount == 0)
        for (int i = 0; i < intEnd; ++i)
            if (toks[i].kind == Tok::Percent) { anchor = i; break; }

    QString out;
    int emitted = 0;
    auto emitDigits = [&](const QString& ds) {
        for (QChar d : ds) {
            // A separator goes in when a multiple of three digits remains. For 1234567 that is
            // after the first digit and again after the fourth; literals in between do not count.
            if (grouping && emitted > 0 && (total - emitted) % 3 == 0)
                out += marks.thousands;
            out += d;
            ++emitted;
        }
    };
    int intIndex = 0, fracIndex = 0;
    bool expDigitsDone = false;
    for (int i = 0; i < n; ++i) {
        if (intCount == 0 && i == anchor)
            emitDigits(intStr);
        const Token& t = toks[i];
        switch (t.kind) {
        case Tok::Lit: out += t.text; break;
        case Tok::Percent: out += QLatin1Char('%'); break;
        case Tok::Comma: break;
        case Tok::Point:
            if (i == point) out += marks.decimal;
            break;
        case Tok::Exp:
            out += t.text.at(0);
            // A negative exponent shows its minus under both "E+" and "E-"; the plus appears only
            // when the picture asks for it.
            if (exponent < 0) out += QLatin1Char('-');
            else if (t.text.at(1) == QLatin1Char('+')) out += QLatin1Char('+');
            break;
        case Tok::Zero:
        case Tok::Hash:
            if (i < intEnd) {
                emitDigits(phDigits[intIndex++]);
            } else if (i < fracEnd) {
                if (fracIndex <= lastNonZero) out += x.fracDigit(fracIndex);
                else if (t.kind == Tok::Zero) out += QLatin1Char('0');
                ++fracIndex;
            } else if (!expDigitsDone) {
                // The first placeholder behind the exponent mark writes the whole exponent, padded
                // to the number of zeros there, and the remaining ones write nothing. An exponent
                // longer than its zeros is shown in full.
                out += QString::number(std::abs(exponent)).rightJustified(expZeros, QLatin1Char('0'));
                expDigitsDone = true;
            }
            break;
        }
    }
    // The loop stops before index n, so digits anchored behind the last token, as with a picture
    // made of literals only, are written here.
    if (intCount == 0 && anchor == n)
        emitDigits(intStr);
    // A value that rounds to zero shows no minus.
    if (showMinus && !x.isZero())
        out.prepend(QLatin1Char('-'));
    return out;
}

// The form used without a picture. Values from 1E+15 up, or below 1E-15, switch to an exponent; in
// between all held digits are written out. 1200 is held as "12" with intLen 4, so it has no
// fraction and shows no decimal mark.
QString generalNumber(Decimal x, const FormatMarks& marks)
{
    if (x.isZero())
        return QStringLiteral("0");
    QString out;
    if (x.intLen > 15 || x.intLen < -14) {
        const int e = x.intLen - 1;
        out = x.digits.left(1);
        if (x.digits.size() > 1) out += marks.decimal + x.digits.mid(1);
        out += QStringLiteral("E") + (e < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               + QString::number(std::abs(e)).rightJustified(2, QLatin1Char('0'));
    } else {
        const QString ip = x.intDigits();
        out = ip.isEmpty() ? QStringLiteral("0") : ip;
        if (x.digits.size() > x.intLen) {
            out += marks.decimal;
            for (int j = 0; j < x.digits.size() - x.intLen; ++j)
                out += x.fracDigit(j);
        }
    }
    if (x.negative) out.prepend(QLatin1Char('-'));
    return out;
}

// Named number formats in picture form.
QString namedNumberPicture(const QString& picture, const FormatMarks& marks)
{
    const QString p = picture.trimmed().toLower();
    if (p == QLatin1String("fixed")) return QStringLiteral("0.00");
    if (p == QLatin1String("standard")) return QStringLiteral("#,##0.00");
    if (p == QLatin1String("percent")) return QStringLiteral("0.00%");
    if (p == QLatin1String("scientific")) return QStringLiteral("0.00E+00");
    // The symbol is quoted so that the scanners take its characters as literals; a dot in it would
    // otherwise count as a decimal point.
    if (p == QLatin1String("currency"))
        return QStringLiteral("#,##0.00\" %1\"").arg(marks.currencySymbol);
    return picture;
}

QString formatDecimal(const Decimal& x, const QString& picture, const FormatMarks& marks)
{
    const QString lower = picture.trimmed().toLower();
    if (picture.isEmpty() || lower == QLatin1String("general number"))
        return generalNumber(x, marks);
    if (lower == QLatin1String("yes/no")) return x.isZero() ? QStringLiteral("No") : QStringLiteral("Yes");
    if (lower == QLatin1String("true/false")) return x.isZero() ? QStringLiteral("False") : QStringLiteral("True");
    if (lower == QLatin1String("on/off")) return x.isZero() ? QStringLiteral("Off") : QStringLiteral("On");

    // Sections stand for positive, negative and zero values. The choice is made on the value
    // before rounding, so 0.001 does not take the zero section. An empty or absent section falls
    // back to the first.
    const QStringList sections = splitSections(namedNumberPicture(picture, marks));
    Decimal magnitude = x;
    magnitude.negative = false;
    if (x.isZero() && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(magnitude, delocalize(sections[2]), false, marks);
    // A section for negatives gets no automatic minus, since it brings its own sign: -5 in "0;(0)"
    // prints as "(5)".
    if (x.negative && sections.size() >= 2 && !sections[1].isEmpty())
        return formatSection(magnitude, delocalize(sections[1]), false, marks);
    return formatSection(magnitude, delocalize(sections[0]), x.negative, marks);
}

// ---------------------------------------------------------------- dates

const QDate& zeroDate()
{
    static const QDate d(1899, 12, 30);
    return d;
}

QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

// Declared ahead because generalDate and formatDateTime call each other.
QString formatDateTime(const QDateTime& dt, const QString& picture, const FormatMarks& marks);

// Leaves out the part that carries no information: the date on day zero and the time at midnight.
// When both are missing the midnight time is shown, so the text is not blank. The short date and
// long time pictures in marks must not be empty or contain a "c" field, as either would lead back
// here without end.
QString generalDate(const QDateTime& dt, const FormatMarks& marks)
{
    QString out;
    if (dt.date() != zeroDate())
        out = formatDateTime(dt, marks.shortDate, marks);
    if (dt.time() != QTime(0, 0)) {
        if (!out.isEmpty()) out += QLatin1Char(' ');
        out += formatDateTime(dt, marks.longTime, marks);
    }
    if (out.isEmpty())
        out = formatDateTime(dt, marks.longTime, marks);
    return out;
}

// Expects the name already trimmed and in lower case. An empty result tells the callers that the
// picture is not a named one.
QString namedDatePicture(const QString& lower, const FormatMarks& marks)
{
    if (lower == QLatin1String("short date")) return marks.shortDate;
    if (lower == QLatin1String("long date")) return marks.longDate;
    if (lower == QLatin1String("medium date")) return QStringLiteral("dd-mmm-yy");
    if (lower == QLatin1String("long time")) return marks.longTime;
    if (lower == QLatin1String("medium time")) return QStringLiteral("hh:nn AMPM");
    if (lower == QLatin1String("short time")) return QStringLiteral("hh:nn");
    return {};
}

int runLength(const QString& s, int i, QChar lowerChar)
{
    int k = i;
    while (k < s.size() && s.at(k).toLower() == lowerChar) ++k;
    return k - i;
}

// The next letter of the picture after position i, skipping separators and
// quoted text; decides whether an "mm" means minutes ("mm:ss").
QChar nextField(const QString& s, int i)
{
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('"')) {
            const int end = int(s.indexOf(QLatin1Char('"'), i + 1));
            if (end < 0) return {};
            i = end;
        } else if (c == QLatin1Char('\\')) {
            ++i;
        } else if (c.isLetter()) {
            return c.toLower();
        }
    }
    return {};
}

QString formatDateTime(const QDateTime& dt, const QString& picture, const FormatMarks& marks)
{
    const QString lower = picture.trimmed().toLower();
    if (picture.isEmpty() || lower == QLatin1String("general date"))
        return generalDate(dt, marks);
    const QString named = namedDatePicture(lower, marks);
    const QString& p = named.isEmpty() ? picture : named;

    const QDate d = dt.date();
    const QTime t = dt.time();
    // Settled before the scan, because the hour usually stands ahead of the AM/PM mark and has to
    // know about it.
    const bool twelveHour = p.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
                            || p.contains(QLatin1String("a/p"), Qt::CaseInsensitive)
                            || p.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
    QString out;
    // True from an hour field until the next other field, while separators and literals leave it
    // alone. It makes the "mm" in "hh:mm" minutes; in "hh:mm dd.mm" the first "mm" clears it, so
    // the second is the month.
    bool afterHour = false;
    for (int i = 0; i < p.size();) {
        const QChar c = p.at(i);
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"')) {
            const int end = int(p.indexOf(QLatin1Char('"'), i + 1));
            const int stop = end < 0 ? int(p.size()) : end;
            out += p.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 < p.size()) out += p.at(i + 1);
            i += 2;
            continue;
        }
        // The AM/PM marks are tested before the single letters, because their "m" would otherwise
        // be read as a month. The first letter's case sets the case of the output here and for
        // "a/p", while "ampm" gives capitals in either case.
        if (p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            const QString des = t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += c.isUpper() ? des : des.toLower();
            i += 5;
            continue;
        }
        if (p.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 4;
            continue;
        }
        if (p.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            const QString des = t.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
            out += c.isUpper() ? des : des.toLower();
            i += 3;
            continue;
        }
        const int run = runLength(p, i, lc);
        int used = run;
        bool field = true;
        if (lc == QLatin1Char('d')) {
            // Five letters stand for the short date and six for the long one, each written by a
            // nested call. A longer run is cut at six and the rest is read as a new field.
            used = std::min(run, 6);
            switch (used) {
            case 1: out += QString::number(d.day()); break;
            case 2: out += twoDigits(d.day()); break;
            case 3: out += marks.names.dayName(d.dayOfWeek(), QLocale::ShortFormat); break;
            case 4: out += marks.names.dayName(d.dayOfWeek(), QLocale::LongFormat); break;
            case 5: out += formatDateTime(QDateTime(d, QTime(0, 0)), marks.shortDate, marks); break;
            default: out += formatDateTime(QDateTime(d, QTime(0, 0)), marks.longDate, marks); break;
            }
        } else if (lc == QLatin1Char('m')) {
            used = std::min(run, 4);
            // Three or more letters name a month even next to an hour. For one or two the
            // neighbours decide: an hour before them or a seconds field after them makes them
            // minutes.
            const bool minutes = used <= 2 && (afterHour || nextField(p, i + used) == QLatin1Char('s'));
            if (minutes)
                out += used == 1 ? QString::number(t.minute()) : twoDigits(t.minute());
            else if (used == 1) out += QString::number(d.month());
            else if (used == 2) out += twoDigits(d.month());
            else out += marks.names.monthName(d.month(), used == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (lc == QLatin1Char('y')) {
            if (run >= 4) {
                used = 4;
                out += QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
            } else if (run >= 2) {
                used = 2;
                out += twoDigits(d.year() % 100);
            } else {
                out += QString::number(d.dayOfYear());
            }
        } else if (lc == QLatin1Char('h')) {
            used = std::min(run, 2);
            int h = t.hour();
            if (twelveHour) {
                // On the twelve-hour clock 0 and 12 both show as 12, and 13 shows as 1.
                h %= 12;
                if (h == 0) h = 12;
            }
            out += used == 1 ? QString::number(h) : twoDigits(h);
            afterHour = true;
            // Leaves the loop body directly, since the common end below would clear afterHour
            // again.
            i += used;
            continue;
        } else if (lc == QLatin1Char('n')) {
            used = std::min(run, 2);
            out += used == 1 ? QString::number(t.minute()) : twoDigits(t.minute());
        } else if (lc == QLatin1Char('s')) {
            used = std::min(run, 2);
            out += used == 1 ? QString::number(t.second()) : twoDigits(t.second());
        } else if (lc == QLatin1Char('w')) {
            used = std::min(run, 2);
            // Qt counts Monday as 1 and Sunday as 7; this turns it into Sunday 1 to Saturday 7, so
            // Monday's 1 becomes 2. The two-letter form gives the ISO week, which in the first
            // days of January can still be 52 or 53.
            if (used == 1) out += QString::number(d.dayOfWeek() % 7 + 1);
            else out += QString::number(d.weekNumber());
        } else if (lc == QLatin1Char('q')) {
            used = 1;
            // Integer division groups the months by three: May gives 4 / 3 + 1 = 2.
            out += QString::number((d.month() - 1) / 3 + 1);
        } else if (lc == QLatin1Char('c')) {
            used = 1;
            out += generalDate(dt, marks);
        } else if (lc == QLatin1Char('t') && run >= 5) {
            used = 5;
            out += formatDateTime(dt, marks.longTime, marks);
        } else if (c == QLatin1Char('/')) {
            used = 1;
            out += marks.dateSeparator;
            field = false;
        } else if (c == QLatin1Char(':')) {
            used = 1;
            out += marks.timeSeparator;
            field = false;
        } else {
            used = 1;
            out += c;
            field = false;
        }
        if (field)
            afterHour = false;
        i += used;
    }
    return out;
}

// One digit placeholder outside quotes and escapes makes it a number picture, whatever letters
// stand around it: "0 days" is numeric although it contains "d", "y" and "s".
bool hasDateLetters(const QString& picture)
{
    bool quoted = false;
    bool dateLetter = false;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        if (c == QLatin1Char('"')) { quoted = !quoted; continue; }
        if (quoted) continue;
        if (c == QLatin1Char('\\')) { ++i; continue; }
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            return false;
        if (QStringLiteral("dmyhnswqc").contains(c.toLower()))
            dateLetter = true;
    }
    return dateLetter;
}

// Days since 30 December 1899, the serial form of a date.
QDateTime fromSerial(double serial)
{
    // The whole part counts days and the fraction is the time of day going forward, also before
    // day zero: -1.25 is 29 December 1899 at 06:00, not 28 December at 18:00.
    const double days = std::trunc(serial);
    const double fraction = std::fabs(serial - days);
    const QDate d = zeroDate().addDays(qint64(days));
    // Rounding to whole seconds can reach 86400. The seconds are therefore added to midnight,
    // which carries into the next day, and not put into a time value directly.
    const int secs = int(std::llround(fraction * 86400.0));
    return QDateTime(d, QTime(0, 0)).addSecs(secs);
}

std::optional<double> numberFromText(QString text)
{
    bool ok = false;
    // The point form is tried first, so "1.234" is a little over one; "1.234,5" fails here and is
    // read as 1234.5 by the second attempt.
    double v = QLocale::c().toDouble(text, &ok);
    if (ok) return v;
    // The local form: "." between thousands, "," before the decimals.
    text.remove(QLatin1Char('.'));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    v = QLocale::c().toDouble(text, &ok);
    if (ok) return v;
    return std::nullopt;
}

// Counts the digits directly behind the last dot or comma, so that the caller can tell whether an
// amount's four decimals hold the text without rounding.
int decimalsInText(const QString& text)
{
    const int mark = int(std::max(text.lastIndexOf(QLatin1Char('.')), text.lastIndexOf(QLatin1Char(','))));
    if (mark < 0)
        return 0;
    int n = 0;
    for (int i = mark + 1; i < text.size() && text.at(i).isDigit(); ++i)
        ++n;
    return n;
}

QDateTime dateFromText(const QString& text)
{
    // Each form has to match the whole text. A date alone gets midnight, and a text that fits none
    // gives an invalid value, which the caller tests for.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                          "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(f));
        if (dt.isValid()) return dt;
    }
    return {};
}

} // namespace

QString VbFormat::number(double value, const QString& picture, const FormatMarks& marks)
{
    // Infinities and NaN have neither digits nor a day number, so they must be stopped before
    // either conversion below.
    if (!std::isfinite(value))
        return {};
    if (isDatePicture(picture))
        return date(fromSerial(value), picture, marks);
    return formatDecimal(fromDouble(value), picture, marks);
}

QString VbFormat::number(qint64 value, const QString& picture, const FormatMarks& marks)
{
    if (isDatePicture(picture))
        return date(fromSerial(double(value)), picture, marks);
    // The digits come straight from the integer and not through a double, so a 19-digit value in
    // the picture "0" keeps all its digits, where a double is read on 15.
    return formatDecimal(fromUnsigned(magnitude(value), 0, value < 0), picture, marks);
}

QString VbFormat::money(Money value, const QString& picture, const FormatMarks& marks)
{
    if (isDatePicture(picture))
        return date(fromSerial(value.toDouble()), picture, marks);
    return formatDecimal(fromUnsigned(magnitude(value.units()), 4, value.units() < 0), picture, marks);
}

QString VbFormat::date(const QDateTime& value, const QString& picture, const FormatMarks& marks)
{
    if (!value.isValid())
        return {};
    return formatDateTime(value, picture, marks);
}

QString VbFormat::date(const QDate& value, const QString& picture, const FormatMarks& marks)
{
    if (!value.isValid())
        return {};
    return formatDateTime(QDateTime(value, QTime(0, 0)), picture, marks);
}

QString VbFormat::value(const QVariant& v, const QString& picture, const FormatMarks& marks)
{
    if (!v.isValid() || v.isNull()) {
        // A missing value prints nothing unless the picture has a fourth section, which is then
        // filled in with zero.
        const QStringList sections = splitSections(picture);
        return sections.size() >= 4 ? formatSection(Decimal{}, sections[3], false, marks) : QString();
    }
    const int type = v.typeId();
    // A text picture takes any value as its text: an item code read as a
    // number keeps its digits and gets no number picture.
    if (!picture.isEmpty() && isTextPicture(picture))
        return VbFormat::text(type == QMetaType::QString ? v.toString() : value(v, QString(), marks), picture);
    // The id of a type registered by the program is not a compile-time constant, so it cannot be a
    // case label below.
    if (type == qMetaTypeId<Money>())
        return money(v.value<Money>(), picture, marks);
    switch (type) {
    case QMetaType::QDate:
        return date(v.toDate(), picture, marks);
    case QMetaType::QDateTime:
        return date(v.toDateTime(), picture, marks);
    case QMetaType::QTime:
        // A time alone is placed on day zero, which makes the general date form show just the
        // time.
        return date(QDateTime(zeroDate(), v.toTime()), picture, marks);
    case QMetaType::Bool:
        // A true yes/no is -1, as the classic conversions gave it.
        return number(qint64(v.toBool() ? -1 : 0), picture, marks);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
        return number(v.toLongLong(), picture, marks);
    // Unsigned 64-bit values can exceed the signed range, where the conversion used above would
    // turn them negative, so they go through a double.
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return number(v.toDouble(), picture, marks);
    default:
        break;
    }
    const QString text = v.toString();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || picture.isEmpty())
        return text;
    // Text that is no date is not given up here: "45000" in "dd.mm.yyyy" goes on as an amount, is
    // recognised as a day serial there and prints as 15.03.2023.
    if (isDatePicture(picture)) {
        const QDateTime dt = dateFromText(trimmed);
        if (dt.isValid()) return date(dt, picture, marks);
    }
    // Amounts with at most four decimals format exactly; longer numbers as doubles.
    if (const auto m = Money::parse(trimmed); m && decimalsInText(trimmed) <= 4)
        return money(*m, picture, marks);
    if (const auto n = numberFromText(trimmed))
        return number(*n, picture, marks);
    return text;
}

bool VbFormat::isTextPicture(const QString& picture)
{
    // Judged on the first section alone. Either an "@" or "&" outside quotes, or a section made of
    // nothing but "<", ">" and "!", makes a text picture; an empty section does not.
    const QString first = splitSections(picture).value(0);
    bool placeholder = false, onlyMarks = !first.isEmpty(), quoted = false;
    for (int i = 0; i < first.size(); ++i) {
        const QChar c = first.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            onlyMarks = false;
        } else if (quoted) {
            continue;
        } else if (c == QLatin1Char('\\')) {
            ++i;
            onlyMarks = false;
        } else if (c == QLatin1Char('@') || c == QLatin1Char('&')) {
            placeholder = true;
        } else if (c != QLatin1Char('<') && c != QLatin1Char('>') && c != QLatin1Char('!')) {
            onlyMarks = false;
        }
    }
    return placeholder || onlyMarks;
}

QString VbFormat::text(const QString& value, const QString& picture)
{
    const QStringList sections = splitSections(picture);
    // An empty value takes the second section when there is one, which lets a picture supply a
    // substitute text.
    const QString pic = value.isEmpty() && sections.size() > 1 ? sections.at(1) : sections.value(0);

    // The picture as places and literal pieces; the case and fill marks.
    struct Piece
    {
        QChar place;  // '@', '&' or null for a literal
        QString literal;
    };
    QList<Piece> pieces;
    bool upper = false, lower = false, fromLeft = false, quoted = false;
    int places = 0;
    for (int i = 0; i < pic.size(); ++i) {
        const QChar c = pic.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (quoted) {
            pieces.append({QChar(), QString(c)});
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < pic.size())
                pieces.append({QChar(), QString(pic.at(++i))});
        } else if (c == QLatin1Char('@') || c == QLatin1Char('&')) {
            pieces.append({c, QString()});
            ++places;
        } else if (c == QLatin1Char('>')) {
            // The last case mark in the picture wins, wherever it stands, and applies to the whole
            // value.
            upper = true;
            lower = false;
        } else if (c == QLatin1Char('<')) {
            lower = true;
            upper = false;
        } else if (c == QLatin1Char('!')) {
            fromLeft = true;
        } else {
            pieces.append({QChar(), QString(c)});
        }
    }
    const QString t = upper ? value.toUpper() : lower ? value.toLower() : value;
    // Without places the value comes first and the literals follow it, so ">" alone just turns
    // "abc" into "ABC".
    if (places == 0) {
        QString out = t;
        for (const Piece& p : pieces)
            out += p.literal;
        return out;
    }
    const qsizetype n = t.size();
    const qsizetype surplus = n > places ? n - places : 0;
    // From the right the last character takes the last place; from the left
    // the first takes the first.  What does not fit stays on its side.
    qsizetype next = fromLeft ? 0 : n - places;
    QString out = fromLeft ? QString() : t.left(surplus);
    for (const Piece& p : pieces) {
        if (p.place.isNull()) {
            out += p.literal;
            continue;
        }
        if (next >= 0 && next < n)
            out += t.at(next);
        else if (p.place == QLatin1Char('@'))
            out += QLatin1Char(' ');
        ++next;
    }
    if (fromLeft)
        out += t.mid(places);
    return out;
}

bool VbFormat::isDatePicture(const QString& picture)
{
    const QString lower = picture.trimmed().toLower();
    if (lower == QLatin1String("general date") || !namedDatePicture(lower, FormatMarks::defaults()).isEmpty())
        return true;
    // The named number formats have to be ruled out before the letters are searched, since
    // "fixed", "standard" and the others contain letters such as "d", "n" or "s" and would pass
    // for dates.
    if (lower == QLatin1String("general number") || lower == QLatin1String("currency")
        || lower == QLatin1String("fixed") || lower == QLatin1String("standard")
        || lower == QLatin1String("percent") || lower == QLatin1String("scientific")
        || lower == QLatin1String("yes/no") || lower == QLatin1String("true/false")
        || lower == QLatin1String("on/off"))
        return false;
    return hasDateLetters(picture);
}

} // namespace vrk
