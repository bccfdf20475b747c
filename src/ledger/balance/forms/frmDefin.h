#pragma once
// "Definisanje bilansnih izvještaja": the layout of one chosen report,
// which positions it holds with their row mark, column, group and
// subgroup.  F9 in a panel field opens the position editor as a picker of
// the position code.

#include "ledger/balance/forms/OkvirListePanela.h"

#include <array>

class QComboBox;
class QLabel;

namespace vrk::ledger {

class frmDefin : public OkvirListePanela
{
    Q_OBJECT
public:
    explicit frmDefin(QWidget* parent = nullptr);
    ~frmDefin() override;

    // False (and the message, where there is one) when it does not open.
    bool Prikaz();
    // The number a column field begins with ("12a" 12, "abc" 0); null for
    // a blank field.
    static QVariant kolona(const QString& tekst);
    static void registruj();

protected:
    void ocistiPanel() override;
    void prikaziRed() override;
    QWidget* prvoPolje() const override;
    bool upisi() override;
    void obrisi() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void cboBilans_Click();
    void ucitaj();
    void formatGrida();
    void txtAop_LostFocus();

    std::unique_ptr<ado::Recordset> m_rs0;
    QComboBox* m_cboBilans = nullptr;
    // 0 position, 1 row mark, 2 report code, 3 column, 4 group, 5 subgroup.
    std::array<QLineEdit*, 6> m_txtBilans{};
    QLabel* m_labAop = nullptr;
};

} // namespace vrk::ledger
