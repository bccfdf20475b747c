/*
 * Runs the login and answers what the logged-in user may do. Login picks a connection, makes sure
 * the tables exist and then either has the first administrator created or asks for credentials;
 * both ways end in becomeLoggedIn, which loads the user and his rights into memory. CheckRights
 * answers from that copy without touching the database, so changes made elsewhere show only after
 * the next load. Maintenance reloads it when the administration dialog closes.
 */
#include "platform/security/Users.h"

#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "platform/security/Audit.h"
#include "platform/security/LoginDialog.h"
#include "platform/security/UserAdminDialog.h"
#include "platform/security/UserStore.h"

namespace vrk::security {

struct Users::Private
{
    QString appTitle;
    QString version;
    QString connectString;
    // A borrowed connection takes precedence over `own`, which is opened only when there is none.
    ado::Connection* borrowed = nullptr;
    std::unique_ptr<ado::Connection> own;
    LoginPrompt* prompt = nullptr;
    Audit* audit = nullptr;
    int maxAttempts = DefaultMaxAttempts;
    int refusedTries = 0;

    QString presetLogin;
    // `user` and `rights` belong together: becomeLoggedIn fills both and LogOut empties both. An
    // empty `user` is what "nobody logged in" means throughout.
    std::optional<UserRecord> user;
    Rights rights;

