#pragma once
// "Cash Flow": the cash-flow list, the account and partner pivots, the line
// list and the monthly summary of the open books in one grid with their
// totals in the column footers, the summary box and the export of the
// current display.

#include "ledger/cashflow/CashFlowPodaci.h"

#include <QtWidgets/QWidget>
#include <memory>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

namespace vrk::ledger {

class frmCashFlow : public QWidget
{
    Q_OBJECT
public:
    explicit frmCashFlow(QWidget* parent = nullptr);
    ~frmCashFlow() override;

    // Makes the setting tables, shows the cash-flow list and the window;
    // false when there is no working connection.
    bool Prikaz();
    ado::Recordset* rezultat() const { return m_rs.get(); }
    QString upit() const { return m_upit; }
    static void registruj();

private:
    void napravi();
    // The common beginning of every display: the grid unbound and emptied.
    void pocni(PrikazCashFlow prikaz);
    bool otvori(const QString& sql);
    void cmdCashFlow_Click();
    void prikazi(PrikazCashFlow prikaz);
    void cboMes_Click();
    void cmdSuma_Click();
    void cmdExcel_Click();
    void formatiraj(int od, int sirina, const QString& format);
    void podnozja();
    void podnozjaMeseca();
    void vezaAlata();
    QString smer() const;

    std::unique_ptr<CashFlowPodaci> m_podaci;
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::RecordsetModel> m_model;
    PrikazCashFlow m_prikaz = PrikazCashFlow::Lista;
    QString m_upit;
    QWidget* m_picture1 = nullptr;
    QRadioButton* m_option1 = nullptr;
    QRadioButton* m_option2 = nullptr;
    QComboBox* m_cboMes = nullptr;
    QList<QPushButton*> m_prosireni;
    DataGrid* m_grid = nullptr;
};

} // namespace vrk::ledger
