/*
 * Finds items in list controls by their text or by a whole number in their item data. The text
 * search reports an index, while the number search also changes the combo's selection.
 */
#include "ui/util/SearchModule.h"
#include "platform/core/Money.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

namespace SearchModule {

int TraziUListi(QWidget* control, const QString& text, int startIndex, bool exact)
{
    QStringList items;
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
    } else {
        return -1;
    }
    const int n = int(items.size());
    if (n == 0)
        return -1;
    // With five items and startIndex 3 the order is 4, 0, 1, 2, 3, so the start item is tried
    // last; startIndex 4 gives 5, which the modulo turns into 0.
    const int from = startIndex < 0 || startIndex >= n ? 0 : startIndex + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (from + k) % n;
        const QString& item = items.at(i);
        const bool hit = exact ? item.compare(text, Qt::CaseInsensitive) == 0
                               : item.startsWith(text, Qt::CaseInsensitive);
        if (hit)
            return i;
    }
    return -1;
}

int IzaberiPoItemData(QComboBox* combo, const QString& text)
{
    if (!combo)
        return -1;
    const auto amount = vrk::Money::parse(text);
    if (!amount) {
        combo->setCurrentIndex(-1);
        return -1;
    }
    // A fraction rounds half to even, as the classic whole-number conversion.
    const qint64 number = amount->rounded(0, vrk::Rounding::HalfEven).units() / vrk::Money::Scale;
    // An amount of 2.5 searches for 2, and 3.5 for 4.
    for (int i = 0; i < combo->count(); ++i) {
        bool ok = false;
        const qint64 data = combo->itemData(i).toLongLong(&ok);
        // Item data that does not convert yields 0, so without ok it would match a search for 0.
        if (ok && data == number) {
            combo->setCurrentIndex(i);
            return i;
        }
    }
    combo->setCurrentIndex(-1);
    return -1;
}

} // namespace SearchModule
