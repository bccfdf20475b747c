#include "db/BravaKnjizenja.h"

#include "platform/ado/Connection.h"
#include "platform/ado/SessionLock.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace vrk::db {

namespace {

// One key per database on the server (advisory keys are per database).
constexpr qint64 kKljucKnjizenja = 0x56524B4B4E4A;  // "VRKKNJ"

// The bytes of the lock file: the gate, then the lock itself.
constexpr off_t kKapija = 0;
constexpr off_t kBrava = 1;

QString porukaCekanja(BravaKnjizenja::Vrsta v)
{
    return v == BravaKnjizenja::Vrsta::Knjizenje
               ? QStringLiteral("Knjiženje nije moguće dok se otvara nova godina. Ponovite knjiženje kada otvaranje "
                                "završi.")
               : QStringLiteral("Nova godina nije otvorena jer se knjiženja na drugim radnim stanicama nisu završila. "
                                "Ponovite otvaranje.");
}

// The session that held the lock went with the server connection.
QString porukaGubitka(BravaKnjizenja::Vrsta v)
{
    return v == BravaKnjizenja::Vrsta::Knjizenje
               ? QStringLiteral("Veza sa serverom baze podataka je prekinuta i zaključavanje knjiženja je izgubljeno: "
                                "knjiženje nije završeno. Ponovite knjiženje.")
               : QStringLiteral("Veza sa serverom baze podataka je prekinuta i zaključavanje knjiženja je izgubljeno: "
                                "nova godina nije otvorena. Ponovite otvaranje.");
}

// A lock of one byte held by this open file, not by the process: two
// holders in one process see each other as two workstations would.
bool zakljucaj(int fd, off_t bajt, short vrsta)
{
    struct flock f = {};
    f.l_type = vrsta;
    f.l_whence = SEEK_SET;
    f.l_start = bajt;
    f.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &f) == 0;
}

bool cekaj(int fd, off_t bajt, short vrsta, const QDeadlineTimer& rok)
{
    for (;;) {
        if (zakljucaj(fd, bajt, vrsta))
            return true;
        if ((errno != EAGAIN && errno != EACCES && errno != EINTR) || rok.hasExpired())
            return false;
        QThread::msleep(2);
    }
}

} // namespace

struct BravaKnjizenja::Private
{
    ado::Connection* server = nullptr;  // PostgreSQL: the session that holds it
    bool sesija = false;                // held by the session, not the transaction
    // A lock of the session: a reopened connection no longer holds it, and
    // the work under it is refused then.
    std::optional<ado::SessionLock> sesijska;
    bool deljena = true;
    int fd = -1;                        // SQLite: the lock file
};

BravaKnjizenja::BravaKnjizenja(ado::Connection& con, Vrsta vrsta, int sekundi) : d(std::make_unique<Private>())
{
    d->deljena = vrsta == Vrsta::Knjizenje;
    if (sekundi <= 0)
        sekundi = con.commandTimeout() > 0 ? con.commandTimeout() : 120;
    if (!con.ensureOpen())
        return;
    if (con.dialect() == ado::Dialect::Postgres) {
        const bool uTransakciji = con.inTransaction();
        const QString lokalno = uTransakciji ? QStringLiteral("LOCAL ") : QString();
        const QString funkcija = QStringLiteral("pg_advisory_%1lock%2")
                                     .arg(uTransakciji ? QStringLiteral("xact_") : QString(),
                                          d->deljena ? QStringLiteral("_shared") : QString());
        // Waiting is bounded by the lock's own timeout, not the statement's.
        const bool ok = con.execute(QStringLiteral("SET %1lock_timeout = %2").arg(lokalno).arg(sekundi * 1000))
                        && con.execute(QStringLiteral("SELECT %1(?)").arg(funkcija), {kKljucKnjizenja});
        if (!ok) {
            m_razlog = porukaCekanja(vrsta);
            return;
        }
        (void)con.execute(QStringLiteral("SET %1lock_timeout = 0").arg(lokalno));  // the server's default again
        d->server = &con;
        d->sesija = !uTransakciji;
        if (d->sesija)
            d->sesijska.emplace(con, porukaGubitka(vrsta));
        return;
    }
    if (con.dialect() != ado::Dialect::Sqlite)
        return;
    const QString baza = con.spec().database;
    if (baza.isEmpty() || baza == QLatin1String(":memory:") || !QFileInfo::exists(baza))
        return;
    d->fd = ::open(QFile::encodeName(baza + QStringLiteral("-knjizenje")).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                   0600);
    if (d->fd < 0) {
        m_razlog = QStringLiteral("Datoteka zaključavanja knjiženja pored baze %1 se ne može otvoriti.").arg(baza);
        return;
    }
    const QDeadlineTimer rok(qint64(sekundi) * 1000);
    bool ok;
    if (d->deljena) {
        // Through the gate and into the lock, then the gate is open again.
        ok = cekaj(d->fd, kKapija, F_RDLCK, rok) && cekaj(d->fd, kBrava, F_RDLCK, rok);
        zakljucaj(d->fd, kKapija, F_UNLCK);
    } else {
        ok = cekaj(d->fd, kKapija, F_WRLCK, rok) && cekaj(d->fd, kBrava, F_WRLCK, rok);
    }
    if (!ok) {
        ::close(d->fd);
        d->fd = -1;
        m_razlog = porukaCekanja(vrsta);
    }
}

BravaKnjizenja::~BravaKnjizenja()
{
    pusti();
}

void BravaKnjizenja::pusti()
{
    if (d->fd >= 0) {
        ::close(d->fd);  // every lock of this open file goes with it
        d->fd = -1;
    }
    // A lock the session took with it is not let go on the session that
    // replaced it, which never held it.
    const bool izgubljena = d->sesijska && d->sesijska->lost();
    if (d->server && d->sesija && !izgubljena && d->server->isOpen()) {
        const QString f = d->deljena ? QStringLiteral("pg_advisory_unlock_shared") : QStringLiteral("pg_advisory_unlock");
        // The caller's errors stay what they were; a lock left by a failed
        // unlock goes with the session.
        const ado::AdoErrors bile = d->server->errors();
        (void)d->server->execute(QStringLiteral("SELECT %1(?)").arg(f), {kKljucKnjizenja});
        d->server->clearErrors();
        for (const ado::AdoError& e : bile)
            d->server->addError(e);
    }
    d->sesijska.reset();
    d->server = nullptr;
}

QString BravaKnjizenja::izgubljena() const
{
    return d->sesijska && d->sesijska->lost() ? d->sesijska->lostText() : QString();
}

} // namespace vrk::db
