// Stand-in for the reports and tax-forms companion: balance reports, the
// delivery-note report, the VAT return and the PD form, and (where the
// firm does not fiscalise) documents to PDF and e-mail.  It logs what it
// was asked to make.  The VAT return it writes as the file for filing
// (layout in companions/support/PdvObrazac.h).
#include "companions/support/CompanionLog.h"
#include "companions/support/Komanda.h"
#include "companions/support/PdvObrazac.h"
#include "core/launch/PrateciProgramiVeza.h"
#include "platform/ado/Connection.h"
#include "platform/shell/PrivateFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <cstdio>

using namespace vrk::companions;

int main(int argc, char* argv[])
{
    vrk::shell::setPrivateFileCreationMask();
    QCoreApplication app(argc, argv);
    const QString program = QStringLiteral("vrkizvestaji");
    QCoreApplication::setApplicationName(program);
    const QStringList args = app.arguments().mid(1);
    const Komanda k = procitajKomandu(args);
    static const QStringList poznate{
        QStringLiteral("BILANS"),   QStringLiteral("OTPREMNICAD"), QStringLiteral("PRPDV"),
        QStringLiteral("PRIJAVAPD"), QStringLiteral("EMAILVP"),     QStringLiteral("EMAILMP"),
        QStringLiteral("EMAILUSL"), QStringLiteral("EMAILKNJ"),    QStringLiteral("FAJLNAMAIL"),
        QStringLiteral("QRCODEURA"), QStringLiteral("QRCODEIRA")};
    const bool poznata = poznate.contains(k.naziv);
    QJsonObject log{{QStringLiteral("komanda"), k.naziv},
                    {QStringLiteral("rezultat"), poznata ? QStringLiteral("primljeno") : QStringLiteral("nepoznata komanda")}};
    int izlaz = poznata ? 0 : 2;
    if (k.naziv == u"PRPDV") {
        // The firm code and the two fields of the return's head, as given.
        log.insert(QStringLiteral("firma"), args.value(1));
        log.insert(QStringLiteral("polja"), QJsonArray::fromStringList(args.mid(2)));
        vrk::ado::Connection c;
        QString greska;
        IshodPdvObrasca i;
        if (args.size() != 4)
            i.greska = QStringLiteral("neispravni argumenti za %1/%2").arg(args.value(2), args.value(3));
        else if (!vrk::app::openPublishedWorkingDatabase(c, &greska))
            i.greska = QStringLiteral("radna baza nije otvorena za %1/%2: %3").arg(args.value(2), args.value(3), greska);
        else
            i = napisiPdvObrazac(c, vrk::app::publishedFirmCode(), vrk::app::publishedSharedDataFolder(), args.value(1),
                                 args.value(2), args.value(3));
        log.insert(QStringLiteral("rezultat"), i.uspeh ? QStringLiteral("upisan") : QStringLiteral("greska"));
        log.insert(i.uspeh ? QStringLiteral("fajl") : QStringLiteral("greska"), i.uspeh ? i.fajl : i.greska);
        izlaz = i.uspeh ? 0 : 1;
    }
    if (k.naziv == u"BILANS") {
        // The balances of the new chart are not made here: the program shows
        // this answer instead of taking the silence for a report.
        const QString odgovor = QStringLiteral("Bilansi po novom kontnom planu nisu dostupni na ovom računaru.");
        log.insert(QStringLiteral("odgovor"), odgovor);
        std::fputs(odgovor.toUtf8().constData(), stdout);
        izlaz = 3;
    }
    writeLog(program, args, log);
    return izlaz;
}
