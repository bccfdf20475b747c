/*
 * Reads version stamps part by part and maps executable names to variant numbers; bad input falls
 * back to a default instead of failing.
 */
#include "db/VerzijaPrograma.h"

#include <QtCore/QStringList>

namespace vrk::db {

int revision(const QString& stamp)
{
    const QStringList parts = stamp.trimmed().split(u'.');
    if (parts.size() < 3)
        return 0;
    bool ok = false;
    const int r = parts.at(2).trimmed().toInt(&ok);
    // 70000 is a readable number but outside the 16-bit range, so it gives 0, not a wrapped value.
    return ok && r >= -32768 && r <= 32767 ? r : 0;
}

int compareVersions(const QString& a, const QString& b)
{
    const QStringList pa = a.trimmed().split(u'.');
    const QStringList pb = b.trimmed().split(u'.');
    const qsizetype n = std::max(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        // The shorter stamp is padded with zeros: "2.1" and "2.1.0" compare equal, and so do "2.x"
        // and "2.0".
        bool ok = false;
        const qlonglong x = i < pa.size() ? pa.at(i).trimmed().toLongLong(&ok) : 0;
        const qlonglong va = ok ? x : 0;
        const qlonglong y = i < pb.size() ? pb.at(i).trimmed().toLongLong(&ok) : 0;
        const qlonglong vb = ok ? y : 0;
        if (va != vb)
            return va < vb ? -1 : 1;
    }
    return 0;
}

int programVariant(const QString& executableName)
{
    static const char* const names[] = {"VRKPRO", "ZOZIDO", "VEDORO", "LOMREK", "PLATEKUF"};
    const QString upper = executableName.toUpper();
    // The variant number is the position in the table plus one, so the order of the names matters.
    for (int i = 0; i < 5; ++i)
        if (upper == QLatin1String(names[i]))
            return i + 1;
    return 1;
}

} // namespace vrk::db
