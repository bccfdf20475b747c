#pragma once
// What a set of tables holds, row by row, as one comparable list: a test
// takes it before an operation that must change nothing and compares it
// after.  Table names are the test's own; rows are sorted, so the order the
// database returns them in does not matter.

#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtCore/QStringList>

namespace vrk::test {

inline QStringList sadrzajTabela(ado::Connection& c, const QStringList& tabele)
{
    QStringList out;
    for (const QString& t : tabele) {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT * FROM %1").arg(t)))
            return {QStringLiteral("greška ") + t};
        QStringList redovi;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i).toString();
            redovi << r.join(u'|');
        }
        redovi.sort();
        out << t + u':' + redovi.join(u';');
    }
    return out;
}

} // namespace vrk::test
