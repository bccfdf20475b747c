#pragma once
// "Kreiranje bilansa": a balance report and a period, the run over the
// ledger, the computed rows in a grid and their print through the report
// window with the reports of "Bilansi.xml".

#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
namespace reports {
class frmIzvestaji;
}
}

namespace vrk::ledger {

class KreiranjeBilansa;

class frmBilans : public QWidget
{
    Q_OBJECT
public:
    explicit frmBilans(QWidget* parent = nullptr);
    ~frmBilans() override;

    // Opens the window; false (and a message) when no report is defined.
    bool Prikaz();
    void UcitajBilans();
    void FormatGrida();
    // False when the period is not a date range or the run failed.
    bool KreirajBilans();
    void Stampa();

    ado::Recordset* rsBilans() const { return m_rsBilans.get(); }
    // Tests see each report window before it is shown.
    static void postaviPripremuIzvestaja(std::function<void(reports::frmIzvestaji&)> priprema);
    static void registruj();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    void napravi();
    bool txt_Validate(int i);
    void cboBilans_Click();
    QString naslov(const QString& kod) const;

    std::unique_ptr<KreiranjeBilansa> m_run;
    std::unique_ptr<ado::Recordset> m_rsBilans;
    std::unique_ptr<ado::RecordsetModel> m_model;
    QComboBox* m_cboBilans = nullptr;
    QLineEdit* m_txtBilans = nullptr;
    std::array<QLineEdit*, 2> m_txt{};
    std::array<QCheckBox*, 2> m_chk{};
    QCheckBox* m_chkProsiren = nullptr;
    QComboBox* m_cmbZaok = nullptr;
    QPushButton* m_comGo = nullptr;
    QPushButton* m_comStampa = nullptr;
    QPushButton* m_comIzlaz = nullptr;
    QProgressBar* m_progressBar1 = nullptr;
    DataGrid* m_grid = nullptr;
    bool m_inicijalizovan = false;
};

} // namespace vrk::ledger