    QString title() const
    {
        const QString base = QStringLiteral("Prijava korisnika");
        return appTitle.isEmpty() ? base : appTitle + QStringLiteral(" - ") + base;
    }
};

Users::Users() : d(std::make_unique<Private>()) {}
Users::~Users() = default;

// CheckRights withholds these from an administrator unless they were granted to him, since holding
// them narrows what a user may do.
QStringList Users::RestrictingKeys()
{
    return {QStringLiteral("F12"), QStringLiteral("VP ZabranaMinus")};
}

QString Users::AppTitle() const { return d->appTitle; }
void Users::setAppTitle(const QString& title) { d->appTitle = title; }
void Users::setVerzijaPrg(const QString& version) { d->version = version; }
bool Users::setVerzijaPrgStr(const QString& interfaceVersion) { return interfaceVersion == InterfaceVersion; }

// With no text of its own, this shows that of the borrowed connection.
QString Users::ConnectString() const
{
    if (d->connectString.isEmpty() && d->borrowed)
        return d->borrowed->connectionString();
    return d->connectString;
}

// Dropping the open connection makes the next database() open one from the new text; otherwise the
// old database would stay in use.
void Users::setConnectString(const QString& connectString)
{
    d->connectString = connectString;
    d->own.reset();
}

void Users::setConnection(ado::Connection* connection) { d->borrowed = connection; }
void Users::setPrompt(LoginPrompt* prompt) { d->prompt = prompt; }
// At least one attempt, so that Login asks at all.
void Users::setMaxAttempts(int attempts) { d->maxAttempts = qMax(1, attempts); }
void Users::setAudit(Audit* audit) { d->audit = audit; }

// Opens the own connection on first need and keeps it for later calls. After a failed opening it
// is dropped, so the next call tries again. With neither a connection nor a text the answer is
// nullptr without a message; a caller that must explain this has to do so itself.
ado::Connection* Users::database()
{
    if (d->borrowed)
        return d->borrowed;
    if (!d->own && !d->connectString.isEmpty()) {
        d->own = std::make_unique<ado::Connection>();
        if (!d->own->open(d->connectString)) {
            showMessage(QStringLiteral("Baza korisnika nije dostupna: ") + d->own->lastErrorText(), MsgCritical,
                        d->title());
            d->own.reset();
        }
    }
    return d->own.get();
}

bool Users::createAdministrator(UserStore& store, LoginPrompt& prompt, const QString& title)
{
    // Kept outside the loop, so the login and name typed stay in place when a round is refused;
    // only the two passwords are cleared for the next one.
    NewAdministrator a;
    a.login = QStringLiteral("admin");
    QString message = QStringLiteral("U sistemu još nema korisnika. Unesite podatke administratora.");
    // Repeats until the data are right or the person cancels.
    while (prompt.askAdministrator(title, message, a)) {
        message = UserStore::checkNewPassword(a.password, a.repeated);
        if (message.isEmpty()) {
            // `active` stays at its default of true, so this user counts as the first active
            // administrator.
            UserRecord u;
            u.login = a.login;
            u.name = a.name;
            u.admin = true;
            const int id = store.addUser(u, a.password);
            if (id > 0) {
                becomeLoggedIn(store, id);
                return true;
            }
            message = store.lastError();
        }
        a.password.clear();
        a.repeated.clear();
    }
    return false;
}

// Reads the user afresh by ID. If he cannot be read, `user` becomes empty and the rights are
// emptied with it, so no rights remain without a user.
void Users::becomeLoggedIn(UserStore& store, int userId)
{
    d->user = store.user(userId);
    d->rights = d->user ? store.rights(userId) : Rights();
    if (d->audit && d->user)
        d->audit->setKorisnik(d->user->login);
}

bool Users::Login()
{
    // The earlier user goes first, so a cancelled or refused login leaves nobody logged in rather
    // than the previous one.
    LogOut();
    d->refusedTries = 0;
    ado::Connection* db = database();
    if (!db)
        return false;
    UserStore store(*db);
    // A failed schema check and a failed count both become -1, and the store has the text for
    // either. Zero must stay distinct, as it leads to creating the administrator.
    const int users = store.ensureSchema() ? store.count() : -1;
    if (users < 0) {
        showMessage(store.lastError(), MsgCritical, d->title());
        return false;
    }
    DialogLoginPrompt dialog;
    LoginPrompt& prompt = d->prompt ? *d->prompt : static_cast<LoginPrompt&>(dialog);
    if (users == 0)
        return createAdministrator(store, prompt, d->title());

    // Lives across the attempts: a refused login name is offered again for correction, while the
    // password is cleared each time.
    Credentials c{d->presetLogin, QString()};
    QString message;
    for (int attempt = 1; attempt <= d->maxAttempts; ++attempt) {
        if (!prompt.askCredentials(d->title(), message, c))
            return false;
        if (const auto u = store.authenticate(c.login, c.password)) {
            becomeLoggedIn(store, u->id);
            return true;
        }
        c.password.clear();
        ++d->refusedTries;
        // Each refused try is its own line, whoever's login was typed.
        if (d->audit) {
            // The audit line is written under the name set at that moment, so the typed login must
            // be set before WriteLog. A later success sets the real one in becomeLoggedIn.
            d->audit->setKorisnik(c.login);
            d->audit->WriteLog(QStringLiteral("Prijava"), QStringLiteral("Neispravan pokušaj"));
        }
        // With three attempts the person reads 2 and then 1; the text for 0 is built but not
        // shown, as the loop ends there.
        const int left = d->maxAttempts - attempt;
        message = QStringLiteral("Pogrešno korisničko ime ili lozinka. Preostalo pokušaja: %1.").arg(left);
    }
    return false;
}

int Users::RefusedTries() const
{
    return d->refusedTries;
}

void Users::LogOut()
{
    d->user.reset();
    d->rights = Rights();
}

bool Users::isLoggedIn() const { return d->user.has_value(); }
int Users::id() const { return d->user ? d->user->id : 0; }
QString Users::Ime() const { return d->user ? d->user->name : QString(); }
// With nobody logged in this gives the login preset for the dialog, so a text here does not prove
// a login; isLoggedIn does.
QString Users::Korisnik() const { return d->user ? d->user->login : d->presetLogin; }

void Users::setKorisnik(const QString& login)
{
    d->presetLogin = login;
}

bool Users::isAdministrator() const { return d->user && d->user->admin; }

// An explicit grant is looked up first and suffices for anyone, restricting keys included. Without
// one, an administrator asking for "F12" gets false and for an ordinary key true, while another
// user gets false for both. A level outside MinLevel to MaxLevel is refused even to an
// administrator.
bool Users::CheckRights(const QString& key, int level) const
{
    if (!d->user || level < Rights::MinLevel || level > Rights::MaxLevel)
        return false;
    if (d->rights.has(key, level))
        return true;
    if (!d->user->admin)
        return false;
    const QString folded = Rights::fold(key);
    for (const QString& restricting : RestrictingKeys())
        if (Rights::fold(restricting) == folded)
            return false;
    return true;
}

void Users::Maintenance()
{
    if (!isAdministrator()) {
        showMessage(QStringLiteral("Nemate pravo administracije korisnika."), MsgExclamation, d->title());
        return;
    }
    ado::Connection* db = database();
    if (!db)
        return;
    UserStore store(*db);
    if (!store.ensureSchema()) {
        showMessage(store.lastError(), MsgCritical, d->title());
        return;
    }
    {
        // The dialog works on this same store and is destroyed at the end of the block, before the
        // user is loaded again. The ID passed is what identifies the administrator at work.
        UserAdminDialog dlg(store, d->user->id);
        dlg.exec();
    }
    // The administrator may have changed his own name or rights.
    becomeLoggedIn(store, d->user->id);
}

} // namespace vrk::security
