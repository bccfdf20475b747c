// Rows read whole from one database and written again by a bare bound
// insert: the baseline of the benchmarks that copy rows between books.
#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>

namespace vrk::bench {

struct Redovi
{
    QStringList kolone;
    QList<QVariantList> vrijednosti;
};

// Every row the statement reads, without the columns named in bez.
inline Redovi procitaj(ado::Connection& con, const QString& sql, const QStringList& bez = {})
{
    Redovi r;
    ado::Recordset rs;
    if (!rs.open(sql, con))
        return r;
    QList<int> uzeti;
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (!bez.contains(rs.field(i).name(), Qt::CaseInsensitive)) {
            r.kolone << rs.field(i).name();
            uzeti << i;
        }
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList v;
        for (int i : uzeti)
            v << rs.value(i);
        r.vrijednosti << v;
    }
    return r;
}

// The baseline: the same rows, each one bound insert of one prepared
// statement, in the caller's transaction.
inline bool goliUpis(ado::Connection& con, const QString& tabela, const Redovi& r)
{
    QStringList z;
    for (qsizetype i = 0; i < r.kolone.size(); ++i)
        z << QStringLiteral("?");
    QSqlQuery q(vrk::ado::detail::DriverAccess::database(con));
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(tabela, r.kolone.join(QStringLiteral(", ")), z.join(QStringLiteral(", ")))))
        return false;
    for (const QVariantList& v : r.vrijednosti) {
        for (int i = 0; i < v.size(); ++i)
            q.bindValue(i, con.toDbValue(v[i]));
        if (!q.exec())
            return false;
    }
    return true;
}

} // namespace vrk::bench
