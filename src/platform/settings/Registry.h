#pragma once
// The current user's application settings (application, section, key), the
// place older installations kept a few values in.  One ini file per
// application name in the given folder.

#include <QtCore/QString>

namespace vrk::settings {

class Registry
{
public:
    explicit Registry(const QString& folder);

    QString value(const QString& application, const QString& section, const QString& key,
                  const QString& defaultValue = QString()) const;
    bool setValue(const QString& application, const QString& section, const QString& key,
                  const QString& value);
    bool remove(const QString& application, const QString& section, const QString& key);

private:
    QString fileOf(const QString& application) const;
    QString m_folder;
};

} // namespace vrk::settings
