#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/OpenTransactions.h"
#include "platform/shell/PrivateFiles.h"
#include "platform/ado/PgStatement.h"
#include "platform/ado/SessionLock.h"
#include "platform/ado/SqliteFunctions.h"
#include "platform/ado/StatementKind.h"
#include "platform/ado/StatementWatch.h"
#include "platform/ado/WaitLimits.h"
#include "platform/core/Money.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <libpq-fe.h>
#include <sqlite3.h>
#include <algorithm>
#include <optional>
#include <poll.h>
#include <vector>
#include <utility>

namespace vrk::ado {

namespace {
QAtomicInt g_connectionCounter;
QAtomicInt g_savepoints;

QString nextConnectionName()
{
    return QStringLiteral("vrk_conn_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1) + 1);
}

// "No limit" on SQLite must be a long wait: a busy timeout of 0 fails at once.
int sqliteBusyMilliseconds(int seconds)
{
    return seconds > 0 ? seconds * 1000 : 24 * 3600 * 1000;
}

// A peer that is gone (a network that dropped without a word, a machine
// switched off) is found by the keep-alives and by the time sent data may
// stay unacknowledged; a server that is there but does not answer is the
// statement watch's (see StatementWatch).  Both are ignored on a local
// socket.
constexpr int kConnectSeconds = 10;

QString postgresOptions(const ConnectionSpec&)
{
    return QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=30;keepalives_interval=10;"
                          "keepalives_count=3;tcp_user_timeout=60000")
        .arg(kConnectSeconds);
}

PasswordLookup& passwordLookup()
{
    static PasswordLookup lookup;
    return lookup;
}

PasswordPlace& passwordPlace()
{
    static PasswordPlace place;
    return place;
}

// The server as the user reads it: the host and port the settings give, or,
// for a server on this computer reached through its socket folder (a host
// that is a folder, or none at all), that folder and the port, never a
// folder glued to a port as though it were an address.
QString serverName(const ConnectionSpec& spec)
{
    const QString port = QString::number(spec.port ? spec.port : 5432);
    if (spec.host.isEmpty())
        return QStringLiteral("na ovom računaru (port %1)").arg(port);
    if (spec.host.startsWith(QLatin1Char('/')))
        return QStringLiteral("na ovom računaru (folder %1, port %2)").arg(QDir::toNativeSeparators(spec.host), port);
    return spec.host + QLatin1Char(':') + port;
}

const QString kNotReachedHead = QStringLiteral("Veza sa serverom baze podataka %1 nije uspostavljena: ");

// A server that could not be reached when a session was to be opened: what
// happened and what to do, in the user's words.  The driver's own text,
// which names the address it tried, follows as the technical reason.
QString notReachedText(const ConnectionSpec& spec, const QString& driverText)
{
    const auto has = [&](const char* t) { return driverText.contains(QLatin1String(t), Qt::CaseInsensitive); };
    const QString head = kNotReachedHead.arg(serverName(spec));
    if (has("could not translate host name") || has("Name or service not known") || has("nodename nor servname"))
        return head + QStringLiteral("ime servera „%1“ nije poznato ovoj radnoj stanici. Proverite ime servera u "
                                     "podešavanju veze i mrežu ove radne stanice, pa ponovite radnju.")
                          .arg(spec.host);
    QString why;
    if (has("timeout expired"))
        why = QStringLiteral("server se nije javio u roku od %1 sekundi (nije uključen ili mreža do njega ne "
                             "radi).")
                  .arg(kConnectSeconds);
    else if (has("starting up") || has("shutting down") || has("server closed the connection"))
        why = QStringLiteral("server je prekinuo vezu pre nego što je uspostavljena (upravo se zaustavlja ili "
                             "ponovo pokreće).");
    else if (has("Connection refused") || has("No such file or directory"))
        why = QStringLiteral("server ne prihvata veze (nije pokrenut ili ne radi na toj adresi).");
    else
        why = QStringLiteral("server nije dostupan.");
    return head + why + QStringLiteral(" Kada server ponovo bude dostupan, ponovite radnju.");
}

bool isNotReachedText(const AdoError& e, const ConnectionSpec& spec)
{
    return e.description.startsWith(kNotReachedHead.arg(serverName(spec)));
}

// The server asked for a password and the workstation has none for that
// server and role: said in the user's words, with where it belongs, in
// place of the driver's own.
QString missingPasswordText(const ConnectionSpec& spec)
{
    const QString user = !spec.user.isEmpty() ? spec.user : qEnvironmentVariable("USER");
    const QString server = serverName(spec);
    const QString place = passwordPlace() ? passwordPlace()() : QString();
    QString text = QStringLiteral("Na ovoj radnoj stanici nije upisana lozinka korisnika „%1“ za server baze "
                                  "podataka %2, a server je traži.")
                       .arg(user, server);
    if (!place.isEmpty())
        text += QStringLiteral(" Lozinke se čuvaju u datoteci %1, koju čita samo njen vlasnik: jedan red "
                               "„server:port:baza:korisnik:lozinka“ za svaki server i korisnika.")
                    .arg(QDir::toNativeSeparators(place));
    return text;
}
} // namespace

PasswordLookup setPasswordLookup(PasswordLookup lookup)
{
    return std::exchange(passwordLookup(), std::move(lookup));
}

PasswordPlace setPasswordPlace(PasswordPlace place)
{
    return std::exchange(passwordPlace(), std::move(place));
}

struct Connection::Private
{
    QString name;
    ConnectionSpec spec;
    bool open = false;
    detail::OpenTransactionFlag inTransaction;
    bool rollbackOnly = false;
    // Opened by its owner and not closed by it: a connection the server
    // dropped is opened again (see ensureOpen).
    bool wanted = false;
    // A statement met the session ended: the next use opens it again even
    // where the driver has not noticed yet.
    bool lost = false;
    // Sessions that replaced one the server dropped (see generation()).
    quint64 generation = 0;
    // Opened once by its owner: a later open that fails (the server is
    // away) leaves it wanted, tried again by the next use.
    bool everOpened = false;
    // A statement time its owner gave: it holds on the server session of
    // every opening.
    bool timeoutGiven = false;
    int timeout = 30;
    // What the rows written in the open transaction looked like before: put
    // back when it rolls back, so that the next save writes them again.
    std::vector<std::function<std::function<void()>()>> undo;
    // A COMMIT whose answer was lost and whose outcome the server could not
    // be asked about: its transaction id, and what puts its rows back as
    // written should the server say it committed.  Asked about again before
    // anything is written anew.
    QString unknownXid;
    std::vector<std::function<void()>> redo;
    // How the statement watch opens a session of its own to the server.
    std::shared_ptr<const detail::SideSession> side;
    detail::SqliteBusyWait busy;
    AdoErrors errors;
    // The first statement that failed in the open transaction, told again
    // by the commit it makes fail.
    std::optional<AdoError> failure;

    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
    void endTransaction()
    {
        inTransaction = false;
        rollbackOnly = false;
        failure.reset();
        undo.clear();
    }
    // The transaction did not stand: what was written in it is pending again.
    // Answers what puts it back as written, first step first.
    std::vector<std::function<void()>> undoWrites()
    {
        std::vector<std::function<std::function<void()>()>> steps;
        steps.swap(undo);
        std::vector<std::function<void()>> redone;
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            if (std::function<void()> r = (*it)())
                redone.push_back(std::move(r));
        std::reverse(redone.begin(), redone.end());
        return redone;
    }
};

Connection::Connection() : d(std::make_unique<Private>()) {}

Connection::~Connection()
{
    close();
}

bool Connection::open(const QString& spec)
{
    return open(ConnectionSpec::parse(spec));
}

bool Connection::open(const ConnectionSpec& spec)
{
    const bool again = d->everOpened && spec.dialect == Dialect::Postgres && spec.isValid();
    if (openSession(spec)) {
        d->everOpened = true;
        return true;
    }
    // A login refused or a database missing is not the server away: that
    // opening is not tried again by every use.
    const ErrorKind why = lastErrorKind();
    if (again && why != ErrorKind::LoginFailed && why != ErrorKind::FileMissing) {
        // The program still wants it: the next use opens it when the server
        // is back, whoever asked for this opening.
        d->spec = spec;
        d->wanted = true;
        d->lost = true;
    }
    return false;
}

bool Connection::openSession(const ConnectionSpec& spec)
{
    close();
    d->errors.clear();
    d->spec = spec;
    // The password is looked up at every opening, never kept in the connection
    // description it shows: a reopening finds it the same way.
    QString password = spec.password;
    if (password.isEmpty() && spec.dialect == Dialect::Postgres && passwordLookup())
        password = passwordLookup()(spec).value_or(QString());
    if (!spec.isValid()) {
        addError(AdoError::make(ErrorKind::Other,
                                QStringLiteral("Neispravan opis veze sa bazom: %1").arg(spec.render())));
        return false;
    }
    d->name = nextConnectionName();
    QSqlDatabase db;
    switch (spec.dialect) {
    case Dialect::Sqlite: {
        const QFileInfo fi(spec.database);
        if (!fi.exists() && !spec.createIfMissing) {
            addError(AdoError::make(ErrorKind::FileMissing,
                                    QStringLiteral("Baza ne postoji: %1").arg(spec.database)));
            return false;
        }
        // Made by us, not by SQLite under the umask: the books are their
        // users' alone, and SQLite gives the -wal and -shm files the mode of
        // the database file.  Where it cannot be made, SQLite's own open
        // tells why.
        if (!fi.exists())
            shell::createPrivateFile(spec.database);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->name);
        db.setDatabaseName(spec.database);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(sqliteBusyMilliseconds(d->timeout)));
        break;
    }
    case Dialect::Postgres:
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), d->name);
        db.setDatabaseName(spec.database);
        if (!spec.host.isEmpty()) db.setHostName(spec.host);
        if (spec.port) db.setPort(spec.port);
        if (!spec.user.isEmpty()) db.setUserName(spec.user);
        // Without a password here libpq reads its own file (~/.pgpass).
        if (!password.isEmpty()) db.setPassword(password);
        db.setConnectOptions(postgresOptions(spec));
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        break;
    case Dialect::Odbc: {
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), d->name);
        db.setDatabaseName(spec.dsn.isEmpty() ? spec.database : spec.dsn);
        if (!spec.user.isEmpty()) db.setUserName(spec.user);
        if (!spec.password.isEmpty()) db.setPassword(spec.password);
        break;
    }
    case Dialect::None:
        return false;
    }
    if (!db.isValid()) {
        addError(AdoError::make(ErrorKind::Other, QStringLiteral("Upravljački program baze nije instaliran.")));
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(d->name);
        return false;
    }
    if (!db.open()) {
        AdoError e = AdoError::fromSqlError(db.lastError(), spec.dialect);
        if (spec.dialect == Dialect::Postgres && password.isEmpty() && e.kind == ErrorKind::LoginFailed
            && e.description.contains(QLatin1String("no password supplied")))
            e.description = missingPasswordText(spec);
        // Unreached, the user reads first what happened and what to do; the
        // driver's text, naming the address it tried, follows.
        if (spec.dialect == Dialect::Postgres
            && (e.kind == ErrorKind::Unreachable || e.kind == ErrorKind::LostConnection))
            addError(AdoError::make(e.kind, notReachedText(spec, e.description)));
        addError(e);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(d->name);
        return false;
    }
    d->open = true;
    d->wanted = true;
    d->lost = false;
    if (spec.dialect == Dialect::Sqlite) {
        d->busy.milliseconds = sqliteBusyMilliseconds(d->timeout);
        detail::installSqliteBusyWait(db, &d->busy);
        QSqlQuery q(db);
        // A damaged file opens fine; the first read tells.  References the
        // schema declares hold here as on the server.
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.exec(QStringLiteral("PRAGMA foreign_keys=ON"))) {
            addError(AdoError::fromSqlError(q.lastError(), spec.dialect));
            q = QSqlQuery();
            db = QSqlDatabase();
            close();
            return false;
        }
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        if (!detail::registerSqliteFunctions(db)) {
            addError(AdoError::make(ErrorKind::Other,
                                    QStringLiteral("Funkcije baze nisu registrovane (round_he): %1").arg(spec.database)));
            q = QSqlQuery();
            db = QSqlDatabase();
            close();
            return false;
        }
    } else if (spec.dialect == Dialect::Postgres) {
        QSqlQuery q(db);
        d->side = std::make_shared<const detail::SideSession>(
            detail::SideSession::of(detail::postgresConnection(*this)));
        const auto watch = watchWait();
        q.exec(QStringLiteral("SET client_min_messages TO WARNING"));
        q.exec(QStringLiteral("SET DateStyle TO ISO, YMD"));
        // The server compiles a statement whose estimated cost is high into
        // machine code first.  A bookkeeping program's statements are short,
        // and where one reads a million lines the compiling took a third of
        // its time and never paid back: it is off for our sessions.  A
        // server without it refuses the setting, which changes nothing.
        q.exec(QStringLiteral("SET jit = off"));
        if (d->timeoutGiven)
            q.exec(QStringLiteral("SET statement_timeout=%1").arg(qint64(d->timeout) * 1000));
    }
    return true;
}

