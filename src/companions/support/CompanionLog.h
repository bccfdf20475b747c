#pragma once
// The log every stand-in companion keeps: one JSON object per line with
// the program's name, the folder it ran in, the arguments it received and
// what it made of them.  It lies in $XDG_STATE_HOME/vrk/prateci, so a test
// that points a run at a temporary home finds it there.

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QStringList>

namespace vrk::companions {

QString logPath(const QString& program);
// Appends one entry: program, folder (the current one), arguments, and
// the fields of `details`.
void writeLog(const QString& program, const QStringList& arguments, const QJsonObject& details = {});
QList<QJsonObject> readLog(const QString& program);

} // namespace vrk::companions
