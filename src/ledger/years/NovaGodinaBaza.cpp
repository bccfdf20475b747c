#include "ledger/years/NovaGodinaBaza.h"

#include "core/session/OpenConnection.h"
#include "db/ExistenceTests.h"
#include "db/Savepoint.h"
#include "db/SqliteKopija.h"
#include "db/StrukturaTabeleServera.h"
#include "db/TableColumns.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/ado/PgCopy.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

#include <filesystem>
#include <optional>
#include <system_error>

namespace vrk::ledger {

namespace {

QString imeUNavodnicima(const QString& ime)
{
    return u'"' + QString(ime).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

ado::ConnectionSpec serverSaBazom(const ado::ConnectionSpec& izvor, const QString& baza)
{
    ado::ConnectionSpec s = izvor;
    s.database = baza;
    s.password.clear();
    return s;
}

QStringList tabele(ado::Connection& c)
{
    QStringList t;
    QSqlQuery q;
    if (c.select(q, QStringLiteral("SELECT table_name FROM information_schema.tables "
                                   "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' "
                                   "ORDER BY table_name")))
        while (q.next())
            t << q.value(0).toString();
    return t;
}

// A database file with the side files SQLite keeps beside it, and the
// temporary file the online copy writes first.
void ukloniSqliteFajl(const QString& putanja)
{
    for (const char* dodatak : {"", "-wal", "-shm", "-journal", ".tmp"})
        QFile::remove(putanja + QString::fromLatin1(dodatak));
}

bool istiFajl(const QString& a, const QString& b)
{
    std::error_code ec;
    return std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
                                       std::filesystem::path(QFile::encodeName(b).toStdString()), ec)
           && !ec;
}

// The comment a server database carries while it is a new year in the
// making; it goes once the year's row is written.
const QString& oznakaUIzradi()
{
    static const QString t = QStringLiteral("vrk: nova godina u izradi");
    return t;
}

// Whether the server holds the database; nullopt when it could not tell.
std::optional<bool> serverImaBazu(ado::Connection& server, const QString& ime, bool* uIzradi = nullptr)
{
    QSqlQuery q;
    if (!server.select(q, QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM pg_database "
                                         "WHERE datname = ?"),
                       {ime}))
        return std::nullopt;
    if (!q.next())
        return false;
    if (uIzradi)
        *uIzradi = q.value(0).toString() == oznakaUIzradi();
    return true;
}

} // namespace

QString radnoImeBaze(const QString& cilj, bool server)
{
    // A server's names hold 63 characters.
    return server ? cilj.left(58) + QStringLiteral("_nova") : cilj + QStringLiteral(".part");
}

bool ostatakPrekinuteGodine(const QString& cilj)
{
    const QString radno = radnoImeBaze(cilj, false);
    return QFileInfo::exists(cilj) && QFileInfo::exists(radno) && istiFajl(cilj, radno);
}

QString predlogNoveBaze(const QString& izvor, const QString& staraGodina, const QString& novaGodina)
{
    const QFileInfo f(izvor);
    QString folder = QDir::cleanPath(f.absolutePath());
    if (folder.right(4) == staraGodina && folder.size() > 5)
        folder.chop(5);
    return folder + u'/' + novaGodina + u'/' + f.completeBaseName() + QStringLiteral(".db");
}

QString imeServerskeBaze(const QString& firma, const QString& godina)
{
    return QStringLiteral("vrk_%1_%2").arg(firma.toLower(), godina);
}

NovaGodinaBaza::NovaGodinaBaza(ado::Connection& izvor) : m_izvor(izvor) {}

NovaGodinaBaza::~NovaGodinaBaza() = default;

bool NovaGodinaBaza::fail(const QString& text)
{
    m_greska = text;
    return false;
}

