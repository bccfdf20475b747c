/*
 * Sets up and maintains what the program's databases need: the system database, firms, yearly
 * working databases, the presale and web databases, passwords, users and a ready demo. An empty
 * m_server means SQLite files under m_folder, any other text a PostgreSQL server, and most of the
 * steps branch on that. Work on the system database goes through openSystem(), which keeps its
 * connection in m_system for later calls, while working and presale databases are opened on local
 * connections. A failure leaves its text in m_error and returns false; progress goes to m_out.
 * Firms, years and users that exist are reported and kept, so a command can be repeated, and
 * demo() relies on this when it chains the others.
 */
#include "core/schema/SystemAdministration.h"

#include "core/session/AppState.h"
#include "core/session/ConnectionTexts.h"
#include "core/session/Credentials.h"
#include "core/session/DemoPrijava.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/LozinkaPodesavanja.h"
#include "core/settings/SettingsFiles.h"
#include "core/session/OpenConnection.h"
#include "core/session/ServerSetup.h"
#include "core/session/SystemDatabase.h"
#include "core/session/modPrs.h"
#include "core/schema/SystemSchema.h"
#include "db/DecimalColumns.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "db/template/ReceivingTables.h"
#include "db/template/WebTables.h"
#include "db/SqlFunctions.h"
#include "db/Ddl.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/security/UserStore.h"
#include "platform/settings/IniFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

