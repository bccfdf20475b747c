#pragma once
// The register closings (Z reports) of the shops: the stores that have
// registers, the registers of the chosen store, its first and last closing
// day, the closings filtered by store (and register) and by a day or an
// interval with their sums in the footers, the export, the receipt-like
// view of one closing, and the posting of every closing day of an
// interval, at most 31 days in one run.  Works on a connection of its own.

#include <QtWidgets/QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vrk {
class DataGrid;
namespace ado {
class Command;
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::retail {

class frmZak : public QWidget
{
    Q_OBJECT
public:
    explicit frmZak(QWidget* parent = nullptr);
    ~frmZak() override;

    // Opens the own connection and the views and shows the window; false
    // (after the error report) when the connection or a view cannot be opened.
    bool Prikaz();

    QRadioButton* optOpcija(int i) const { return m_optOpcija[size_t(i)]; }
    QRadioButton* optFilter(int i) const { return m_optFilter[size_t(i)]; }
    QLineEdit* txtFilter(int i) const { return m_txtFilter[size_t(i)]; }
    QLabel* lblZakDan(int i) const { return m_lblZakDan[size_t(i)]; }
    QCheckBox* chkRazduzi() const { return m_chkRazduzi; }
    QPushButton* cmdPrikaz() const { return m_cmdPrikaz; }
    QPushButton* cmdKnjizi() const { return m_cmdKnjizi; }
    QPushButton* cmdXls() const { return m_cmdXls; }
    QPushButton* cmdBon() const { return m_cmdBon; }
    DataGrid* grdObjekti() const { return m_grdObjekti; }
    DataGrid* grdKase() const { return m_grdKase; }
    DataGrid* grdZak() const { return m_grdZak; }
    ado::Recordset* rstZak() const { return m_rstZak.get(); }

    // The closings filter of the options and dates as they stand.
    QString UslovZakljucenja();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void napraviKontrole();
    void cmdPrikaz_Click();
    void cmdKnjizi_Click();
    void cmdXls_Click();
    void cmdBon_Click();
    void optOpcija_Click();
    void optFilter_Click(int index);
    void rstObjekat_MoveComplete();
    void rstKasa_MoveComplete();
    void UcitajSume();
    void PrikaziSume();
    bool txtFilter_Validate(int index);
    QString tekuciObjekat() const;
    QString tekucaKasa() const;
    QString uslovMesta(const QString& objekat, const QString& kasa) const;
    void prijavi(const QString& izvor);

    std::unique_ptr<ado::Connection> m_con;
    std::unique_ptr<ado::Recordset> m_rstZak, m_rstKasa, m_rstObjekat, m_rsDanObjekat, m_rsDanKasa, m_rsSume;
    std::unique_ptr<ado::Command> m_cmdSume;
    ado::RecordsetModel* m_modelZak = nullptr;
    ado::RecordsetModel* m_modelKasa = nullptr;
    ado::RecordsetModel* m_modelObjekat = nullptr;
    bool m_poKasama = false;
    QString m_objekatPrikaza;
    std::array<QString, 3> m_sacuvano;

    std::array<QRadioButton*, 2> m_optOpcija{};
    std::array<QRadioButton*, 2> m_optFilter{};
    std::array<QLineEdit*, 3> m_txtFilter{};
    std::array<QLabel*, 6> m_lblZakDan{};
    QCheckBox* m_chkRazduzi = nullptr;
    QPushButton* m_cmdPrikaz = nullptr;
    QPushButton* m_cmdKnjizi = nullptr;
    QPushButton* m_cmdXls = nullptr;
    QPushButton* m_cmdBon = nullptr;
    DataGrid* m_grdObjekti = nullptr;
    DataGrid* m_grdKase = nullptr;
    DataGrid* m_grdZak = nullptr;
};

} // namespace vrk::retail
