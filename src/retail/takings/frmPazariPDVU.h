#pragma once
// The entry of one till's closing for one day: store, date and till, the
// closing's total, its VAT at the general, the lower and the middle rate,
// the part sold on invoice and the VAT on those invoices; discount and returns for the client who keeps
// them.  The list form reads the boxes after the dialog hides.

#include <QtWidgets/QDialog>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk::master {
class Objekat;
}

namespace vrk::retail {

class frmPazariPDVU : public QDialog
{
    Q_OBJECT
public:
    explicit frmPazariPDVU(QWidget* parent = nullptr);
    ~frmPazariPDVU() override;

    // Loads the dialog with the store and the till and shows it modally;
    // false when no shop is defined (its message was shown).
    bool Prikaz(const QString& objekat, const QString& kasa);
    // The loading alone, without the modal loop.
    bool Otvori(const QString& objekat, const QString& kasa);

    // Answers the dialog in place of the user while set (tests).
    static std::function<void(frmPazariPDVU&)> odgovor;

    bool bOk = false;
    // The amount boxes: 0 to 7 as they always were, 8 and 9 the middle
    // rate's VAT (the whole closing, and on invoices).
    static constexpr int kBrojIznosa = 10;

    void cmdOk_Click();
    void cmdCancel_Click();
    // Leaving a box; false keeps the focus in it.
    bool txtDatum_Validate();
    void txtPazar_LostFocus(int index);

    QLineEdit* txtObjekat() const { return m_txtObjekat; }
    QLineEdit* txtKasa() const { return m_txtKasa; }
    QLineEdit* txtDatum() const { return m_txtDatum; }
    QLineEdit* txtPazar(int i) const { return m_txtPazar[size_t(i)]; }
    QLabel* lblPazar(int i) const { return m_lblPazar[size_t(i)]; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void napraviKontrole();
    int indeksIznosa(QObject* o) const;

    std::unique_ptr<master::Objekat> m_objekat;
    QLineEdit* m_txtObjekat = nullptr;
    QComboBox* m_cboObjekat = nullptr;
    QLineEdit* m_txtDatum = nullptr;
    QLineEdit* m_txtKasa = nullptr;
    std::array<QLineEdit*, kBrojIznosa> m_txtPazar{};
    std::array<QLabel*, kBrojIznosa> m_lblPazar{};
    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

} // namespace vrk::retail