void Connection::close()
{
    d->wanted = false;
    if (d->name.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(d->name, false);
        if (db.isOpen()) {
            if (d->inTransaction) {
                const auto watch = watchWait();
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(d->name);
    d->name.clear();
    d->open = false;
    const bool rolledBack = d->inTransaction;
    std::vector<std::function<std::function<void()>()>> undo;
    undo.swap(d->undo);
    d->endTransaction();
    if (rolledBack) {
        d->undo.swap(undo);
        d->undoWrites();
    }
}

bool Connection::isOpen() const
{
    return d->open && d->db().isOpen();
}

bool Connection::ensureOpen()
{
    if (!d->wanted || d->spec.dialect != Dialect::Postgres)
        return isOpen();
    if (isOpen() && !d->lost && !sessionGone())
        return true;
    if (d->inTransaction) {
        d->lost = true;
        if (!d->rollbackOnly || d->errors.isEmpty())
            addStatementError(AdoError::make(ErrorKind::LostConnection, QStringLiteral("Veza sa bazom nije otvorena.")));
        return false;
    }
    return reopen();
}

bool Connection::ensureOpen(const QString& spec)
{
    if (d->wanted)
        return ensureOpen();
    return open(spec);
}

bool Connection::mayRunAgain(const QString& sql)
{
    if (!d->wanted || d->spec.dialect != Dialect::Postgres || d->inTransaction)
        return false;
    if (isOpen() && !d->lost && lastErrorKind() != ErrorKind::LostConnection)
        return false;
    d->lost = true;
    if (!detail::isRepeatableStatement(sql)) {
        // Sent, and the answer lost: the server may have done it.
        d->errors.prepend(AdoError::make(ErrorKind::LostConnection, lostWriteText()));
        return false;
    }
    if (!reopen())
        return false;
    d->errors.clear();
    return true;
}

bool Connection::reopen()
{
    const ConnectionSpec spec = d->spec;
    const quint64 generation = d->generation + 1;
    const AdoErrors before = d->errors;
    const bool ok = open(spec);
    // The session before is gone whether or not a new one came.
    d->generation = generation;
    if (!ok) {
        // Tried again by the next statement: the server may be back then.
        d->wanted = true;
        d->lost = true;
        // The user reads first that the server is away, then why.
        AdoErrors why = d->errors;
        d->errors.clear();
        d->errors << AdoError::make(ErrorKind::LostConnection,
                                    QStringLiteral("Veza sa serverom baze podataka je prekinuta i nije ponovo "
                                                   "uspostavljena. Kada server ponovo bude dostupan, ponovite radnju."));
        // The reopening's own head says it already: the first opening's is
        // not told twice.
        for (const AdoError& e : before + why)
            if (!isNotReachedText(e, spec))
                d->errors << e;
        return false;
    }
    d->errors = before;
    return true;
}

bool Connection::sessionGone()
{
    PGconn* pg = detail::postgresConnection(*this);
    if (!pg || PQstatus(pg) != CONNECTION_OK)
        return true;
    const int fd = PQsocket(pg);
    if (fd < 0)
        return true;
    const auto closed = [](const pollfd& p) { return (p.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL)) != 0; };
    // The server's end of the socket closed: looked at without reading.
    pollfd p{fd, short(POLLIN | POLLRDHUP), 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    if (closed(p))
        return true;
    // The rest of a result the driver has still to read (it reads a
    // forward-only result to its end before the next statement) is its own.
    if (PQtransactionStatus(pg) == PQTRANS_ACTIVE)
        return false;
    // Something came unasked.  Mostly it is the server's farewell to a
    // session it ends, followed at once by the end of its socket: that end
    // is waited for a moment, so that no statement is sent to the session
    // in between and then counted as perhaps done.
    for (int i = 0; i < 4; ++i) {
        if (!PQconsumeInput(pg) || PQstatus(pg) != CONNECTION_OK)
            return true;
        p.revents = 0;
        if (::poll(&p, 1, 50) <= 0)
            return false;
        if (closed(p))
            return true;
    }
    return false;
}

quint64 Connection::generation() const
{
    return d->generation;
}

bool Connection::sessionLostSince(quint64 generation, bool probe)
{
    if (!d->wanted)
        return false;
    if (d->generation != generation || !isOpen() || d->lost)
        return true;
    return probe && d->spec.dialect == Dialect::Postgres && sessionGone();
}

QString Connection::lostWriteText()
{
    return QStringLiteral("Veza sa serverom baze podataka je prekinuta pre nego što je server odgovorio, pa nije "
                          "poznato da li je izmena upisana. Izmena nije ponovljena: proverite podatke pre nego što "
                          "ponovite radnju.");
}

QString Connection::alreadySavedText()
{
    return QStringLiteral("Dokument je već sačuvan: server je potvrdio upis koji je bio u toku kada je veza "
                          "prekinuta. Ništa nije upisano ponovo.");
}

QString Connection::stillUnknownText()
{
    return QStringLiteral("Još nije poznato da li je upis koji je bio u toku kada je veza prekinuta sačuvan, jer "
                          "server baze podataka ne odgovara. Ništa nije upisano: ponovite radnju kada server "
                          "ponovo bude dostupan.");
}

bool Connection::isServerAwayText(const QString& text)
{
    // Every such text of the connection's begins so: the server not reached
    // ("… <server> nije uspostavljena: …"), the session lost ("… je
    // prekinuta …", also during a copy or before a commit's answer).
    static const QRegularExpression words(QStringLiteral("Veza sa serverom baze podataka (je prekinuta|.+ nije "
                                                         "uspostavljena: )"));
    return words.match(text).hasMatch() || text.contains(stillUnknownText())
           || text.trimmed() == QLatin1String("Veza sa bazom nije otvorena.");
}

QString Connection::lostInTransactionText()
{
    return QStringLiteral("Veza sa serverom baze podataka je prekinuta, dokument nije upisan. "
                          "Podaci u prozoru su sačuvani: kada server ponovo bude dostupan, ponovite upis.");
}

Dialect Connection::dialect() const
{
    return d->spec.dialect;
}

const ConnectionSpec& Connection::spec() const
{
    return d->spec;
}

QString Connection::connectionString() const
{
    return d->spec.render(false);
}

QSqlDatabase Connection::database() const
{
    return d->db();
}

QSqlDatabase detail::DriverAccess::database(const Connection& connection)
{
    return connection.database();
}

QString Connection::sessionName() const
{
    return d->name;
}

sqlite3* Connection::sqliteHandle() const
{
    if (d->spec.dialect != Dialect::Sqlite || !isOpen())
        return nullptr;
    const QSqlDatabase db = d->db();
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

bool Connection::prepareStatement(QSqlQuery& query, const QString& sql)
{
    query = QSqlQuery(d->db());
    query.setForwardOnly(true);
    if (query.prepare(sql))
        return true;
    addStatementError(AdoError::fromSqlError(query.lastError(), d->spec.dialect));
    return false;
}

bool Connection::runPrepared(QSqlQuery& query, const QString& sql, const QVariantList& values, bool failsAlone,
                             qint64* rowsAffected)
{
    // The statement was compiled on the connection's open session (a
    // closed or reopened connection compiles it again), and these
    // databases keep no session that a server could drop: nothing to open.
    // The statement watch keeps the waits of server sessions only (see
    // watchWait).
    d->errors.clear();
    if (!d->inTransaction && !mayChangeOutsideTransaction(sql))
        return false;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, toDbValue(values.at(i)));
    if (query.exec()) {
        if (rowsAffected)
            *rowsAffected = query.numRowsAffected();
        return true;
    }
    const AdoError error = AdoError::fromSqlError(query.lastError(), d->spec.dialect);
    query.finish();
    // The embedded database undid the refused statement alone and its
    // transaction is still open: the transaction goes on as it was.
    sqlite3* handle = failsAlone && d->inTransaction ? sqliteHandle() : nullptr;
    if (handle && sqlite3_get_autocommit(handle) == 0) {
        d->errors << error;
        return false;
    }
    addStatementError(error);
    return false;
}

QVariant Connection::toDbValue(const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return QVariant(QMetaType(QMetaType::QString));
    const int type = value.typeId();
    if (type == qMetaTypeId<vrk::Money>()) {
        const auto m = value.value<vrk::Money>();
        if (d->spec.dialect == Dialect::Sqlite)
            return m.toDouble();
        return m.toString(4);
    }
    switch (type) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QDate:
        if (d->spec.dialect == Dialect::Sqlite)
            return value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        if (d->spec.dialect == Dialect::Sqlite)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return value;
    default:
        return value;
    }
}

bool Connection::select(QSqlQuery& query, const QString& sql, const QVariantList& params)
{
    return selectVia(query, sql, params, true);
}

bool Connection::selectWhole(QSqlQuery& query, const QString& sql, const QVariantList& params)
{
    return selectVia(query, sql, params, false);
}

bool Connection::selectVia(QSqlQuery& query, const QString& sql, const QVariantList& params, bool forwardOnly)
{
    d->errors.clear();
    if (!mayChangeOutsideTransaction(sql))
        return false;
    if (!ensureOpen()) {
        const AdoError closed = AdoError::make(ErrorKind::LostConnection, QStringLiteral("Veza sa bazom nije otvorena."));
        if (d->errors.isEmpty() && d->inTransaction && d->wanted)
            addStatementError(closed);
        else if (d->errors.isEmpty())
            addError(closed);
        return false;
    }
    if (selectOnce(query, sql, params, forwardOnly))
        return true;
    if (!mayRunAgain(sql))
        return false;
    return selectOnce(query, sql, params, forwardOnly);
}

bool Connection::mayChangeOutsideTransaction(const QString& sql)
{
    if (d->inTransaction || detail::isRepeatableStatement(sql))
        return true;
    // Nothing is written anew before the server has said what became of a
    // save whose answer was lost.
    if (!d->unknownXid.isEmpty() && !settleUnknownCommit())
        return false;
    // A change outside a transaction is done at once: under a lock the
    // server dropped, it must not be done, as a commit would be refused.
    if (!SessionLock::anyHeld())
        return true;
    const QString lockLost = SessionLock::firstLost(*this);
    if (lockLost.isEmpty())
        return true;
    addError(AdoError::make(ErrorKind::LostConnection, lockLost));
    return false;
}

bool Connection::selectOnce(QSqlQuery& query, const QString& sql, const QVariantList& params, bool forwardOnly)
{
    if (!params.isEmpty() && d->spec.dialect == Dialect::Postgres)
        return detail::runPostgresBound(*this, query, sql, params, forwardOnly);
    const auto watch = watchWait();
    query = QSqlQuery(d->db());
    query.setForwardOnly(forwardOnly);
    bool ok;
    if (params.isEmpty()) {
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        if (ok) {
            for (const QVariant& p : params)
                query.addBindValue(toDbValue(p));
            ok = query.exec();
        }
    }
    if (!ok) {
        addStatementError(detail::lostIfGivenUp(AdoError::fromSqlError(query.lastError(), d->spec.dialect), watch));
    }
    return ok;
}

std::unique_ptr<detail::StatementWatch> Connection::watchWait()
{
    if (d->spec.dialect != Dialect::Postgres)
        return nullptr;
    PGconn* pg = detail::postgresConnection(*this);
    if (!pg)
        return nullptr;
    return std::make_unique<detail::StatementWatch>(pg, d->timeoutGiven ? d->timeout : 0, d->side);
}

bool Connection::execute(const QString& sql, const QVariantList& params, qint64* rowsAffected)
{
    // SQLite's own count of changed rows keeps the value of the last
    // statement that changed rows, so a statement that changes none (a table
    // change, an UPDATE matching nothing after a DDL) would report a stale
    // count; the difference of the running total is always right.
    const bool countBySqliteTotal = rowsAffected && d->spec.dialect == Dialect::Sqlite && isOpen();
    qint64 before = 0;
    if (countBySqliteTotal) {
        QSqlQuery t(d->db());
        if (t.exec(QStringLiteral("SELECT total_changes()")) && t.next())
            before = t.value(0).toLongLong();
    }
    QSqlQuery q;
    if (!select(q, sql, params)) {
        if (rowsAffected) *rowsAffected = 0;
        return false;
    }
    if (countBySqliteTotal) {
        q.finish();
        QSqlQuery t(d->db());
        if (t.exec(QStringLiteral("SELECT total_changes()")) && t.next())
            *rowsAffected = t.value(0).toLongLong() - before;
        else
            *rowsAffected = q.numRowsAffected();
    } else if (rowsAffected) {
        *rowsAffected = q.numRowsAffected();
    }
    return true;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q;
    if (!select(q, sql, params) || !q.next())
        return QVariant();
    return q.value(0);
}

BeginResult Connection::beginTrans()
{
    if (!ensureOpen()) {
        if (d->errors.isEmpty() || d->errors.first().kind != ErrorKind::LostConnection)
            d->errors.clear();
        if (d->errors.isEmpty())
            addError(AdoError::make(ErrorKind::LostConnection, QStringLiteral("Veza sa bazom nije otvorena.")));
        return BeginResult::Failed;
    }
    if (d->inTransaction)
        return BeginResult::AlreadyOpen;
    if (!d->unknownXid.isEmpty() && !settleUnknownCommit())
        return BeginResult::Failed;
    const QString sql = d->spec.dialect == Dialect::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    if (!execute(sql))
        return BeginResult::Failed;
    d->endTransaction();
    d->inTransaction = true;
    return BeginResult::Started;
}

bool Connection::commitTrans()
{
    if (!d->inTransaction)
        return false;
    // A statement run past this connection (a raw query of a caller) that
    // failed has still aborted the server's transaction, whose COMMIT would
    // answer ROLLBACK without an error.
    if (!d->rollbackOnly && d->spec.dialect == Dialect::Postgres) {
        PGconn* pg = detail::postgresConnection(*this);
        if (pg && PQtransactionStatus(pg) == PQTRANS_INERROR)
            d->rollbackOnly = true;
    }
    if (d->rollbackOnly) {
        const std::optional<AdoError> failure = d->failure;
        rollbackTrans();
        if (failure && (d->errors.isEmpty() || d->errors.first().description != failure->description))
            d->errors.prepend(*failure);
        addError(AdoError::make(ErrorKind::Other, QStringLiteral("Transakcija je poništena zbog greške u jednom od koraka.")));
        return false;
    }
    // The work held a lock of its server session that the session took
    // with it: it must not be finished without it.
    const QString lockLost = SessionLock::firstLost(*this);
    if (!lockLost.isEmpty()) {
        rollbackTrans();
        d->errors.clear();
        addError(AdoError::make(ErrorKind::LostConnection, lockLost));
        return false;
    }
    // The transaction's id on the server, asked for before its COMMIT: when
    // the answer to the COMMIT is lost, the server is asked what became of
    // it.  None when the transaction changed nothing.
    QString xid;
    if (d->spec.dialect == Dialect::Postgres) {
        const QVariant id = scalar(QStringLiteral("SELECT txid_current_if_assigned()"));
        if (d->rollbackOnly || (!id.isValid() && !d->errors.isEmpty())) {
            rollbackTrans();
            return false;
        }
        if (!id.isNull())
            xid = QString::number(id.toLongLong());
    }
    if (!ensureOpen()) {
        // Never sent: nothing of it stands.
        rollbackTrans();
        return false;
    }
    QSqlQuery q(d->db());
    bool committed;
    bool gaveUp;
    {
        const auto watch = watchWait();
        committed = q.exec(QStringLiteral("COMMIT"));
        gaveUp = watch && watch->gaveUp();
    }
    if (committed) {
        d->endTransaction();
        return true;
    }
    AdoError e = AdoError::fromSqlError(q.lastError(), d->spec.dialect);
    if (gaveUp)
        e = detail::lostIfGivenUp(e, true);
    q = QSqlQuery();
    if (e.kind != ErrorKind::LostConnection || d->spec.dialect != Dialect::Postgres) {
        // A failed commit leaves nothing half written; the rollback keeps
        // the commit's errors for the caller.
        addStatementError(e);
        rollbackTrans();
        return false;
    }
    return commitAnswerLost(xid, e);
}

bool Connection::commitAnswerLost(const QString& xid, const AdoError& cause)
{
    // The COMMIT reached the server, or may have: its session is gone.  The
    // server may have committed before the answer was lost, so the session
    // opened anew asks it; the work is never called "not written" on a
    // guess, for a user told so would write it a second time.
    d->lost = true;
    std::vector<std::function<std::function<void()>()>> undo;
    undo.swap(d->undo);
    d->endTransaction();
    d->errors.clear();
    if (xid.isEmpty())
        return true;  // it changed nothing: nothing was lost either way
    // A server restarting, or a network coming back, takes a moment: the
    // session is tried again for a few seconds before the answer is "not
    // known".
    QString status;
    const QDateTime until = QDateTime::currentDateTimeUtc().addSecs(std::max(0, waitLimits().reopenSeconds));
    for (;;) {
        status = askTransactionStatus(xid);
        if (!status.isEmpty() || QDateTime::currentDateTimeUtc() >= until)
            break;
        QThread::msleep(250);
    }
    if (status == u"committed") {
        d->errors.clear();
        return true;
    }
    const AdoErrors why = d->errors;
    d->errors.clear();
    d->errors << AdoError::make(ErrorKind::LostConnection,
                                status == u"aborted" ? lostInTransactionText() : lostWriteText())
              << cause << why;
    // Not known to stand: what the window holds is to be saved again, once
    // the server has said it was not; until then the next write asks it
    // first (settleUnknownCommit), and puts the rows back as written when
    // it was.
    d->undo.swap(undo);
    std::vector<std::function<void()>> redo = d->undoWrites();
    if (status != u"aborted") {
        d->unknownXid = xid;
        d->redo = std::move(redo);
    }
    return false;
}

QString Connection::askTransactionStatus(const QString& xid)
{
    // Empty when the server cannot be asked (or still finishes it).
    const AdoErrors before = d->errors;
    if (!ensureOpen())
        return QString();
    QString status;
    // The ended session may still be finishing its work for a moment.
    for (int i = 0; i < 30; ++i) {
        const QVariant st = scalar(QStringLiteral("SELECT txid_status(%1)").arg(xid.toLongLong()));
        status = st.isNull() ? QString() : st.toString();
        if (status != u"in progress")
            break;
        QThread::msleep(100);
    }
    if (status == u"in progress")
        status.clear();
    if (!status.isEmpty())
        d->errors = before;
    return status;
}

bool Connection::settleUnknownCommit()
{
    if (d->unknownXid.isEmpty() || d->inTransaction)
        return true;
    const AdoErrors before = d->errors;
    const QString status = askTransactionStatus(d->unknownXid);
    if (status == u"aborted") {
        // Not written: the rows are pending already, the write goes on.
        d->unknownXid.clear();
        d->redo.clear();
        d->errors = before;
        return true;
    }
    if (status == u"committed") {
        d->unknownXid.clear();
        std::vector<std::function<void()>> redo;
        redo.swap(d->redo);
        for (const auto& step : redo)
            step();
        d->errors.clear();
        addError(AdoError::make(ErrorKind::AlreadySaved, alreadySavedText()));
        return false;
    }
    // Still not known: nothing is written in its place.
    const AdoErrors why = d->errors;
    d->errors.clear();
    addError(AdoError::make(ErrorKind::LostConnection, stillUnknownText()));
    for (const AdoError& e : why)
        if (e.description != stillUnknownText())
            addError(e);
    return false;
}

bool Connection::rollbackTrans()
{
    if (!d->inTransaction)
        return false;
    bool ok = false;
    if (isOpen()) {
        const auto watch = watchWait();
        ok = QSqlQuery(d->db()).exec(QStringLiteral("ROLLBACK"));
    }
    std::vector<std::function<std::function<void()>()>> undo;
    undo.swap(d->undo);
    d->endTransaction();
    d->undo.swap(undo);
    d->undoWrites();
    return ok;
}

void Connection::onRollback(std::function<void()> undo)
{
    if (d->inTransaction && undo)
        d->undo.push_back([undo = std::move(undo)] {
            undo();
            return std::function<void()>();
        });
}

void Connection::onRollbackWithRedo(std::function<std::function<void()>()> undoGivingRedo)
{
    if (d->inTransaction && undoGivingRedo)
        d->undo.push_back(std::move(undoGivingRedo));
}

bool Connection::inTransaction() const
{
    return d->inTransaction;
}

void Connection::markRollbackOnly()
{
    if (d->inTransaction)
        d->rollbackOnly = true;
}

bool Connection::isRollbackOnly() const
{
    return d->rollbackOnly;
}

void Connection::addStatementError(const AdoError& error)
{
    if (error.kind == ErrorKind::LostConnection)
        d->lost = true;
    // The server gave up on the statement after the time it was given: the
    // user reads that in the program's words, the server's own text follows.
    if (error.kind == ErrorKind::Timeout && d->spec.dialect == Dialect::Postgres
        && (d->errors.isEmpty() || d->errors.first().kind != ErrorKind::Timeout)) {
        AdoError told = error;
        const QString rok = d->timeoutGiven && d->timeout > 0 ? QStringLiteral(" za %1 s").arg(d->timeout) : QString();
        told.description = QStringLiteral("Server baze podataka nije završio naredbu u zadatom vremenu%1, pa je "
                                          "naredba prekinuta. Pokušajte ponovo kasnije.")
                               .arg(rok);
        d->errors << told;
        if (d->inTransaction) {
            d->rollbackOnly = true;
            if (!d->failure)
                d->failure = told;
        }
    }
    if (!d->inTransaction) {
        d->errors << error;
        return;
    }
    // The work of the transaction went with the connection: the user is
    // told that in words, the server's own text follows.
    if (error.kind == ErrorKind::LostConnection) {
        AdoError told = error;
        told.description = lostInTransactionText();
        d->errors << told << error;
        d->rollbackOnly = true;
        if (!d->failure)
            d->failure = told;
        return;
    }
    d->errors << error;
    d->rollbackOnly = true;
    if (!d->failure)
        d->failure = error;
}

void Connection::setCommandTimeout(int seconds)
{
    d->timeout = seconds;
    d->timeoutGiven = true;
    if (!isOpen())
        return;
    if (d->spec.dialect == Dialect::Sqlite)
        d->busy.milliseconds = sqliteBusyMilliseconds(seconds);
    else if (d->spec.dialect == Dialect::Postgres) {
        const auto watch = watchWait();
        QSqlQuery(d->db()).exec(QStringLiteral("SET statement_timeout=%1").arg(qint64(seconds) * 1000));
    }
}

int Connection::commandTimeout() const
{
    return d->timeout;
}

const AdoErrors& Connection::errors() const
{
    return d->errors;
}

void Connection::clearErrors()
{
    d->errors.clear();
}

void Connection::addError(const AdoError& error)
{
    d->errors << error;
}

ErrorKind Connection::lastErrorKind() const
{
    return d->errors.isEmpty() ? ErrorKind::None : d->errors.first().kind;
}

bool Connection::outcomeUnknown() const
{
    for (const AdoError& e : d->errors)
        if (e.kind == ErrorKind::LostConnection
            && (e.description == lostWriteText() || e.description == stillUnknownText()))
            return true;
    return false;
}

bool Connection::alreadySaved() const
{
    return lastErrorKind() == ErrorKind::AlreadySaved;
}

QString Connection::lastErrorText() const
{
    return d->errors.isEmpty() ? QString() : d->errors.first().description;
}

Transaction::Transaction(Connection& connection)
    : m_connection(connection), m_state(connection.beginTrans())
{
}

Transaction::~Transaction()
{
    if (!m_done)
        rollback();
}

bool Transaction::commit()
{
    if (m_done || m_state == BeginResult::Failed)
        return false;
    m_done = true;
    if (m_state == BeginResult::AlreadyOpen)
        return !m_connection.isRollbackOnly();
    return m_connection.commitTrans();
}

Savepoint::Savepoint(Connection& connection)
    : m_connection(connection),
      m_name(QStringLiteral("vrk_sp%1").arg(g_savepoints.fetchAndAddRelaxed(1) + 1))
{
    if (!connection.inTransaction())
        return;
    m_wasRollbackOnly = connection.d->rollbackOnly;
    m_wasLost = connection.d->lost;
    m_failure = connection.d->failure;
    m_active = connection.execute(QStringLiteral("SAVEPOINT ") + m_name);
}

Savepoint::~Savepoint()
{
    rollback();
}

bool Savepoint::release()
{
    if (!m_active)
        return false;
    m_active = false;
    if (!m_connection.inTransaction())
        return false;
    return m_connection.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

void Savepoint::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    Connection& c = m_connection;
    if (!c.inTransaction())
        return;
    // The errors of the failed step are what the caller wants to see; the
    // statements that undo it are ours.
    const AdoErrors kept = c.d->errors;
    const auto watch = c.watchWait();
    QSqlQuery q(c.d->db());
    if (!q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name)
        || !q.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_name)) {
        c.d->errors = kept;
        c.addStatementError(AdoError::fromSqlError(q.lastError(), c.d->spec.dialect));
        return;
    }
    c.d->errors = kept;
    c.d->rollbackOnly = m_wasRollbackOnly;
    c.d->failure = m_failure;
    // The session answered the rollback: a failure of the step that looked
    // like a lost session (a protocol error the server survives) was not.
    c.d->lost = m_wasLost;
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    if (m_state == BeginResult::Started)
        m_connection.rollbackTrans();
    else if (m_state == BeginResult::AlreadyOpen)
        m_connection.markRollbackOnly();
}

} // namespace vrk::ado
