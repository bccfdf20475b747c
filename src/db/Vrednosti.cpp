/*
 * Turns QVariants of mixed origin into amounts, numbers, dates, texts and yes/no values. The
 * Procitaj functions return an empty optional for what they cannot read; the Nz functions put a
 * default in its place, some by calling those readers and some by branching on the type
 * themselves. VrednostZaKolonu picks the reader from the column's type code. A true Bool is -1 as
 * an amount and in NzBroj, 1 for a whole-number column, and nothing in ProcitajBroj.
 */
#include "db/Vrednosti.h"
#include "db/TipoviPolja.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include <cmath>

namespace MojModul {

namespace {

// The day given to a bare time of day, so that it can travel as a QDateTime.
const QDate& nultiDatum()
{
    static const QDate d(1899, 12, 30);
    return d;
}

// Largest whole amount the 64-bit money type holds.
constexpr double kMoneyLimit = 922337203685477.0;

// Bool is not among them: the callers that accept it test for it separately, because their values
// for true differ.
bool isWholeNumberType(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// The C locale is tried first and Money::parse only on what it rejects, so "12.5" never reaches
// the parser. The C locale also reads "nan" and "inf", so a caller that needs a finite result must
// test it.
std::optional<double> numberFromText(QString text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    double v = QLocale::c().toDouble(text, &ok);
    if (ok)
        return v;
    if (const auto m = vrk::Money::parse(text))
        return m->toDouble();
    return std::nullopt;
}

// Two-digit years fall in 1930..2029, as the classic date conversion read them.
QDate withCentury(QDate d, bool twoDigitYear)
{
    // QDate puts two digits in the 1900s: 24 arrives as 1924 and becomes 2024, while 30 stays
    // 1930.
    if (twoDigitYear && d.isValid() && d.year() < 1930)
        d = d.addYears(100);
    return d;
}

} // namespace

// Text of blanks alone is not empty here; ProcitajBroj and ProcitajDatum trim it later and then
// find nothing to read.
bool JePrazno(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    const int type = value.typeId();
    if (type == QMetaType::QString || type == QMetaType::QByteArray)
        return value.toString().isEmpty();
    return false;
}

std::optional<vrk::Money> ProcitajIznos(const QVariant& value)
{
    if (JePrazno(value))
        return std::nullopt;
    const int type = value.typeId();
    if (type == qMetaTypeId<vrk::Money>())
        return value.value<vrk::Money>();
    if (type == QMetaType::Bool)
        return vrk::Money::fromInt(value.toBool() ? -1 : 0);
    if (isWholeNumberType(type)) {
        const qint64 whole = value.toLongLong();
        if (std::abs(double(whole)) > kMoneyLimit)
            return std::nullopt;
        return vrk::Money::fromInt(whole);
    }
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double d = value.toDouble();
        // NaN would pass the limit test, since a greater-than comparison with it is false, so
        // isfinite is needed as well.
        if (!std::isfinite(d) || std::fabs(d) > kMoneyLimit)
            return std::nullopt;
        return vrk::Money::fromDouble(d);
    }
    if (type == QMetaType::QString || type == QMetaType::QByteArray)
        return vrk::Money::parse(value.toString());
    return std::nullopt;
}

std::optional<double> ProcitajBroj(const QVariant& value)
{
    if (JePrazno(value))
        return std::nullopt;
    const int type = value.typeId();
    std::optional<double> d;
    if (type == qMetaTypeId<vrk::Money>())
        d = value.value<vrk::Money>().toDouble();
    else if (type == QMetaType::Double || type == QMetaType::Float || isWholeNumberType(type))
        d = value.toDouble();
    else if (type == QMetaType::QString || type == QMetaType::QByteArray)
        d = numberFromText(value.toString());
    // A Bool matches no branch above and so ends here as no number.
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    return d;
}

bool CeoBrojStaje(int adoType, double value)
{
    // A whole number beyond 9e15 is no longer exact in a double, whatever
    // the column could hold.
    constexpr double kNajvise = 9.0e15;
    // The ranges include both ends: code 17 takes 0 and 255 and refuses 256. NaN fails in each
    // case. Fractions are not tested here; VrednostZaKolonu does that before it calls.
    switch (adoType) {
    case 16: return value >= -128 && value <= 127;
    case 17: return value >= 0 && value <= 255;
    case 2: return value >= -32768 && value <= 32767;
    case 18: return value >= 0 && value <= 65535;
    case 3: return value >= -2147483648.0 && value <= 2147483647.0;
    case 19: return value >= 0 && value <= 4294967295.0;
    case 21: return value >= 0 && value <= kNajvise;
    default: return std::fabs(value) <= kNajvise;
    }
}

// An empty optional means the value was refused, while an optional holding an empty QVariant means
// null, so test the optional before the value. Empty text is not null here: a money, number or
// date column refuses it.
std::optional<QVariant> VrednostZaKolonu(int adoType, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QVariant();
    switch (adoType) {
    case 72: case 128: case 204: case 205:  // GUID and binary
        return value;
    case 6: case 14: case 131: {           // money and decimals
        const auto m = ProcitajIznos(value);
        return m ? std::optional<QVariant>(QVariant::fromValue(*m)) : std::nullopt;
    }
    default:
        break;
    }
    if (ModSQLBuild::JeDatumskiTip(adoType)) {
        const auto d = ProcitajDatum(value);
        if (!d)
            return std::nullopt;
        return d->time() == QTime(0, 0) ? QVariant(d->date()) : QVariant(*d);
    }
    if (ModSQLBuild::JeCelobrojniTip(adoType)) {
        // ProcitajBroj gives nothing for a Bool, so it is settled first, as 1 and not the -1 used
        // for amounts.
        if (value.typeId() == QMetaType::Bool)
            return QVariant(value.toBool() ? 1 : 0);
        const auto d = ProcitajBroj(value);
        // 3.0 passes and 3.5 is refused, not rounded; the range test also keeps the cast below
        // within qlonglong.
        if (!d || *d != std::trunc(*d) || !CeoBrojStaje(adoType, *d))
            return std::nullopt;
        return QVariant(qlonglong(*d));
    }
    if (ModSQLBuild::JeNumerickiTip(adoType)) {
        const auto d = ProcitajBroj(value);
        return d ? std::optional<QVariant>(QVariant(*d)) : std::nullopt;
    }
    return value;
}

std::optional<QDateTime> ProcitajDatum(const QVariant& value)
{
    if (JePrazno(value))
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? std::optional<QDateTime>(QDateTime(d, QTime(0, 0))) : std::nullopt;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? std::optional<QDateTime>(dt) : std::nullopt;
    }
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        return t.isValid() ? std::optional<QDateTime>(QDateTime(nultiDatum(), t)) : std::nullopt;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray:
        break;
    default:
        return std::nullopt;
    }
    QString text = value.toString().trimmed();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);  // "05.03.2024." as Serbian dates are often written
    // Formats with a time come first, then dates with four-digit years, then two-digit years, and
    // a bare time last. The whole text must match, so "5.3.24" fails each earlier format and
    // becomes 5 March 2024.
    static const char* const withTime[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                                           "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss.zzz",
                                           "yyyy-MM-dd HH:mm", "d.M.yyyy H:mm:ss", "d.M.yyyy H:mm"};
    for (const char* f : withTime) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    for (const char* f : {"yyyy-MM-dd", "d.M.yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(text, QLatin1String(f));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    for (const char* f : {"d.M.yy", "d/M/yy"}) {
        const QDate d = withCentury(QDate::fromString(text, QLatin1String(f)), true);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    for (const char* f : {"H:mm:ss", "H:mm"}) {
        const QTime t = QTime::fromString(text, QLatin1String(f));
        if (t.isValid())
            return QDateTime(nultiDatum(), t);
    }
    return std::nullopt;
}

vrk::Money NzIznos(const QVariant& value, vrk::Money inCaseOfNull)
{
    return ProcitajIznos(value).value_or(inCaseOfNull);
}

// Unlike ProcitajBroj it takes a Bool and does not filter out infinity or NaN. NzCeo and NzDaNe
// build on that: they pass NaN as the default to recognise a value that could not be read.
double NzBroj(const QVariant& value, double inCaseOfNull)
{
    if (JePrazno(value))
        return inCaseOfNull;
    const int type = value.typeId();
    if (type == qMetaTypeId<vrk::Money>())
        return value.value<vrk::Money>().toDouble();
    if (type == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    if (type == QMetaType::Double || type == QMetaType::Float || isWholeNumberType(type))
        return value.toDouble();
    if (type == QMetaType::QString || type == QMetaType::QByteArray)
        return numberFromText(value.toString()).value_or(inCaseOfNull);
    return inCaseOfNull;
}

int NzCeo(const QVariant& value, int inCaseOfNull)
{
    if (JePrazno(value))
        return inCaseOfNull;
    if (isWholeNumberType(value.typeId())) {
        const qint64 v = value.toLongLong();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return inCaseOfNull;
        return int(v);
    }
    const double d = NzBroj(value, std::nan(""));
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return inCaseOfNull;
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4. The range test above keeps the cast defined.
    return int(std::nearbyint(d));
}

// Empty text comes back as it is; the default replaces only a null or an unassigned value.
QString NzTekst(const QVariant& value, const QString& inCaseOfNull)
{
    if (!value.isValid() || value.isNull())
        return inCaseOfNull;
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        break;
    }
    if (value.typeId() == qMetaTypeId<vrk::Money>()) {
        // 12.5000 becomes "12.5" and 100.0000 becomes "100": the decimal point stops the loop
        // before the zeros of the whole part.
        QString s = value.value<vrk::Money>().toString(4);
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        return s;
    }
    return value.toString();
}

bool NzDaNe(const QVariant& value, bool inCaseOfNull)
{
    if (JePrazno(value))
        return inCaseOfNull;
    const int type = value.typeId();
    if (type == QMetaType::Bool)
        return value.toBool();
    if (type == QMetaType::QString || type == QMetaType::QByteArray) {
        const QString t = value.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    // Other text goes through NzBroj, so "-1" is yes and "0" is no; NaN marks what could not be
    // read and gives the default.
    const double d = NzBroj(value, std::nan(""));
    if (std::isnan(d))
        return inCaseOfNull;
    return d != 0.0;
}

QDate NzDatum(const QVariant& value)
{
    const auto dt = ProcitajDatum(value);
    return dt ? dt->date() : QDate();
}

std::optional<QDate> ProcitajUnetiDatum(const QString& text)
{
    static const QRegularExpression danMesec(QStringLiteral("^(\\d{1,2})[. /](\\d{1,2})[./]?$"));
    const QRegularExpressionMatch m = danMesec.match(text.trimmed());
    // A match decides alone: "29.2" in a year without that day gives nothing and is not tried in
    // another format. "5.3.24" does not match and goes on to ProcitajDatum.
    if (m.hasMatch()) {
        const QDate d(QDate::currentDate().year(), m.captured(2).toInt(), m.captured(1).toInt());
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    const auto dt = ProcitajDatum(text);
    return dt ? std::optional<QDate>(dt->date()) : std::nullopt;
}

QDateTime NzDatumVreme(const QVariant& value)
{
    return ProcitajDatum(value).value_or(QDateTime());
}

vrk::Money ZaokruziIznos(const QVariant& value, int decimals)
{
    const auto amount = ProcitajIznos(value);
    if (!amount)
        return {};
    return ZaokruziIznos(*amount, decimals);
}

vrk::Money ZaokruziIznos(vrk::Money value, int decimals)
{
    if (decimals < 0)
        return {};
    // Since 0 stands for 2, rounding to whole amounts cannot be requested here; 2.345 becomes 2.34
    // and 2.355 becomes 2.36.
    if (decimals == 0)
        decimals = 2;
    return value.rounded(decimals, vrk::Rounding::HalfEven);
}

} // namespace MojModul
