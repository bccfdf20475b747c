#pragma once
// The register of the shops' daily takings: lists the rows of Pazari for a
// period and a store with their totals, lets the user add, correct and
// delete rows in place, prints the list, and hosts the entry of a till's
// closing, the check, the transfer into the trade book, the copy of a day
// from the till and the posting frame.  Makes and upgrades the table while
// it loads its list.

#include <QtWidgets/QWidget>

#include <array>
#include <memory>

class GridAlat;
class QCheckBox;
class QComboBox;
class QGroupBox;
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
namespace master {
class Objekat;
}
}

namespace vrk::retail {

class frmPazariPDVns : public QWidget
{
    Q_OBJECT
public:
    explicit frmPazariPDVns(QWidget* parent = nullptr);
    ~frmPazariPDVns() override;

    // Opens the register; false when no shop is defined (its message was
    // shown) or the table's upgrade closed it.
    bool Prikaz();
    // The list loading; false when the form closed itself or the list
    // stays unbound.
    bool KreirajPazare();
    void SaberiPazare();
    QString FilterPazara();
    void PodesiGrid();

    void UnosPazara();
    void KontrolaPazara();
    qint32 SledeciProtokol();
    void UpisTK();
    void PrepisPazaraIzKase();
    // The posting frame: opened with the range, the order's date, kind,
    // number and the options proposed; "Knjiži" stores the settings and
    // posts the range, "Odustani" only closes it.
    void PripremiKnjizenje();
    void PrikaziKnjizenje(bool prikazi);
    void KnjiziPazare();
    void cmdKontir_Click(int index);

    // Controls' events, as the user reaches them.
    void btnUpisTK_Click(int index);
    void Option1_Click(int index);
    void txtDatum_Validate(int index);
    // false keeps the focus in the box.
    bool txtDatum1_Validate(int index);
    void txtObjekat_Validate();
    void cboObjekat_Validate();
    void cmdPage_Click(int index);
    void cmdStampa_Click();
    void cmdCancel_Click();

    std::unique_ptr<ado::Recordset> rs0;
    DataGrid* gridKnjige() const { return m_grid; }
    QString filter() const { return m_filter; }
    QLineEdit* txtObjekat() const { return m_txtObjekat; }
    QLineEdit* txtDatum(int i) const { return m_txtDatum[size_t(i)]; }
    QLineEdit* txtDatum1(int i) const { return m_txtDatum1[size_t(i)]; }
    QLineEdit* txtNalog(int i) const { return m_txtNalog[size_t(i)]; }
    QRadioButton* option1(int i) const { return m_opt[size_t(i)]; }
    QPushButton* btnUpisTKDugme(int i) const { return m_btnUpisTK[size_t(i)]; }
    QPushButton* cmdPrepis() const { return m_cmdPrepis; }
    QGroupBox* fraKnjizi() const { return m_fraKnjizi; }
    QCheckBox* chkOpcijeKnj(int i) const { return m_chkOpcijeKnj[size_t(i)]; }
    QPushButton* cmdKontir(int i) const { return m_cmdKontir[size_t(i)]; }
    QCheckBox* check1() const { return m_check1; }
    QLabel* lblDatum1(int i) const { return m_lblDatum1[size_t(i)]; }
    QLabel* lblNalog(int i) const { return m_lblNalog[size_t(i)]; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void napraviKontrole();
    void napraviOkvirKnjizenja();
    void poveziGrid();
    bool otvoriListu(const QString& sql);
    void vezi();
    void odvezi();
    void brisanje(bool* cancel);
    bool odbaciIzmene();
    void pozicioniraj(const QString& objekat, const QString& kasa, const QDate& datum);

    QString m_filter;
    std::unique_ptr<master::Objekat> m_objekat;
    ado::RecordsetModel* m_model = nullptr;
    std::unique_ptr<GridAlat> m_cGrid;

    DataGrid* m_grid = nullptr;
    QGroupBox* m_frame1 = nullptr;
    std::array<QRadioButton*, 2> m_opt{};
    QLineEdit* m_txtObjekat = nullptr;
    QComboBox* m_cboObjekat = nullptr;
    std::array<QLineEdit*, 2> m_txtDatum{};
    QPushButton* m_btnUnos = nullptr;
    std::array<QPushButton*, 3> m_btnUpisTK{};
    QPushButton* m_cmdPrepis = nullptr;
    std::array<QPushButton*, 2> m_cmdPage{};
    QPushButton* m_cmdStampa = nullptr;
    QPushButton* m_cmdCancel = nullptr;

    QGroupBox* m_fraKnjizi = nullptr;
    std::array<QLineEdit*, 3> m_txtDatum1{};
    std::array<QLineEdit*, 3> m_txtNalog{};
    std::array<QLabel*, 3> m_lblDatum1{};
    std::array<QLabel*, 3> m_lblNalog{};
    QCheckBox* m_check1 = nullptr;
    std::array<QCheckBox*, 6> m_chkOpcijeKnj{};
    std::array<QPushButton*, 2> m_cmdKontir{};
};

} // namespace vrk::retail
