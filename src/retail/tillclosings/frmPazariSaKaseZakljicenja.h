#pragma once
// The day's takings of the shops that sell through the central till: the
// day prepared from the till documents, its takings rows by payment kind,
// partner, document and card with the VAT groups A, B and C, the register
// closings of the day, the comparison of the two totals, the cash to be
// deposited, the posting of the day, its printed recapitulation and the
// closings browser.

#include "platform/core/Money.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <array>
#include <memory>

class QCheckBox;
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
namespace master {
class Objekat;
}
namespace reports {
class frmIzvestaji;
}
}

namespace vrk::retail {

class frmPazariSaKaseZakljicenja : public QWidget
{
    Q_OBJECT
public:
    explicit frmPazariSaKaseZakljicenja(QWidget* parent = nullptr);
    ~frmPazariSaKaseZakljicenja() override;

    // Opens the window on yesterday and all shops; false when no shop is
    // defined (the location object has said so) and the window is gone.
    bool Prikaz();

    QLineEdit* txtDatum() const { return m_txtDatum; }
    QLineEdit* txtObjekat() const { return m_txtObjekat; }
    QComboBox* cboObjekat() const { return m_cboObjekat; }
    QCheckBox* chkRazduzi() const { return m_chkRazduzi; }
    QLabel* lblPazar(int i) const { return m_lblPazar[size_t(i)]; }
    QLineEdit* txtPazar() const { return m_txtPazar; }
    QPushButton* cmdOk() const { return m_cmdOk; }
    QPushButton* cmdZaklj() const { return m_cmdZaklj; }
    QPushButton* cmdStampa() const { return m_cmdStampa; }
    QPushButton* cmdTrake() const { return m_cmdTrake; }
    DataGrid* grdSpec() const { return m_grdSpec; }
    DataGrid* grdTrake() const { return m_grdTrake; }
    // The report window of the last print while it is shown (tests read it).
    reports::frmIzvestaji* poslednjaStampa() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void napraviKontrole();
    void podesiGridove();
    void cmdOk_Click();
    bool prikazi(QString& greska);
    void cmdZaklj_Click();
    void cmdStampa_Click();
    void StampajRekapitulaciju();
    bool stampaj(reports::frmIzvestaji& f, QString& greska);
    void cmdTrake_Click();
    void txtDatum_Change();
    bool txtDatum_Validate();
    void sakrijGridove();
    void vezi(DataGrid* g, ado::RecordsetModel*& model, ado::Recordset* rs);
    // The takings grid's footers from the rows given; on the display also
    // the visibility of the B and C columns.
    void footeriSpec(ado::Recordset& rs, bool vidljivost);
    bool stampajTabelu(reports::frmIzvestaji& f, ado::Recordset* rs);
    QVariant totalReda(ado::Recordset& rs, int red) const;
    QDate dan() const;

    std::unique_ptr<master::Objekat> m_objekat;
    std::unique_ptr<ado::Recordset> rsZb, rsRekap, rsRekapKopija, rsZak;
    ado::RecordsetModel* m_modelSpec = nullptr;
    ado::RecordsetModel* m_modelTrake = nullptr;
    QDate m_prikazaniDan;
    ado::Recordset* m_stampaIzvor = nullptr;  // the rows of the table being printed
    // The print's own rows live until the grid is bound back.
    std::unique_ptr<ado::Recordset> m_stampaKartice, m_stampaObjekti;
    bool m_uPrikazu = false;
    QPointer<QWidget> m_stampa;

    QLineEdit* m_txtDatum = nullptr;
    QLineEdit* m_txtObjekat = nullptr;
    QComboBox* m_cboObjekat = nullptr;
    QCheckBox* m_chkRazduzi = nullptr;
    std::array<QLabel*, 3> m_lblPazar{};
    QLineEdit* m_txtPazar = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdZaklj = nullptr;
    QPushButton* m_cmdStampa = nullptr;
    QPushButton* m_cmdTrake = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    DataGrid* m_grdTrake = nullptr;
    DataGrid* m_grdSpec = nullptr;
};

} // namespace vrk::retail
