#pragma once
// The commercial sales report window: grouping columns, filters, a period
// or a month, and five period buttons.  Each run builds one statement
// (UpitVrkReport), opens it on the window's own connection with the rows
// read in the background under a progress bar, hands the result to the
// shared grid tool and puts the totals into the column footers.  Controls
// keep their names as objectName.

#include "retail/sales/UpitVrkReport.h"

#include <QtWidgets/QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace vrk {
class DataGrid;
class GroupingArea;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::retail {

class frmVRKReport : public QWidget
{
    Q_OBJECT
public:
    explicit frmVRKReport(QWidget* parent = nullptr);
    ~frmVRKReport() override;

    // Loads and shows the window, not modal.
    void Prikaz();
    bool Form_Load();
    void cmdUpit_Click(int index);
    // The footers from the whole result, once its rows have all arrived.
    void SumaRs();
    // The choices of a run as the window holds them now.
    UlazVrkReport Ulaz(int granulacija) const;

    ado::Recordset* rs0() const { return m_rs0.get(); }
    ado::Connection* conIzvestaj() const { return m_con.get(); }
    bool bImaRabatEx = false;
    bool bSaKupcima = false, bPoArtiklima = false;
    QString sUslovUpita;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void napraviKontrole();
    void txtMesec_Change();
    void chkKolone_Click(int index);
    void rs0_FetchProgress(qint64 progress, qint64 maxProgress);
    void rs0_FetchComplete();
    void zatvoriRezultat();

    std::unique_ptr<ado::Connection> m_con;
    std::unique_ptr<ado::Recordset> m_rs0;
    std::unique_ptr<ado::RecordsetModel> m_model;

public:
    QWidget* picVrh = nullptr;
    std::array<QGroupBox*, 3> fraPeriod{};
    std::array<QDateEdit*, 2> DTDatum{};
    QLineEdit* txtMesec = nullptr;
    std::array<QLineEdit*, 10> txtUslov{};
    QLabel* Label1_10 = nullptr;
    std::array<QRadioButton*, 2> OptKupci{};
    QCheckBox* chkPdv = nullptr;
    std::array<QCheckBox*, 12> chkKolone{};
    QCheckBox* chkTezina = nullptr;
    QCheckBox* chkZapremina = nullptr;
    QCheckBox* chkPlacanje = nullptr;
    std::array<QRadioButton*, 3> optFood{};
    std::array<QPushButton*, 5> cmdUpit{};
    QPushButton* cmdIzlaz = nullptr;
    DataGrid* TDBGrid1 = nullptr;
    GroupingArea* grupisanje = nullptr;
    QProgressBar* pBar = nullptr;
    QStatusBar* sbar = nullptr;
};

} // namespace vrk::retail
