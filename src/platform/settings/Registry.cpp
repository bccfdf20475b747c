/*
 * Stores string settings in one INI file per application inside a given folder. Each call opens
 * its own QSettings on that file, so the object itself holds nothing but the folder.
 */
#include "platform/settings/Registry.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>

namespace vrk::settings {

namespace {
QString keyOf(const QString& section, const QString& key)
{
    // QSettings takes the part before the slash as the group, which becomes the section in the INI
    // file.
    return section + QLatin1Char('/') + key;
}
} // namespace

Registry::Registry(const QString& folder) : m_folder(folder) {}

QString Registry::fileOf(const QString& application) const
{
    return QDir(m_folder).filePath(application + QStringLiteral(".ini"));
}

QString Registry::value(const QString& application, const QString& section, const QString& key,
                        const QString& defaultValue) const
{
    const QSettings s(fileOf(application), QSettings::IniFormat);
    return s.value(keyOf(section, key), defaultValue).toString();
}

bool Registry::setValue(const QString& application, const QString& section, const QString& key,
                        const QString& value)
{
    if (!QDir().mkpath(m_folder))
        return false;
    QSettings s(fileOf(application), QSettings::IniFormat);
    s.setValue(keyOf(section, key), value);
    // Writes the change out now, so that status() on the next line can report a failed write.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool Registry::remove(const QString& application, const QString& section, const QString& key)
{
    QSettings s(fileOf(application), QSettings::IniFormat);
    s.remove(keyOf(section, key));
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace vrk::settings
