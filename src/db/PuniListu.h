#pragma once
// Fills a list or combo box from a recordset: one item per row, its text
// made of the listed fields, its item number taken from the key field.

#include <QtCore/QStringList>

class QWidget;

namespace vrk::ado {
class Recordset;
}

namespace MojModul {

// box is a QComboBox or a QListWidget; the item number is kept as the
// item's Qt::UserRole data.  chosenKey 0 selects nothing.
void PuniListu(QWidget* box, const QString& keyField, vrk::ado::Recordset* rs, qint32 chosenKey,
               const QStringList& fields);

} // namespace MojModul
