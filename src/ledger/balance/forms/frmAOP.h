#pragma once
// "Definicije AOP-a": the positions of every balance report, in a grid that
// edits in place and a panel that adds and changes one position.  Opened
// from the menu as an editor, or from the layout editor as a picker that
// hands the code of its current row to the layout editor's box on closing.

#include "ledger/balance/forms/OkvirListePanela.h"

#include <QtCore/QPointer>
#include <array>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace vrk::ledger {

class frmAOP : public OkvirListePanela
{
    Q_OBJECT
public:
    explicit frmAOP(QWidget* parent = nullptr);
    ~frmAOP() override;

    // Opens the editor modeless; cilj, when given, takes the code of the
    // current row on closing.  False (and the message, where there is one)
    // when it does not open.
    bool Prikaz(QLineEdit* cilj = nullptr);
    static void registruj();

protected:
    void ocistiPanel() override;
    void prikaziRed() override;
    QWidget* prvoPolje() const override;
    bool upisi() override;
    void obrisi() override;
    void zatvaranje() override;

private:
    void napravi();
    void formatGrida();

    std::unique_ptr<ado::Recordset> m_rs;
    QPointer<QLineEdit> m_cilj;
    std::array<QLineEdit*, 4> m_txt{};
    std::array<QRadioButton*, 4> m_option1{};
    QComboBox* m_cboBilans = nullptr;
    QLineEdit* m_txtBilans = nullptr;
    QCheckBox* m_chkNula = nullptr;
    QCheckBox* m_chkPS = nullptr;
    QCheckBox* m_chkZn = nullptr;
};

} // namespace vrk::ledger
