#include "db/SirinaTeksta.h"

#include "platform/ado/Connection.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

namespace vrk::db {

int sirinaTeksta(ado::Connection& con, const QString& tabela, const QString& kolona)
{
    QSqlQuery q;
    if (con.dialect() == ado::Dialect::Sqlite) {
        if (!con.select(q, QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                        {tabela, kolona})
            || !q.next()) {
            con.clearErrors();
            return 0;
        }
        static const QRegularExpression sirina(QStringLiteral(R"(\(\s*(\d+)\s*\))"));
        const QRegularExpressionMatch m = sirina.match(q.value(0).toString());
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    if (!con.select(q,
                    QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                                   "WHERE table_schema = current_schema() AND lower(table_name) = lower(?) "
                                   "AND lower(column_name) = lower(?)"),
                    {tabela, kolona})
        || !q.next()) {
        con.clearErrors();
        return 0;
    }
    return q.value(0).isNull() ? 0 : q.value(0).toInt();
}

QString porukaPreduglogTeksta(const QString& kolona, int sirina)
{
    return QStringLiteral("tekst polja %1 je duži od %2 znakova.").arg(kolona).arg(sirina);
}

} // namespace vrk::db
