#include "reports/engine/RowSource.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::reports {

int RowSource::columnIndex(const QString& name) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::shared_ptr<RowTable> RowTable::query(ado::Connection& connection, const QString& sql, QString* error)
{
    QSqlQuery q;
    if (!connection.select(q, sql)) {
        if (error)
            *error = connection.lastErrorText();
        return nullptr;
    }
    const QSqlRecord rec = q.record();
    QStringList names;
    std::vector<bool> exact;
    for (int i = 0; i < rec.count(); ++i) {
        names << rec.fieldName(i);
        // Decimals read with full precision come as text; keep them exact.
        exact.push_back(rec.field(i).metaType().id() == QMetaType::Double);
    }
    auto table = std::make_shared<RowTable>(names);
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i) {
            QVariant v = q.value(i);
            if (exact[size_t(i)] && v.typeId() == QMetaType::QString) {
                const QString text = v.toString();
                const int decimals = text.contains(QLatin1Char('.')) ? int(text.size() - text.indexOf(QLatin1Char('.')) - 1) : 0;
                const auto m = Money::parse(text);
                v = (m && decimals <= 4) ? QVariant::fromValue(*m) : QVariant(text.toDouble());
            }
            row << v;
        }
        table->addRow(std::move(row));
    }
    if (q.lastError().isValid() && error && q.lastError().type() != QSqlError::NoError) {
        *error = q.lastError().text();
        return nullptr;
    }
    return table;
}

} // namespace vrk::reports
