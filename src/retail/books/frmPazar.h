#pragma once
// The day's takings of one shop entered by hand into the trade book: cash,
// invoices and cheques, representation and other takings, each with an
// optional discount, the first two with their deposit to the bank.

#include "db/Money.h"

#include <QtWidgets/QDialog>

#include <array>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vrk::master {
class Objekat;
}

namespace vrk::retail {

class frmPazar : public QDialog
{
    Q_OBJECT
public:
    explicit frmPazar(QWidget* parent = nullptr);
    ~frmPazar() override;

    // Checks the book's discount column, loads the form and shows it modally.
    void Prikaz();
    // The loading without the modal loop; false when no shop is defined.
    bool Otvori();
    // Writes the entry; false when nothing was written (reported).
    bool Upis();

    // Leaving a box; false keeps the focus in it.
    bool txtDatum_Validate();
    bool txtDatumUpl_Validate(int index);
    bool iznos_Validate(QLineEdit* box);

    // An amount as the boxes write it ("1.234,50", "0,50", "12.5").
    static std::optional<Money> procitajIznos(const QString& tekst);

    QLineEdit* txtPazar(int i) const { return m_txtPazar[size_t(i)]; }
    QLineEdit* txtOpis(int i) const { return m_txtOpis[size_t(i)]; }
    QLineEdit* txtPopust(int i) const { return m_txtPopust[size_t(i)]; }
    QLineEdit* txtUplata(int i) const { return m_txtUplata[size_t(i)]; }
    QLineEdit* txtDatumUpl(int i) const { return m_txtDatumUpl[size_t(i)]; }
    QLineEdit* txtDatum() const { return m_txtDatum; }
    QLineEdit* txtObjekat() const { return m_txtObjekat; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void napraviKontrole();
    void ProveriKolonuPopust();

    std::unique_ptr<master::Objekat> m_objekat;
    QLineEdit* m_txtDatum = nullptr;
    QLineEdit* m_txtObjekat = nullptr;
    QComboBox* m_cboObjekat = nullptr;
    std::array<QLineEdit*, 4> m_txtPazar{}, m_txtOpis{}, m_txtPopust{};
    std::array<QLineEdit*, 2> m_txtUplata{}, m_txtDatumUpl{};
    QPushButton* m_cmdUpis = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

} // namespace vrk::retail
