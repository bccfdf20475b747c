#pragma once
// The norm editor: the products with a norm above, the materials and the
// costs of the current product's norm below.  Each list saves its own rows
// as they are left; the window has no save of its own.

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>
#include <memory>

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
}

namespace vrk::production {

class frmSastav : public QWidget
{
    Q_OBJECT
public:
    explicit frmSastav(QWidget* parent = nullptr);
    ~frmSastav() override;

    // Opens the editor; nullptr when the products list could not be opened.
    static frmSastav* Prikaz();

    ado::Recordset* rs0() const { return m_rs0.get(); }
    qint32 tekuciNormativ() const { return m_normativ; }

    QWidget* Picture1 = nullptr;
    QLineEdit* txtSifra = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* lblCena = nullptr;
    QPushButton* cmdOk[2] = {};
    DataGrid* grdPro = nullptr;
    DataGrid* grid = nullptr;
    DataGrid* grdRad = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool OtvoriProizvode();
    void rs0_MoveComplete();
    void UcitajNormativ();
    void SaberiMaterijal();
    void IzracunajCenuBezPdv();
    void StampajNormativ();
    void txtSifra_Validate();
    void materijalUnet(int kolona, const QVariant& nova, bool* cancel);
    void zatvoriStavke();

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rs0, m_rsMat, m_rsRad;
    std::unique_ptr<ado::RecordsetModel> m_model0, m_modelMat, m_modelRad;
    qint32 m_normativ = 0;
    // The purchase price of a typed material, written to its line once the
    // grid has the line: a typed new line is added after its first cell is
    // checked, so the recordset still stands on the line above then.
    QVariant m_cenaUnetog;
};

} // namespace vrk::production
