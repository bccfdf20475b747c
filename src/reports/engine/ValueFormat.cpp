#include "reports/engine/ValueFormat.h"
#include "reports/engine/Evaluator.h"

#include <QtCore/QStringList>
#include <algorithm>
#include <cmath>

namespace vrk::reports {

namespace {

const QChar kDecimal(',');
const QChar kThousands('.');

bool is(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Splits on ';' outside quotes.
QStringList sections(const QString& picture)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char('\\') && i + 1 < picture.size()) {
            cur += c;
            cur += picture[++i];
            continue;
        }
        if (c == QLatin1Char(';') && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

QString groupDigits(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += kThousands;
        out += digits[i];
    }
    return out;
}

// One numeric section applied to a non-negative number.
QString formatNumberSection(double value, const QString& pic)
{
    // Find the placeholders: digits before and after the decimal point.
    int intZeros = 0, intDigits = 0, fracZeros = 0, fracDigits = 0;
    bool seenPoint = false, thousands = false, percent = false, quoted = false;
    qsizetype firstDigit = -1, lastDigit = -1;
    for (qsizetype i = 0; i < pic.size(); ++i) {
        const QChar c = pic[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (firstDigit < 0)
                firstDigit = i;
            lastDigit = i;
            if (seenPoint) {
                ++fracDigits;
                if (c == QLatin1Char('0'))
                    fracZeros = fracDigits;
            } else {
                ++intDigits;
                if (c == QLatin1Char('0'))
                    ++intZeros;
            }
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            if (firstDigit < 0)
                firstDigit = i;
            lastDigit = std::max(lastDigit, i);
        } else if (c == QLatin1Char(',') && !seenPoint && firstDigit >= 0) {
            thousands = true;
        } else if (c == QLatin1Char('%')) {
            percent = true;
        }
    }
    if (percent)
        value *= 100;
    // Round half away from zero at the shown decimals, as the runtime does.
    const double scale = std::pow(10.0, fracDigits);
    const double rounded = std::floor(value * scale + 0.5 + 1e-9) / scale;
    QString num = QString::number(rounded, 'f', fracDigits);
    QString intPart = num.section(QLatin1Char('.'), 0, 0);
    QString fracPart = fracDigits > 0 ? num.section(QLatin1Char('.'), 1, 1) : QString();
    if (intPart == QLatin1String("0") && intZeros == 0)
        intPart.clear();
    while (intPart.size() < intZeros)
        intPart.prepend(QLatin1Char('0'));
    while (fracPart.size() > fracZeros && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    QString digits = thousands ? groupDigits(intPart) : intPart;
    if (seenPoint && !fracPart.isEmpty())
        digits += kDecimal + fracPart;

    // Literal text before and after the number block.
    auto literal = [](const QString& s) {
        QString out;
        bool q = false;
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s[i];
            if (c == QLatin1Char('"')) {
                q = !q;
                continue;
            }
            if (!q && c == QLatin1Char('\\') && i + 1 < s.size()) {
                out += s[++i];
                continue;
            }
            if (!q && (c == QLatin1Char(',') || c == QLatin1Char('#') || c == QLatin1Char('0')))
                continue;
            out += c;
        }
        return out;
    };
    if (firstDigit < 0)
        return literal(pic);
    return literal(pic.left(firstDigit)) + digits + literal(pic.mid(lastDigit + 1));
}

QString formatNumber(const Value& v, const QString& picture)
{
    const QStringList secs = sections(picture);
    if (v.isNull() || v.isEmpty())
        return secs.size() >= 4 ? formatNumberSection(0, secs[3]).remove(QLatin1Char('0')) : QString();
    const double d = v.toDouble();
    if (d < 0 && secs.size() >= 2 && !secs[1].isEmpty())
        return formatNumberSection(-d, secs[1]);
    if (d == 0 && secs.size() >= 3 && !secs[2].isEmpty())
        return formatNumberSection(0, secs[2]);
    QString s = formatNumberSection(std::fabs(d), secs[0]);
    // A negative number that does not round to zero keeps its sign.
    if (d < 0 && std::any_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); }))
        s.prepend(QLatin1Char('-'));
    return s;
}

const char* const kMonths[] = {"januar", "februar", "mart", "april", "maj", "jun",
                               "jul", "avgust", "septembar", "oktobar", "novembar", "decembar"};
const char* const kDays[] = {"ponedeljak", "utorak", "sreda", "četvrtak", "petak", "subota", "nedelja"};

// "m" right before seconds ("mm:ss") means minutes, as after hours.
bool minutesFollow(const QString& pic, qsizetype from)
{
    for (qsizetype i = from; i < pic.size(); ++i) {
        if (pic[i].isLetter())
            return pic[i].toLower() == QLatin1Char('s');
    }
    return false;
}

