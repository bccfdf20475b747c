/*
 * Reads and writes the per-user password file and joins its passwords to connection specs in
 * memory. Text work comes first: helpers cut password parts out of a connection text and escape or
 * split file lines, and both lookup and storing go through the same splitter. A connection that
 * opens asks the hook registered at load time, which builds a store and calls applyTo and
 * password; takePassword goes the other way, from a text into the file. Each call rereads the
 * file, so stores share no state but the file itself, and writers take turns through a lock file
 * beside it.
 */
#include "core/session/Credentials.h"

#include "core/settings/AppPaths.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>

#include <algorithm>

namespace vrk::app {

namespace {

// The key is what stands before the first "=", so "Password=x" and " pwd =x" count, while "Persist
// Security Info=False" does not, as it begins with "PERS". A part without "=" is no password even
// if it reads "PASSWORD".
bool isPasswordKey(const QString& part)
{
    const QString key = part.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
    return part.contains(QLatin1Char('=')) && (key.startsWith(QLatin1String("PASS")) || key == QLatin1String("PWD"));
}

// The backslash has to be doubled first: in the other order the backslash put before a colon would
// itself be doubled, and splitLine would then cut the field there. "a:b" becomes "a\:b".
QString escapeField(const QString& f)
{
    QString out = f;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char(':'), QLatin1String("\\:"));
    return out;
}

// Splits one line at unescaped colons; the last field (the password) takes
// the rest of the line.
QStringList splitLine(const QString& line)
{
    QStringList fields;
    QString cur;
    // With four fields done, further colons are plain text: "h:5432:db:u:a:b" gives the password
    // "a:b". A backslash gives up its next character unchanged, also inside the password; one at
    // the very end of the line stays as it is.
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            cur += line[++i];
        } else if (c == QLatin1Char(':') && fields.size() < 4) {
            fields << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    fields << cur;
    return fields;
}

// Lookup and storing both fill empty fields through this, so that an entry stored without a port
// is found again by a search without one.
QString orDefault(const QString& v, const char* def)
{
    return v.isEmpty() ? QString::fromLatin1(def) : v;
}

QString databaseOf(const ado::ConnectionSpec& s)
{
    // A template names its database through a placeholder: the password
    // then holds for every database of that server and user.
    if (s.database.isEmpty() || s.database.contains(QLatin1Char('{')))
        return QStringLiteral("*");
    return s.database;
}

// Every connection to a server, whoever opens it, takes its password from
// the user's credentials file through this one lookup: the working and the
// system database, the windows' and engines' own connections, the side
// books and the companions' connections.  Registered when the library
// loads, so that no program and no test can open a server connection
// before it is there.
const bool g_passwordLookup = [] {
    // The lookup fills a copy, so the opener's spec changes only if the opener takes the result.
    // No value means that no entry matched, which differs from an entry with an empty password.
    ado::setPasswordLookup([](const ado::ConnectionSpec& spec) -> std::optional<QString> {
        ado::ConnectionSpec s = spec;
        if (!CredentialStore().applyTo(s))
            return std::nullopt;
        return s.password;
    });
    ado::setPasswordPlace([] { return CredentialStore::defaultPath(); });
    return true;
}();

} // namespace

bool containsPassword(const QString& connectionText)
{
    const QStringList parts = connectionText.split(QLatin1Char(';'));
    return std::any_of(parts.begin(), parts.end(), isPasswordKey);
}

// Splitting and joining at the same ";" keeps the other parts, blank ones and their spacing
// included, so "A=1;Password=x;B=2" becomes "A=1;B=2". *password is written only when a password
// part exists; a caller that must tell the cases apart asks containsPassword first.
QString withoutPassword(const QString& connectionText, QString* password)
{
    QStringList kept;
    bool found = false;
    for (const QString& part : connectionText.split(QLatin1Char(';'))) {
        if (isPasswordKey(part)) {
            // Everything after the first "=" is taken, so "Password=a=b" yields "a=b".
            if (!found && password)
                *password = part.section(QLatin1Char('='), 1).trimmed();
            found = true;
            continue;
        }
        kept << part;
    }
    return kept.join(QLatin1Char(';'));
}

CredentialStore::CredentialStore() : m_path(defaultPath()) {}

