/*
 * Finds the database of a firm and year in the system database, builds its connection text and
 * opens it, and separately loads the login of the SQL server from the working database.
 * KonekcijaFirmeGodine only tries a connection and returns its text, while OtvoriBazuGodine leaves
 * the caller's connection open after checking the user's right to the firm. Both first make sure
 * that the system connection in the run state is open. Refusals travel as an error on the
 * connection, which OdbijenPristup reads back.
 */
#include "core/session/FirmYearConnections.h"

#include "core/session/AppState.h"
#include "core/session/ConnectionTexts.h"
#include "core/session/Credentials.h"
#include "core/session/KnjigovodstvaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/session/OpenConnection.h"
#include "core/session/StartDialogs.h"
#include "core/session/SystemDatabase.h"
#include "db/ConnectionHelpers.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::app {

namespace {

QString shared(const char* key)
{
    return MojModul::IniVrednost(QStringLiteral("GET"), sharedDatabaseSection(), QString::fromLatin1(key));
}

// The result rests on the connection itself: after the open attempt it must exist and answer as
// open, so callers may use conSisBaza without a further null check.
bool ensureSystemOpen()
{
    auto& state = db::runState();
    MojModul::OtvoriSistemskuBazu();
    return state.conSisBaza && state.conSisBaza->ensureOpen();
}

// sPassword may be null and stays in the table for rows that still hold a password; storeServerRow
// writes it empty.
db::TableDef serveriTable()
{
    db::TableDef t(QStringLiteral("Serveri"));
    t.text(QStringLiteral("ServerID"), 3).notNull()
        .text(QStringLiteral("sServer"), 100).notNull()
        .text(QStringLiteral("sUser"), 50).notNull()
        .text(QStringLiteral("sPassword"), 50)
        .text(QStringLiteral("sFolder"), 200)
        .text(QStringLiteral("DirPrijem"), 200)
        .text(QStringLiteral("DirPrijem2"), 200)
        .text(QStringLiteral("LokalniDir"), 200)
        .primaryKey({QStringLiteral("ServerID")});
    return t;
}

// The server's password goes to the credentials file, never into the row.
bool storeServerRow(ado::Connection& c, const ServerLoginValues& v)
{
    if (!db::createTableIfMissing(c, serveriTable()))
        return false;
    // The password is saved before the row is touched, so if the file cannot be written the old
    // row survives. "SSPI" as user means Windows login, which has no password to keep.
    if (!v.pass.isEmpty() && v.user != QLatin1String("SSPI")
        && !CredentialStore().store(v.server, QString(), v.baza, v.user, v.pass))
        return false;
    if (!c.execute(QStringLiteral("DELETE FROM Serveri WHERE ServerID = 'SQL'")))
        return false;
    // An empty user is written as "SSPI", since sUser may not be null and loadServerRow tests for
    // that word. The database name goes into sFolder.
    return c.execute(QStringLiteral("INSERT INTO Serveri (ServerID, sServer, sUser, sPassword, sFolder) "
                                    "VALUES ('SQL', ?, ?, '', ?)"),
                     {v.server, v.user.isEmpty() ? QStringLiteral("SSPI") : v.user, v.baza});
}

// 1 loaded, 0 no row, -1 the table could not be read.
int loadServerRow(ado::Connection& c)
{
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT sServer, sUser, sPassword, sFolder FROM Serveri WHERE ServerID = 'SQL'")))
        return -1;
    if (!q.next())
        return 0;
    auto& s = appState();
    s.SrvServer = q.value(0).toString();
    s.SrvKorisnik = q.value(1).toString();
    s.SrvFolder = q.value(3).toString();
    // An older row still holds the password itself; a new one holds none.
    s.SrvLozinka = q.value(2).toString();
    // The search must use the same four values as storeServerRow: server, no port, the database
    // from sFolder, and user. No entry gives an empty password, and the row still counts as
    // loaded.
    if (s.SrvLozinka.isEmpty() && s.SrvKorisnik != QLatin1String("SSPI"))
        s.SrvLozinka = CredentialStore().password(s.SrvServer, QString(), s.SrvFolder, s.SrvKorisnik).value_or(QString());
    return 1;
}

} // namespace

} // namespace vrk::app