namespace vrk::app {

namespace {

// A firm code becomes part of a file name or a database name in workingDatabaseName(), so path
// separators, dots and quotes must not pass. Logins are held to the same rule by addUser(). An
// empty code fails too, because at least one character is required.
bool validCode(const QString& code)
{
    static const QRegularExpression rx(QStringLiteral("^[A-Za-z0-9_-]{1,20}$"));
    return rx.match(code).hasMatch();
}

// Accepts 1900 to 2199. The fixed width of four digits also makes the text comparison with "2011"
// in createYearDatabase() agree with the order of the numbers.
bool validYear(const QString& year)
{
    static const QRegularExpression rx(QStringLiteral("^(19|20|21)[0-9]{2}$"));
    return rx.match(year).hasMatch();
}

// The dialect is forced to PostgreSQL whatever provider the text names. A non-empty database
// replaces the one in the text; an empty one leaves the text's own, which presale() and
// maintenanceSpec() make use of.
ado::ConnectionSpec serverSpec(const QString& text, const QString& database)
{
    ado::ConnectionSpec s = ado::ConnectionSpec::parse(text);
    s.dialect = ado::Dialect::Postgres;
    if (!database.isEmpty())
        s.database = database;
    return s;
}

// The databases are made from the server's maintenance database unless the
// text names another one.
// The template of a connection to the server's databases, as the
// settings keep it: the server's address and role, no database.
QString serverTemplate(const QString& server)
{
    // Only host, port and user are carried over, each when present; a database named in the text
    // is dropped. For example "host=db.firma.lan;port=5432;user=vrk" gives
    // "Provider=PG;Host=db.firma.lan;Port=5432;User ID=vrk;".
    const auto s = ado::ConnectionSpec::parse(server);
    QString provider = QStringLiteral("Provider=PG;");
    if (!s.host.isEmpty())
        provider += QStringLiteral("Host=") + s.host + u';';
    if (s.port)
        provider += QStringLiteral("Port=") + QString::number(s.port) + u';';
    if (!s.user.isEmpty())
        provider += QStringLiteral("User ID=") + s.user + u';';
    return provider;
}

ado::ConnectionSpec maintenanceSpec(const QString& text)
{
    ado::ConnectionSpec s = serverSpec(text, QString());
    // A PostgreSQL session always belongs to an existing database, so one has to be named before
    // the wanted database can be created.
    if (s.database.isEmpty())
        s.database = QStringLiteral("postgres");
    return s;
}

// An identifier in double quotes, for the names we make ourselves.
QString quotedName(const QString& name)
{
    // Identifiers cannot be bound as parameters, so the name goes into the statement text itself.
    // Inner quotes are doubled: a"b becomes "a""b". Quoting also keeps the letter case, which
    // PostgreSQL would otherwise fold to lower case.
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString withExample(const QString& message)
{
    return message + QStringLiteral("\nPrimer: --pg \"") + SystemAdministration::serverTextExample() + u'"';
}

} // namespace

QString SystemAdministration::serverTextExample()
{
    return QStringLiteral("host=db.firma.lan;port=5432;user=vrk");
}

// Gives an empty text when the description is acceptable, otherwise the complaint about the first
// part that is not. The parts are checked from left to right, and the missing host is reported
// only when each part is good by itself.
QString SystemAdministration::serverTextProblem(const QString& text)
{
    // The host spellings stand apart because one of them has to appear; the full list below adds
    // the keys that are merely allowed.
    static const QStringList hostKeys = {QStringLiteral("host"), QStringLiteral("server"),
                                         QStringLiteral("data source")};
    static const QStringList knownKeys = hostKeys + QStringList{QStringLiteral("port"), QStringLiteral("user"),
                                                                QStringLiteral("user id"), QStringLiteral("uid"),
                                                                QStringLiteral("dbname"), QStringLiteral("database"),
                                                                QStringLiteral("initial catalog"),
                                                                QStringLiteral("provider")};
    bool host = false;
    for (const QString& part : text.split(u';')) {
        // A closing or doubled semicolon leaves an empty part, which is no error.
        if (part.trimmed().isEmpty())
            continue;
        // The split is at the first equals sign, so a value may contain others. The test refuses
        // both a part without the sign (-1) and one that begins with it (0).
        const int eq = part.indexOf(u'=');
        if (eq <= 0)
            return withExample(
                QStringLiteral("Deo \"%1\" opisa servera (--pg) nije oblika ključ=vrednost.").arg(part.trimmed()));
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = part.mid(eq + 1).trimmed();
        // The password never goes on a command line, where other users and
        // the shell's history would see it.
        if (key.startsWith(QLatin1String("pass")) || key == u"pwd")
            return withExample(QStringLiteral("Lozinka servera ne navodi se u komandnoj liniji; upišite je u "
                                              "datoteku lozinki %1 (red host:port:*:korisnik:lozinka).")
                                   .arg(CredentialStore::defaultPath()));
        if (!knownKeys.contains(key))
            return withExample(QStringLiteral("Nepoznat ključ \"%1\" u opisu servera (--pg); poznati su host, port, "
                                              "user i dbname.")
                                   .arg(part.left(eq).trimmed()));
        if (value.isEmpty())
            return withExample(
                QStringLiteral("Ključ \"%1\" u opisu servera (--pg) nema vrednost.").arg(part.left(eq).trimmed()));
        // The provider's name is judged by the same parser that later builds the connection, so
        // this check and the real opening cannot disagree about which names mean PostgreSQL.
        if (key == u"provider" && ado::ConnectionSpec::parse(QStringLiteral("Provider=") + value).dialect
                                      != ado::Dialect::Postgres)
            return withExample(
                QStringLiteral("Opis servera (--pg) je za PostgreSQL server, ne za \"%1\".").arg(value));
        // Text such as "5432x" or a number too large for int clears ok; 0 and 65536 convert but
        // fail the range test.
        if (key == u"port") {
            bool ok = false;
            const int port = value.toInt(&ok);
            if (!ok || port < 1 || port > 65535)
                return withExample(
                    QStringLiteral("Neispravan port \"%1\" u opisu servera (--pg): broj od 1 do 65535.").arg(value));
        }
        // Reached only with a non-empty value, so "host=" alone never counts as a host.
        host = host || hostKeys.contains(key);
    }
    if (!host)
        return withExample(QStringLiteral("U opisu servera (--pg) nedostaje host: ime ili adresa servera, ili folder "
                                          "njegovog soketa."));
    return QString();
}

// The constructor cannot report a bad server text, so the commands that need the server ask here
// before they use it. Without a server there is nothing to check.
bool SystemAdministration::checkServer()
{
    if (m_server.isEmpty())
        return true;
    const QString problem = serverTextProblem(m_server);
    return problem.isEmpty() || fail(problem);
}

// The folder is made absolute and cleaned, so paths built from it do not depend on a later change
// of the current directory. The run state and AppState are shared by the whole process:
// constructing a second object for another folder or server redirects the code that reads them.
SystemAdministration::SystemAdministration(const QString& dataFolder, const QString& serverSpec,
                                           std::function<void(const QString&)> out)
    : m_folder(QDir::cleanPath(QDir(dataFolder).absolutePath())), m_server(serverSpec), m_out(std::move(out))
{
    auto& run = db::runState();
    run.PutBaze = m_folder;
    run.Mreza = !m_server.isEmpty();
    run.PodesavanjaUBazi = false;
    if (!m_server.isEmpty())
        appState().ImeSQLServera = ado::ConnectionSpec::parse(m_server).host;
}

SystemAdministration::~SystemAdministration() = default;

// Always answers false, so that a caller can record the message and leave in one statement. A
// later failure replaces the earlier text.
bool SystemAdministration::fail(const QString& message)
{
    m_error = message;
    return false;
}

// The connection must be the one whose call has just failed, because its last error is read here
// and not at the time of the failure.
bool SystemAdministration::failDb(const QString& what, const ado::Connection& c)
{
    return fail(what + QStringLiteral(": ") + c.lastErrorText());
}

// For a file createIfMissing is not set: init() adds it for itself, while openSystem() should
// report a missing database and not make an empty one.
QString SystemAdministration::systemConnectionText() const
{
    if (m_server.isEmpty()) {
        ado::ConnectionSpec s;
        s.dialect = ado::Dialect::Sqlite;
        s.database = QDir(m_folder).filePath(systemDatabaseFileName());
        return s.render();
    }
    return serverSpec(m_server, systemDatabaseName()).render();
}

QString SystemAdministration::workingConnectionText(const QString& baza) const
{
    if (m_server.isEmpty()) {
        ado::ConnectionSpec s;
        s.dialect = ado::Dialect::Sqlite;
        // A relative name is taken from the data folder, while an absolute path, such as addYear()
        // records for an embedded database, stays as it is.
        s.database = QDir(m_folder).absoluteFilePath(baza);
        return s.render();
    }
    return serverSpec(m_server, baza).render();
}

// Succeeds both when the database is made and when it was there already; created tells the two
// apart. The connection to the maintenance database is local and ends with the call.
bool SystemAdministration::createServerDatabase(const QString& name, bool* created)
{
    *created = false;
    ado::Connection server;
    if (!openWithCredentials(server, maintenanceSpec(m_server).render()))
        return failDb(QStringLiteral("Server baze nije dostupan"), server);
    // COUNT gives a row even when nothing matches, so an invalid answer means that the query
    // failed, not that the database is absent. The name is compared with its exact letter case, as
    // the quoted name below is created.
    const QVariant n = server.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {name});
    if (!n.isValid())
        return failDb(QStringLiteral("Server baze"), server);
    if (n.toInt() > 0)
        return true;
    // PostgreSQL accepts an encoding or locale different from template1's only when copying
    // template0. It also refuses CREATE DATABASE inside a transaction block, so this must not be
    // wrapped in one. The C collation compares text by its bytes, independently of the server's
    // language.
    if (!server.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                       "LC_COLLATE 'C' LC_CTYPE 'C'")
                            .arg(quotedName(name))))
        return failDb(QStringLiteral("Baza %1 nije napravljena").arg(name), server);
    *created = true;
    return true;
}

