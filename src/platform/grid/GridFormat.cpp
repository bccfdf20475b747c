#include "platform/grid/GridFormat.h"
#include "platform/core/Money.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

namespace vrk {

namespace {
GridValueFormatter& installed()
{
    static GridValueFormatter f;
    return f;
}

QString formatNumber(double v, const QString& picture)
{
    // Picture "#,##0.00": grouping when a ',' stands before the '.', the
    // decimals are the '0'/'#' after the '.'.
    const int dot = picture.indexOf(QLatin1Char('.'));
    const QString intPart = dot >= 0 ? picture.left(dot) : picture;
    const QString frac = dot >= 0 ? picture.mid(dot + 1) : QString();
    int minDec = 0, maxDec = 0;
    for (const QChar c : frac) {
        if (c == QLatin1Char('0')) { ++minDec; ++maxDec; }
        else if (c == QLatin1Char('#')) ++maxDec;
        else break;
    }
    QLocale loc;
    if (!intPart.contains(QLatin1Char(',')))
        loc.setNumberOptions(QLocale::OmitGroupSeparator);
    QString s = loc.toString(v, 'f', maxDec);
    if (maxDec > minDec) {
        const QChar point = loc.decimalPoint().at(0);
        while (s.size() > 0 && maxDec > minDec && s.endsWith(QLatin1Char('0'))) {
            s.chop(1);
            --maxDec;
        }
        if (s.endsWith(point) && minDec == 0)
            s.chop(1);
    }
    if (intPart.endsWith(QLatin1Char('#')) && !intPart.contains(QLatin1Char('0'))) {
        // "#.##" shows no leading zero.
        const QString zero = QStringLiteral("0") + loc.decimalPoint();
        if (s.startsWith(zero))
            s.remove(0, 1);
        else if (s == QLatin1String("0"))
            s.clear();
    }
    return s;
}

QString formatDate(const QDateTime& dt, QString picture)
{
    // The design's pictures write months as "mm" and minutes as "nn".
    picture.replace(QLatin1String("mm"), QLatin1String("MM"));
    picture.replace(QLatin1String("nn"), QLatin1String("mm"));
    return dt.toString(picture);
}
}

void setGridValueFormatter(GridValueFormatter formatter) { installed() = std::move(formatter); }

QString formatGridValue(const QVariant& value, const QString& format)
{
    if (installed())
        return installed()(value, format);
    return simpleGridFormat(value, format);
}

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

double gridNumber(const QVariant& value, bool* ok)
{
    if (value.userType() == qMetaTypeId<Money>()) {
        if (ok)
            *ok = true;
        return value.value<Money>().toDouble();
    }
    return value.toDouble(ok);
}

QString simpleGridFormat(const QVariant& value, const QString& format)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (format.isEmpty()) {
        if (value.userType() == qMetaTypeId<Money>()) {
            QString s = value.value<Money>().toString(4, QLocale().decimalPoint().at(0));
            while (s.contains(QLocale().decimalPoint()) && s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLocale().decimalPoint()))
                s.chop(1);
            return s;
        }
        if (value.typeId() == QMetaType::Double)
            return QLocale().toString(value.toDouble(), 'g', 15);
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        return value.toString();
    }
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return formatDate(value.toDateTime(), format);
    bool ok = false;
    const double v = isGridNumber(value) ? gridNumber(value, &ok) : value.toString().toDouble(&ok);
    if (ok && !format.contains(QLatin1Char('d'), Qt::CaseInsensitive)
        && !format.contains(QLatin1Char('y'), Qt::CaseInsensitive))
        return formatNumber(v, format);
    return value.toString();
}

} // namespace vrk
