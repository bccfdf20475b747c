/*
 * Presents a recordset to Qt views, holding no rows itself: counts, values and flags are asked of
 * the recordset on each call. Changes come back through signals, which connectRecordset turns into
 * the begin/end and dataChanged calls that views rely on. An edit takes the same round trip, going
 * out through setData and returning as rowChanged. With no recordset, or a closed one, the table
 * has no rows or columns.
 */
#include "platform/ado/RecordsetModel.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"

#include <limits>

namespace vrk::ado {

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

RecordsetModel::RecordsetModel(Recordset* recordset, QObject* parent) : QAbstractTableModel(parent)
{
    setRecordset(recordset);
}

RecordsetModel::~RecordsetModel() = default;

void RecordsetModel::setRecordset(Recordset* recordset)
{
    beginResetModel();
    // Without this the former recordset would go on driving the model, and setting the same one
    // twice would deliver each signal twice.
    if (m_rs) disconnect(m_rs, nullptr, this, nullptr);
    m_rs = recordset;
    connectRecordset();
    endResetModel();
}

Recordset* RecordsetModel::recordset() const
{
    return m_rs;
}

void RecordsetModel::connectRecordset()
{
    if (!m_rs) return;
    // Qt requires each begin call before the rows change and its matching end call afterwards, so
    // these signals must arrive in pairs. Row numbers in them are view positions, with last
    // included.
    connect(m_rs, &Recordset::rowsAboutToBeReset, this, [this] { beginResetModel(); });
    connect(m_rs, &Recordset::rowsReset, this, [this] { endResetModel(); });
    connect(m_rs, &Recordset::rowsAboutToBeInserted, this,
            [this](qint64 first, qint64 last) { beginInsertRows(QModelIndex(), int(first), int(last)); });
    connect(m_rs, &Recordset::rowsInserted, this, [this] { endInsertRows(); });
    connect(m_rs, &Recordset::rowsAboutToBeRemoved, this,
            [this](qint64 first, qint64 last) { beginRemoveRows(QModelIndex(), int(first), int(last)); });
    connect(m_rs, &Recordset::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(m_rs, &Recordset::rowChanged, this, [this](qint64 row) {
        // The signal names only a row, so the whole row is reported as changed.
        emit dataChanged(index(int(row), 0), index(int(row), std::max(0, columnCount() - 1)));
    });
    // QPointer is already null when destroyed is emitted, so this reset makes views read an empty
    // table.
    connect(m_rs, &QObject::destroyed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gives 0.
    if (parent.isValid() || !m_rs || !m_rs->isOpen()) return 0;
    const qint64 n = m_rs->recordCount();
    // A negative record count is shown as no rows, and one beyond the int range is cut to the
    // largest int.
    return n < 0 ? 0 : int(std::min<qint64>(n, std::numeric_limits<int>::max()));
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_rs || !m_rs->isOpen()) return 0;
    return m_rs->fieldCount();
}

QString RecordsetModel::displayText(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QString();
    if (v.typeId() == qMetaTypeId<vrk::Money>()) {
        // With four decimals to start from, 12.5000 loses two zeros and stops at 12.50, while
        // 12.3450 becomes 12.345.
        QString s = v.value<vrk::Money>().toString(4);
        // At least two decimals, more only where the amount has them.
        while (s.endsWith(u'0') && s.size() - s.indexOf(u'.') > 3) s.chop(1);
        return s;
    }
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight is taken as a plain date and left out of the text.
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 reads 0.3. Values
        // from 1e15 up switch to exponent form.
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!m_rs || !index.isValid()) return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(m_rs->valueAt(index.row(), index.column()));
    case Qt::EditRole:
        return m_rs->valueAt(index.row(), index.column());
    case BookmarkRole:
        return QVariant::fromValue(m_rs->bookmarkAt(index.row()));
    default:
        return QVariant();
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_rs) return QAbstractTableModel::headerData(section, orientation, role);
    // Columns are titled by field name, rows by their number counted from 1.
    if (orientation == Qt::Horizontal) return m_rs->field(section).name();
    return section + 1;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Views open an editor only on cells with this flag, so a recordset that does not support
    // updates is shown read-only.
    if (m_rs && index.isValid() && m_rs->supports(CursorOption::Update)) f |= Qt::ItemIsEditable;
    return f;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_rs || !index.isValid() || role != Qt::EditRole) return false;
    // The recordset moves to the row (finishing an edit of another row) and
    // takes the value; its rowChanged signal updates the views.
    return m_rs->setValueAt(index.row(), index.column(), value);
}

} // namespace vrk::ado
