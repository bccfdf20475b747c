#pragma once
// The templates of dependent costs of every document type, shown and
// edited in place: a row's changes are written when the grid leaves it.

#include <QtWidgets/QDialog>

#include <memory>

class QPushButton;

namespace vrk {
class DataGrid;
}
namespace vrk::ado {
class Recordset;
class RecordsetModel;
}

namespace vrk::costing {

class frmKalkUvozPodloga : public QDialog
{
    Q_OBJECT
public:
    explicit frmKalkUvozPodloga(QWidget* parent = nullptr);
    ~frmKalkUvozPodloga() override;

    // Reads the templates and shows them modally.
    void Prikaz();
    // Reads the templates; false when they cannot be read.
    bool Ucitaj();

    DataGrid* grid = nullptr;
    QPushButton* OKButton = nullptr;

private:
    void zatvori();

    std::unique_ptr<ado::Recordset> rs;
    std::unique_ptr<ado::RecordsetModel> m_model;
};

} // namespace vrk::costing
