#pragma once
// "Preknjižavanje  prometa sa konta na konto glavne knjige": moves the
// turnover of one account (or of one partner on it) to another account
// (and partner), adding the target account to the chart when it is new.
// The move itself is the closing engine's.

#include <QtWidgets/QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk::ledger {

class Konto;

class frmSaKonta : public QDialog
{
    Q_OBJECT
public:
    explicit frmSaKonta(QWidget* parent = nullptr);
    ~frmSaKonta() override;

    QLineEdit* txtKonto(int i) const { return m_txtKonto[size_t(i)]; }
    QLineEdit* txtAnalitika(int i) const { return m_txtAnalitika[size_t(i)]; }
    QLineEdit* txtNaziv(int i) const { return m_txtNaziv[size_t(i)]; }
    QPushButton* cmdPrenos() const { return m_cmdPrenos; }
    QCheckBox* Check1() const { return m_check1; }

    // What happens when a box is left; false: the box keeps the focus.
    bool txtKonto_Validate(int i);
    void txtNaziv_LostFocus(int i);
    bool txtAnalitika_Validate(int i);
    void Check1_Click();
    void cmdPrenos_Click();

    static void registruj();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void status(const QString& tekst);

    std::unique_ptr<Konto> m_konto;
    std::array<QLineEdit*, 2> m_txtKonto{};
    std::array<QLineEdit*, 2> m_txtAnalitika{};
    std::array<QLineEdit*, 2> m_txtNaziv{};
    QPushButton* m_cmdPrenos = nullptr;
    QPushButton* m_command1 = nullptr;
    QCheckBox* m_check1 = nullptr;
    bool m_proveraUToku = false;
};

} // namespace vrk::ledger
