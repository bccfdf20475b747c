#pragma once
// The receipt-like view of one register closing: a fixed sheet of labels
// in the shape of a daily fiscal report, filled from the current row of the
// closings it is given.

#include <QtWidgets/QDialog>

namespace vrk::ado {
class Recordset;
}

namespace vrk::retail {

class frmBon : public QDialog
{
    Q_OBJECT
public:
    explicit frmBon(QWidget* parent = nullptr);

    // Fills the sheet from the current row of rsz (nothing is moved) and
    // shows it modally.
    void Prikaz(ado::Recordset* rsz);
    // The sheet filled without being shown.
    void popuni(ado::Recordset& rsz);
    // The value label of a field ("PrometA"), nullptr when there is none.
    QString vrednost(const QString& polje) const;
};

} // namespace vrk::retail
