#include "core/session/modPrs.h"

#include "core/session/AppState.h"
#include "core/session/Credentials.h"
#include "core/session/FirmYearConnections.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "platform/ado/ConnectionSpec.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

namespace vrk::app {

QString& PrsKonekcija()
{
    static QString s;
    return s;
}

QString& WebKonekcija()
{
    static QString s;
    return s;
}

} // namespace vrk::app

namespace modPrs {

namespace {

// The presale database beside the working one: same server and login,
// another database; a file in the shared folder on the embedded database.
QString podrazumevanaVeza()
{
    const vrk::db::RunState& rs = vrk::db::runState();
    vrk::ado::ConnectionSpec spec = vrk::ado::ConnectionSpec::parse(rs.KonekcijaBaze);
    if (spec.dialect == vrk::ado::Dialect::Postgres || spec.dialect == vrk::ado::Dialect::Odbc) {
        spec.database = QStringLiteral("Presale");
        spec.password.clear();
        // The presale account's login; the working one when none is set.
        const QString korisnik =
            MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Presale"), QStringLiteral("Korisnik")).trimmed();
        if (!korisnik.isEmpty())
            spec.user = korisnik;
        return spec.render();
    }
    vrk::ado::ConnectionSpec fajl;
    fajl.dialect = vrk::ado::Dialect::Sqlite;
    fajl.database = QDir(rs.PutBaze).filePath(QStringLiteral("Presale.db"));
    return fajl.render();
}

QString webPostavka(const char* kljuc, const char* podrazumevano)
{
    const QString v = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("WebBaza"), QString::fromLatin1(kljuc),
                                            QString::fromLatin1(podrazumevano))
                          .trimmed();
    return v.isEmpty() ? QString::fromLatin1(podrazumevano) : v;
}

// The account the server login offers when the book has no server row yet.
// Passwords are no settings: the login asks for one and keeps it in the
// credentials file.
void podrazumevaniNalog()
{
    const vrk::app::Opcije& o = vrk::app::opcije();
    vrk::app::AppState& s = vrk::app::appState();
    if (o.OpcijaOmra) {
        s.SrvServer = webPostavka("ServerHost", "web.server.lan:5432");
        s.SrvKorisnik = webPostavka("KorisnikHost", "presale");
        s.SrvFolder = QStringLiteral("prs");
    } else if (o.OpcijaSorvinaj) {
        s.SrvServer = webPostavka("ServerKlijenta", "web.server.lan");
        s.SrvKorisnik = webPostavka("KorisnikKlijenta", "klijent");
        s.SrvFolder = webPostavka("BazaKlijenta", "klijent");
    } else {
        s.SrvServer = webPostavka("ServerFirme", "server");
        s.SrvKorisnik = webPostavka("KorisnikFirme", "korisnik");
        s.SrvFolder = webPostavka("BazaFirme", "baza");
    }
    s.SrvLozinka.clear();
}

} // namespace

QString DajBazuWeb()
{
    podrazumevaniNalog();
    if (!MojModul::UcitajServerSql())
        return QString();
    const vrk::app::AppState& s = vrk::app::appState();
    vrk::ado::ConnectionSpec spec;
    spec.dialect = vrk::ado::Dialect::Postgres;
    // "server:port" or "server,port" as the server login takes it.
    QString server = s.SrvServer.trimmed();
    const qsizetype i = server.lastIndexOf(QRegularExpression(QStringLiteral("[:,]")));
    if (i > 0) {
        bool broj = false;
        const int port = server.mid(i + 1).trimmed().toInt(&broj);
        if (broj) {
            spec.port = port;
            server = server.left(i).trimmed();
        }
    }
    spec.host = server;
    spec.database = s.SrvFolder;
    // "SSPI" exactly: the workstation's own login, no user and no password.
    if (s.SrvKorisnik != QLatin1String("SSPI")) {
        spec.user = s.SrvKorisnik;
        // The password goes where the connection will look for it, under
        // the server and port the text names.
        const QString port = spec.port ? QString::number(spec.port) : QString();
        vrk::app::CredentialStore kredencijali;
        if (!s.SrvLozinka.isEmpty()
            && kredencijali.password(spec.host, port, spec.database, spec.user) != s.SrvLozinka)
            kredencijali.store(spec.host, port, spec.database, spec.user, s.SrvLozinka);
    }
    vrk::app::WebKonekcija() = spec.render();
    return vrk::app::WebKonekcija();
}

void UcitajBazuPrs()
{
    const QString sekcija = QStringLiteral("Presale");
    const QString kljuc = QStringLiteral("BazaPrs");
    QString veza = MojModul::IniVrednost(QStringLiteral("GET"), sekcija, kljuc).trimmed();
    if (veza.isEmpty()) {
        veza = podrazumevanaVeza();
        MojModul::IniVrednost(QStringLiteral("WRITE"), sekcija, kljuc, veza);
    }
    vrk::app::PrsKonekcija() = veza;
}

} // namespace modPrs