namespace MojModul {

using namespace vrk;
using namespace vrk::app;

namespace {
// The native code of the refusal of a firm by the user's own list.
const QString kOdbijenoPravo = QStringLiteral("PravoKnjigovodstva");
} // namespace

// An empty text stands for every failure: no system database, a password that could not be moved,
// or a connection that did not open.
QString KonekcijaFirmeGodine(const QString& sifra, const QString& godina)
{
    if (!ensureSystemOpen())
        return QString();
    QString database;
    QString yearTemplate;
    {
        QSqlQuery q;
        // The join gives a row only when the firm exists too. Without one, or if the query fails,
        // both values stay blank and the text is still built and tried.
        if (db::runState().conSisBaza->select(
                q, QStringLiteral("SELECT g.Baza, g.Konekcija FROM Godine g INNER JOIN Firma f ON g.Sifra = f.Sifra "
                                  "WHERE f.Sifra = ? AND g.Godina = ?"),
                {sifra, godina.trimmed()})
            && q.next()) {
            database = q.value(0).toString();
            yearTemplate = q.value(1).toString();
        }
    }
    QString text = firmYearTestText(database, yearTemplate, shared("KonekcijaJET"), shared("KonekcijaSQL"),
                                    appState().ImeSQLServera);
    // A password an older year template still holds goes to the credentials
    // file: the text handed on (it becomes KonekcijaBaze) carries none.
    if (containsPassword(text)) {
        const auto rest = CredentialStore().takePassword(text);
        // Handing the text on with its password would put it into the run state, so the call gives
        // up instead.
        if (!rest)
            return QString();
        text = *rest;
    }
    // This connection only proves that the text works; the caller opens its own.
    ado::Connection test;
    if (!openWithCredentials(test, text))
        return QString();
    test.close();
    return text;
}

// Gives the message only for our own mark, so any other failure, an open connection or none at all
// returns an empty text. Call it right after OtvoriBazuGodine, before the errors are cleared.
QString OdbijenPristup(const std::unique_ptr<ado::Connection>& konekcija)
{
    if (!konekcija || konekcija->isOpen())
        return QString();
    for (const ado::AdoError& e : konekcija->errors())
        if (e.nativeCode == kOdbijenoPravo)
            return e.description;
    return QString();
}

// On false the caller's pointer tells more: it is null when no year row was found, and otherwise
// holds a connection whose errors can be read. Test it before use.
bool OtvoriBazuGodine(std::unique_ptr<ado::Connection>& konekcija, const QString& sifra, const QString& godina)
{
    auto& state = db::runState();
    // A blank year means the one now open; " 2024 " is looked up as "2024".
    const QString year = godina.isEmpty() ? appState().Godina.trimmed() : godina.trimmed();
    if (!ensureSystemOpen()) {
        if (!konekcija)
            konekcija = std::make_unique<ado::Connection>();
        // An earlier connection is closed and its errors dropped, so that the caller neither goes
        // on working in the old books nor reads an old message.
        konekcija->close();
        konekcija->clearErrors();
        konekcija->addError(ado::AdoError::make(ado::ErrorKind::Unreachable,
                                                QStringLiteral("Sistemska baza nije dostupna.")));
        return false;
    }
    // Another firm's books open only for a user who may open that firm.
    if (!SmeKnjigovodstvo(sifra)) {
        ZatvoriKonekciju(state.conSisBaza);
        if (!konekcija)
            konekcija = std::make_unique<ado::Connection>();
        konekcija->close();
        konekcija->clearErrors();
        ado::AdoError odbijeno = ado::AdoError::make(
            ado::ErrorKind::Other, QStringLiteral("Nemate pravo pristupa knjigovodstvu %1.").arg(sifra.trimmed()));
        // The state of a refused right, and our own mark beside it, so that
        // a caller tells this refusal from a database that did not open.
        odbijeno.sqlState = QStringLiteral("42501");
        odbijeno.nativeCode = kOdbijenoPravo;
        konekcija->addError(odbijeno);
        return false;
    }
    QString database;
    QString yearTemplate;
    bool found = false;
    {
        // The inner scope ends the query before the system connection is closed below; Qt wants no
        // query left alive on a connection being taken down.
        QSqlQuery q;
        // All columns are asked for because an older Godine may lack Konekcija, and naming it
        // would make the whole query fail. The template then stays blank.
        if (state.conSisBaza->select(q, QStringLiteral("SELECT * FROM Godine WHERE Godina = ? AND Sifra = ?"),
                                     {year, sifra})
            && q.next()) {
            found = true;
            database = q.value(QStringLiteral("Baza")).toString();
            const QSqlRecord r = q.record();
            if (PostojiPolje(r, QStringLiteral("Konekcija")))
                yearTemplate = q.value(r.indexOf(QStringLiteral("Konekcija"))).toString();
        }
    }
    if (!found) {
        konekcija.reset();
        return false;
    }
    const QString text = firmYearOpenText(database, yearTemplate, shared("KonekcijaJET"), shared("KonekcijaSQL"),
                                          appState().ImeSQLServera);
    // The system connection is no longer needed once the text is built, and is closed before the
    // year's database opens.
    ZatvoriKonekciju(state.conSisBaza);
    if (!konekcija)
        konekcija = std::make_unique<ado::Connection>();
    konekcija->close();
    return openWithCredentials(*konekcija, text);
}

// On a first run there is no table: the dialog is shown, the row is stored, and the second pass
// loads it and returns true. The values thus always come from the stored row, not straight from
// the dialog.
bool UcitajServerSql()
{
    auto& state = db::runState();
    auto& s = appState();
    if (!OtvoriRadnuBazu() || !state.conBaza)
        return false;
    ado::Connection& c = *state.conBaza;
    // The login is offered until a connection is stored, or the user gives up.
    for (;;) {
        if (PostojiTabela(QStringLiteral("Serveri"), &c)) {
            const int loaded = loadServerRow(c);
            // A read error (-1) ends the call with false, since a new login would not mend it;
            // only a missing row (0) goes on to the dialog.
            if (loaded != 0)
                return loaded > 0;
        }
        // The dialog starts from the values the run already has.
        ServerLoginValues v{s.SrvServer, s.SrvFolder, s.SrvKorisnik, s.SrvLozinka};
        if (!showServerLoginDialog(v))
            return false;
        if (!storeServerRow(c, v))
            return false;
    }
}

} // namespace MojModul
