/*
 * Starts companion programs whose paths come from the settings, mostly by two routes. Document
 * commands go through pokreniProgramZaDokumente, which picks between two keys and publishes the
 * working connection first; report, tax and rebate commands go through pokreniProgram, driven by a
 * Program record. Both turn backslashes round, check the path and hand the start to PokreniFajl
 * with the program's own folder. Settings are written as well as read here, so one launch can
 * change what the next one finds. The inventory launcher takes its path from the options and uses
 * neither route.
 */
#include "core/launch/PrateciProgrami.h"

#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "core/launch/PokreniFajl.h"
#include "core/launch/PrateciProgramiVeza.h"
#include "db/ExistenceTests.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace vrk::app {

QString defaultCompanionPath(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

} // namespace vrk::app

namespace MojModul {

namespace {

const QString GET = QStringLiteral("GET");
const QString WRITE = QStringLiteral("WRITE");
const QString OPSTI = QStringLiteral("Opsti");
const QString kVrkProNet = QStringLiteral("VrkPro.Net");
const QString kVrkFisk = QStringLiteral("VrkFisk");

QString get(const QString& key)
{
    return IniVrednost(GET, OPSTI, key);
}

void write(const QString& key, const QString& value)
{
    IniVrednost(WRITE, OPSTI, key, value);
}

void info(const QString& text)
{
    vrk::showMessage(text, vrk::MsgInformation);
}

// The folder a program starts in: the folder of its file.
QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Windows settings may still hold backslashes.
QString localPath(const QString& path)
{
    // Only the returned copy changes; the settings keep the path as it was written.
    QString p = path.trimmed();
    p.replace(u'\\', u'/');
    return p;
}

// Starts the document program with the arguments; `nemaTekst` is what a
// firm that fiscalises is told when the program is missing.
void pokreniProgramZaDokumente(const QStringList& argumenti, const QString& nemaTekst)
{
    // The table decides which key counts and which text is shown. Where it exists, an empty
    // VrkFisk takes over a filled VrkPro.Net and is saved, so later calls no longer depend on
    // VrkPro.Net; a "0" stored in VrkFisk is not empty and stays in force.
    const bool fiskalizacija = PostojiTabela(QStringLiteral("Fiskalizacija"));
    const QString net = get(kVrkProNet);
    QString putanja = net;
    if (fiskalizacija) {
        const QString fisk = get(kVrkFisk);
        if (!fisk.isEmpty() || net.isEmpty()) {
            putanja = fisk;
        } else {
            putanja = net;
            write(kVrkFisk, net);
        }
    }
    // Nothing is configured: "0" is stored under the key in use while putanja itself stays empty,
    // hence the separate tests for empty and "0" below.
    if (putanja.isEmpty())
        write(fiskalizacija ? kVrkFisk : kVrkProNet, QStringLiteral("0"));
    const QString lokalna = localPath(putanja);
    if (putanja.isEmpty() || putanja == u"0" || !PostojiFolder(lokalna)) {
        info(fiskalizacija ? nemaTekst : QStringLiteral("Ne postoji instalirana komponenta za izvoz u PDF fajl"));
        return;
    }
    if (!PostojiFajl(lokalna))
        return;
    // Stored before the start, so that the companion finds the current working database when it
    // looks.
    vrk::app::publishWorkingConnection();
    PokreniFajl(lokalna, folderOf(lokalna), ProzorNormalan, argumenti);
}

// A program read from its key, its default written back when the key is
// empty; "0" means not installed (unless nulaJePodrazumevana).
struct Program
{
    QString kljuc;
    QString podrazumevana;
    QString nemaTekst;          // shown for "0"
    QString nemaFajlaTekst;     // shown when the file is missing; the path follows when dodajPutanju
    bool dodajPutanju = false;
    bool nulaJePodrazumevana = false;
};

// Resolves p to a path, checks it and starts the program; false means nothing was started. odgovor
// is passed on to PokreniFajl and is not called when a check fails.
bool pokreniProgram(const Program& p, const QStringList& argumenti,
                    std::function<void(int, const QString&)> odgovor = {})
{
    QString putanja = get(p.kljuc);
    // The default replaces the empty value in the settings too. With nulaJePodrazumevana a stored
    // "0" is overwritten the same way, which also changes it for the other launchers that share
    // the key.
    if (putanja.isEmpty() || (p.nulaJePodrazumevana && putanja == u"0")) {
        putanja = p.podrazumevana;
        write(p.kljuc, putanja);
    }
    if (putanja == u"0") {
        info(p.nemaTekst);
        return false;
    }
    const QString lokalna = localPath(putanja);
    if (!PostojiFolder(lokalna)) {
        info(p.dodajPutanju ? p.nemaFajlaTekst + u' ' + putanja : p.nemaFajlaTekst);
        return false;
    }
    if (!PostojiFajl(lokalna))
        return false;
    PokreniFajl(lokalna, folderOf(lokalna), ProzorNormalan, argumenti, std::move(odgovor));
    return true;
}

Program izvestaji(const QString& nemaTekst)
{
    // The key is shared with the document program, so a path or "0" stored by one is what the
    // other reads next. Both flags stay false unless the caller sets them.
    return {kVrkProNet, vrk::app::defaultCompanionPath(QStringLiteral("vrkizvestaji")), nemaTekst, nemaTekst};
}

} // namespace

void PosaljiDokument(const QString& broj, const QString& vrsta)
{
    static const QStringList vrste{QStringLiteral("VP"), QStringLiteral("MP"), QStringLiteral("USL"),
                                   QStringLiteral("KNJ")};
    // The match is exact and case-sensitive; "VP" with number 125 gives "/EMAILVP" and "/125".
    if (!vrste.contains(vrsta))
        return;
    pokreniProgramZaDokumente({QStringLiteral("/EMAIL") + vrsta, u'/' + broj},
                              QStringLiteral("Ne postoji instalirana komponenta za Fiskalizaciju"));
}

void PosaljiFajlMailom(const QString& fajl)
{
    pokreniProgramZaDokumente({QStringLiteral("/FAJLNAMAIL"), u'/' + fajl},
                              QStringLiteral("Ne postoji instalirana komponenta za Fiskalizaciju"));
}

void SkenirajQrKod(const QString& argument)
{
    // "URA;15" gives "/QRCODEURA" and "/URA;15"; "IRA;15" gives "/QRCODEIRA" and "/IRA;15", and
    // any other prefix also takes "/QRCODEIRA".
    const bool ura = argument.startsWith(QStringLiteral("URA")) || argument.startsWith(QStringLiteral("VP"))
                     || argument.startsWith(QStringLiteral("MP"));
    pokreniProgramZaDokumente({ura ? QStringLiteral("/QRCODEURA") : QStringLiteral("/QRCODEIRA"), u'/' + argument},
                              QStringLiteral("Ne postoji instalirana komponenta za skeniranje qrcoda"));
}

void PokreniBilanse()
{
    // A companion that cannot make the balances says so when it ends, and
    // the user is told; a silent end is no balance.
    pokreniProgram(izvestaji(QStringLiteral("Ne postoji instalirana komponenta za Bilansne izveštaje")),
                   {QStringLiteral("/BILANS")}, [](int kod, const QString& tekst) {
                       // Text that comes with exit code 0 is not shown.
                       if (kod != 0 && !tekst.trimmed().isEmpty())
                           info(tekst.trimmed());
                   });
}

void PokreniIzvestajOtpremnice()
{
    pokreniProgram(izvestaji(QStringLiteral("Ne postoji instalirana komponenta za Vrk izveštaje")),
                   {QStringLiteral("/OTPREMNICAD")});
}

void PosaljiPdvObrazac(const QString& polje1, const QString& polje0)
{
    Program p = izvestaji(QStringLiteral("Ne postoji instalirana komponenta za Slanje PDV obrasca"));
    p.dodajPutanju = true;
    p.nulaJePodrazumevana = true;
    // The companion reads the return from the working database.
    vrk::app::publishWorkingConnection();
    pokreniProgram(p, {QStringLiteral("/PRPDV"), vrk::app::appState().SifraFirme, polje1, polje0});
}

void PosaljiPdObrazac()
{
    Program p = izvestaji(QStringLiteral("Ne postoji instalirana komponenta za Slanje PD obrasca"));
    p.dodajPutanju = true;
    pokreniProgram(p, {QStringLiteral("/PRIJAVAPD")});
}

bool PokreniPrikazRabata(const QString& komanda)
{
    const QString tekst = QStringLiteral("Ne postoji instalirana Nova komponenta za Prikaz rabata");
    const Program p{QStringLiteral("Omra.exe"), vrk::app::defaultCompanionPath(QStringLiteral("omra")), tekst, tekst};
    // "AKCIJE" becomes "/AKCIJE"; a command that already has its slash is left alone.
    return pokreniProgram(p, {komanda.startsWith(u'/') ? komanda : u'/' + komanda});
}

void PrikaziAkcije()
{
    PokreniPrikazRabata(QStringLiteral("AKCIJE"));
}

void PokreniProgramZaPopis(qint32 id, qint16 promena)
{
    const QString putanja = localPath(vrk::app::opcije().VrkPopisPCPutanja);
    if (!PostojiFajl(putanja))
        return;
    // The program reads the terminal's file into the working database.
    vrk::app::publishWorkingConnection();
    // Document 125 with change -1 is passed as "/dok", "/b125" and "/p-1".
    PokreniFajl(putanja, folderOf(putanja), ProzorNormalan,
                {QStringLiteral("/dok"), QStringLiteral("/b") + QString::number(id),
                 QStringLiteral("/p") + QString::number(promena)});
}

} // namespace MojModul
