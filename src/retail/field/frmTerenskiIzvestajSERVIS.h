#pragma once
// The service technicians' daily field-visit record: one visit per
// technician, date and customer with the state found, the interventions,
// the consumables, a note and the next visit, and the customer's machine,
// grinder and deporator, kept per customer and offered at the next visit;
// the visits from the date on in the list; the period report and the
// list's export.

#include "retail/field/TerenskeTabele.h"
#include "retail/field/TerenskiProzor.h"

namespace vrk::retail {

class frmTerenskiIzvestajSERVIS : public TerenskiProzor
{
    Q_OBJECT
public:
    explicit frmTerenskiIzvestajSERVIS(QWidget* parent = nullptr);
    bool Form_Load();
    void cmdDodaj_Click();
    void cmdStampa_Click();
    void cmdExcel_Click();

    QPushButton* cmdStampa = nullptr;
    QPushButton* cmdExcel = nullptr;

protected:
    bool prihvati(int indeks) override;
};

} // namespace vrk::retail
