#pragma once
// Every row of the goods groups in a grid ("Robne Grupe"), by code.

#include <QtWidgets/QDialog>

#include <memory>

class QAbstractItemModel;

namespace vrk {
class DataGrid;
}
namespace vrk::ado {
class Recordset;
}

namespace vrk::master {

class frmArtRobneGrupeLista : public QDialog
{
    Q_OBJECT
public:
    explicit frmArtRobneGrupeLista(QWidget* parent = nullptr);
    ~frmArtRobneGrupeLista() override;
    // The rows, read on the working connection; false when they cannot be.
    bool Ucitaj();

private:
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<QAbstractItemModel> m_model;
    DataGrid* m_grid = nullptr;
};

} // namespace vrk::master
