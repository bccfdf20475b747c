/*
 * Copies an open SQLite database page by page into a temporary file next to the target, then puts
 * that file in the target's place. The old target is touched only after the backup has reported
 * completion, so a failed backup leaves it as it was. Errors go out through neuspeh(), whose
 * constant false lets a caller set the text and return in one statement.
 */
#include "db/SqliteKopija.h"

#include "platform/ado/Connection.h"
#include "platform/shell/PrivateFiles.h"

#include <QtCore/QFile>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <sqlite3.h>

namespace vrk::db {

namespace {

bool neuspeh(QString* greska, const QString& tekst)
{
    if (greska)
        *greska = tekst;
    return false;
}

} // namespace

sqlite3* sqliteRucka(ado::Connection& c)
{
    return c.sqliteHandle();
}

bool kopirajSqliteBazu(ado::Connection& izvor, const QString& cilj, QString* greska)
{
    sqlite3* src = sqliteRucka(izvor);
    if (!src)
        return neuspeh(greska, QStringLiteral("Baza podataka nije otvorena SQLite baza"));
    // Written beside the target first, so that a failure never leaves a
    // half-copied file under the target's name.
    const QString privremeni = cilj + QStringLiteral(".tmp");
    QFile::remove(privremeni);
    // A book is its users' alone, whatever the umask.
    shell::createPrivateFile(privremeni);
    sqlite3* dst = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(privremeni).constData(), &dst,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString t = QString::fromUtf8(dst ? sqlite3_errmsg(dst) : "sqlite3_open");
        // A failed open can still hand back a handle that holds the message, so it is closed only
        // after the text is read.
        sqlite3_close(dst);
        return neuspeh(greska, t);
    }
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    int rc = SQLITE_ERROR;
    if (b) {
        // The -1 copies all remaining pages in one step; success is SQLITE_DONE, not SQLITE_OK.
        rc = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
    }
    // Copied before the close, which ends the handle owning the message.
    const QString t = QString::fromUtf8(sqlite3_errmsg(dst));
    sqlite3_close(dst);
    if (rc != SQLITE_DONE) {
        QFile::remove(privremeni);
        return neuspeh(greska, t);
    }
    // QFile::rename() refuses to overwrite an existing file, so the old target has to go first.
    QFile::remove(cilj);
    if (!QFile::rename(privremeni, cilj)) {
        QFile::remove(privremeni);
        return neuspeh(greska, QStringLiteral("Kopija nije upisana u ") + cilj);
    }
    return true;
}

} // namespace vrk::db
