// Building the copy statement of a costing table from its columns.
#include "costing/engine/KopijaKalkulacije.h"

#include "platform/ado/Connection.h"

#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::costing {

QString naredbaKopije(ado::Connection& con, const QString& tabela, const PraviloKolone& pravilo, const QString& uslov)
{
    QSqlQuery q;
    if (tabela.isEmpty() || !con.select(q, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela)))
        return QString();
    const QSqlRecord r = q.record();
    QStringList kolone;
    QStringList izrazi;
    for (int i = 0; i < r.count(); ++i) {
        if (r.field(i).metaType().id() == QMetaType::QByteArray)
            continue;
        const QString ime = r.fieldName(i);
        const QString izraz = pravilo(ime, ime.toUpper());
        if (izraz.isEmpty())
            continue;
        kolone << ime;
        izrazi << izraz;
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
        .arg(tabela, kolone.join(QStringLiteral(", ")), izrazi.join(QStringLiteral(", ")), uslov);
}

} // namespace vrk::costing
