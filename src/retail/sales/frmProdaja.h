#pragma once
// The sales analysis window: the period, the sales source, the filters on
// locations, partners, items, salesman and payment, the grouping tabs and
// the catalogue of named reports.  Each run builds one statement
// (UpitProdaje), opens it on a connection of the window's own and lays the
// grid out (FormatirajTabelu).  Controls keep their names as objectName.

#include "retail/sales/UpitProdaje.h"

#include <QtCore/QStringList>

#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
namespace master {
class Objekat;
}
}

namespace vrk::retail {

class frmProdaja : public QWidget
{
    Q_OBJECT
public:
    explicit frmProdaja(QWidget* parent = nullptr);
    ~frmProdaja() override;

    // The opening steps; false when the working database cannot be read.
    bool Form_Load();

    void cmdOk_Click();
    void PostaviIzvestaj();
    void FormatirajTabelu();
    // The inputs of a run as the window holds them now.
    UlazProdaje Ulaz() const;

    ado::Recordset* rs0() const { return m_rs0.get(); }
    // The catalogue in step with the entries of cmbIzv: report names and
    // settings codes, entry 0 empty.
    QStringList aIzvestaji, aKodovi;

    // A catalogue print as it goes to the report window.
    struct Stampa
    {
        QString izvestaj, uslov, isPDV;
        std::shared_ptr<ado::Recordset> podaci;
    };
    using Stampac = std::function<void(const Stampa&)>;
    // A test's own output; an empty one restores the report window.
    static void postaviStampac(Stampac s);
    int iIzvor = IzvorKartice;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void napraviKontrole();
    void PuniGrupeIKategorije();
    void OtvoriDobavljace();
    void PuniIzvestaje();
    void optTip_Click(int index);
    void TabStrip1_Click();
    void Text1_Change();
    void txtDobavljac_Change();
    void txtPutnik_Change();
    void cmdExtra_Click();
    void cmdOdjava_Click(int index);
    void StampajTabelu();
    void StampajIzvestaj();
    void rasporedi();
    QString naslovPerioda() const;
    void oslobodi();

    std::unique_ptr<master::Objekat> oObjekat;
    std::unique_ptr<ado::Connection> conPregled;
    std::unique_ptr<ado::Recordset> m_rs0, rsDobavljaci;
    std::unique_ptr<ado::RecordsetModel> m_model;
    bool bPostojiRabatEx = false;
    bool bSmanjen = false;
    int m_tab = 1;

public:
    QWidget* Picture1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QDateEdit* odDatum = nullptr;
    QDateEdit* doDatuma = nullptr;
    QPushButton* cmdExtra = nullptr;
    std::array<QRadioButton*, 5> optTip{};
    QLineEdit* txtDobavljac = nullptr;
    QLineEdit* txtProizv = nullptr;
    std::array<QPushButton*, 3> cmdOdjava{};
    QPushButton* cmdOk = nullptr;
    QLineEdit* txtKupac = nullptr;
    QComboBox* cmbMesto = nullptr;
    QComboBox* cmbIzv = nullptr;
    QCheckBox* chkReload = nullptr;
    QLineEdit* txtTip = nullptr;
    QComboBox* cboTip = nullptr;
    std::array<QLineEdit*, 2> txtKat{};
    QComboBox* cboGrupa = nullptr;
    QLineEdit* txtPKat = nullptr;
    QComboBox* cboPKat = nullptr;
    QComboBox* cboKat = nullptr;
    QComboBox* cboPlacanje = nullptr;
    QLineEdit* txtBon = nullptr;
    QComboBox* cboBon = nullptr;
    std::array<QRadioButton*, 3> Opt{};
    QCheckBox* chkProfakture = nullptr;
    QLineEdit* txtPutnik = nullptr;
    QComboBox* cboPutnik = nullptr;
    QCheckBox* chkInterni = nullptr;
    QCheckBox* chkZbir = nullptr;
    QCheckBox* chkNacin = nullptr;
    QCheckBox* chkNabavne = nullptr;
    QTabBar* TabStrip1 = nullptr;
    DataGrid* grid = nullptr;
};

} // namespace vrk::retail
