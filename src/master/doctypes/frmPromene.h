#pragma once
// The list of document types ("Vrste dokumenata"): the goods types or the
// journal types of table VrstePromena in one grid, edited in place through
// the recordset the caller gives.  For journal types a column binds each
// type to the giro account whose bank statements are posted under it; a
// change of that account or of the type's label is checked first, so that
// two accounts never get the same order numbers.  "&Expert" shows the flag
// columns and allows adding, deleting and changing codes.

#include "platform/ado/Recordset.h"

#include <QtWidgets/QDialog>

#include <memory>

class QAction;

namespace vrk {
class DataGrid;
namespace ado {
class RecordsetModel;
}
}

namespace vrk::master {

class frmPromene : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(vrk::ado::Recordset* rs0 READ rs0 WRITE setRs0)
public:
    explicit frmPromene(QWidget* parent = nullptr);
    ~frmPromene() override;

    ado::Recordset* rs0() const { return m_rs0; }
    void setRs0(ado::Recordset* rs) { m_rs0 = rs; }

    // Shows rs (open, owned by the caller) modally; bRacun adds the account
    // column and its checks.  Returns when the user closes the list.
    void Prikaz(ado::Recordset* rs, bool bRacun);
    // Everything Prikaz does before the modal display.
    void Pripremi(ado::Recordset* rs, bool bRacun);

    DataGrid* grid() const { return m_grid; }
    // Position of the account column; -1 without one.
    int kolonaRacuna() const { return m_kolonaRacuna; }
    // Switches to expert mode for the rest of the form's life.
    void Expert();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void normalanRezim();
    void proveri(int kolona, const QVariant& stara, const QVariant& nova, bool* odbij);
    QString vrednostKolone(const QString& polje) const;

    DataGrid* m_grid = nullptr;
    QAction* m_mnuExpert = nullptr;
    ado::Recordset* m_rs0 = nullptr;
    std::unique_ptr<ado::RecordsetModel> m_model;
    int m_kolonaRacuna = -1;
    bool m_expert = false;
};

} // namespace vrk::master
