#pragma once
// The till's payment dialog "Naplata računa": the payment kind, the amount
// tendered in the home and, with a rate other than 1, the second currency,
// and the change.  One object serves one till window; the payment kinds are
// read at its first opening and kept.

#include "retail/till/KasaNaplata.h"

#include <QtWidgets/QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk::ado {
class Connection;
}

namespace vrk::retail {

class frmNaplata : public QDialog
{
    Q_OBJECT
public:
    // con: where the payment kinds are read when no working connection is open.
    explicit frmNaplata(ado::Connection* con, QWidget* parent = nullptr);
    ~frmNaplata() override;

    // Shows the dialog modally for the bill; the chosen kind's code, 0 when
    // nothing was paid.
    int Naplata(Money iznos);
    // The dialog made ready for the bill without being shown (Naplata's
    // first steps; tests drive the dialog from here).
    void pripremi(Money iznos);
    int rezultat() const { return m_rezultat; }
    const kasa::IznosiNaplate& iznosi() const { return m_iz; }

    QComboBox* cboPlacanje = nullptr;
    QLineEdit* txtKesh[3] = {};   // 0 tendered, 1 bill, 2 change
    QLineEdit* txtKesh2[3] = {};  // the same in the second currency
    QLabel* lblValuta2 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void ucitajVrste();
    void prikaziKusur();
    void napusti(QLineEdit* polje);
    void procitajSve();

    ado::Connection* m_con = nullptr;
    bool m_vrsteUcitane = false;
    int m_rezultat = 0;
    kasa::IznosiNaplate m_iz;
};

} // namespace vrk::retail
