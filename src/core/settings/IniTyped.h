#pragma once
// The settings convention in one call: read a key, and when it is empty use
// the caller's default and write it back under the same key at once.  Yes/no
// values read from "True"/"False" and "1"/"0"; numbers from either decimal
// mark.  A stored text that is not of the expected kind gives the default
// and is left as it is.

#include <QtCore/QString>

namespace vrk::app {

QString iniText(const QString& section, const QString& key, const QString& defaultValue);
bool iniYesNo(const QString& section, const QString& key, bool defaultValue);
double iniNumber(const QString& section, const QString& key, double defaultValue);
int iniInteger(const QString& section, const QString& key, int defaultValue);

QString localIniText(const QString& section, const QString& key, const QString& defaultValue);
bool localIniYesNo(const QString& section, const QString& key, bool defaultValue);

} // namespace vrk::app
