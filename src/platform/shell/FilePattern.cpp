/*
 * Expands a wildcard path by listing its folder with the last part as name filter.
 */
#include "platform/shell/FilePattern.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace vrk::shell {

QStringList expandFilePattern(const QString& pattern)
{
    QString p = pattern.trimmed();
    // The size check keeps a lone quotation mark from counting as both ends.
    if (p.size() >= 2 && p.startsWith(QLatin1Char('"')) && p.endsWith(QLatin1Char('"')))
        p = p.mid(1, p.size() - 2);
    if (p.isEmpty())
        return {};
    // Wildcards work in the last part only.
    const QFileInfo info(p);
    QStringList out;
    // Without QDir::CaseSensitive the name filter ignores letter case.
    for (const QFileInfo& f : info.absoluteDir().entryInfoList({info.fileName()}, QDir::Files, QDir::Name))
        out << f.absoluteFilePath();
    return out;
}

} // namespace vrk::shell