// A connection that is still usable is kept, so commands may call this freely before each use of
// m_system. A failed attempt leaves its object in m_system, but the next call tests it with
// ensureOpen() and replaces it when it is still not open.
bool SystemAdministration::openSystem()
{
    if (m_system && m_system->ensureOpen())
        return true;
    if (!checkServer())
        return false;
    m_system = std::make_unique<ado::Connection>();
    if (!openWithCredentials(*m_system, systemConnectionText())) {
        // A missing file is told by the error kind, a missing server database by the message text.
        // Both lead to the advice to run init; other failures keep their own text.
        if (m_system->lastErrorKind() == ado::ErrorKind::FileMissing
            || m_system->lastErrorText().contains(QLatin1String("does not exist")))
            return fail(QStringLiteral("Sistemska baza ne postoji; prvo pokrenite: vrkadmin init"));
        return failDb(QStringLiteral("Sistemska baza se ne otvara"), *m_system);
    }
    return true;
}

// A workstation pointed at a server forgets a bookkeeping it remembered of
// its own files (a demo opened before it joined): its next start opens the
// server's books or offers them, never a private file under the same firm
// and year that no other workstation sees.
void SystemAdministration::zaboraviLokalniIzbor()
{
    const QString section = workstationDatabaseSection();
    const QString kind =
        MojModul::LokalniIniVrednost(QStringLiteral("GET"), section, QStringLiteral("TipKonekcije")).trimmed().toUpper();
    // Just these two kinds count as a choice made on a server. Any other value, an empty one
    // included, goes on to the clearing below.
    if (kind == QLatin1String("SQL") || kind == QLatin1String("ODBC")) {
        // Books chosen on the server stay chosen, but where the server is
        // reached now: a workstation pointed at it under another address
        // (the server moved) would otherwise open them at the old one.
        const QString sablon = MojModul::LokalniIniVrednost(QStringLiteral("GET"), section, QStringLiteral("Konekcija"));
        const ado::ConnectionSpec staro = ado::ConnectionSpec::parse(sablon);
        const ado::ConnectionSpec novo = ado::ConnectionSpec::parse(m_server);
        // Only host and port decide. A stored "Host=stari;Port=5432" is rewritten when the server
        // is now "host=novi;port=5432", but a template that differs in the user alone stays. An
        // empty template has no old address to correct.
        if (!sablon.trimmed().isEmpty() && (staro.host != novo.host || staro.port != novo.port)) {
            // The settings' writer answers with an empty text on failure. Here that only gives a
            // message, because the server's settings are already written by the time this runs.
            if (MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), section, QStringLiteral("Konekcija"),
                                             serverTemplate(m_server))
                    .isEmpty())
                m_out(QStringLiteral("Radna stanica otvara izabrano knjigovodstvo na serveru %1.").arg(novo.host));
            else
                m_out(QStringLiteral("Podešavanje Konekcija radne stanice nije upisano."));
        }
        return;
    }
    // Read before the keys are emptied, since the closing message names the database that is being
    // forgotten.
    const QString before = MojModul::LokalniIniVrednost(QStringLiteral("GET"), section, QStringLiteral("ImeBaze"));
    // Emptied in the file itself: the settings' writer refuses an empty value.
    settings::IniFile local(localIniPath());
    // One key that cannot be emptied does not stop the rest; each failure is reported under its
    // own key.
    for (const char* key : {"Knj", "ImeBaze", "Konekcija", "TipKonekcije"})
        if (!local.setValue(section, QString::fromLatin1(key), QString()))
            m_out(QStringLiteral("Podešavanje %1 radne stanice nije obrisano: %2").arg(QLatin1String(key), local.errorString()));
    if (!before.trimmed().isEmpty())
        m_out(QStringLiteral("Radna stanica više ne otvara lokalnu bazu %1: knjigovodstvo se bira sa servera.").arg(before));
}

