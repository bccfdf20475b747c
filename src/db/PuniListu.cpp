#include "db/PuniListu.h"
#include "db/Vrednosti.h"

#include "platform/ado/DataType.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <limits>

namespace MojModul {

namespace {

struct Box
{
    QComboBox* combo = nullptr;
    QListWidget* list = nullptr;

    bool valid() const { return combo || list; }
    void clear()
    {
        if (combo) combo->clear();
        if (list) list->clear();
    }
    int add(const QString& text)
    {
        if (combo) {
            combo->addItem(text);
            return combo->count() - 1;
        }
        list->addItem(text);
        return list->count() - 1;
    }
    void setNumber(int index, qint32 number)
    {
        if (combo) combo->setItemData(index, number, Qt::UserRole);
        else list->item(index)->setData(Qt::UserRole, number);
    }
    void select(int index)
    {
        if (combo) combo->setCurrentIndex(index);
        else list->setCurrentRow(index);
    }
};

bool isMoney(int type)
{
    return type == int(vrk::ado::DataType::Currency) || type == int(vrk::ado::DataType::Numeric)
           || type == int(vrk::ado::DataType::Decimal);
}

// An amount as a list shows it: its exact digits without trailing zeros
// ("25", "12.5"), not the four places it is kept in.
QString shortAmount(const QVariant& value)
{
    const auto m = MojModul::ProcitajIznos(value);
    if (!m)
        return value.toString();
    QString t = m->toString(4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

QString itemText(const vrk::ado::Recordset& rs, const QStringList& fields)
{
    QString text;
    for (const QString& name : fields) {
        const vrk::ado::Field f = rs.field(name);
        if (f.type() == int(vrk::ado::DataType::Boolean))
            text += f.toBool() ? QStringLiteral(" +") : QStringLiteral(" -");
        else if (!f.isNull())
            text += isMoney(f.type()) ? shortAmount(f.value()) : f.toString();
        text += QLatin1Char(' ');
    }
    text.chop(1);
    return text;
}

// The item number of a row; false when the key cannot be one, which ends
// the fill the way a failing assignment did.
bool itemNumber(const vrk::ado::Field& key, bool& hasNumber, qint32& number)
{
    hasNumber = false;
    const int type = key.type();
    const bool variableText = type == int(vrk::ado::DataType::VarChar) || type == int(vrk::ado::DataType::VarWChar);
    if (variableText) {
        bool ok = false;
        const double v = key.toString().trimmed().toDouble(&ok);
        if (!ok || key.isNull())
            return true;  // non-numeric text keys leave the item without a number
        if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
            return false;
        number = qint32(qRound64(v));
        hasNumber = true;
        return true;
    }
    if (key.isNull())
        return false;
    bool ok = false;
    const qlonglong v = key.value().toLongLong(&ok);
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    number = qint32(v);
    hasNumber = true;
    return true;
}

} // namespace

void PuniListu(QWidget* widget, const QString& keyField, vrk::ado::Recordset* rs, qint32 chosenKey,
               const QStringList& fields)
{
    Box box{qobject_cast<QComboBox*>(widget), qobject_cast<QListWidget*>(widget)};
    if (!box.valid() || !rs || !rs->isOpen())
        return;
    if (rs->recordCount() == 0 || (rs->bof() && rs->eof())) {
        box.clear();
        return;
    }
    box.clear();
    // Preparing may fail (no way back to the first row); the fill then goes
    // on from the current row.
    if (rs->eof())
        rs->moveFirst();
    const bool bookmarks = rs->supports(vrk::ado::CursorOption::Bookmark);
    const vrk::ado::Bookmark remembered = bookmarks ? rs->bookmark() : 0;
    rs->moveFirst();

    int chosenIndex = -1;
    while (!rs->eof()) {
        const int index = box.add(itemText(*rs, fields));
        bool hasNumber = false;
        qint32 number = 0;
        if (!itemNumber(rs->field(keyField), hasNumber, number))
            return;  // the items so far stay; position and selection untouched
        if (hasNumber) {
            box.setNumber(index, number);
            if (number == chosenKey && chosenIndex < 0)
                chosenIndex = index;
        }
        rs->moveNext();
    }
    if (bookmarks)
        rs->setBookmark(remembered);
    if (chosenKey == 0)
        box.select(-1);
    else
        box.select(chosenIndex >= 0 ? chosenIndex : 0);
}

} // namespace MojModul
