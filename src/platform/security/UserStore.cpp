/*
 * Reads and changes users, password hashes, rights and firm limits through one borrowed
 * connection. Changes first clear m_error, then check the data, then write; a refusal leaves its
 * text in m_error and answers false or 0. Changes that touch several tables run inside an
 * ado::Transaction and report success only after commit(). Logins are matched in memory over the
 * full user list, so validation, authentication and the firm limits share one notion of equality.
 * The firm limits are keyed by login text and not by user ID, which is why renaming and removing a
 * user must also rewrite secUsersFirma.
 */
#include "platform/security/UserStore.h"

#include "platform/ado/Connection.h"
#include "platform/security/PasswordHash.h"
#include "platform/security/SecuritySchema.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace vrk::security {

namespace {

// readUser takes these columns by position, so the order here and the indexes there must change
// together. Callers append their own WHERE or ORDER BY.
const QString kSelectUsers = QStringLiteral("SELECT ID, Login, Name, IsAdmin, Active FROM secUsers");

// The query must already stand on a row, after a next() that answered true.
UserRecord readUser(const QSqlQuery& q)
{
    UserRecord u;
    u.id = q.value(0).toInt();
    u.login = q.value(1).toString();
    u.name = q.value(2).toString();
    u.admin = q.value(3).toInt() != 0;
    u.active = q.value(4).toInt() != 0;
    return u;
}

} // namespace

UserStore::UserStore(ado::Connection& connection) : m_db(connection) {}

// Answers false so that a caller can record the reason and leave in one statement; callers that
// answer an ID add their own return 0.
bool UserStore::fail(const QString& message)
{
    m_error = message;
    return false;
}

bool UserStore::failDb()
{
    return fail(QStringLiteral("Greška u pristupu bazi korisnika: ") + m_db.lastErrorText());
}

bool UserStore::ensureSchema()
{
    m_error.clear();
    return SecuritySchema::ensure(m_db) || failDb();
}

// Keeps "unreadable" (-1) apart from "empty" (0): Users::Login takes 0 as a fresh database and
// lets the person at the keyboard create the administrator, which a mere read failure must not
// bring about.
int UserStore::count()
{
    const QVariant n = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM secUsers"));
    if (!n.isValid()) {
        failDb();
        return -1;
    }
    return n.toInt();
}

// An empty list can also mean a failed read, and then m_error holds the reason. A successful read
// does not clear an older error.
QList<UserRecord> UserStore::users()
{
    QList<UserRecord> out;
    QSqlQuery q;
    if (!m_db.select(q, kSelectUsers + QStringLiteral(" ORDER BY ID"))) {
        failDb();
        return out;
    }
    while (q.next())
        out << readUser(q);
    return out;
}

// A failed read and an absent row both come back as nullopt, and m_error is not set for either.
std::optional<UserRecord> UserStore::user(int id)
{
    QSqlQuery q;
    if (!m_db.select(q, kSelectUsers + QStringLiteral(" WHERE ID = ?"), {id}) || !q.next())
        return std::nullopt;
    return readUser(q);
}

std::optional<UserRecord> UserStore::findByLogin(const QString& login)
{
    // Compared here rather than in SQL: the databases fold letter case
    // differently outside ASCII ("Š", "Đ").
    const QString wanted = login.trimmed();
    // The list is ordered by ID, so if two stored logins differ only in letter case, the lower ID
    // is found.
    for (const UserRecord& u : users())
        if (u.login.compare(wanted, Qt::CaseInsensitive) == 0)
            return u;
    return std::nullopt;
}