// The writes are made one after another and the first failure ends them, so settings written
// before it stay. Repeating init writes them all again.
bool SystemAdministration::writeSettings()
{
    const QString section = sharedDatabaseSection();
    QString location;
    if (m_server.isEmpty()) {
        location = QDir(m_folder).filePath(systemDatabaseFileName());
    } else {
        const auto s = ado::ConnectionSpec::parse(m_server);
        // SisBaza has two forms: the path of the file when embedded, or the host followed by
        // ";Initial Catalog=" and the database name on a server. Whoever changes one must keep the
        // readers of both in mind.
        location = s.host + QStringLiteral(";Initial Catalog=") + systemDatabaseName();
        if (!MojModul::IniVrednost(QStringLiteral("WRITE"), section, QStringLiteral("KonekcijaSQL"), serverTemplate(m_server))
                 .isEmpty())
            return fail(QStringLiteral("Podešavanja nisu upisana u %1").arg(m_folder));
    }
    if (!MojModul::IniVrednost(QStringLiteral("WRITE"), section, QStringLiteral("SisBaza"), location).isEmpty())
        return fail(QStringLiteral("Podešavanja nisu upisana u %1").arg(m_folder));
    // The workstation's own choice is touched only after the shared settings have accepted the
    // server; the other order could leave it with neither.
    if (!m_server.isEmpty())
        zaboraviLokalniIzbor();
    ServerParameters p;
    p.PutBaze = m_folder;
    p.Mreza = !m_server.isEmpty();
    p.ImeSQLServera = m_server.isEmpty() ? QString() : ado::ConnectionSpec::parse(m_server).host;
    if (!saveServerParameters(p))
        return fail(QStringLiteral("Podešavanja radne stanice nisu upisana."));
    return true;
}

// May be run again over an existing installation: it opens what is there, runs the schema creation
// and writes the settings anew.
bool SystemAdministration::init()
{
    if (!checkServer())
        return false;
    // The folder is needed with a server too, since it is recorded as PutBaze in either mode.
    if (!QDir().mkpath(m_folder))
        return fail(QStringLiteral("Folder %1 nije moguće napraviti.").arg(m_folder));
    bool created = false;
    if (m_server.isEmpty()) {
        const QString path = QDir(m_folder).filePath(systemDatabaseFileName());
        // Has to be asked before the opening, which creates the file and would make the answer
        // always yes.
        created = !QFileInfo::exists(path);
        ado::ConnectionSpec s = ado::ConnectionSpec::parse(systemConnectionText());
        s.createIfMissing = true;
        m_system = std::make_unique<ado::Connection>();
        if (!m_system->open(s))
            return failDb(QStringLiteral("Sistemska baza nije napravljena"), *m_system);
    } else {
        if (!createServerDatabase(systemDatabaseName(), &created))
            return false;
        if (!openSystem())
            return false;
    }
    QString why;
    // Runs over an existing system database as well as a new one, so whatever is added to the
    // schema creation must tolerate tables that are already there.
    if (!SystemSchema::create(*m_system, &why))
        return fail(QStringLiteral("Tabele sistemske baze nisu napravljene: ") + why);
    // Written last, so that the settings are not pointed at a database whose tables could not be
    // made.
    if (!writeSettings())
        return false;
    m_out((created ? QStringLiteral("Sistemska baza napravljena: ") : QStringLiteral("Sistemska baza već postoji: "))
          + m_system->spec().displayName());
    return true;
}

// An existing code counts as success and keeps its stored name, even when a different name is
// given. demo() depends on this when it is run a second time.
bool SystemAdministration::addFirm(const QString& code, const QString& name)
{
    if (!validCode(code))
        return fail(QStringLiteral("Neispravna šifra firme \"%1\" (do 20 slova, cifara, - i _).").arg(code));
    if (name.trimmed().isEmpty())
        return fail(QStringLiteral("Naziv firme nije naveden."));
    if (!openSystem())
        return false;
    ado::Connection& c = *m_system;
    const QVariant existing = c.scalar(QStringLiteral("SELECT Firma FROM Firma WHERE Sifra = ?"), {code});
    if (existing.isValid()) {
        m_out(QStringLiteral("Firma %1 već postoji (%2).").arg(code, existing.toString()));
        return true;
    }
    // An invalid answer has two meanings: no such firm, which goes on to the insert, or a failed
    // query. Only the connection's error kind separates them.
    if (c.lastErrorKind() != ado::ErrorKind::None)
        return failDb(QStringLiteral("Firma"), c);
    // The next number is one above the highest, so gaps are not refilled: 1, 2 and 5 give 6, and
    // an empty table gives 1.
    const int id = c.scalar(QStringLiteral("SELECT COALESCE(MAX(Id), 0) + 1 FROM Firma")).toInt();
    if (!c.execute(QStringLiteral("INSERT INTO Firma (Id, Sifra, Firma, Aktivno, Konfiguracija) VALUES (?, ?, ?, 1, ?)"),
                   {id, code, name.trimmed(), QStringLiteral("vrk")}))
        return failDb(QStringLiteral("Firma nije upisana"), c);
    m_out(QStringLiteral("Firma %1 upisana: %2").arg(code, name.trimmed()));
    return true;
}

// Firm 01 and year 2024 give VRK01_2024.db with its full path in the data folder, or vrk_01_2024
// on a server. addYear() stores this text in Godine.Baza, and later openings go by the stored
// text, so a new naming rule would affect new years only.
QString SystemAdministration::workingDatabaseName(const QString& firm, const QString& year) const
{
    if (m_server.isEmpty())
        return QDir(m_folder).filePath(QStringLiteral("VRK%1_%2.db").arg(firm, year));
    return QStringLiteral("vrk_%1_%2").arg(firm.toLower(), year);
}

bool SystemAdministration::createWorkingDatabase(const QString& firm, const QString& year, QString* baza)
{
    *baza = workingDatabaseName(firm, year);
    return createYearDatabase(*baza, year);
}

