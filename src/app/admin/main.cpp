// vrkadmin: sets up the system database, firms, fiscal years with their
// working databases, users and a demo bookkeeping, where an installer and a
// template database would have done it.  No window; every command says what
// it did and exits non-zero with the reason when it fails.
#include "app/administration/DemoDokumenti.h"
#include "app/administration/KontrolaKnjigaKomanda.h"
#include "banking/engine/IzvozNaloga.h"
#include "core/settings/AppPaths.h"
#include "core/schema/SystemAdministration.h"
#include "core/session/Credentials.h"
#include "db/UserFolders.h"
#include "platform/shell/PrivateFiles.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QTextStream>

#include <termios.h>
#include <unistd.h>

namespace {

// One stream per process, built on first use. It buffers, so the callers flush after each message;
// otherwise lines sent here and to err() could appear out of order.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// One line from standard input; typed at a terminal it is not echoed.
QString readPassword()
{
    // With piped input there is no prompt and the terminal calls are skipped, so scripts can feed
    // the password as a plain line.
    const bool tty = isatty(STDIN_FILENO);
    termios saved{};
    if (tty) {
        err() << "Lozinka: " << Qt::flush;
        // The settings as found are kept so that the same ones go back after the read; without
        // that the user's shell would stay without echo.
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        // Only ECHO is cleared: line editing goes on working and Enter still ends the line. The
        // cast makes the complement an unsigned mask of the field's own type.
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    // At end of input readLine() gives a null string, so the caller gets an empty password rather
    // than an error.
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The Enter that ended the password was not echoed either; this moves the next message to
        // a new line.
        err() << Qt::endl;
    }
    return line;
}

// Holds UTF-8 text, so main() reads it with fromUtf8. The markers %1, %2 and %3 are filled there
// with the default data folder, the password file's path and a sample server text; a new marker
// needs a matching argument.
const char* const kUsage =
    "Upotreba: vrkadmin KOMANDA [--data FOLDER] [--pg VEZA] ...\n"
    "  init                                   sistemska baza VRKSys\n"
    "  firm --code 01 --name \"Naziv\"          nova firma\n"
    "  year --firm 01 --year 2025              nova poslovna godina i njena radna baza\n"
    "  user --login ana --name \"Ana Anić\" [--admin] [--firm 02 ...]\n"
    "                                         novi korisnik, lozinka sa standardnog ulaza\n"
    "  demo                                   demo firma 01, tekuća godina, administrator admin\n"
    "  settings-password                      lozinka za podešavanje programa, sa standardnog ulaza\n"
    "  service-password                       servisna lozinka (renumeracija svih naloga), sa standardnog ulaza\n"
    "  presale                                presale baza porudžbi, gde pokazuje [Presale] BazaPrs,\n"
    "                                         i pored nje zamena web baze putnika (Web)\n"
    "  check [--firm 01] [--year 2026]        kontrola knjiga: svaka razlika između knjiga koje se\n"
    "                                         moraju slagati, pa zbir po firmi i godini; bez --firm\n"
    "                                         sve firme i godine sistemske baze. Baze samo čita.\n"
    "                                         Izlaz 0: knjige se slažu, 1: ima razlika, 2: baza se ne čita\n"
    "  help                                   ovo uputstvo\n"
    "  --data FOLDER  deljeni folder podataka (podrazumevano %1)\n"
    "  --pg VEZA      PostgreSQL server umesto SQLite datoteka: host=SERVER;port=PORT;user=KORISNIK\n"
    "                 (dbname= nije potreban: baze se prave iz baze postgres servera)\n"
    "  Lozinka servera nikad nije u komandnoj liniji: jedan red host:port:*:korisnik:lozinka\n"
    "  u datoteci %2 (čita je samo njen vlasnik, chmod 600).\n"
    "Primer, server db.firma.lan, korisnik vrk, deljeni folder /srv/vrk:\n"
    "  vrkadmin demo --data /srv/vrk --pg \"%3\"\n";

} // namespace

