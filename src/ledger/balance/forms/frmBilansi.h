#pragma once
// "Bilansi": the list of balance reports, their codes and descriptions.
// Opened modally from the "..." buttons of the position and layout
// editors; a report is deleted without a question, and the positions and
// layout rows that use its code stay as they are.

#include "ledger/balance/forms/OkvirListePanela.h"

#include <array>

namespace vrk::ledger {

class frmBilansi : public OkvirListePanela
{
    Q_OBJECT
public:
    explicit frmBilansi(QWidget* parent = nullptr);
    ~frmBilansi() override;

    // Loads the list and shows the editor; false when it cannot be read.
    bool Prikaz();

protected:
    void ocistiPanel() override;
    void prikaziRed() override;
    QWidget* prvoPolje() const override;
    bool upisi() override;
    void obrisi() override;

private:
    void formatGrida();

    std::unique_ptr<ado::Recordset> m_rsB;
    std::array<QLineEdit*, 2> m_txtBilans{};
};

} // namespace vrk::ledger
