#pragma once
// The credit controller's window onto the blocking list ("Blokada /
// Deblokada Kupaca"): builds the customer balances and blocks from the
// ledger, filters and searches the list, blocks or unblocks one customer,
// lifts every block, and sends the list to the salesmen's presale database.
#include <QtWidgets/QWidget>
#include <memory>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
} // namespace vrk

namespace vrk::invoicing {

class frmKupciBlokada : public QWidget
{
    Q_OBJECT
public:
    explicit frmKupciBlokada(QWidget* parent = nullptr);
    ~frmKupciBlokada() override;

    // Nothing without the client options Omra and Delmir, the refusal
    // without the view right; otherwise loads the list and shows the form.
    // False when it is not shown.
    bool Prikaz();

    void UcitajListu();
    void PrimeniFilter();
    // Builds the list with the tolerance of txtDana and the picker's date.
    void KreirajBlokade();
    void btnBlokiraj_Click();
    void cmdBlok_Click();
    void cmdPonisti_Click();
    void cmdPresale_Click();
    // Finds the typed customer in the list.
    void txtKupac_Validate();

    ado::Recordset* lista() const { return m_rs.get(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void zatvoriListu();
    bool smeMenjati() const;

    std::unique_ptr<ado::Connection> m_con;
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::RecordsetModel> m_model;
    bool m_pregled = false, m_izmena = false;

    QGroupBox* Frame1 = nullptr;
    QComboBox* cboFilter = nullptr;
    QPushButton *cmdOtvori = nullptr, *btnBlokiraj = nullptr, *cmdPonisti = nullptr, *cmdPresale = nullptr,
                *cmdBlok = nullptr, *Command1 = nullptr;
    QLineEdit *txtDana = nullptr, *txtKupac = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QLabel* lblKupac = nullptr;
    DataGrid* grdStavke = nullptr;
};

} // namespace vrk::invoicing
