// Stand-in for the fiscalisation, PDF and e-mail companion.  It fiscalises
// the invoice a document command names (writing the fiscal codes into its
// head), takes files to mail and QR codes to read, and logs every request.
#include "core/launch/PrateciProgramiVeza.h"
#include "companions/support/CompanionLog.h"
#include "companions/support/Fiskalizacija.h"
#include "companions/support/Komanda.h"
#include "platform/ado/Connection.h"
#include "platform/shell/PrivateFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

using namespace vrk::companions;

namespace {

const QString kProgram = QStringLiteral("vrkfisk");

// The log answers for what was done: "fiskalizovan" with the codes written,
// "vec fiskalizovan" with those the head holds, or "greska" with the reason;
// a refusal exits with 1, so the program never reads success where there
// was none.
int fiskalizujDokument(const QStringList& args, const Komanda& k)
{
    const QString vrsta = k.naziv.mid(5);  // EMAILVP -> VP
    const QString dokument = k.vrednosti.value(0);
    QJsonObject log{{QStringLiteral("komanda"), k.naziv}, {QStringLiteral("vrsta"), vrsta},
                    {QStringLiteral("dokument"), dokument}};
    vrk::ado::Connection c;
    RezultatFiskalizacije r;
    QString greska;
    if (!vrk::app::openPublishedWorkingDatabase(c, &greska))
        r.greska = vrsta + u' ' + dokument + QStringLiteral(": radna baza se ne otvara: ") + greska;
    else
        r = fiskalizuj(c, vrsta, dokument);
    if (!r.uspeh()) {
        log.insert(QStringLiteral("rezultat"), QStringLiteral("greska"));
        log.insert(QStringLiteral("greska"), r.greska);
        writeLog(kProgram, args, log);
        return 1;
    }
    log.insert(QStringLiteral("rezultat"), r.ishod == RezultatFiskalizacije::Ishod::Fiskalizovan
                                               ? QStringLiteral("fiskalizovan")
                                               : QStringLiteral("vec fiskalizovan"));
    log.insert(QStringLiteral("Ikof"), r.kodovi.Ikof);
    log.insert(QStringLiteral("Jikr"), r.kodovi.Jikr);
    if (vrsta == u"KNJ")
        log.insert(QStringLiteral("reference"), QJsonArray::fromStringList(r.reference));
    writeLog(kProgram, args, log);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    vrk::shell::setPrivateFileCreationMask();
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