bool NovaGodinaBaza::kopiraj(const QString& cilj)
{
    m_greska.clear();
    m_postojala = false;
    m_napravljena = false;
    m_naMestu = false;
    m_cilj = cilj;
    m_radno.clear();
    if (!m_izvor.ensureOpen())
        return fail(QStringLiteral("Baza prethodne godine nije otvorena."));
    if (m_izvor.dialect() == ado::Dialect::Sqlite)
        return kopirajSqlite(cilj);
    if (m_izvor.dialect() == ado::Dialect::Postgres)
        return kopirajServer(cilj);
    return fail(QStringLiteral("Otvaranje nove godine nije moguće za ovu vrstu baze podataka."));
}

bool NovaGodinaBaza::kopirajSqlite(const QString& cilj)
{
    const QFileInfo f(cilj);
    m_radno = radnoImeBaze(f.absoluteFilePath(), false);
    if (f.exists()) {
        if (!ostatakPrekinuteGodine(f.absoluteFilePath())) {
            m_postojala = true;
            return fail(QStringLiteral("Baza podataka pod imenom %1 već postoji.").arg(cilj));
        }
        // An opening killed after the rename, before its row.
        ukloniSqliteFajl(f.absoluteFilePath());
    }
    ukloniSqliteFajl(m_radno);
    if (QFileInfo::exists(m_radno))
        return fail(QStringLiteral("Radna kopija %1 se ne može ukloniti.").arg(m_radno));
    if (!QDir().mkpath(f.absolutePath()))
        return fail(QStringLiteral("Folder %1 nije moguće napraviti.").arg(f.absolutePath()));
    m_cilj = f.absoluteFilePath();
    QString why;
    m_napravljena = true;
    if (!db::kopirajSqliteBazu(m_izvor, m_radno, &why))
        return fail(why);
    ado::ConnectionSpec s;
    s.dialect = ado::Dialect::Sqlite;
    s.database = m_radno;
    m_konekcija = s.render();
    return true;
}

bool NovaGodinaBaza::kopirajServer(const QString& cilj)
{
    static const QRegularExpression ime(QStringLiteral("^[a-z0-9_]{1,63}$"));
    if (!ime.match(cilj).hasMatch())
        return fail(QStringLiteral("Neispravno ime baze podataka \"%1\" (mala slova, cifre i _).").arg(cilj));
    m_radno = radnoImeBaze(cilj, true);
    ado::Connection server;
    if (!app::openWithCredentials(server, serverSaBazom(m_izvor.spec(), QStringLiteral("postgres")).render()))
        return fail(QStringLiteral("Server baze nije dostupan: ") + server.lastErrorText());
    bool uIzradi = false;
    const std::optional<bool> ima = serverImaBazu(server, cilj, &uIzradi);
    if (!ima)
        return fail(server.lastErrorText());
    if (*ima) {
        if (!uIzradi) {
            m_postojala = true;
            return fail(QStringLiteral("Baza podataka pod imenom %1 već postoji.").arg(cilj));
        }
        // An opening killed after the rename, before its row.  Without
        // force: a run still working on it keeps its database.
        if (!server.execute(QStringLiteral("DROP DATABASE %1").arg(imeUNavodnicima(cilj))))
            return fail(QStringLiteral("Nedovršena baza %1 se ne može ukloniti: ").arg(cilj) + server.lastErrorText());
    }
    const std::optional<bool> radna = serverImaBazu(server, m_radno);
    if (!radna)
        return fail(server.lastErrorText());
    if (*radna && !server.execute(QStringLiteral("DROP DATABASE %1").arg(imeUNavodnicima(m_radno))))
        return fail(QStringLiteral("Radna kopija %1 se ne može ukloniti: ").arg(m_radno) + server.lastErrorText());
    const QString napravi = QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                           "LC_COLLATE 'C' LC_CTYPE 'C'")
                                .arg(imeUNavodnicima(m_radno));
    if (!server.execute(napravi)) {
        // A killed run's own creation may still have been finishing on the
        // server when it was looked for: it goes, and the copy is made again.
        const QString prva = server.lastErrorText();
        server.clearErrors();
        const bool opet = serverImaBazu(server, m_radno).value_or(false)
                          && server.execute(QStringLiteral("DROP DATABASE %1").arg(imeUNavodnicima(m_radno)))
                          && server.execute(napravi);
        if (!opet)
            return fail(QStringLiteral("Baza %1 nije napravljena: ").arg(m_radno) + prva);
    }
    m_cilj = cilj;
    m_napravljena = true;
    if (!server.execute(QStringLiteral("COMMENT ON DATABASE %1 IS '%2'").arg(imeUNavodnicima(m_radno), oznakaUIzradi())))
        return fail(server.lastErrorText());
    m_konekcija = serverSaBazom(m_izvor.spec(), m_radno).render();
    ado::Connection nova;
    if (!app::openWithCredentials(nova, m_konekcija))
        return fail(QStringLiteral("Nova baza se ne otvara: ") + nova.lastErrorText());
    QString why;
    if (!db::createWorkingDatabase(nova, &why))
        return fail(QStringLiteral("Tabele nove baze nisu napravljene: ") + why);
    return prepisiTabele(nova);
}

