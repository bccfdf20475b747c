/*
 * Answers the grid's requests by one of two routes, chosen anew in each call by recordsetOf(): a
 * recordset's model is worked through its recordset, any other model through Qt's item-model calls
 * and its properties. No state is kept here; edit mode, current record and last error belong to
 * the recordset and its connection. A null model is accepted throughout and gets a neutral answer,
 * such as true from submit() or -1 from appendRow(). The error functions only read, turning what
 * the database reported into numbers and names a form can test.
 */
#include "platform/grid/GridSource.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/Money.h"
#include "platform/grid/GridRoles.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>

namespace vrk::gridsource {

// The role's number is written out separately in GridRoles.h, so a change on one side alone stops
// the build instead of letting grids read bookmarks under the wrong role.
static_assert(int(BookmarkRole) == int(ado::RecordsetModel::BookmarkRole),
              "grids read bookmarks with the recordset model's role");

ado::Recordset* recordsetOf(const QAbstractItemModel* model)
{
    // Only the object itself is cast: a proxy laid over a recordset's model gives nullptr here and
    // takes the route of other models.
    const auto* rm = qobject_cast<const ado::RecordsetModel*>(model);
    return rm ? rm->recordset() : nullptr;
}

QVariant sampleOfType(int type)
{
    using ado::DataType;
    switch (DataType(type)) {
    // fromValue keeps the variant a short; a plain 0, as for the next types, would make it an int
    // and lose the field's width.
    case DataType::SmallInt: return QVariant::fromValue(short(0));
    case DataType::Integer: case DataType::TinyInt: case DataType::UnsignedTinyInt:
        return QVariant(0);
    case DataType::BigInt: return QVariant(qlonglong(0));
    case DataType::Single: case DataType::Double: return QVariant(0.0);
    case DataType::Currency: case DataType::Decimal: case DataType::Numeric:
        return QVariant::fromValue(Money());
    case DataType::Date: case DataType::DBDate: return QVariant(QDate(2000, 1, 1));
    case DataType::DBTimeStamp: return QVariant(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    default: return QVariant(QString());
    }
}

QVariant sampleOf(const QAbstractItemModel* model, int column)
{
    const ado::Recordset* rs = recordsetOf(model);
    // A closed recordset or a column outside 0..fieldCount()-1 gives an invalid value, so field()
    // is never asked for a column that is not there.
    if (!rs || !rs->isOpen() || column < 0 || column >= rs->fieldCount())
        return {};
    return sampleOfType(rs->field(column).type());
}

bool submit(QAbstractItemModel* model)
{
    if (!model)
        return true;
    // With no edit pending there is nothing to write, which counts as success; update() is called
    // only for a row being edited or added.
    if (ado::Recordset* rs = recordsetOf(model))
        return rs->editMode() == ado::EditMode::None || rs->update();
    return model->submit();
}

void revert(QAbstractItemModel* model)
{
    if (!model)
        return;
    if (ado::Recordset* rs = recordsetOf(model)) {
        if (rs->editMode() != ado::EditMode::None)
            rs->cancelUpdate();
        return;
    }
    model->revert();
}

int appendRow(QAbstractItemModel* model)
{
    if (!model)
        return -1;
    if (ado::Recordset* rs = recordsetOf(model)) {
        if (!rs->addNew())
            return -1;
        // The new record's row is looked up by its bookmark rather than taken as the last one.
        return int(rs->positionOf(rs->bookmark()));
    }
    // The count before the insert is the new row's number: with 5 rows, insertRows(5, 1) adds row
    // 5.
    const int row = model->rowCount();
    return model->insertRows(row, 1) ? row : -1;
}

bool removeRow(QAbstractItemModel* model, int row)
{
    if (!model)
        return false;
    if (ado::Recordset* rs = recordsetOf(model)) {
        // The recordset deletes the record it stands on, so it is moved to the row first; if that
        // move fails, nothing is deleted.
        if (!rs->setBookmark(rs->bookmarkAt(row)))
            return false;
        return rs->deleteRow();
    }
    return model->removeRows(row, 1);
}

namespace {

// Forms tell a duplicate key and an error raised by a rule of the database
// itself (a trigger) by the numbers the server database has for them.
constexpr int kDupliranKljuc = 2601;
constexpr int kPraviloBaze = 50000;

bool praviloBaze(const ado::AdoError& e, ado::Dialect dialect)
{
    // Errors already sorted into a kind of their own, such as a duplicate key, are no trigger's
    // message.
    if (e.kind != ado::ErrorKind::Other)
        return false;
    if (dialect == ado::Dialect::Postgres)
        return e.nativeCode == QLatin1String("P0001");
    if (dialect == ado::Dialect::Sqlite) {
        // A constraint failure whose text is none of the declared
        // constraints' own comes from RAISE in a trigger.
        const int code = e.nativeCode.toInt();
        // SQLite's extended codes carry the primary code in their low byte: 1811 & 0xff is 19, a
        // constraint failure. A code that is no number converts to 0 and is turned away here.
        if ((code & 0xff) != 19)
            return false;
        for (const char* t : {"NOT NULL constraint", "FOREIGN KEY constraint", "CHECK constraint",
                              "UNIQUE constraint", "PRIMARY KEY"})
            if (e.description.contains(QLatin1String(t), Qt::CaseInsensitive))
                return false;
        return true;
    }
    return false;
}

} // namespace

int lastErrorNumber(const QAbstractItemModel* model)
{
    if (const ado::Recordset* rs = recordsetOf(model)) {
        if (!rs->lastError().isError())
            return -1;
        if (rs->lastError().number == ado::ErrDatabase) {
            if (const ado::Connection* con = rs->activeConnection(); con && !con->errors().isEmpty()) {
                // Only the connection's first error decides; if it is neither a duplicate key nor
                // a trigger's, the recordset's own number is answered below.
                const ado::AdoError& e = con->errors().first();
                if (e.kind == ado::ErrorKind::DuplicateKey)
                    return kDupliranKljuc;
                if (praviloBaze(e, con->dialect()))
                    return kPraviloBaze;
            }
        }
        return rs->lastError().number;
    }
    // A property the model does not have reads as an invalid QVariant, which becomes -1.
    const QVariant n = model ? model->property("errorNumber") : QVariant();
    return n.isValid() ? n.toInt() : -1;
}

QString lastErrorText(const QAbstractItemModel* model)
{
    if (const ado::Recordset* rs = recordsetOf(model))
        return rs->lastError().description;
    return model ? model->property("errorText").toString() : QString();
}

QString missingRequiredField(const QAbstractItemModel* model)
{
    const ado::Recordset* rs = recordsetOf(model);
    if (!rs || !rs->lastError().isError())
        return {};
    QStringList texts{rs->lastError().description};
    if (const ado::Connection* con = rs->activeConnection())
        for (const ado::AdoError& e : con->errors())
            texts << e.description;
    // SQLite: "NOT NULL constraint failed: Table.Column"; PostgreSQL:
    // "null value in column "column" ... violates not-null constraint".
    static const QRegularExpression sqlite(QStringLiteral("NOT NULL constraint failed: (?:\\w+\\.)?(\\w+)"));
    static const QRegularExpression postgres(QStringLiteral("null value in column \"(\\w+)\".*not-null"));
    // The recordset's own text is tried before the connection's, and the first match wins: "NOT
    // NULL constraint failed: Kupci.Naziv" gives "Naziv", without the table.
    for (const QString& t : texts) {
        for (const QRegularExpression* rx : {&sqlite, &postgres}) {
            const QRegularExpressionMatch m = rx->match(t);
            if (m.hasMatch())
                return m.captured(1);
        }
    }
    return {};
}

QString lastErrorState(const QAbstractItemModel* model)
{
    if (const ado::Recordset* rs = recordsetOf(model))
        return rs->lastError().isError() ? rs->lastError().sqlState : QString();
    return model ? model->property("sqlState").toString() : QString();
}

} // namespace vrk::gridsource
