#pragma once
// The minimum-stock proposal window ("Porudzbe") of the supplier order:
// the supplier's articles at the order's location with stock, price,
// package size and minimum, where the user types packages or quantities.
// "&Prenesi", Escape or the close box hand the list back; "&Odustani"
// hands back nothing.  Nothing is written to the database.

#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

namespace vrk::commercial::ponude {

class frmPorudzbe : public QDialog
{
    Q_OBJECT
public:
    explicit frmPorudzbe(QWidget* parent = nullptr);
    ~frmPorudzbe() override;

    // Shows the window modally; the list (the caller owns it) or nullptr.
    std::unique_ptr<ado::Recordset> Prikaz(const QString& sPartnera, const QString& sObjekta);
    // The steps of Prikaz before and after the modal show.
    void pripremi(const QString& sPartnera, const QString& sObjekta);
    std::unique_ptr<ado::Recordset> zavrsi();

    // Registers "frmPorudzbe.Prikaz": the arguments the supplier and the
    // location, the answer's forma the list (an ado::Recordset the caller
    // deletes) or nullptr.
    static void registruj();

    QPushButton* cmdCancel = nullptr;
    QLabel* labDob = nullptr;
    QCheckBox* chkMin = nullptr;
    QPushButton* comIzlaz = nullptr;
    DataGrid* grid = nullptr;

    std::unique_ptr<ado::Recordset> lista;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void UcitajIPrikazi(bool minimum);
    void vezi();
    void chkMin_Click();
    void cmdCancel_Click();
    void comIzlaz_Click();
    void grid_PostEvent(int poruka);
    void potvrdi();

    QString m_partner, m_objekat;
    bool m_odustao = false;
    int m_redPaketa = -1;   // the row whose packages were typed
    std::unique_ptr<ado::RecordsetModel> m_model;
};

} // namespace vrk::commercial::ponude
