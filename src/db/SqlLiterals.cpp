/*
 * Turns dates, amounts, texts and yes/no values into SQL text ready to be joined into a statement.
 * Loose date and amount values are first read through ProcitajDatum and ProcitajIznos, and a fixed
 * literal stands in when nothing can be read. Only the date literal depends on the dialect.
 */
#include "db/SqlLiterals.h"

#include "db/RunState.h"
#include "db/Vrednosti.h"

#include <QtCore/QDateTime>

namespace MojModul {

namespace {

// A bare midnight text is recognised whatever day it was read as; otherwise only 1899-12-30 at
// midnight counts, which is day zero of OLE Automation dates.
bool isZeroDate(const QVariant& value, const QDateTime& dt)
{
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        if (t == QLatin1String("0:00:00") || t == QLatin1String("00:00:00"))
            return true;
    }
    return dt.date() == QDate(1899, 12, 30) && dt.time() == QTime(0, 0);
}

} // namespace

QString SqlDatum(const QVariant& value, bool krajDana, int dialekt)
{
    const auto dt = ProcitajDatum(value);
    if (!dt)
        return QStringLiteral("NULL");
    if (isZeroDate(value, *dt))
        return QStringLiteral("Null");
    const QDate d = dt->date();
    if (!d.isValid() || d.year() < 1)
        return QStringLiteral("Null");

    // The caller's dialect wins over the run state; when both are 0 the SQLite form is used.
    int dialect = dialekt != 0 ? dialekt : vrk::db::runState().TipBaze;
    if (dialect == 0)
        dialect = 1;
    // The padding keeps text order equal to date order where dates are compared as text: March is
    // written 03, so it sorts before 10.
    const QString day = QStringLiteral("%1-%2-%3")
                            .arg(d.year(), 4, 10, QLatin1Char('0'))
                            .arg(d.month(), 2, 10, QLatin1Char('0'))
                            .arg(d.day(), 2, 10, QLatin1Char('0'));
    // SQLite compares the ISO text, so the end of the day must be written
    // out there too, or a row at 14:30 on the last day would fall outside.
    const QString time = krajDana ? QStringLiteral(" 23:59:59") : QStringLiteral(" 00:00:00");
    switch (dialect) {
    case 1:
        return QLatin1Char('\'') + day + time + QLatin1Char('\'');
    case 2:
        return QStringLiteral("{d '") + day + QStringLiteral("'}");
    case 3:
        return QStringLiteral("TIMESTAMP '") + day + time + QLatin1Char('\'');
    default:
        return {};
    }
}

QString SqlIznos(vrk::Money amount)
{
    if (amount.isZero())
        return QStringLiteral("0");
    return amount.toString(4);
}

QString SqlIznos(const QVariant& amount)
{
    const auto m = ProcitajIznos(amount);
    return m ? SqlIznos(*m) : QStringLiteral("0");
}

QString SqlTekst(const QString& text)
{
    // An undoubled apostrophe would end the literal early; D'Or becomes 'D''Or'.
    QString out = text;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString SqlDaNe(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace MojModul
