/*
 * Keeps one append-only log per program: writeLog adds an entry as a line of compact JSON, readLog
 * turns the lines back into objects, and logPath gives both the same file.
 */
#include "companions/support/CompanionLog.h"

#include "core/settings/AppPaths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace vrk::companions {

QString logPath(const QString& program)
{
    return QDir(app::userDataFolder()).filePath(QStringLiteral("prateci/") + program + QStringLiteral(".log"));
}

void writeLog(const QString& program, const QStringList& arguments, const QJsonObject& details)
{
    // The details go in first, so a detail named "program", "folder" or "arguments" is replaced by
    // the value set here.
    QJsonObject entry = details;
    entry.insert(QStringLiteral("program"), program);
    entry.insert(QStringLiteral("folder"), QDir::currentPath());
    entry.insert(QStringLiteral("arguments"), QJsonArray::fromStringList(arguments));
    const QString path = logPath(program);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // One write per entry in append mode: entries of two instances never mix.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}

QList<QJsonObject> readLog(const QString& program)
{
    QList<QJsonObject> out;
    QFile f(logPath(program));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // A missing log gives an empty list, and a line that does not parse as an object still adds an
    // empty one.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            out << QJsonDocument::fromJson(line).object();
    return out;
}

} // namespace vrk::companions
