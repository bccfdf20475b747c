// Stand-in for the fiscalisation, PDF and e-mail companion.  It fiscalises
// the invoice a document command names (writing the fiscal codes into its
// head), takes files to mail and QR codes to read, and logs every request.
#include "core/launch/PrateciProgramiVeza.h"
#include "companions/support/CompanionLog.h"
#include "companions/support/Fiskalizacija.h"
#include "companions/support/Komanda.h"
#include "platform/ado/Connection.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>

using namespace vrk::companions;

namespace {

const QString kProgram = QStringLiteral("vrkfisk");

int fiskalizujDokument(const QStringList& args, const Komanda& k)
{
    const QString vrsta = k.naziv.mid(5);  // EMAILVP -> VP
    const QString dokument = k.vrednosti.value(0);
    QJsonObject log{{QStringLiteral("komanda"), k.naziv}, {QStringLiteral("vrsta"), vrsta},
                    {QStringLiteral("dokument"), dokument}};
    vrk::ado::Connection c;
    QString greska;
    FiskalniKodovi kodovi;
    if (!vrk::app::openPublishedWorkingDatabase(c, &greska) || !fiskalizuj(c, vrsta, dokument, &kodovi, &greska)) {
        log.insert(QStringLiteral("rezultat"), QStringLiteral("greska"));
        log.insert(QStringLiteral("greska"), greska);
        writeLog(kProgram, args, log);
        return 1;
    }
    log.insert(QStringLiteral("rezultat"), QStringLiteral("fiskalizovan"));
    log.insert(QStringLiteral("Ikof"), kodovi.Ikof);
    log.insert(QStringLiteral("Jikr"), kodovi.Jikr);
    writeLog(kProgram, args, log);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(kProgram);
    const QStringList args = app.arguments().mid(1);
    const Komanda k = procitajKomandu(args);
    if (k.naziv == u"EMAILVP" || k.naziv == u"EMAILMP" || k.naziv == u"EMAILUSL" || k.naziv == u"EMAILKNJ")
        return fiskalizujDokument(args, k);
    if (k.naziv == u"FAJLNAMAIL") {
        const QString fajl = k.vrednosti.value(0);
        const bool postoji = QFileInfo(fajl).isFile();
        writeLog(kProgram, args,
                 {{QStringLiteral("komanda"), k.naziv}, {QStringLiteral("fajl"), fajl},
                  {QStringLiteral("rezultat"), postoji ? QStringLiteral("poslat") : QStringLiteral("nema fajla")}});
        return postoji ? 0 : 1;
    }
    if (k.naziv == u"QRCODEURA" || k.naziv == u"QRCODEIRA") {
        writeLog(kProgram, args,
                 {{QStringLiteral("komanda"), k.naziv}, {QStringLiteral("podaci"), k.vrednosti.value(0)},
                  {QStringLiteral("rezultat"), QStringLiteral("primljeno")}});
        return 0;
    }
    writeLog(kProgram, args, {{QStringLiteral("rezultat"), QStringLiteral("nepoznata komanda")}});
    return 2;
}
