#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridMerge.h"
#include "platform/core/FormatMarks.h"
#include "platform/core/Money.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridRoles.h"
#include "platform/widgets/MaskedLineEdit.h"

#include <QtCore/QDate>
#include <limits>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyle>

namespace vrk {

GridDelegate::GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QRect GridDelegate::buttonRect(const QRect& cell)
{
    const int w = std::min(cell.height(), 18);
    return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const DataGridColumn* col = m_grid->column(index.column());
    if (!col || !col->hasButton() || index.row() != m_grid->currentRow())
        return;
    QStyleOptionButton b;
    b.rect = buttonRect(option.rect);
    b.text = QStringLiteral("...");
    b.state = QStyle::State_Enabled | QStyle::State_Raised;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &b, painter);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    const DataGridColumn* col = m_grid->column(index.column());
    const QEvent::Type t = event->type();
    if (col && col->hasButton()
        && (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick)) {
        auto* m = static_cast<QMouseEvent*>(event);
        const bool naDugmetu = m->button() == Qt::LeftButton && buttonRect(option.rect).contains(m->position().toPoint());
        // Only the current row's cell shows its button: a press elsewhere
        // moves the current row as usual and its release clicks nothing.
        if (t == QEvent::MouseButtonPress)
            m_pritisnuto = naDugmetu && index.row() == m_grid->currentRow() ? QPersistentModelIndex(index)
                                                                             : QPersistentModelIndex();
        if (naDugmetu && m_pritisnuto == index) {
            if (t == QEvent::MouseButtonRelease) {
                m_pritisnuto = QPersistentModelIndex();
                emit buttonClicked(index.column());
            }
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const DataGridColumn* col = m_grid->column(index.column());
    if (!col || col->isLocked())
        return nullptr;
    if (!col->valueItems().isEmpty()) {
        auto* combo = new QComboBox(parent);
        for (const auto& item : col->valueItems())
            combo->addItem(item.display.isEmpty() ? item.value.toString() : item.display, item.value);
        m_lastEditor = combo;
        return combo;
    }
    auto* edit = new MaskedLineEdit(parent);
    edit->setFrame(false);
    if (!col->editMask().isEmpty()) {
        edit->setMask(col->editMask());
        edit->setPromptInclude(false);
    }
    if (col->maxLength() > 0 && col->editMask().isEmpty())
        edit->setMaxLength(col->maxLength());
    m_lastEditor = edit;
    return edit;
}

QString GridDelegate::editText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.userType() == qMetaTypeId<Money>()) {
        QString s = value.value<Money>().toString(4);
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
        // The cell is typed in with the program's decimal mark, as it shows.
        return s.replace(QLatin1Char('.'), FormatMarks::defaults().decimal);
    }
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char('.'), FormatMarks::defaults().decimal);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    return value.toString();
}

bool GridDelegate::convert(const QString& text, const QVariant& old, QVariant& out)
{
    const QString t = text.trimmed();
    if (t.isEmpty() && old.typeId() != QMetaType::QString) {
        out = QVariant();
        return true;
    }
    if (old.userType() == qMetaTypeId<Money>()) {
        const auto m = Money::parse(t);
        if (!m)
            return false;
        out = QVariant::fromValue(*m);
        return true;
    }
    switch (old.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::Long: {
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        if (!ok)
            return false;
        if (old.typeId() == QMetaType::LongLong) {
            out = QVariant(v);
            return true;
        }
        // A number the field cannot hold is no value of it: cut to the
        // field's width it would be stored as another number, and the
        // server refuses it only when the whole row is written.
        const bool kratak = old.typeId() == QMetaType::Short;
        const qlonglong najvise = kratak ? std::numeric_limits<short>::max() : std::numeric_limits<int>::max();
        const qlonglong najmanje = kratak ? std::numeric_limits<short>::min() : std::numeric_limits<int>::min();
        if (v > najvise || v < najmanje)
            return false;
        out = QVariant(int(v));
        return true;
    }
    case QMetaType::Double: case QMetaType::Float: {
        const auto m = Money::parse(t);
        bool ok = false;
        // A quantity keeps every decimal typed, with either mark.
        double v = QString(t).replace(FormatMarks::defaults().decimal, QLatin1Char('.')).toDouble(&ok);
        if (!ok && m) {
            v = m->toDouble();
            ok = true;
        }
        if (!ok)
            return false;
        out = v;
        return true;
    }
    case QMetaType::QDate: case QMetaType::QDateTime: {
        for (const char* f : {"d.M.yyyy", "d.M.yy", "yyyy-MM-dd", "d/M/yyyy"}) {
            QDate d = QDate::fromString(t, QLatin1String(f));
            if (d.isValid()) {
                if (QLatin1String(f) == QLatin1String("d.M.yy") && d.year() < 1930)
                    d = d.addYears(100);
                out = old.typeId() == QMetaType::QDate ? QVariant(d) : QVariant(QDateTime(d, QTime(0, 0)));
                return true;
            }
        }
        return false;
    }
    default:
        out = text;
        return true;
    }
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant v = index.data(Qt::EditRole);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        int i = combo->findData(v);
        if (i < 0)
            i = combo->findText(v.toString());
        combo->setCurrentIndex(i);
        return;
    }
    if (auto* edit = qobject_cast<MaskedLineEdit*>(editor)) {
        edit->setValue(editText(v));
        edit->selectAll();
    }
}