// Takes a finished name, so a database may lie somewhere other than where workingDatabaseName()
// would put it; for a file the parent folder is made first.
bool SystemAdministration::createYearDatabase(const QString& baza, const QString& year)
{
    ado::Connection work;
    if (m_server.isEmpty()) {
        if (!QDir().mkpath(QFileInfo(baza).absolutePath()))
            return fail(QStringLiteral("Folder %1 nije moguće napraviti.").arg(QFileInfo(baza).absolutePath()));
        ado::ConnectionSpec s;
        s.dialect = ado::Dialect::Sqlite;
        s.database = baza;
        s.createIfMissing = true;
        if (!work.open(s))
            return failDb(QStringLiteral("Radna baza nije napravljena"), work);
    } else {
        bool created = false;
        // Whether the database is new makes no difference here: one left by an interrupted attempt
        // is opened and goes through the same steps.
        if (!createServerDatabase(baza, &created))
            return false;
        if (!openWithCredentials(work, serverSpec(m_server, baza).render()))
            return failDb(QStringLiteral("Radna baza se ne otvara"), work);
    }
    QString why;
    if (!db::createWorkingDatabase(work, &why))
        return fail(QStringLiteral("Tabele radne baze nisu napravljene: ") + why);
    // A new year's database holds no version stamp yet, so it keeps the old
    // chart until the firm switches; its standard chart follows that.
    const QVariant noviKP = db::catalogHasRelation(work, QStringLiteral("Verzija"), db::RelationKind::Table)
                                ? work.scalar(QStringLiteral("SELECT NoviKP FROM Verzija WHERE Id = 1"))
                                : QVariant();
    // All the conditions must hold. Year 2010 keeps the old chart even with the flag set, and 2024
    // keeps it when the Verzija table, its row or the value is missing. The years are compared as
    // text, which is right for four digits.
    const bool novi = year >= QLatin1String("2011") && noviKP.isValid() && !noviKP.isNull() && noviKP.toInt() != 0;
    if (!db::upisiStandardnoKnjigovodstvo(work, novi, &why))
        return fail(QStringLiteral("Vrste promena i kontni plan nisu upisani: ") + why);
    return true;
}

// The row in Godine is written only after the database has been made and filled. A failure on the
// way therefore leaves the year unregistered, and the same command can be tried again.
bool SystemAdministration::addYear(const QString& firm, const QString& year)
{
    if (!validYear(year))
        return fail(QStringLiteral("Neispravna godina \"%1\" (četiri cifre).").arg(year));
    if (!validCode(firm))
        return fail(QStringLiteral("Neispravna šifra firme \"%1\".").arg(firm));
    if (!openSystem())
        return false;
    ado::Connection& c = *m_system;
    const QVariant firmId = c.scalar(QStringLiteral("SELECT Id FROM Firma WHERE Sifra = ?"), {firm});
    // No row means that the firm has to be added first, which the message says; a failed query is
    // reported with the database's own text.
    if (!firmId.isValid())
        return c.lastErrorKind() == ado::ErrorKind::None
                   ? fail(QStringLiteral("Firma %1 ne postoji; prvo je dodajte: vrkadmin firm").arg(firm))
                   : failDb(QStringLiteral("Firma"), c);
    const QVariant existing =
        c.scalar(QStringLiteral("SELECT Baza FROM Godine WHERE Sifra = ? AND Godina = ?"), {firm, year});
    if (existing.isValid()) {
        m_out(QStringLiteral("Godina %1 firme %2 već postoji: %3").arg(year, firm, existing.toString()));
        return true;
    }
    QString baza;
    if (!createWorkingDatabase(firm, year, &baza))
        return false;
    if (!c.execute(QStringLiteral("INSERT INTO Godine (FirmaId, Sifra, Godina, Baza, Aktivno) VALUES (?, ?, ?, ?, 1)"),
                   {firmId, firm, year, baza}))
        return failDb(QStringLiteral("Godina nije upisana"), c);
    m_out(QStringLiteral("Godina %1 firme %2 upisana, radna baza: %3").arg(year, firm, baza));
    return true;
}

bool SystemAdministration::presale()
{
    if (!checkServer())
        return false;
    // The default connection is made beside the working books: the server
    // given here, or a file in the shared folder.
    db::runState().KonekcijaBaze = m_server.isEmpty() ? QString() : serverSpec(m_server, QString()).render();
    modPrs::UcitajBazuPrs();
    const QString veza = PrsKonekcija();
    // The presale database comes first, and a failure there ends the command before the web
    // database is tried.
    if (!presaleTarget(veza, false))
        return false;
    // The web database is reached only on a server, through the server
    // login the program asks for: a file beside a presale file would be
    // found by nothing.
    ado::ConnectionSpec web = ado::ConnectionSpec::parse(veza);
    if (web.dialect != ado::Dialect::Postgres) {
        m_out(QStringLiteral("Web baza nije napravljena: pravi se samo na serveru (vrkadmin presale --pg)."));
        return true;
    }
    // Only the database name changes: the web database shares the host and user of the presale
    // connection.
    web.database = QStringLiteral("Web");
    return presaleTarget(web.render(), true);
}

