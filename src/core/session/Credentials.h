#pragma once
// Passwords of database connections never stand in a settings file or a
// settings row.  They live in one file per user, readable by that user only,
// in the form libpq reads itself ("host:port:database:user:password", "*"
// for any, "\" escaping ":" and "\").  Settings keep the rest of a
// connection; the password is added in memory when the connection opens.

#include <QtCore/QString>
#include <optional>

namespace vrk::ado {
struct ConnectionSpec;
}

namespace vrk::app {

// Pure helpers on connection texts ("Provider=...;User ID=...;Password=...").
// A part whose key begins with "PASS" or is "PWD" (any case) is a password.
bool containsPassword(const QString& connectionText);
// The text with every password part left out, the rest exactly as it was;
// the (first) password found goes to *password.
QString withoutPassword(const QString& connectionText, QString* password = nullptr);

class CredentialStore
{
public:
    CredentialStore();  // the current user's file
    explicit CredentialStore(const QString& path);

    // $XDG_CONFIG_HOME/vrk/pgpass
    static QString defaultPath();
    const QString& path() const { return m_path; }

    // The first entry that matches; empty fields match as libpq does
    // ("localhost", "5432"), "*" in an entry matches anything.
    std::optional<QString> password(const QString& host, const QString& port,
                                    const QString& database, const QString& user) const;
    // Adds the entry or replaces the password of the entry with the same
    // four fields.  The file is created readable by its owner only.
    bool store(const QString& host, const QString& port, const QString& database,
               const QString& user, const QString& password);
    // Gives a spec without a password the stored one; true when it has one.
    bool applyTo(ado::ConnectionSpec& spec) const;

    // Moves the password of a connection text into the file and returns the
    // text without it; nullopt (and nothing changed) when the file could not
    // be written.  A text without a password comes back as it is.
    std::optional<QString> takePassword(const QString& connectionText);

    QString errorString() const { return m_error; }

private:
    QString m_path;
    QString m_error;
};

} // namespace vrk::app
