/*
 * Converts between a byte and its eight-character bit text, in both directions, keeping no state
 * between calls.
 */
#include "db/BitString.h"

namespace ModSQLBuild {

quint8 BinarniUBroj(const QString& bitovi, bool* ok)
{
    const QString s = (QStringLiteral("0000000") + bitovi).right(8);
    int sum = 0;
    for (int i = 0; i < s.size(); ++i) {
        const QChar ch = s.at(s.size() - 1 - i);
        if (!ch.isDigit() || ch.digitValue() < 0) {
            if (ok)
                *ok = false;
            return 0;
        }
        // Any decimal digit counts, weighted by its place: "200" gives 2 << 2 = 8, and "20000000"
        // gives 256, which the range check refuses.
        sum += ch.digitValue() << i;
    }
    if (sum > 255) {
        if (ok)
            *ok = false;
        return 0;
    }
    if (ok)
        *ok = true;
    return quint8(sum);
}

QString BrojUBinarni(quint8 broj)
{
    QString s;
    for (int bit = 0; bit < 8; ++bit)
        s.prepend((broj >> bit) & 1 ? u'1' : u'0');
    return s;
}

} // namespace ModSQLBuild
