/*
 * Turns one reported event into a tab-separated line appended to a log file and a row inserted
 * into secAudit, either of which can be left unconfigured. The file name, connection, user and
 * program name are set beforehand and kept between entries; WriteLog stamps the time once and
 * feeds both destinations from it. The database is reached only when a row is due, and its tables
 * are checked before the first insert after a connection setting changes.
 */
#include "platform/security/Audit.h"

#include "platform/ado/Connection.h"
#include "platform/security/SecuritySchema.h"
#include "platform/shell/PrivateFiles.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vrk::security {

struct Audit::Private
{
    QString header;
    QString fileName;
    QString user;
    QString computer = QSysInfo::machineHostName();
    ado::Connection* borrowed = nullptr;
    QString connectString;
    std::unique_ptr<ado::Connection> own;
    bool schemaChecked = false;

    // A borrowed connection wins over the connection text. Otherwise the own connection is opened
    // at the first row and kept for later ones; a failed open is discarded, so the next entry
    // tries again.
    ado::Connection* db()
    {
        if (borrowed)
            return borrowed;
        if (connectString.isEmpty())
            return nullptr;
        if (!own) {
            own = std::make_unique<ado::Connection>();
            if (!own->open(connectString)) {
                own.reset();
                return nullptr;
            }
        }
        return own.get();
    }
};

Audit::Audit() : d(std::make_unique<Private>()) {}
Audit::~Audit() = default;

QString Audit::FileHeader() const { return d->header; }
void Audit::setFileHeader(const QString& header) { d->header = header; }
QString Audit::FileName() const { return d->fileName; }
void Audit::setFileName(const QString& path) { d->fileName = path; }
QString Audit::Korisnik() const { return d->user; }
void Audit::setKorisnik(const QString& login) { d->user = login; }
void Audit::setRacunar(const QString& computer) { d->computer = computer; }

// The new connection may lead to a database without the tables, so they are checked again. Null
// falls back to the connection text, if one is set.
void Audit::setConnection(ado::Connection* connection)
{
    d->borrowed = connection;
    d->schemaChecked = false;
}

void Audit::setConnectString(const QString& connectString)
{
    d->connectString = connectString;
    d->own.reset();
    d->schemaChecked = false;
}

QString Audit::formatLine(const QString& time, const QString& program, const QString& computer,
                          const QString& user, const QString& event, const QString& detail)
{
    // One entry is one line: a tab or line break inside a text could forge a
    // field or a whole entry.
    auto clean = [](QString s) {
        // Tab, CR and LF are control characters; the two Unicode separators have categories of
        // their own and need naming. A tab between "a" and "b" goes out as "a b".
        for (QChar& c : s)
            if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
                || c == QChar::ParagraphSeparator)
                c = QLatin1Char(' ');
        return s;
    };
    return QStringList{time, clean(program), clean(computer), clean(user), clean(event), clean(detail)}
        .join(QLatin1Char('\t'));
}

bool Audit::appendToFile(const QString& line) const
{
    const QByteArray path = QFile::encodeName(d->fileName);
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Logins, failed logins and computer names are the program's users'
    // alone, also in a log an earlier version left readable.
    shell::makePrivate(d->fileName);
    // The line feed joins the buffer before writing, so an entry and its end go out together.
    const QByteArray bytes = line.toUtf8() + '\n';
    // A regular file opened for appending takes the whole buffer in one
    // write; the loop only guards against a signal cutting it short.
    qsizetype done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += n;
    }
    // Close comes first in the condition so the descriptor is released also after a failed write.
    return ::close(fd) == 0 && ok;
}

bool Audit::insertRow(const QString& event, const QString& detail, const QDateTime& when)
{
    ado::Connection* c = d->db();
    if (!c)
        return false;
    // A failed check leaves the flag false, so the next entry repeats it; the insert is tried
    // either way.
    if (!d->schemaChecked)
        d->schemaChecked = SecuritySchema::ensure(*c);
    return c->execute(QStringLiteral("INSERT INTO secAudit (EventTime, Computer, UserLogin, Program, Event, Detail) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {when, d->computer, d->user, d->header, event, detail});
}

bool Audit::WriteLog(const QString& event, const QString& detail)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Whole seconds, so the file and the table show the same time.
    const QDateTime when(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    bool ok = true;
    if (!d->fileName.isEmpty())
        ok = appendToFile(formatLine(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), d->header,
                                     d->computer, d->user, event, detail));
    // insertRow stands before ok so a failed file write does not skip the row. With neither
    // destination set, the result stays true.
    if (d->borrowed || !d->connectString.isEmpty())
        ok = insertRow(event, detail, when) && ok;
    return ok;
}

} // namespace vrk::security
