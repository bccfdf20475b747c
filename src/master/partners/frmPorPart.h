#pragma once
// The picker of a customer's approved orders (approval 1 or 2): the goods
// invoice refers to the order chosen; sDokument stays empty when nothing
// is chosen or the customer has no such order.

#include <QtWidgets/QDialog>

#include <memory>

class QLabel;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
} // namespace vrk

namespace vrk::master {

class frmPorPart : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString sDokument MEMBER sDokument)
public:
    explicit frmPorPart(QWidget* parent = nullptr);
    ~frmPorPart() override;

    // Lists the customer's orders and shows the dialog; returns at once
    // when there is nothing to pick.
    void Prikaz(const QString& sPartnera);
    // The same without showing: false when there is nothing to pick.
    bool ucitaj(const QString& sPartnera);
    // The double click or Enter in the grid.
    void izaberi();

    QString sDokument;
    ado::Recordset* lista() const { return m_rs.get(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::RecordsetModel> m_model;
    DataGrid* m_grid = nullptr;
    QLabel* labFirma = nullptr;
};

} // namespace vrk::master