CredentialStore::CredentialStore(const QString& path) : m_path(path) {}

QString CredentialStore::defaultPath()
{
    return QDir(workstationConfigFolder()).filePath(QStringLiteral("pgpass"));
}

// Lines are tried in file order and the first match wins, so a line with "*" placed above a more
// exact one hides it. A missing or unreadable file looks the same to the caller as no match.
std::optional<QString> CredentialStore::password(const QString& host, const QString& port,
                                                 const QString& database, const QString& user) const
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Database and user get no default: left empty, they match only "*" or an empty field in the
    // file.
    const QString want[4] = {orDefault(host, "localhost"), orDefault(port, "5432"), database, user};
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = splitLine(line);
        if (fields.size() != 5)
            continue;
        bool match = true;
        for (int i = 0; i < 4 && match; ++i)
            match = fields[i] == QLatin1String("*") || fields[i] == want[i];
        if (match)
            return fields[4];
    }
    return std::nullopt;
}

// Reads the whole file, changes one line and writes everything back; other lines, comments among
// them, are kept, but blank lines are dropped. An empty database or user is stored as "*", which
// makes the entry hold for any. On false, errorString gives the reason.
bool CredentialStore::store(const QString& host, const QString& port, const QString& database,
                            const QString& user, const QString& password)
{
    m_error.clear();
    const QFileInfo fi(m_path);
    if (!QDir().mkpath(fi.absolutePath())) {
        m_error = QStringLiteral("Nije moguće napraviti folder %1.").arg(fi.absolutePath());
        return false;
    }
    // The lock must be held from before the read until after the commit; otherwise two programs
    // could read the same old lines and the later one would drop the other's entry. It is released
    // when the method returns.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(10000)) {
        m_error = QStringLiteral("Fajl %1 je zaključan.").arg(m_path);
        return false;
    }
    const QString fields[4] = {orDefault(host, "localhost"), orDefault(port, "5432"),
                               orDefault(database, "*"), orDefault(user, "*")};
    QString entry;
    for (const QString& f : fields)
        entry += escapeField(f) + QLatin1Char(':');
    entry += escapeField(password);

    QStringList lines;
    QFile in(m_path);
    if (in.exists()) {
        if (!in.open(QIODevice::ReadOnly)) {
            m_error = in.errorString();
            return false;
        }
        lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        in.close();
    }
    bool replaced = false;
    for (QString& line : lines) {
        const QStringList f = splitLine(line);
        // The fields compared are unescaped on both sides, and "*" is compared as a plain
        // character here: storing for "*" replaces only the line with "*", not those for a named
        // database.
        if (f.size() == 5 && f[0] == fields[0] && f[1] == fields[1] && f[2] == fields[2] && f[3] == fields[3]) {
            line = entry;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        lines << entry;

    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure leaves the
    // old passwords intact. The permissions are narrowed before the first byte is written, so that
    // no password stands in a file open to others.
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly)
        || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        m_error = out.errorString();
        return false;
    }
    out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!out.commit()) {
        m_error = out.errorString();
        return false;
    }
    // libpq ignores a file that others can read; make sure of the mode even
    // if the file system gave the new file another one.
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// A password already in the spec wins and the file is not read. Port 0 means none given and is
// looked up as 5432.
bool CredentialStore::applyTo(ado::ConnectionSpec& spec) const
{
    if (!spec.password.isEmpty())
        return true;
    const auto pw = password(spec.host, spec.port ? QString::number(spec.port) : QString(),
                             spec.database, spec.user);
    if (!pw)
        return false;
    spec.password = *pw;
    return true;
}

// The entry is filed under the server, port, database and user parsed from the text without its
// password. Only after it is stored is that text returned, so a caller that gets nullopt must keep
// the old text or lose the password.
std::optional<QString> CredentialStore::takePassword(const QString& connectionText)
{
    if (!containsPassword(connectionText))
        return connectionText;
    QString pw;
    const QString rest = withoutPassword(connectionText, &pw);
    const ado::ConnectionSpec s = ado::ConnectionSpec::parse(rest);
    if (!store(s.host, s.port ? QString::number(s.port) : QString(), databaseOf(s), s.user, pw))
        return std::nullopt;
    return rest;
}

} // namespace vrk::app