// Parses the command line, builds one SystemAdministration and runs exactly one command on it.
// Exit codes: 0 done or help asked for, 1 the command failed, 2 the command line was wrong; check
// returns a code of its own.
int main(int argc, char* argv[])
{
    // Comes first because a creation mask acts only on files made after it is set.
    vrk::shell::setPrivateFileCreationMask();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vrkadmin"));
    QCommandLineParser p;
    p.addPositionalArgument(QStringLiteral("komanda"), QStringLiteral("init, firm, year, user ili demo"));
    const QCommandLineOption data(QStringLiteral("data"), QString(), QStringLiteral("FOLDER"));
    const QCommandLineOption pg(QStringLiteral("pg"), QString(), QStringLiteral("VEZA"));
    const QCommandLineOption code(QStringLiteral("code"), QString(), QStringLiteral("SIFRA"));
    const QCommandLineOption name(QStringLiteral("name"), QString(), QStringLiteral("NAZIV"));
    const QCommandLineOption firm(QStringLiteral("firm"), QString(), QStringLiteral("SIFRA"));
    const QCommandLineOption year(QStringLiteral("year"), QString(), QStringLiteral("GODINA"));
    const QCommandLineOption login(QStringLiteral("login"), QString(), QStringLiteral("IME"));
    // No value name, so this is a plain switch read with isSet(); the options above each take a
    // value.
    const QCommandLineOption admin(QStringLiteral("admin"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    p.addOptions({data, pg, code, name, firm, year, login, admin, help});
    // The three texts go in with a single arg() call, which replaces all markers in one pass: a
    // percent sign followed by a digit inside a path is not taken for another marker.
    const QString usage = QString::fromUtf8(kUsage).arg(vrk::app::defaultSharedDataFolder(),
                                                        vrk::app::CredentialStore::defaultPath(),
                                                        vrk::app::SystemAdministration::serverTextExample());
    // parse() only reports an error, where process() would print its own text and end the program;
    // this way the usage text and exit code 2 stay under control here.
    if (!p.parse(QCoreApplication::arguments())) {
        err() << p.errorText() << "\n" << usage << Qt::flush;
        return 2;
    }
    const QStringList args = p.positionalArguments();
    // Exactly one positional word is accepted: "firm 01" has two and is refused, because the code
    // must come as --code 01.
    if (p.isSet(help) || args.size() != 1 || args.first() == QLatin1String("help")) {
        // Help that was asked for goes to standard output with 0; the same text after a missing or
        // surplus command goes to standard error with 2.
        const bool trazeno = p.isSet(help) || (args.size() == 1 && args.first() == QLatin1String("help"));
        (trazeno ? out() : err()) << usage << Qt::flush;
        return trazeno ? 0 : 2;
    }
    const QString command = args.first();
    // Tests the value, not just the presence, so --code "" counts as missing too. It prints the
    // reason itself; the caller only returns 2.
    auto require = [&](const QCommandLineOption& o) {
        if (p.value(o).isEmpty()) {
            err() << "Nedostaje --" << o.names().first() << " za komandu " << command << "\n" << Qt::flush;
            return false;
        }
        return true;
    };

    const QString folder = p.isSet(data) ? p.value(data) : vrk::app::defaultSharedDataFolder();
    // Without --pg the second argument is an empty string. Each progress line is flushed at once,
    // so a long command shows its steps as they happen.
    vrk::app::SystemAdministration admin_(folder, p.value(pg), [](const QString& line) {
        out() << line << "\n" << Qt::flush;
    });
    // Returns directly, since its three exit codes do not fit the ok flag used below. Firm and
    // year may both be empty here, unlike in the year command.
    if (command == QLatin1String("check")) {
        const vrk::app::ZahtevKontrole zahtev{folder, p.value(pg), p.value(firm), p.value(year)};
        return vrk::app::kontrolaKnjiga(
            zahtev, [](const QString& line) { out() << line << "\n" << Qt::flush; },
            [](const QString& line) { err() << "Greška: " << line << "\n" << Qt::flush; });
    }
    bool ok = false;
    if (command == QLatin1String("init")) {
        ok = admin_.init();
    } else if (command == QLatin1String("firm")) {
        // The first missing option stops the test, so one run names one of them.
        if (!require(code) || !require(name))
            return 2;
        ok = admin_.addFirm(p.value(code), p.value(name));
    } else if (command == QLatin1String("year")) {
        if (!require(firm) || !require(year))
            return 2;
        ok = admin_.addYear(p.value(firm), p.value(year));
    } else if (command == QLatin1String("user")) {
        if (!require(login))
            return 2;
        // values() gathers every repeated --firm, so "--firm 01 --firm 02" passes both. The
        // password reader is handed over as a function, not called here. Only --login is required;
        // the name may arrive empty.
        ok = admin_.addUser(p.value(login), p.value(name), p.isSet(admin), p.values(firm), readPassword);
    } else if (command == QLatin1String("settings-password")) {
        ok = admin_.setSettingsPassword(readPassword);
    } else if (command == QLatin1String("service-password")) {
        ok = admin_.setServicePassword(readPassword);
    } else if (command == QLatin1String("presale")) {
        ok = admin_.presale();
    } else if (command == QLatin1String("demo")) {
        // Taken once and passed to both steps, so the demo year and its sample books agree even if
        // the run crosses New Year.
        const QString godina = QString::number(QDate::currentDate().year());
        ok = admin_.demo(godina, qEnvironmentVariable("VRK_DEMO_PASSWORD"));
        // The sample books go through the program's own engines.
        QString why;
        // Runs only after demo() succeeded, since it opens the working database of firm 01. Its
        // reason comes back in why, not in admin_.error(), so this branch prints and returns
        // itself.
        if (ok && !vrk::app::demoKnjige(admin_.systemConnectionText(), godina, &why)) {
            err() << "Greška: primeri dokumenata demo firme nisu proknjiženi: " << why << "\n" << Qt::flush;
            return 1;
        }
        // The e-banking export's skeleton, in the program folder.
        if (ok && !vrk::banking::instalirajSablonNaloga(vrk::db::programFolder()))
            err() << "Upozorenje: šablon naloga za e-banking (pmtorderrq.tmpl) nije upisan.\n" << Qt::flush;
    } else {
        err() << "Nepoznata komanda: " << command << "\n" << usage << Qt::flush;
        return 2;
    }
    if (!ok) {
        err() << "Greška: " << admin_.error() << "\n" << Qt::flush;
        return 1;
    }
    return 0;
}
