// Stand-in for the reports and tax-forms companion: balance reports, the
// delivery-note report, the VAT return and the PD form, and (where the
// firm does not fiscalise) documents to PDF and e-mail.  It logs what it
// was asked to make.
#include "companions/support/CompanionLog.h"
#include "companions/support/Komanda.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

using namespace vrk::companions;

int main(int argc, char* argv[])
{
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
    if (k.naziv == u"PRPDV") {
        // The firm code and the two fields of the return's head, as given.
        log.insert(QStringLiteral("firma"), args.value(1));
        log.insert(QStringLiteral("polja"), QJsonArray::fromStringList(args.mid(2)));
    }
    writeLog(program, args, log);
    return poznata ? 0 : 2;
}