// Serves both databases, with web choosing the tables, the views and the wording. Whatever it
// finds is completed, so it can run over an existing database.
bool SystemAdministration::presaleTarget(const QString& veza, bool web)
{
    const QString naziv = web ? QStringLiteral("Web baza") : QStringLiteral("Presale baza");
    ado::ConnectionSpec spec = ado::ConnectionSpec::parse(veza);
    ado::Connection con;
    if (spec.dialect == ado::Dialect::Sqlite) {
        if (spec.database.isEmpty() || !QDir().mkpath(QFileInfo(spec.database).absolutePath()))
            return fail(QStringLiteral("%1 (%2) nije moguće napraviti.").arg(naziv, spec.database));
        spec.createIfMissing = true;
        if (!con.open(spec))
            return failDb(naziv + QStringLiteral(" nije napravljena"), con);
    } else if (spec.dialect == ado::Dialect::Postgres) {
        // Opening is tried before creating, so an existing database named by the settings needs no
        // --pg. Creating does need it, because createServerDatabase() connects through m_server.
        if (!openWithCredentials(con, veza)) {
            if (m_server.isEmpty())
                return failDb(naziv + QStringLiteral(" se ne otvara (server se zadaje sa --pg)"), con);
            bool created = false;
            if (!createServerDatabase(spec.database, &created))
                return false;
            if (!openWithCredentials(con, veza))
                return failDb(naziv + QStringLiteral(" se ne otvara"), con);
        }
    } else {
        return fail(QStringLiteral("Presale baza mora biti SQLite datoteka ili PostgreSQL baza: [Presale] BazaPrs."));
    }
    QString why;
    if (!db::ensureSqlFunctions(con, &why) || !db::decimalColumnsAsReal(con, &why))
        return fail(naziv + QStringLiteral(": ") + why);
    // The tables and views share one transaction, and commit() is reached only when each of them
    // succeeded. A database created above lies outside it and stays.
    ado::Transaction t(con);
    if (!t.isActive())
        return failDb(naziv, con);
    for (const db::TableDef& table : web ? db::templates::webTables() : db::templates::presaleTables())
        if (!db::createTableIfMissing(con, table))
            return failDb(QStringLiteral("Tabela %1 (%2) nije napravljena").arg(table.name(), naziv), con);
    // An announcement's note came after the first presale databases.
    if (!web && !db::ensureTable(con, db::templates::najava0Table()))
        return failDb(QStringLiteral("Tabela Najava0 (%1) nije dopunjena").arg(naziv), con);
    // Both databases get the view of the day's orders; the web one adds that of the receipts, the
    // presale one that of the announcements.
    if (!db::templates::kreirajKupciZaDan(con, web))
        return failDb(naziv + QStringLiteral(": pogled porudžbi dana nije napravljen"), con);
    if (web && !db::templates::kreirajPrijemZaDan(con, true))
        return failDb(naziv + QStringLiteral(": pogled prijemnica dana nije napravljen"), con);
    if (!web && !db::templates::kreirajNajaveZaDan(con))
        return failDb(naziv + QStringLiteral(": pogled najava dana nije napravljen"), con);
    if (!t.commit())
        return failDb(naziv, con);
    m_out(QStringLiteral("%1: %2").arg(naziv, spec.database));
    return true;
}

bool SystemAdministration::setSettingsPassword(const std::function<QString()>& readPassword)
{
    if (!openSystem())
        return false;
    // The password is asked for only after the system database has opened, so nobody types one for
    // a command that cannot finish.
    const QString password = readPassword();
    if (password.isEmpty())
        return fail(QStringLiteral("Lozinka ne sme biti prazna."));
    if (!postaviLozinkuPodesavanja(*m_system, password))
        return failDb(QStringLiteral("Lozinka podešavanja nije upisana"), *m_system);
    m_out(QStringLiteral("Lozinka za podešavanje programa je promenjena."));
    return true;
}

bool SystemAdministration::setServicePassword(const std::function<QString()>& readPassword)
{
    // The same order as for the settings password: first the database, then the question, then the
    // refusal of an empty answer.
    if (!openSystem())
        return false;
    const QString password = readPassword();
    if (password.isEmpty())
        return fail(QStringLiteral("Lozinka ne sme biti prazna."));
    if (!postaviServisnuLozinku(*m_system, password))
        return failDb(QStringLiteral("Servisna lozinka nije upisana"), *m_system);
    m_out(QStringLiteral("Servisna lozinka je promenjena."));
    return true;
}

