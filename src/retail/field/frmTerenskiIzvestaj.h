#pragma once
// The salesmen's daily field-visit record: one visit per salesman, date and
// customer with the packages ordered, the point-of-sale material counted, a
// note, a rating and the next visit; the day's visits of the salesman in
// the list; the period report printed or shown in the list for export.

#include "retail/field/TerenskeTabele.h"
#include "retail/field/TerenskiProzor.h"

namespace vrk::retail {

class frmTerenskiIzvestaj : public TerenskiProzor
{
    Q_OBJECT
public:
    explicit frmTerenskiIzvestaj(QWidget* parent = nullptr);
    ~frmTerenskiIzvestaj() override;
    bool Form_Load();
    void cmdDodaj_Click();
    void Izvestaj1();
    void cmdUnos_Click();

    QPushButton* cmdStampa = nullptr;
    QPushButton* cmdUnos = nullptr;

protected:
    bool prihvati(int indeks) override;

private:
    FilterTerena m_izbor;  // the last report's choices
    bool m_izabrano = false;
    std::unique_ptr<ado::Recordset> m_izvestaj;
};

} // namespace vrk::retail
