#include "ledger/years/NovaGodinaBaza.h"

#include "core/session/OpenConnection.h"
#include "db/ExistenceTests.h"
#include "db/Savepoint.h"
#include "db/SqliteKopija.h"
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

} // namespace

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
    m_cilj = cilj;
    if (!m_izvor.isOpen())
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
    if (f.exists()) {
        m_postojala = true;
        return fail(QStringLiteral("Baza podataka pod imenom %1 već postoji.").arg(cilj));
    }
    if (!QDir().mkpath(f.absolutePath()))
        return fail(QStringLiteral("Folder %1 nije moguće napraviti.").arg(f.absolutePath()));
    QString why;
    if (!db::kopirajSqliteBazu(m_izvor, cilj, &why))
        return fail(why);
    m_napravljena = true;
    ado::ConnectionSpec s;
    s.dialect = ado::Dialect::Sqlite;
    s.database = f.absoluteFilePath();
    m_konekcija = s.render();
    return true;
}

bool NovaGodinaBaza::kopirajServer(const QString& cilj)
{
    static const QRegularExpression ime(QStringLiteral("^[a-z0-9_]{1,63}$"));
    if (!ime.match(cilj).hasMatch())
        return fail(QStringLiteral("Neispravno ime baze podataka \"%1\" (mala slova, cifre i _).").arg(cilj));
    ado::Connection server;
    if (!app::openWithCredentials(server, serverSaBazom(m_izvor.spec(), QStringLiteral("postgres")).render()))
        return fail(QStringLiteral("Server baze nije dostupan: ") + server.lastErrorText());
    const QVariant n = server.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {cilj});
    if (!n.isValid())
        return fail(server.lastErrorText());
    if (n.toInt() > 0) {
        m_postojala = true;
        return fail(QStringLiteral("Baza podataka pod imenom %1 već postoji.").arg(cilj));
    }
    if (!server.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                       "LC_COLLATE 'C' LC_CTYPE 'C'")
                            .arg(imeUNavodnicima(cilj))))
        return fail(QStringLiteral("Baza %1 nije napravljena: ").arg(cilj) + server.lastErrorText());
    m_napravljena = true;
    m_konekcija = serverSaBazom(m_izvor.spec(), cilj).render();
    ado::Connection nova;
    if (!app::openWithCredentials(nova, m_konekcija))
        return fail(QStringLiteral("Nova baza se ne otvara: ") + nova.lastErrorText());
    QString why;
    if (!db::createWorkingDatabase(nova, &why))
        return fail(QStringLiteral("Tabele nove baze nisu napravljene: ") + why);
    return prepisiTabele(nova);
}

// Every table both databases hold gets the source's rows, through the
// server's bulk copy; a counter continues after the highest copied value.
// Tables wait for the ones their foreign keys point at: a table refused
// in one pass is tried again in the next.
bool NovaGodinaBaza::prepisiTabele(ado::Connection& cilj)
{
    const QStringList izvorne = tabele(m_izvor);
    ado::Transaction tr(cilj);
    if (!tr.ownsTransaction())
        return fail(cilj.lastErrorText());
    // The copy holds the tables the source holds, as a file copy would: a
    // table the source lacks is not made up from the template.
    QStringList redom;
    for (const QString& t : tabele(cilj)) {
        if (izvorne.contains(t))
            redom << t;
        else if (!cilj.execute(QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE").arg(imeUNavodnicima(t))))
            return fail(cilj.lastErrorText());
    }
    for (const QString& t : redom)
        if (!cilj.execute(QStringLiteral("DELETE FROM ") + imeUNavodnicima(t)))
            return fail(cilj.lastErrorText());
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
    if (!tr.commit())
        return fail(cilj.lastErrorText());
    return true;
}

void NovaGodinaBaza::obrisi()
{
    if (!m_napravljena)
        return;
    m_napravljena = false;
    if (m_izvor.dialect() == ado::Dialect::Sqlite) {
        for (const char* dodatak : {"", "-wal", "-shm", "-journal"})
            QFile::remove(m_cilj + QString::fromLatin1(dodatak));
        return;
    }
    ado::Connection server;
    if (!app::openWithCredentials(server, serverSaBazom(m_izvor.spec(), QStringLiteral("postgres")).render()))
        return;
    if (!server.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(imeUNavodnicima(m_cilj))))
        (void)server.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(imeUNavodnicima(m_cilj)));  // clean-up of a half-made year
}

} // namespace vrk::ledger
