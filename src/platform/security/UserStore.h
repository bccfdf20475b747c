#pragma once
// Users and their rights in the system database.  Every change checks what
// keeps the site usable: logins are unique without regard to letter case,
// passwords are entered twice and kept only as hashes, and the last active
// administrator can be neither removed, deactivated nor demoted.  Failures
// leave the reason, in the user's language, in lastError().

#include "platform/security/Rights.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::security {

struct UserRecord
{
    int id = 0;
    QString login;
    QString name;
    bool admin = false;
    bool active = true;
};

class UserStore
{
public:
    static constexpr int MinPasswordLength = 1;

    explicit UserStore(ado::Connection& connection);

    // Creates the security tables when missing.
    bool ensureSchema();
    QString lastError() const { return m_error; }
    ado::Connection& connection() { return m_db; }

    // Number of users, -1 when the table cannot be read.
    int count();
    QList<UserRecord> users();
    std::optional<UserRecord> user(int id);
    std::optional<UserRecord> findByLogin(const QString& login);
    // The active user whose login and password match.  A wrong login costs
    // as much time as a wrong password, so answers tell nothing of which
    // logins exist.
    std::optional<UserRecord> authenticate(const QString& login, const QString& password);

    // The password check for a new password typed twice: empty when fine,
    // otherwise the message to show.
    static QString checkNewPassword(const QString& password, const QString& repeated);

    // Adds a user with the password; answers the new ID, 0 on failure.
    int addUser(const UserRecord& user, const QString& password);
    // Changes login, name, administrator and active flags of user.id.
    bool updateUser(const UserRecord& user);
    bool setPassword(int id, const QString& password);
    // Removes the user, his rights and his firm limits.
    bool removeUser(int id);

    // The spellings under which the system database's firm limits
    // (secUsersFirma, kept by the site's administration) name this login:
    // every UserId equal to it without regard to letter case, as logins are
    // found.  Empty when the user has no limit or the table is missing;
    // empty with lastError() set when they could not be read, which is no
    // "no limit": the caller lets the user into no firm then.
    QStringList firmLimitLogins(const QString& login);

    Rights rights(int id);
    // Replaces all rights of the user.
    bool setRights(int id, const Rights& rights);

private:
    bool fail(const QString& message);
    bool failDb();
    QString validate(const UserRecord& user);
    // True when changing or removing this user would leave no active administrator.
    bool isLastActiveAdmin(int id);
    bool hasFirmLimits();
    // Inside the caller's transaction: the firm limits of login `from` go
    // to login `to`; rows left under `to` by no user are dropped.
    bool moveFirmLimits(const QString& from, const QString& to);

    ado::Connection& m_db;
    QString m_error;
};

} // namespace vrk::security
