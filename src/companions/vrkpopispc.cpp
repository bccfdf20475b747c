// Stand-in for the inventory-terminal program: for an unposted count
// ("/dok /b<id> /p<change kind>") it reads the terminal's file into the
// count in the working database the program published, and logs what it
// did.  A fault in the file writes nothing and exits with 1.
#include "companions/support/CompanionLog.h"
#include "core/launch/PrateciProgramiVeza.h"
#include "goods/count/PopisKnjige.h"
#include "platform/ado/Connection.h"
#include "platform/shell/PrivateFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

int main(int argc, char* argv[])
{
    vrk::shell::setPrivateFileCreationMask();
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
    bool brojOk = false;
    const int broj = log.value(QStringLiteral("dokument")).toString().toInt(&brojOk);
    if (args.value(0).compare(QStringLiteral("/dok"), Qt::CaseInsensitive) != 0 || !brojOk) {
        log.insert(QStringLiteral("rezultat"), QStringLiteral("nepoznata komanda"));
        vrk::companions::writeLog(program, args, log);
        return 2;
    }
    vrk::ado::Connection c;
    QString greska;
    if (!vrk::app::openPublishedWorkingDatabase(c, &greska)) {
        log.insert(QStringLiteral("rezultat"), QStringLiteral("greska"));
        log.insert(QStringLiteral("greska"), QStringLiteral("radna baza se ne otvara: ") + greska);
        vrk::companions::writeLog(program, args, log);
        return 1;
    }
    const QString fajl = vrk::goods::terminalFajl(QCoreApplication::applicationDirPath());
    log.insert(QStringLiteral("fajl"), fajl);
    QStringList poruke;
    const bool ok = vrk::goods::UcitajSaTerminala(c, broj, fajl, &poruke);
    log.insert(QStringLiteral("rezultat"), ok ? QStringLiteral("ucitano") : QStringLiteral("greska"));
    if (!poruke.isEmpty())
        log.insert(QStringLiteral("poruke"), QJsonArray::fromStringList(poruke));
    vrk::companions::writeLog(program, args, log);
    return ok ? 0 : 1;
}
