#pragma once
// "Cenovnik artikala": choose a price list, see its prices, enter or change
// the price of one item, edit the list headers and export the list.  The
// data work is in CenovnikPodaci.h; this is the window over it.

#include <QtWidgets/QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

namespace vrk::master {

class frmCenovnik : public QDialog
{
    Q_OBJECT
public:
    explicit frmCenovnik(QWidget* parent = nullptr);
    ~frmCenovnik() override;

    // sArt: an item code or empty.  Shows the form modally; false when it
    // could not be opened (reported).
    bool Prikaz(const QString& sArt);
    // Everything Prikaz does before the modal show.
    bool Pripremi(const QString& sArt);

    QString izabranaLista() const { return m_lista; }
    ado::Recordset* rs0() const { return m_rs0.get(); }
    DataGrid* gridStanje() const { return m_grid; }

    // The user's choice of the chooser's entry.
    void izaberi(int indeks);
    void cmdUnos_Click();
    void cmdUpdate_Click();
    void cmdCenovnici_Click();
    void cmdExcel_Click();
    void PrikaziCenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UcitajCenovnik();
    void cboCenovnici_Click(bool odKorisnika);
    void kolonaIzmenjena(int kolona);

    QComboBox* m_cbo = nullptr;
    QPushButton* m_cmdCenovnici = nullptr;
    QPushButton* m_cmdExcel = nullptr;
    QLineEdit* m_txtArt = nullptr;
    QLabel* m_lblNaziv = nullptr;
    QLineEdit* m_txtCena = nullptr;
    QLineEdit* m_txtCenaN = nullptr;
    QLabel* m_lblCena = nullptr;
    QPushButton* m_cmdUpdate = nullptr;
    QPushButton* m_cmdUnos = nullptr;
    QPushButton* m_cmdIzlaz = nullptr;
    DataGrid* m_grid = nullptr;
    std::unique_ptr<ado::Recordset> m_rs0C;
    std::unique_ptr<ado::Recordset> m_rs0;
    std::unique_ptr<ado::RecordsetModel> m_model;
    QString m_lista;
    bool m_ucitavanje = false;
};

} // namespace vrk::master