void GridDelegate::beginHandOver(QWidget* editor)
{
    m_handing = editor;
    m_released = false;
}

bool GridDelegate::endHandOver()
{
    QPointer<QWidget> editor = m_handing;
    m_handing = nullptr;
    const bool released = m_released;
    m_released = false;
    if (released && editor)
        editor->deleteLater();
    return released;
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor && editor == m_handing) {
        m_released = true;
        return;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool GridDelegate::fits(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<MaskedLineEdit*>(editor);
    if (!edit)
        return true;
    const QVariant old = index.data(Qt::EditRole);
    const QString text = edit->value();
    QVariant value;
    if (text == editText(old))
        return true;
    // A cell with no value of its own takes what its field's kind takes.
    if (!old.isValid()) {
        const QVariant vrsta = index.data(FieldSampleRole);
        if (vrsta.isValid() && vrsta.typeId() != QMetaType::QString)
            return convert(text, vrsta, value);
    }
    return convert(text, old, value);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData(), Qt::EditRole);
        return;
    }
    auto* edit = qobject_cast<MaskedLineEdit*>(editor);
    if (!edit)
        return;
    const QVariant old = index.data(Qt::EditRole);
    const QString text = edit->value();
    if (text == editText(old))
        return; // nothing changed (also an untouched new-row line)
    // A cell with no value of its own (the new-row line, a NULL the model
    // gives untyped) converts by its field's kind of value, so that the
    // first number typed on a new line takes either decimal mark and text an
    // amount, a quantity or a date cannot take costs only its cell.  Text a
    // whole number does not take goes on as typed to the form's check of
    // the column, which may read it (an item's code typed where its id is
    // kept); what the form lets pass the grid refuses before the row is
    // touched (GridProxyModel::setData).
    QVariant value;
    if (!old.isValid()) {
        const QVariant vrsta = index.data(FieldSampleRole);
        if (convert(text, vrsta, value)) {
            model->setData(index, value, Qt::EditRole);
            return;
        }
        const bool ceo = vrsta.typeId() == QMetaType::Int || vrsta.typeId() == QMetaType::LongLong
                         || vrsta.typeId() == QMetaType::Short;
        if (vrsta.isValid() && vrsta.typeId() != QMetaType::QString && !ceo) {
            emit const_cast<GridDelegate*>(this)->conversionFailed(index.row(), index.column());
            return;
        }
    }
    if (!convert(text, old, value)) {
        emit const_cast<GridDelegate*>(this)->conversionFailed(index.row(), index.column());
        return;
    }
    model->setData(index, value, Qt::EditRole);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_grid || index.row() == 0 || spajanje(m_grid, index.column()) == 0)
        return;
    const QModelIndex gore = index.sibling(index.row() - 1, index.column());
    if (gore.data(Qt::DisplayRole).toString() == index.data(Qt::DisplayRole).toString())
        option->text.clear();
}

} // namespace vrk