bool NovaGodinaBaza::postaviNaMesto()
{
    if (!m_napravljena || m_naMestu)
        return fail(QStringLiteral("Nova baza nije napravljena."));
    return m_izvor.dialect() == ado::Dialect::Sqlite ? postaviNaMestoSqlite() : postaviNaMestoServer();
}

bool NovaGodinaBaza::postaviNaMestoSqlite()
{
    // The log of the working copy belongs to its name: it is folded into
    // the file before the file takes the other name.
    if (QFileInfo(m_radno + QStringLiteral("-wal")).size() > 0) {
        ado::Connection c;
        if (!c.open(m_konekcija) || !c.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
            return fail(QStringLiteral("Nova baza nije zaključena: ") + c.lastErrorText());
    }
    if (QFileInfo(m_radno + QStringLiteral("-wal")).size() > 0)
        return fail(QStringLiteral("Nova baza %1 je još otvorena.").arg(m_radno));
    QFile::remove(m_radno + QStringLiteral("-wal"));
    QFile::remove(m_radno + QStringLiteral("-shm"));
    if (QFileInfo::exists(m_cilj)) {
        m_postojala = true;
        return fail(QStringLiteral("Baza podataka pod imenom %1 već postoji.").arg(m_cilj));
    }
    // A second name for the same file: until the year's row is written the
    // working name shows that the file under the final name is this run's.
    std::error_code ec;
    std::filesystem::create_hard_link(QFile::encodeName(m_radno).toStdString(),
                                      QFile::encodeName(m_cilj).toStdString(), ec);
    if (ec && !QFile::rename(m_radno, m_cilj))  // a file system without links
        return fail(QStringLiteral("Nova baza nije upisana pod imenom %1.").arg(m_cilj));
    m_naMestu = true;
    ado::ConnectionSpec s;
    s.dialect = ado::Dialect::Sqlite;
    s.database = m_cilj;
    m_konekcija = s.render();
    return true;
}

bool NovaGodinaBaza::postaviNaMestoServer()
{
    ado::Connection server;
    if (!app::openWithCredentials(server, serverSaBazom(m_izvor.spec(), QStringLiteral("postgres")).render()))
        return fail(QStringLiteral("Server baze nije dostupan: ") + server.lastErrorText());
    const std::optional<bool> ima = serverImaBazu(server, m_cilj);
    if (!ima)
        return fail(server.lastErrorText());
    if (*ima) {
        m_postojala = true;
        return fail(QStringLiteral("Baza podataka pod imenom %1 već postoji.").arg(m_cilj));
    }
    if (!server.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(imeUNavodnicima(m_radno), imeUNavodnicima(m_cilj))))
        return fail(QStringLiteral("Nova baza nije preimenovana u %1: ").arg(m_cilj) + server.lastErrorText());
    m_naMestu = true;
    m_konekcija = serverSaBazom(m_izvor.spec(), m_cilj).render();
    return true;
}

