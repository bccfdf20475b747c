#pragma once
// The composition editor: the composite articles above, the components of
// the current one below, each list saving its own rows; "Izračunaj" has the
// prices of one composite or of all stored for the location typed.

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>
#include <memory>

class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::production {

class frmSastavRekl : public QWidget
{
    Q_OBJECT
public:
    explicit frmSastavRekl(QWidget* parent = nullptr);
    ~frmSastavRekl() override;

    // Opens the editor; nullptr when the list of composites could not be opened.
    static frmSastavRekl* Prikaz();

    ado::Recordset* rs0() const { return m_rs0.get(); }
    QString tekuciArtikal() const { return m_sifra; }

    QWidget* Picture1 = nullptr;
    QLineEdit* txtSifra = nullptr;
    QLineEdit* txtObj = nullptr;
    QPushButton* cmdOk[3] = {};
    DataGrid* grdPro = nullptr;
    DataGrid* grid = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool OtvoriProizvode();
    void OmoguciUnos();
    void rs0_MoveComplete();
    void UcitajSastavnicu();
    void IzracunajCene();
    void StampajSastavnicu();
    void txtSifra_Validate();
    void stavkaUneta(int kolona, const QVariant& nova, bool* cancel);
    void zatvoriStavke();

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rs0, m_rs1;
    // The purchase price of a typed item, written to its line once the grid
    // has the line (a typed new line is added after its first cell is
    // checked).
    QVariant m_cenaUnete;
    std::unique_ptr<ado::RecordsetModel> m_model0, m_model1;
    QString m_sifra;
};

} // namespace vrk::production
