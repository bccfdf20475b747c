#pragma once
// The split of one issued invoice over several revenue accounts (ira_1):
// taxable lines entered with their amount with VAT, rate and commission,
// non-taxable lines with their plain amount.  Every change stays in the
// dialog until OK, which stores both sets in one transaction; "Poništi"
// drops them.  "Podloga" keeps the current accounts as the template
// (ira_10) offered for the next new split.

#include "platform/core/Money.h"

#include <QtWidgets/QDialog>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QModelIndex;

namespace vrk::ado {
class Recordset;
class RecordsetModel;
}

namespace vrk {
class DataGrid;
}

namespace vrk::vat {

class frmK_IRAC2 : public QDialog
{
    Q_OBJECT
public:
    explicit frmK_IRAC2(QWidget* parent = nullptr);
    ~frmK_IRAC2() override;

    // lpBroj: the Record of the ira row; cpIznosRn: its total.  Shows the
    // dialog modally; the result is what ira_1 holds afterwards.
    void Prikaz(qint32 lpBroj, Money cpIznosRn);
    // Opens the lines of the invoice; false after a reported failure, which
    // leaves only "Poništi".
    bool OtvoriDB();

    DataGrid* gridStavke(int i) const { return m_grid[size_t(i)]; }
    ado::Recordset* stavke(int i) const { return m_rs[size_t(i)].get(); }

private:
    void UcitajPodlogu();
    void SnimiPodlogu();
    void Zbir();
    void ok();
    void promena(int kolona);
    bool upisi();

    qint32 m_broj = 0;
    Money m_iznosRn;
    std::array<std::unique_ptr<ado::Recordset>, 2> m_rs;
    std::array<ado::RecordsetModel*, 2> m_model{};
    std::array<DataGrid*, 2> m_grid{};
    std::unique_ptr<ado::Recordset> m_kontniPlan;
    QLabel* m_lblSuma = nullptr;
    std::array<QPushButton*, 3> m_cmd{};
    bool m_racunam = false;
};

} // namespace vrk::vat