// Finds the user by login, fetches the hash on its own, since UserRecord does not carry it, and
// verifies the password against it. An unknown login, an empty hash and a hash that could not be
// read all take the same refusing path.
std::optional<UserRecord> UserStore::authenticate(const QString& login, const QString& password)
{
    const auto u = findByLogin(login);
    QString stored;
    if (u) {
        QSqlQuery q;
        if (m_db.select(q, QStringLiteral("SELECT PasswordHash FROM secUsers WHERE ID = ?"), {u->id}) && q.next())
            stored = q.value(0).toString();
    }
    if (stored.isEmpty()) {
        // The decoy is hashed once, on first need, and then kept. Verifying against it spends the
        // time a real check would; its result is of no interest.
        static const QString decoy = PasswordHash::hash(QStringLiteral("decoy password"));
        PasswordHash::verify(decoy, password);
        return std::nullopt;
    }
    // The password is verified before the active flag is looked at, so a deactivated user costs
    // the same time as a wrong password.
    if (!PasswordHash::verify(stored, password) || !u->active)
        return std::nullopt;
    // Only here is the plain password known to match, so this is the moment to renew an outdated
    // hash. The result is ignored: a failed renewal does not keep the user out, and the old hash
    // still serves next time.
    if (PasswordHash::needsRehash(stored))
        setPassword(u->id, password);
    return u;
}

// The mismatch is reported first, so "abc" against an empty repetition gives the mismatch text.
// addUser and setPassword pass the same text twice just to obtain the length message.
QString UserStore::checkNewPassword(const QString& password, const QString& repeated)
{
    if (password != repeated)
        return QStringLiteral("Lozinke se ne slažu.");
    if (password.size() < MinPasswordLength)
        return QStringLiteral("Unesite lozinku.");
    return QString();
}

QString UserStore::validate(const UserRecord& user)
{
    if (user.login.trimmed().isEmpty())
        return QStringLiteral("Unesite korisničko ime.");
    if (user.name.trimmed().isEmpty())
        return QStringLiteral("Unesite ime i prezime korisnika.");
    // Finding the user's own record is no clash, so a login may be saved unchanged or with other
    // letter case. A new user comes with ID 0, and a match with another ID is then a duplicate.
    const auto other = findByLogin(user.login);
    if (other && other->id != user.id)
        return QStringLiteral("Korisnik sa korisničkim imenom %1 već postoji.").arg(other->login);
    return QString();
}

// Inactive administrators do not count. With user 1 an active administrator and user 2 an inactive
// one, the answer is true for 1 (self, no others) and false for 2 (not self), so 2 may be removed.
bool UserStore::isLastActiveAdmin(int id)
{
    int others = 0;
    bool self = false;
    for (const UserRecord& u : users()) {
        if (!u.admin || !u.active)
            continue;
        if (u.id == id)
            self = true;
        else
            ++others;
    }
    return self && others == 0;
}