QString formatDate(const QDateTime& dt, const QString& pic)
{
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pic.size();) {
        const QChar c = pic[i].toLower();
        qsizetype run = 1;
        while (i + run < pic.size() && pic[i + run].toLower() == c)
            ++run;
        if (pic[i] == QLatin1Char('"')) {
            const qsizetype end = pic.indexOf(QLatin1Char('"'), i + 1);
            out += pic.mid(i + 1, (end < 0 ? pic.size() : end) - i - 1);
            i = end < 0 ? pic.size() : end + 1;
            continue;
        }
        if (pic[i] == QLatin1Char('\\') && i + 1 < pic.size()) {
            out += pic[i + 1];
            i += 2;
            continue;
        }
        const QDate d = dt.date();
        const QTime t = dt.time();
        if (c == QLatin1Char('d')) {
            if (run == 1) out += QString::number(d.day());
            else if (run == 2) out += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            else if (run == 3) out += QString::fromUtf8(kDays[d.dayOfWeek() - 1]).left(3);
            else out += QString::fromUtf8(kDays[d.dayOfWeek() - 1]);
        } else if (c == QLatin1Char('m') && !afterHour && !minutesFollow(pic, i + run)) {
            if (run == 1) out += QString::number(d.month());
            else if (run == 2) out += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            else if (run == 3) out += QString::fromUtf8(kMonths[d.month() - 1]).left(3);
            else out += QString::fromUtf8(kMonths[d.month() - 1]);
        } else if (c == QLatin1Char('y')) {
            out += run <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0')) : QString::number(d.year());
        } else if (c == QLatin1Char('h')) {
            out += run == 1 ? QString::number(t.hour()) : QStringLiteral("%1").arg(t.hour(), 2, 10, QLatin1Char('0'));
            afterHour = true;
            i += run;
            continue;
        } else if (c == QLatin1Char('n') || c == QLatin1Char('m')) {
            out += run == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
        } else if (c == QLatin1Char('s')) {
            out += run == 1 ? QString::number(t.second()) : QStringLiteral("%1").arg(t.second(), 2, 10, QLatin1Char('0'));
        } else if (pic[i] == QLatin1Char('/')) {
            out += QString(QLatin1Char('.')).repeated(run);
            i += run;
            continue;
        } else {
            out += pic.mid(i, run);
            i += run;
            continue;  // separators keep "h:m" together
        }
        afterHour = false;
        i += run;
    }
    return out;
}

bool looksLikeDatePicture(const QString& pic)
{
    bool quoted = false;
    for (QChar c : pic) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (quoted)
            continue;
        const QChar l = c.toLower();
        if (l == QLatin1Char('d') || l == QLatin1Char('y') || l == QLatin1Char('h') || l == QLatin1Char('n')
            || l == QLatin1Char('m') || l == QLatin1Char('s'))
            return true;
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            return false;
    }
    return false;
}

} // namespace

QString formatValue(const Value& v, const QString& picture)
{
    if (v.isObject())
        return formatValue(plainValue(v), picture);
    if (picture.isEmpty())
        return v.isNull() ? QString() : v.toString();
    // Named formats.
    if (is(picture, "General Number"))
        return v.isNull() ? QString() : numberText(v.toDouble());
    if (is(picture, "Currency"))
        return v.isNull() ? QString() : formatNumber(v, QStringLiteral("#,##0.00 \"din.\";-#,##0.00 \"din.\""));
    if (is(picture, "Fixed"))
        return formatNumber(v, QStringLiteral("0.00"));
    if (is(picture, "Standard"))
        return formatNumber(v, QStringLiteral("#,##0.00"));
    if (is(picture, "Percent"))
        return formatNumber(v, QStringLiteral("0.00%"));
    if (is(picture, "Scientific"))
        return v.isNull() ? QString() : QString::number(v.toDouble(), 'E', 2).replace(QLatin1Char('.'), kDecimal);
    if (is(picture, "Yes/No") || is(picture, "True/False") || is(picture, "On/Off")) {
        if (v.isNull())
            return QString();
        const bool b = v.toBool();
        if (is(picture, "Yes/No"))
            return b ? QStringLiteral("Da") : QStringLiteral("Ne");
        if (is(picture, "On/Off"))
            return b ? QStringLiteral("Uključeno") : QStringLiteral("Isključeno");
        return b ? QStringLiteral("True") : QStringLiteral("False");
    }
    if (v.isNull() || v.isEmpty())
        return looksLikeDatePicture(picture) ? QString() : formatNumber(v, picture);
    const bool dateLike = v.isDate() || (v.isString() && !v.isNumeric());
    if (is(picture, "Short Date") || is(picture, "Medium Date") || is(picture, "Long Date")
        || is(picture, "General Date") || is(picture, "Short Time") || is(picture, "Medium Time")
        || is(picture, "Long Time")) {
        const QDateTime d = v.toDate();
        if (is(picture, "Short Date")) return formatDate(d, QStringLiteral("dd.mm.yyyy"));
        if (is(picture, "Medium Date")) return formatDate(d, QStringLiteral("dd-mmm-yy"));
        if (is(picture, "Long Date")) return formatDate(d, QStringLiteral("d. mmmm yyyy"));
        if (is(picture, "Short Time")) return formatDate(d, QStringLiteral("hh:nn"));
        if (is(picture, "Long Time") || is(picture, "Medium Time")) return formatDate(d, QStringLiteral("hh:nn:ss"));
        return Value(d).toString();
    }
    if (looksLikeDatePicture(picture)) {
        if (!dateLike && !v.isNumber())
            return v.toString();
        return formatDate(v.toDate(), picture);
    }
    if (v.isString()) {
        if (!v.isNumeric()) {
            // Text pictures: '>' upper case, '<' lower case, anything else as is.
            if (picture.contains(QLatin1Char('>')))
                return v.toString().toUpper();
            if (picture.contains(QLatin1Char('<')))
                return v.toString().toLower();
            return v.toString();
        }
    }
    if (v.isDate())
        return formatNumber(Value(v.toDouble()), picture);
    return formatNumber(v, picture);
}

} // namespace vrk::reports