// The name, the admin flag and the password apply only to a new login; an existing user keeps all
// three. The firms are granted in either case, which makes this also the way to add firms to a
// user.
bool SystemAdministration::addUser(const QString& login, const QString& name, bool admin, const QStringList& firms,
                                   const std::function<QString()>& readPassword)
{
    if (!validCode(login))
        return fail(QStringLiteral("Neispravno korisničko ime \"%1\".").arg(login));
    if (!openSystem())
        return false;
    ado::Connection& c = *m_system;
    // All the firms are checked before the first write, so a mistyped code cannot leave behind a
    // user with only part of the intended firms.
    for (const QString& f : firms)
        if (!c.scalar(QStringLiteral("SELECT Id FROM Firma WHERE Sifra = ?"), {f}).isValid())
            return fail(QStringLiteral("Firma %1 ne postoji.").arg(f));
    security::UserStore store(c);
    if (!store.ensureSchema())
        return fail(store.lastError());
    // The firm limits are kept under the login as the user record stores
    // it: logins are found without regard to letter case, the limit is
    // read by the stored spelling.
    QString stored = login;
    // If the record holds "Ana" and the command says "ana", the user is found and the firm rows
    // below are written under "Ana".
    if (const auto u = store.findByLogin(login)) {
        stored = u->login;
        m_out(QStringLiteral("Korisnik %1 već postoji (%2); lozinka nije menjana.").arg(u->login, u->name));
    } else {
        security::UserRecord r;
        r.login = login;
        r.name = name.trimmed().isEmpty() ? login : name.trimmed();
        r.admin = admin;
        // The callback runs only on this path. demo() uses that to learn whether the administrator
        // was really created with its password.
        const QString password = readPassword();
        if (store.addUser(r, password) <= 0)
            return fail(QStringLiteral("Korisnik nije upisan: ") + store.lastError());
        m_out(QStringLiteral("Korisnik %1 upisan%2.").arg(login, admin ? QStringLiteral(" kao administrator")
                                                                            : QString()));
    }
    for (const QString& f : firms) {
        // The count keeps a repeated command, or a firm listed twice, from inserting the same pair
        // again. An empty list writes no row at all.
        const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM secUsersFirma WHERE UserId = ? AND FirmaSifra = ?"),
                                    {stored, f});
        if (n.toInt() > 0)
            continue;
        if (!c.execute(QStringLiteral("INSERT INTO secUsersFirma (UserId, FirmaSifra) VALUES (?, ?)"), {stored, f}))
            return failDb(QStringLiteral("Pravo na firmu nije upisano"), c);
        m_out(QStringLiteral("Korisnik %1 sme da otvara firmu %2.").arg(stored, f));
    }
    return true;
}

QString SystemAdministration::generatePassword()
{
    // No letters that are easily mistaken for one another.
    static const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString p;
    // The system generator draws from the operating system's secure source. With 55 characters in
    // the alphabet, 14 draws give about 81 bits. The upper bound is exclusive, so the index stays
    // within the text.
    for (int i = 0; i < 14; ++i)
        p += alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size())));
    return p;
}

namespace {

// The demo firm's own giro account (a made-up one with valid control digits).
const QString kDemoZiroRacun = QStringLiteral("510-0000000000001-37");

} // namespace

// The demo's books need one location to post goods to.
bool SystemAdministration::demoLocation(const QString& year)
{
    // The database's name is read from Godine and not built from the firm and year, so a year
    // registered under another name is found as well.
    if (!openSystem())
        return false;
    const QString baza =
        m_system->scalar(QStringLiteral("SELECT Baza FROM Godine WHERE Sifra = '01' AND Godina = ?"), {year}).toString();
    ado::Connection work;
    bool open = false;
    if (m_server.isEmpty()) {
        ado::ConnectionSpec s;
        s.dialect = ado::Dialect::Sqlite;
        s.database = baza;
        open = work.open(s);
    } else {
        open = openWithCredentials(work, serverSpec(m_server, baza).render());
    }
    if (!open)
        return failDb(QStringLiteral("Radna baza se ne otvara"), work);
    const QVariant n = work.scalar(QStringLiteral("SELECT COUNT(*) FROM Objekat"));
    // Any location at all, whatever its code, prevents the insert, so books that are already in
    // use are not given another one.
    if (n.isValid() && n.toInt() == 0) {
        if (!work.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('01', 'Magacin', 2)")))
            return failDb(QStringLiteral("Objekat nije upisan"), work);
        m_out(QStringLiteral("Objekat 01 upisan: Magacin"));
    }
    // The firm's giro account on the chart's bank account, so that a bank
    // statement of that account posts on the first day.  An account the
    // user has linked already is kept.
    if (!work.execute(QStringLiteral("UPDATE KontniPlan SET ZiroRacun = ? WHERE Konto = '2410' "
                                     "AND (ZiroRacun IS NULL OR ZiroRacun = '')"),
                      {kDemoZiroRacun}))
        return failDb(QStringLiteral("Žiro račun firme nije vezan za konto 2410"), work);
    return demoSifarnici(work);
}

namespace {

// Amounts pass from decimal text straight into Money, without a binary fraction in between, so
// 4.2400 is not rounded on the way. Text that cannot be parsed gives a default Money and no error.
QVariant novac(const char* iznos)
{
    return QVariant::fromValue(Money::parse(QString::fromLatin1(iznos)).value_or(Money()));
}

} // namespace

// A handful of partners and one item at each VAT rate, written once: a demo
// that has partners already is left as it is.
bool SystemAdministration::demoSifarnici(ado::Connection& work)
{
    const QVariant n = work.scalar(QStringLiteral("SELECT COUNT(*) FROM Partneri"));
    if (!n.isValid())
        return failDb(QStringLiteral("Partneri"), work);
    // Partners stand for the whole set: when there is even one, the items are not written either.
    if (n.toInt() > 0)
        return true;
    // Partners and items must be committed together. If the partners were kept without the items,
    // the count above would stop every later run from adding them.
    ado::Transaction tr(work);
    const struct
    {
        const char *sifra, *naziv, *mesto, *pib;
    } partneri[] = {{"000001", "Veletrgovina Lovćen d.o.o.", "Podgorica", "02000001"},
                    {"000002", "Market Jadran d.o.o.", "Budva", "02000002"},
                    {"000003", "Pekara Bjelasica", "Kolašin", "02000003"}};
    // The names hold letters outside ASCII, such as ć and š, so they must be read as UTF-8; the
    // codes are kept as text to preserve their leading zeros.
    for (const auto& p : partneri)
        if (!work.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES (?, ?, ?, ?)"),
                          {QString::fromUtf8(p.sifra), QString::fromUtf8(p.naziv), QString::fromUtf8(p.mesto),
                           QString::fromUtf8(p.pib)}))
            return failDb(QStringLiteral("Partner nije upisan"), work);
    // Wholesale price without VAT, purchase price, retail price with VAT.
    const struct
    {
        int sifra;
        const char *artikal, *naziv, *jm, *tarifa, *cena, *nabCena, *mpCena;
    } artikli[] = {{1, "000001", "Kafa 200 g", "kom", "P1", "3.5000", "2.8000", "4.2400"},
                   {2, "000002", "Hleb bijeli 500 g", "kom", "P2", "0.8000", "0.6000", "0.8600"},
                   {3, "000003", "Ulje suncokretovo 1 l", "kom", "P5", "2.0000", "1.6000", "2.3000"}};
    // The purchase price fills both NabCena and FakCena. The retail prices are ready-made, not
    // computed: 4.24 over 3.50 is about 1.21, and 2.30 over 2.00 is 1.15. Whoever changes one
    // price has to change the other by hand.
    for (const auto& a : artikli)
        if (!work.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, NabCena, "
                                         "FakCena, MPCena, Tip, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1)"),
                          {a.sifra, QString::fromUtf8(a.artikal), QString::fromUtf8(a.naziv), QString::fromUtf8(a.jm),
                           QString::fromUtf8(a.tarifa), novac(a.cena), novac(a.nabCena), novac(a.nabCena),
                           novac(a.mpCena)}))
            return failDb(QStringLiteral("Artikal nije upisan"), work);
    if (!tr.commit())
        return failDb(QStringLiteral("Šifarnici demo firme nisu upisani"), work);
    m_out(QStringLiteral("Demo partneri i artikli upisani."));
    return true;
}

