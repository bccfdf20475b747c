// Building the copy statement of a costing table from its columns.
#include "costing/engine/KopijaKalkulacije.h"

#include "goods/posting/VezaStorna.h"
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
        QString izraz = pravilo(ime, ime.toUpper());
        // A copy reverses nothing: only a storno's rule names the posting
        // it reverses.
        if (izraz == ime && ime.compare(goods::kolonaVezeStorna(), Qt::CaseInsensitive) == 0)
            izraz = QStringLiteral("0");
        if (izraz.isEmpty())
            continue;
        kolone << ime;
        izrazi << izraz;
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
        .arg(tabela, kolone.join(QStringLiteral(", ")), izrazi.join(QStringLiteral(", ")), uslov);
}

} // namespace vrk::costing
