// Stand-in for the inventory-terminal program: takes an unposted document
// ("/dok /b<id> /p<change kind>") and logs it.
#include "companions/support/CompanionLog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonObject>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString program = QStringLiteral("vrkpopispc");
    QCoreApplication::setApplicationName(program);
    const QStringList args = app.arguments().mid(1);
    QJsonObject log;
    for (const QString& a : args) {
        if (a.startsWith(QStringLiteral("/b"), Qt::CaseInsensitive))
            log.insert(QStringLiteral("dokument"), a.mid(2));
        else if (a.startsWith(QStringLiteral("/p"), Qt::CaseInsensitive))
            log.insert(QStringLiteral("promena"), a.mid(2));
    }
    const bool ok = args.value(0).compare(QStringLiteral("/dok"), Qt::CaseInsensitive) == 0 && log.contains(QStringLiteral("dokument"));
    log.insert(QStringLiteral("rezultat"), ok ? QStringLiteral("primljeno") : QStringLiteral("nepoznata komanda"));
    vrk::companions::writeLog(program, args, log);
    return ok ? 0 : 2;
}
