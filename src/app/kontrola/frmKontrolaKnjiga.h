#pragma once
// "Kontrola knjiga": the books check of the open firm-year in a grid, one
// row per place where two books disagree (book, key, the two figures, the
// sentence), or "Nema razlika".  The main window's table menu prints and
// exports the grid as any other; a double click opens the row's document
// or order where a window for it exists.

#include <QtWidgets/QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

namespace vrk::app {

class frmKontrolaKnjiga : public QWidget
{
    Q_OBJECT
public:
    explicit frmKontrolaKnjiga(QWidget* parent = nullptr);
    ~frmKontrolaKnjiga() override;

    // Checks the books of the open firm-year and shows the window; false
    // when no firm-year is open.
    bool Prikaz();
    // Checks the books again and shows what was found.
    void cmdProveri_Click();
    ado::Recordset* razlike() const { return m_rs.get(); }
    static void registruj();

private:
    void napravi();
    void vezaAlata();
    void grid_DblClick();
    void cmdStampa_Click();
    void cmdExcel_Click();

    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::RecordsetModel> m_model;
    DataGrid* m_grid = nullptr;
    QLabel* m_lblRezultat = nullptr;
};

} // namespace vrk::app
