#pragma once
// The security component: who is logged in and what he may do.  Users and
// their rights live in the system database (UserStore); Login asks through
// a LoginPrompt, so the program shows its dialog and tests script it.
//
// Rights are asked by key and level (1 open a menu or feature, 2 add,
// 3 change, 4 delete), keys without regard to letter case.  Administrators
// hold every right except the keys that restrict rather than grant
// (RestrictingKeys: being bound to one firm, no sale below zero stock);
// those apply to an administrator only when given to him explicitly.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

namespace vrk::ado {
class Connection;
}

namespace vrk::security {

class Audit;
class LoginPrompt;
class UserStore;

class Users
{
public:
    static constexpr int DefaultMaxAttempts = 3;
    // The version of the calling interface this component serves.
    static inline const QString InterfaceVersion = QStringLiteral("2013v1");

    Users();
    ~Users();
    Users(const Users&) = delete;
    Users& operator=(const Users&) = delete;

    static QStringList RestrictingKeys();

    // Program title (shown on the login dialog) and version text.
    QString AppTitle() const;
    void setAppTitle(const QString& title);
    void setVerzijaPrg(const QString& version);
    // False when the caller expects an interface this component does not serve.
    bool setVerzijaPrgStr(const QString& interfaceVersion);

    // The system database: a connection the caller keeps open (not owned),
    // or a connection text from which the component opens its own.
    QString ConnectString() const;
    void setConnectString(const QString& connectString);
    void setConnection(ado::Connection* connection);

    // The prompt to ask through (not owned); nullptr means the Qt dialog.
    void setPrompt(LoginPrompt* prompt);
    void setMaxAttempts(int attempts);
    // The audit object told who logged in (not owned; may be nullptr).
    void setAudit(Audit* audit);

    // Shows the login; true when a user logged in.  On a database without
    // users it first asks for the administrator and logs him in.  Gives up
    // after the allowed number of wrong attempts or on cancel.  Every refused
    // try is written to the audit object as ("Prijava", "Neispravan
    // pokušaj") under the login typed, never with the password.
    bool Login();
    // The refused tries of the last Login, each already in the audit: a
    // caller writes its own line for a refused login only when there were
    // none (a cancel before any try), so each try is one line.
    int RefusedTries() const;
    void LogOut();
    bool isLoggedIn() const;

    // The logged-in user: ID, full name, login name (0 and empty texts when
    // nobody is logged in).  A login name set before Login is offered in
    // the dialog.
    int id() const;
    QString Ime() const;
    QString Korisnik() const;
    void setKorisnik(const QString& login);
    // The password is never kept: it reads as empty, and setting it only
    // clears what was typed before.
    QString Lozinka() const { return QString(); }
    void setLozinka(const QString&) {}
    bool isAdministrator() const;

    bool CheckRights(const QString& key, int level) const;

    // User and rights administration; administrators only.
    void Maintenance();

private:
    ado::Connection* database();
    bool createAdministrator(UserStore& store, LoginPrompt& prompt, const QString& title);
    void becomeLoggedIn(UserStore& store, int userId);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vrk::security