void NovaGodinaBaza::zavrsi()
{
    if (!m_naMestu)
        return;
    m_napravljena = false;
    m_naMestu = false;
    if (m_izvor.dialect() == ado::Dialect::Sqlite) {
        if (istiFajl(m_radno, m_cilj))
            QFile::remove(m_radno);
        return;
    }
    ado::Connection server;
    if (app::openWithCredentials(server, serverSaBazom(m_izvor.spec(), QStringLiteral("postgres")).render()))
        (void)server.execute(QStringLiteral("COMMENT ON DATABASE %1 IS NULL").arg(imeUNavodnicima(m_cilj)));  // a mark left is harmless while the row exists
}

// Every table of the source gets its rows, through the server's bulk copy;
// a counter continues after the highest copied value.
// Tables wait for the ones their foreign keys point at: a table refused
// in one pass is tried again in the next.
bool NovaGodinaBaza::prepisiTabele(ado::Connection& cilj)
{
    // Every table is read from one snapshot of the old year, as a file
    // copy would be: a posting committed while the copy runs is in all of
    // its tables or in none.
    ado::Transaction snimak(m_izvor);
    if (!snimak.ownsTransaction())
        return fail(QStringLiteral("Baza prethodne godine je zauzeta nedovršenom transakcijom: ") + m_izvor.lastErrorText());
    if (!m_izvor.execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY")))
        return fail(m_izvor.lastErrorText());
    const QStringList izvorne = tabele(m_izvor);
    ado::Transaction tr(cilj);
    if (!tr.ownsTransaction())
        return fail(cilj.lastErrorText());
    // The copy holds the tables the source holds, as a file copy would: a
    // table the source lacks is not made up from the template.
    QStringList redom;
    const QStringList izSablona = tabele(cilj);
    for (const QString& t : izSablona) {
        if (izvorne.contains(t))
            redom << t;
        else if (!cilj.execute(QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE").arg(imeUNavodnicima(t))))
            return fail(cilj.lastErrorText());
    }
    QString why;
    for (const QString& t : redom) {
        if (!cilj.execute(QStringLiteral("DELETE FROM ") + imeUNavodnicima(t)))
            return fail(cilj.lastErrorText());
        // A column an upgrade gave the old year keeps its values too.
        const std::optional<QStringList> dodaj = db::nedostajuceKoloneServera(m_izvor, cilj, t, &why);
        if (!dodaj)
            return fail(why);
        for (const QString& sql : *dodaj)
            if (!cilj.execute(sql))
                return fail(QStringLiteral("Tabela %1: ").arg(t) + cilj.lastErrorText());
    }
    // The tables upgrades and the program's own work added to the old year
    // (code lists, dated tariff rates, the fiscal mark ...) are made as the
    // old year's catalog describes them; their foreign keys wait for the rows.
    QStringList strani;
    for (const QString& t : izvorne) {
        if (izSablona.contains(t))
            continue;
        const std::optional<db::StrukturaTabele> s = db::strukturaTabeleServera(m_izvor, t, &why);
        if (!s)
            return fail(why);
        for (const QString& sql : s->tabela)
            if (!cilj.execute(sql))
                return fail(QStringLiteral("Tabela %1 nije napravljena: ").arg(t) + cilj.lastErrorText());
        strani << s->strani;
        redom << t;
    }
    QString poslednja;
    while (!redom.isEmpty()) {
        QStringList odbijene;
        for (const QString& t : redom) {
            QStringList kolone;
            const QList<db::TableColumn> izv = db::tableColumns(m_izvor, t);
            for (const db::TableColumn& k : db::tableColumns(cilj, t))
                for (const db::TableColumn& x : izv)
                    if (x.name == k.name)
                        kolone << imeUNavodnicima(k.name);
            if (kolone.isEmpty())
                continue;
            const QString lista = kolone.join(QStringLiteral(", "));
            QBuffer podaci;
            podaci.open(QIODevice::ReadWrite);
            if (!ado::copyOut(m_izvor,
                              QStringLiteral("COPY (SELECT %1 FROM %2) TO STDOUT").arg(lista, imeUNavodnicima(t)),
                              podaci))
                return fail(QStringLiteral("Tabela %1: ").arg(t) + m_izvor.lastErrorText());
            podaci.seek(0);
            db::Savepoint sp(cilj);
            if (!ado::copyIn(cilj, QStringLiteral("COPY %1 (%2) FROM STDIN").arg(imeUNavodnicima(t), lista), podaci)) {
                poslednja = QStringLiteral("Tabela %1: ").arg(t) + cilj.lastErrorText();
                sp.rollback();
                cilj.clearErrors();
                odbijene << t;
                continue;
            }
            sp.release();
            for (const db::TableColumn& k : db::tableColumns(cilj, t)) {
                if (!k.autoIncrement)
                    continue;
                if (!cilj.execute(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), "
                                                 "COALESCE((SELECT MAX(%1) FROM %2), 0) + 1, false)")
                                      .arg(imeUNavodnicima(k.name), imeUNavodnicima(t)),
                                  {t, k.name}))
                    return fail(QStringLiteral("Tabela %1: ").arg(t) + cilj.lastErrorText());
            }
        }
        if (odbijene.size() == redom.size())
            return fail(poslednja);
        redom = odbijene;
    }
    for (const QString& sql : strani)
        if (!cilj.execute(sql))
            return fail(cilj.lastErrorText());
    // The indexes upgrades gave the old year's template tables, made once
    // their rows are in.
    for (const QString& t : izSablona) {
        if (!izvorne.contains(t))
            continue;
        const std::optional<QStringList> indeksi = db::nedostajuciIndeksiServera(m_izvor, cilj, t, &why);
        if (!indeksi)
            return fail(why);
        for (const QString& sql : *indeksi)
            if (!cilj.execute(sql))
                return fail(QStringLiteral("Indeks tabele %1: ").arg(t) + cilj.lastErrorText());
    }
    if (!prepisiPoglede(cilj))
        return false;
    if (!tr.commit())
        return fail(cilj.lastErrorText());
    (void)snimak.commit();  // it only read
    return true;
}

// The old year's views, as the windows made them there: a view that reads
// another waits for it, pass by pass.
bool NovaGodinaBaza::prepisiPoglede(ado::Connection& cilj)
{
    QString why;
    const std::optional<QList<db::PogledServera>> pogledi = db::nedostajuciPoglediServera(m_izvor, cilj, &why);
    if (!pogledi)
        return fail(why);
    QList<db::PogledServera> redom = *pogledi;
    QString poslednja;
    while (!redom.isEmpty()) {
        QList<db::PogledServera> odbijeni;
        for (const db::PogledServera& p : std::as_const(redom)) {
            db::Savepoint sp(cilj);
            if (cilj.execute(p.sql)) {
                sp.release();
                continue;
            }
            poslednja = QStringLiteral("Pogled %1 nije napravljen: ").arg(p.ime) + cilj.lastErrorText();
            sp.rollback();
            cilj.clearErrors();
            odbijeni << p;
        }
        if (odbijeni.size() == redom.size())
            return fail(poslednja);
        redom = odbijeni;
    }
    return true;
}

void NovaGodinaBaza::obrisi()
{
    if (!m_napravljena)
        return;
    m_napravljena = false;
    const bool naMestu = m_naMestu;
    m_naMestu = false;
    if (m_izvor.dialect() == ado::Dialect::Sqlite) {
        if (naMestu && (!QFileInfo::exists(m_radno) || istiFajl(m_radno, m_cilj)))
            ukloniSqliteFajl(m_cilj);
        ukloniSqliteFajl(m_radno);
        return;
    }
    ado::Connection server;
    if (!app::openWithCredentials(server, serverSaBazom(m_izvor.spec(), QStringLiteral("postgres")).render()))
        return;
    const QString ime = imeUNavodnicima(naMestu ? m_cilj : m_radno);
    if (!server.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(ime)))
        (void)server.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ime));  // clean-up of a half-made year
}

} // namespace vrk::ledger
