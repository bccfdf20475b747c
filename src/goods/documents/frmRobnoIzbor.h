#pragma once
// The choice of a new goods document's type ("Izaberite vrstu dokumenta"):
// the input or the output types of the location's kind in a grid, picked
// there or typed as a code.

#include <QtWidgets/QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

namespace vrk::goods {

class frmRobnoIzbor : public QDialog
{
    Q_OBJECT
public:
    explicit frmRobnoIzbor(QWidget* parent = nullptr);
    ~frmRobnoIzbor() override;

    // The type chosen, starting from lokPromena, among the types of mRs
    // (the caller's list, or nullptr for one read here) for a location of
    // kind mTipObj; 0 when the user cancelled.
    qint32 IzborPromene(qint32 lokPromena, ado::Recordset* mRs, qint32 mTipObj);
    // Everything IzborPromene does before the modal display; false when
    // no list of types could be read.
    bool Pripremi(qint32 lokPromena, ado::Recordset* mRs, qint32 mTipObj);

    void optUI_Click(int index);
    void Text1_Change();
    void OKButton_Click();
    void CancelButton_Click();
    ado::Recordset* rsVrste() const { return m_rs; }

    qint32 mIzabranaPromena = 0;
    qint32 mTipObjekta = 0;

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QRadioButton* optUI[2] = {nullptr, nullptr};
    DataGrid* Tabela = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool tabelaImaFokus() const;
    void Tabela_RowChange();
    void upisiUKodove(const QVariant& promena);

    ado::Recordset* m_rs = nullptr;
    std::unique_ptr<ado::Recordset> m_vlastiti;
    std::unique_ptr<ado::RecordsetModel> m_model;
    bool m_uPretrazi = false;
};

} // namespace vrk::goods