// The steps build on one another: the year needs the firm, and the location needs the year's
// database. Each accepts what it finds, so a demo that stopped half way can be continued by
// running it again.
bool SystemAdministration::demo(const QString& year, const QString& password)
{
    if (!init() || !addFirm(QStringLiteral("01"), QStringLiteral("Demo firma")) || !addYear(QStringLiteral("01"), year))
        return false;
    // The demo firm's own giro account (a made-up one with valid control
    // digits): payment orders and invoice prints need one.  An account the
    // user has entered is kept.
    if (!m_system->execute(QStringLiteral("UPDATE Firma SET ZiroRacun = ?, Banka = ? WHERE Sifra = '01' "
                                          "AND (ZiroRacun IS NULL OR ZiroRacun = '')"),
                           {kDemoZiroRacun, QStringLiteral("Demo banka")}))
        return failDb(QStringLiteral("Firma"), *m_system);
    if (!demoLocation(year))
        return false;
    // A password is generated even when the administrator already exists; it is then neither shown
    // nor stored.
    const QString pw = password.isEmpty() ? generatePassword() : password;
    // Turns true only when addUser() asks for a password, that is, when it is creating the
    // administrator. Without it a second run would print and remember a password that is not the
    // one in use.
    bool asked = false;
    if (!addUser(QStringLiteral("admin"), QStringLiteral("Administrator"), true, {}, [&] {
            asked = true;
            return pw;
        }))
        return false;
    m_out(QStringLiteral("Prijava: admin"));
    // On a server the demo is one firm among the others of the shared
    // books: every workstation, this one too, logs in and chooses it.
    const bool naServeru = !m_server.isEmpty();
    if (asked) {
        m_out(QStringLiteral("Lozinka: ") + pw);
        // The embedded demo opens logged in (see DemoPrijava).
        if (!naServeru && !zapamtiDemoPrijavu(systemConnectionText(), QStringLiteral("admin"), pw))
            m_out(QStringLiteral("Lozinka nije upisana u datoteku lozinki; program će je tražiti."));
        // The detailed settings ask for the settings password: in the demo
        // it is the administrator's, so that he can switch modules on.
        if (openSystem() && postaviLozinkuPodesavanja(*m_system, pw))
            m_out(QStringLiteral("Lozinka za podešavanje programa je ista (vrkadmin settings-password je menja)."));
    }
    // This workstation opens the embedded demo firm without asking, unless
    // it has already chosen a bookkeeping.
    const QString section = workstationDatabaseSection();
    // An empty Knj means that no bookkeeping has been chosen here. The tests stop at the first
    // that fails, so on a server the workstation's settings are not even read.
    if (!naServeru && MojModul::LokalniIniVrednost(QStringLiteral("GET"), section, QStringLiteral("Knj")).isEmpty()
        && openSystem()) {
        auto& s = appState();
        // zapamtiIzbor() is handed just the firm and the connection template, so the year and the
        // database name have to be in AppState before it is called.
        s.Godina = fixedYear(year);
        s.ImeBaze = m_system->scalar(QStringLiteral("SELECT Baza FROM Godine WHERE Sifra = '01' AND Godina = ?"), {year})
                        .toString();
        const QString sablon =
            m_system->scalar(QStringLiteral("SELECT Konekcija FROM Godine WHERE Sifra = '01' AND Godina = ?"), {year})
                .toString();
        // addYear() does not fill Konekcija, so for a year it has just registered the template is
        // empty unless the table supplies a value.
        zapamtiIzbor(QStringLiteral("01"), sablon);
    }
    return true;
}

} // namespace vrk::app
