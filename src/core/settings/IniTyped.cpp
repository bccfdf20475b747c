#include "core/settings/IniTyped.h"

#include "core/settings/IniVrednost.h"
#include "platform/settings/IniValue.h"

#include <cmath>

namespace vrk::app {

namespace {

using Accessor = QString (*)(const QString&, const QString&, const QString&, const QVariant&);

QString shared(const QString& mode, const QString& section, const QString& key, const QVariant& value)
{
    return MojModul::IniVrednost(mode, section, key, value);
}

QString local(const QString& mode, const QString& section, const QString& key, const QVariant& value)
{
    return MojModul::LokalniIniVrednost(mode, section, key, value);
}

// The stored text, or empty text after writing the default back.
QString readOrWrite(Accessor access, const QString& section, const QString& key, const QString& defaultText)
{
    const QString stored = access(QStringLiteral("GET"), section, key, QVariant());
    if (stored.isEmpty() && !defaultText.isEmpty())
        access(QStringLiteral("WRITE"), section, key, defaultText);
    return stored;
}

bool yesNo(Accessor access, const QString& section, const QString& key, bool defaultValue)
{
    const QString t = readOrWrite(access, section, key, settings::formatYesNo(defaultValue));
    return settings::parseYesNo(t).value_or(defaultValue);
}

} // namespace

QString iniText(const QString& section, const QString& key, const QString& defaultValue)
{
    const QString t = readOrWrite(shared, section, key, defaultValue);
    return t.isEmpty() ? defaultValue : t;
}

bool iniYesNo(const QString& section, const QString& key, bool defaultValue)
{
    return yesNo(shared, section, key, defaultValue);
}

double iniNumber(const QString& section, const QString& key, double defaultValue)
{
    const QString t = readOrWrite(shared, section, key, settings::formatNumber(defaultValue));
    return settings::parseNumber(t).value_or(defaultValue);
}

int iniInteger(const QString& section, const QString& key, int defaultValue)
{
    const QString t = readOrWrite(shared, section, key, QString::number(defaultValue));
    const auto n = settings::parseNumber(t);
    return n ? int(std::nearbyint(*n)) : defaultValue;
}

QString localIniText(const QString& section, const QString& key, const QString& defaultValue)
{
    const QString t = readOrWrite(local, section, key, defaultValue);
    return t.isEmpty() ? defaultValue : t;
}

bool localIniYesNo(const QString& section, const QString& key, bool defaultValue)
{
    return yesNo(local, section, key, defaultValue);
}

} // namespace vrk::app