int UserStore::addUser(const UserRecord& user, const QString& password)
{
    m_error.clear();
    if (const QString e = validate(user); !e.isEmpty())
        { fail(e); return 0; }
    if (password.size() < MinPasswordLength)
        { fail(checkNewPassword(password, password)); return 0; }
    const QString h = PasswordHash::hash(password);
    // An empty hash means that hashing failed. Stored, it would make a user whom authenticate
    // refuses with every password.
    if (h.isEmpty())
        { fail(QStringLiteral("Lozinku nije moguće zaštititi (nedovoljno memorije).")); return 0; }
    if (!m_db.execute(QStringLiteral("INSERT INTO secUsers (Name, Login, PasswordHash, IsAdmin, Active) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {user.name.trimmed(), user.login.trimmed(), h, user.admin ? 1 : 0, user.active ? 1 : 0}))
        { failDb(); return 0; }
    // The new ID is read back by login, which validate found to be unused; it must be trimmed here
    // exactly as it was for the insert.
    const QVariant id = m_db.scalar(QStringLiteral("SELECT ID FROM secUsers WHERE Login = ?"), {user.login.trimmed()});
    if (!id.isValid())
        { failDb(); return 0; }
    return id.toInt();
}

// Saves the flags and both names, and carries the firm limits along when the login changes. The
// password is left alone; setPassword does that.
bool UserStore::updateUser(const UserRecord& user)
{
    m_error.clear();
    if (const QString e = validate(user); !e.isEmpty())
        return fail(e);
    // The user list is consulted only when the new record is not an active administrator, as no
    // other change can lower their number.
    if ((!user.admin || !user.active) && isLastActiveAdmin(user.id))
        return fail(QStringLiteral("Mora ostati bar jedan aktivan administrator."));
    // The old record must be read before the UPDATE overwrites it: its login is the key under
    // which the firm limits are found.
    const auto before = this->user(user.id);
    if (!before)
        return fail(QStringLiteral("Korisnik više ne postoji."));
    const QString login = user.login.trimmed();
    // The firm limits are kept under the login: a renamed login (or one
    // only spelt with other letter case) takes them along, or it would be
    // offered every firm.
    ado::Transaction t(m_db);
    if (!t.isActive())
        return failDb();
    qint64 rows = 0;
    if (!m_db.execute(QStringLiteral("UPDATE secUsers SET Name = ?, Login = ?, IsAdmin = ?, Active = ? WHERE ID = ?"),
                      {user.name.trimmed(), login, user.admin ? 1 : 0, user.active ? 1 : 0, user.id}, &rows))
        return failDb();
    // The user was there a moment ago, but may have been deleted from another workstation in
    // between; no row matched then, and nothing is to be moved.
    if (rows != 1) {
        t.rollback();
        return fail(QStringLiteral("Korisnik više ne postoji."));
    }
    // This comparison is exact, so "ana" changed to "Ana" moves the limits too. moveFirmLimits
    // sets m_error when the limits could not be read but leaves it empty when a statement failed;
    // the general database text is added only in the second case, so the more precise one is not
    // overwritten.
    if (before->login != login && !moveFirmLimits(before->login, login))
        return m_error.isEmpty() ? failDb() : false;
    return t.commit() || failDb();
}

bool UserStore::setPassword(int id, const QString& password)
{
    m_error.clear();
    if (password.size() < MinPasswordLength)
        return fail(checkNewPassword(password, password));
    const QString h = PasswordHash::hash(password);
    if (h.isEmpty())
        return fail(QStringLiteral("Lozinku nije moguće zaštititi (nedovoljno memorije)."));
    qint64 rows = 0;
    if (!m_db.execute(QStringLiteral("UPDATE secUsers SET PasswordHash = ? WHERE ID = ?"), {h, id}, &rows))
        return failDb();
    // The statement can succeed without touching a row when the ID is gone, so the row count
    // decides.
    return rows == 1 || fail(QStringLiteral("Korisnik više ne postoji."));
}

bool UserStore::removeUser(int id)
{
    m_error.clear();
    if (isLastActiveAdmin(id))
        return fail(QStringLiteral("Mora ostati bar jedan aktivan administrator."));
    // The login must be read while the row still exists; it is needed below to find the firm
    // limits.
    const auto u = user(id);
    ado::Transaction t(m_db);
    if (!t.isActive()
        || !m_db.execute(QStringLiteral("DELETE FROM secRights WHERE UserID = ?"), {id})
        || !m_db.execute(QStringLiteral("DELETE FROM secUsers WHERE ID = ?"), {id}))
        return failDb();
    // His firm limits go with him: a user added later under the same login
    // must not find them.
    if (u) {
        // firmLimitLogins clears m_error on entry, so an error seen after it comes from that call
        // and not from an earlier one.
        const QStringList spellings = firmLimitLogins(u->login);
        // Limits that could not be read are not left behind for a later
        // user of the login: nothing is removed.
        if (!m_error.isEmpty())
            return false;
        for (const QString& spelling : spellings)
            if (!m_db.execute(QStringLiteral("DELETE FROM secUsersFirma WHERE UserId = ?"), {spelling}))
                return failDb();
    }
    return t.commit() || failDb();
}

// True can therefore mean "there is a table" or "not known"; only m_error tells them apart, so
// callers must look at it before relying on the answer.
bool UserStore::hasFirmLimits()
{
    for (const QString& table : m_db.tables())
        if (table.compare(QStringLiteral("secUsersFirma"), Qt::CaseInsensitive) == 0)
            return true;
    // A catalog that could not be read says nothing of the limits: they
    // count as there, and the failure is kept, for a user taken as having
    // none would be offered every firm.
    if (!m_db.errors().isEmpty()) {
        fail(QStringLiteral("Ograničenja korisnika na knjigovodstva nisu pročitana: ") + m_db.lastErrorText());
        return true;
    }
    return false;
}

QStringList UserStore::firmLimitLogins(const QString& login)
{
    QStringList out;
    m_error.clear();
    const QString wanted = login.trimmed();
    if (wanted.isEmpty() || !hasFirmLimits() || !m_error.isEmpty())
        return out;
    // Compared here rather than in SQL, as findByLogin compares logins.
    QSqlQuery q;
    if (!m_db.select(q, QStringLiteral("SELECT DISTINCT UserId FROM secUsersFirma"))) {
        fail(QStringLiteral("Ograničenja korisnika na knjigovodstva nisu pročitana: ") + m_db.lastErrorText());
        return out;
    }
    while (q.next()) {
        // The spelling is trimmed for comparison only and returned as stored, because the callers
        // use it in WHERE UserId = ?. For the login "ana", rows under "ANA" and "ana " give two
        // entries.
        const QString spelling = q.value(0).toString();
        if (spelling.trimmed().compare(wanted, Qt::CaseInsensitive) == 0 && !out.contains(spelling))
            out << spelling;
    }
    return out;
}

// Gathers the firms of all spellings of `from`, deletes the rows of both logins, then writes one
// row for each firm under `to`. With "ana" limited to firms 1 and 2 and "ANA" to firm 2, a move to
// "Ana" leaves two rows, 1 and 2.
bool UserStore::moveFirmLimits(const QString& from, const QString& to)
{
    m_error.clear();
    // An unreadable catalog also answers true here; firmLimitLogins then asks again, and its error
    // stops the move below.
    if (!hasFirmLimits())
        return true;
    // Unread, the limits could not follow the login, which would then be
    // offered every firm: the change is not made.
    const QStringList own = firmLimitLogins(from);
    if (!m_error.isEmpty())
        return false;
    QStringList firms;
    for (const QString& spelling : own) {
        QSqlQuery q;
        if (!m_db.select(q, QStringLiteral("SELECT FirmaSifra FROM secUsersFirma WHERE UserId = ?"), {spelling}))
            return false;
        while (q.next())
            if (!firms.contains(q.value(0).toString()))
                firms << q.value(0).toString();
    }
    // Rows under the new login that are not this user's belonged to a
    // login removed before its limits went with it: they are no limit of
    // his.
    QStringList gone = own;
    const QStringList theirs = firmLimitLogins(to);
    if (!m_error.isEmpty())
        return false;
    // When only the letter case changes, both lists hold the same spellings; the check keeps each
    // from being deleted twice.
    for (const QString& spelling : theirs)
        if (!gone.contains(spelling))
            gone << spelling;
    // Deleting must come before inserting: `to` may itself be among the spellings in `gone`, and
    // the new rows would be lost with the old.
    for (const QString& spelling : gone)
        if (!m_db.execute(QStringLiteral("DELETE FROM secUsersFirma WHERE UserId = ?"), {spelling}))
            return false;
    for (const QString& firm : firms)
        if (!m_db.execute(QStringLiteral("INSERT INTO secUsersFirma (UserId, FirmaSifra) VALUES (?, ?)"), {to, firm}))
            return false;
    return true;
}

// On a failed read the answer is an empty set with m_error filled, so the user is treated as
// having no rights granted.
Rights UserStore::rights(int id)
{
    Rights r;
    QSqlQuery q;
    if (!m_db.select(q, QStringLiteral("SELECT RightKey, RightLevel FROM secRights WHERE UserID = ? "
                                       "ORDER BY RightKey, RightLevel"),
                     {id})) {
        failDb();
        return r;
    }
    while (q.next())
        r.grant(q.value(0).toString(), q.value(1).toInt());
    return r;
}

// The old rows go and the new ones come in one transaction, so a failed insert does not leave the
// user with half of his rights. An empty `rights` simply removes them all.
bool UserStore::setRights(int id, const Rights& rights)
{
    m_error.clear();
    ado::Transaction t(m_db);
    if (!t.isActive() || !m_db.execute(QStringLiteral("DELETE FROM secRights WHERE UserID = ?"), {id}))
        return failDb();
    for (const QString& key : rights.keys())
        for (int level : rights.levels(key))
            if (!m_db.execute(QStringLiteral("INSERT INTO secRights (UserID, RightKey, RightLevel) VALUES (?, ?, ?)"),
                              {id, key, level}))
                return failDb();
    return t.commit() || failDb();
}

} // namespace vrk::security
