#pragma once
// Reading a posting step's source rows without putting the member's
// transaction at risk: the select runs in a savepoint (a failed statement
// aborts a PostgreSQL transaction) and its rows are read whole before the
// next statement, which would discard a server cursor still open.

#include "db/Savepoint.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::ledger::redovi {

// False when the select failed (*stanje: the database's SQL state).
inline bool procitaj(ado::Connection& c, const QString& sql, const QVariantList& vrednosti, QList<QSqlRecord>& out,
                     QString* stanje = nullptr)
{
    out.clear();
    db::Savepoint sp(c);
    if (!sp.isActive())
        return false;
    QSqlQuery q;
    if (!c.select(q, sql, vrednosti)) {
        if (stanje && !c.errors().isEmpty())
            *stanje = c.errors().first().sqlState;
        return false;
    }
    while (q.next())
        out << q.record();
    if (q.lastError().isValid() && q.lastError().type() != QSqlError::NoError)
        return false;
    q.finish();
    return sp.release();
}

// A column by name whatever its letter case; empty/NULL reads as 0.
inline int kolona(const QSqlRecord& r, const QString& ime)
{
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).compare(ime, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

inline Money iznos(const QSqlRecord& r, const QString& ime)
{
    const int i = kolona(r, ime);
    if (i < 0 || r.value(i).isNull())
        return Money();
    return MojModul::ZaokruziIznos(r.value(i), 4);
}

inline QString tekst(const QSqlRecord& r, const QString& ime)
{
    const int i = kolona(r, ime);
    return i < 0 ? QString() : r.value(i).toString().trimmed();
}

inline bool da(const QSqlRecord& r, const QString& ime)
{
    const int i = kolona(r, ime);
    if (i < 0 || r.value(i).isNull())
        return false;
    const QVariant v = r.value(i);
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    return t.toDouble() != 0;
}

inline Money r2(Money v)
{
    return v.rounded(2, Rounding::HalfEven);
}

} // namespace vrk::ledger::redovi
