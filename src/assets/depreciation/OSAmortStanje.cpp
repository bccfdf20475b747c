#include "assets/depreciation/OSAmortStanje.h"

#include "db/Ddl.h"
#include "db/template/AssetsTables.h"
#include "platform/ado/Connection.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtSql/QSqlQuery>

#include <iterator>

namespace vrk::assets {

namespace osamortstanje {

QString s(const char* t) { return QString::fromUtf8(t); }

struct Zapis
{
    ParametriObracuna p;
    QVariantList znak;
};

QMutex& zakljucaj()
{
    static QMutex m;
    return m;
}

// Per connection by its name, which no other connection of the process
// ever takes.
QHash<QString, Zapis>& zapisi()
{
    static QHash<QString, Zapis> z;
    return z;
}

QString kljuc(ado::Connection& con) { return con.sessionName(); }

bool isti(const ParametriObracuna& a, const ParametriObracuna& b)
{
    return a.od == b.od && a.doDatuma == b.doDatuma && a.konto.trimmed() == b.konto.trimmed()
           && a.objekat.trimmed() == b.objekat.trimmed();
}

// The tables the calculation reads or writes; each carries the trigger.
constexpr const char* kPraceneTabele[] = {"Osn", "OSPromet", "OsObrAm"};

// The triggers in place with the list they write, as their ids: a trigger
// or the list dropped or made anew in between changes them.  Nothing when
// one is missing.
QString okidaciUpit()
{
    QStringList t;
    for (const char* ime : kPraceneTabele)
        t << s("to_regclass('%1')").arg(QLatin1String(ime));
    return s("SELECT COUNT(*), string_agg(CAST(oid AS text), ',' ORDER BY oid) || '/' || "
             "CAST(CAST(to_regclass('OsIzmene') AS oid) AS text) FROM pg_trigger WHERE tgname = "
             "'osizmene_beleg' AND tgenabled <> 'D' AND tgrelid IN (%1)")
        .arg(t.join(QLatin1String(", ")));
}

QVariant okidaci(ado::Connection& con)
{
    QSqlQuery q;
    if (!con.select(q, okidaciUpit()) || !q.next() || q.value(0).toInt() != int(std::size(kPraceneTabele))
        || q.value(1).isNull())
        return {};
    return q.value(1);
}

// Every transaction that writes one of the tables leaves its id in
// OsIzmene, once, by a statement trigger: the list grows by a row per
// writing transaction, which a range of the key reads back.  The function
// keeps the search path it was made under, so that a writer of another
// path still finds the list; a list that has been dropped never stops a
// write to the register (the mark then no longer holds).
bool napraviOkidace(ado::Connection& con)
{
    if (okidaci(con).isValid())
        return true;
    ado::Transaction t(con);
    bool ok = t.isActive()
              && con.execute(s("CREATE TABLE IF NOT EXISTS OsIzmene (Tx BIGINT NOT NULL PRIMARY KEY)"))
              && con.execute(s("CREATE OR REPLACE FUNCTION osizmene_beleg() RETURNS trigger LANGUAGE plpgsql "
                               "SET search_path FROM CURRENT AS $$BEGIN INSERT INTO OsIzmene (Tx) VALUES "
                               "(txid_current()) ON CONFLICT DO NOTHING; RETURN NULL; EXCEPTION WHEN "
                               "undefined_table THEN RETURN NULL; END$$"));
    for (const char* ime : kPraceneTabele)
        ok = ok && con.execute(s("DROP TRIGGER IF EXISTS osizmene_beleg ON %1").arg(QLatin1String(ime)))
             && con.execute(s("CREATE TRIGGER osizmene_beleg AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %1 "
                              "FOR EACH STATEMENT EXECUTE PROCEDURE osizmene_beleg()")
                                .arg(QLatin1String(ime)));
    ok = ok && t.commit();
    if (!ok) {
        t.rollback();
        con.clearErrors();
    }
    return ok;
}

QVariantList stanjeDatoteke(ado::Connection& con)
{
    const QVariant dv = con.scalar(s("PRAGMA data_version")), tc = con.scalar(s("SELECT total_changes()")),
                   sv = con.scalar(s("PRAGMA schema_version"));
    if (!dv.isValid() || !tc.isValid() || !sv.isValid())
        return {};
    return {dv.toLongLong(), tc.toLongLong(), sv.toLongLong()};
}

} // namespace osamortstanje

using namespace osamortstanje;

PracenjeObracuna::PracenjeObracuna(ado::Connection& con, const ParametriObracuna& p) : m_con(con), m_p(p)
{
    {
        QMutexLocker l(&zakljucaj());
        zapisi().remove(kljuc(con));
    }
    // A calculation inside a caller's transaction may still be rolled
    // back with it: it leaves no mark.
    if (con.inTransaction())
        return;
    if (con.dialect() == ado::Dialect::Postgres)
        m_prati = db::createTableIfMissing(con, db::templates::osObrAmTable()) && napraviOkidace(con);
    else
        m_prati = con.dialect() == ado::Dialect::Sqlite;
    con.clearErrors();
}

void PracenjeObracuna::pocetak()
{
    if (!m_prati || m_con.dialect() != ado::Dialect::Postgres)
        return;
    // The snapshot before the calculation reads anything, and the
    // calculation's own transaction, whose writes are its own rows.
    QSqlQuery q;
    if (m_con.select(q, s("SELECT CAST(txid_current_snapshot() AS text), txid_current()")) && q.next())
        m_znak = {q.value(0), q.value(1).toLongLong()};
    else
        m_prati = false;
}

void PracenjeObracuna::kraj()
{
    if (!m_prati)
        return;
    if (m_con.dialect() == ado::Dialect::Postgres) {
        const QVariant o = okidaci(m_con);
        if (o.isValid())
            m_znak << o;
        else
            m_prati = false;
    } else {
        // Inside the transaction, which holds the file's write lock: no
        // other connection commits before this is read.
        m_znak = stanjeDatoteke(m_con);
        m_prati = !m_znak.isEmpty();
    }
}

void PracenjeObracuna::zapamti()
{
    if (!m_prati || m_znak.isEmpty())
        return;
    QMutexLocker l(&zakljucaj());
    zapisi().insert(kljuc(m_con), {m_p, m_znak});
}

bool ObracunJeTekuci(ado::Connection& con, const ParametriObracuna& p)
{
    Zapis z;
    {
        QMutexLocker l(&zakljucaj());
        const auto it = zapisi().constFind(kljuc(con));
        if (it == zapisi().cend())
            return false;
        z = *it;
    }
    if (!isti(z.p, p) || !con.inTransaction())
        return false;
    if (con.dialect() != ado::Dialect::Postgres)
        return stanjeDatoteke(con) == z.znak;
    if (z.znak.size() != 3 || okidaci(con) != z.znak[2])
        return false;
    // A transaction the calculation did not see, other than its own, that
    // has since committed a write to one of the tables.
    const QVariant n = con.scalar(s("SELECT COUNT(*) FROM OsIzmene WHERE Tx >= txid_snapshot_xmin(CAST(? AS "
                                    "txid_snapshot)) AND Tx <> ? AND NOT txid_visible_in_snapshot(Tx, CAST(? AS "
                                    "txid_snapshot))"),
                                  {z.znak[0], z.znak[1], z.znak[0]});
    return n.isValid() && n.toLongLong() == 0;
}

} // namespace vrk::assets
