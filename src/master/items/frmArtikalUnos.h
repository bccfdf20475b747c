#pragma once
// "Unos artikla": a small dialog in which the inventory count takes one
// item at a time: code, quantity, purchase and selling price.  The caller
// shows it with Unos until fArtikal comes back empty.

#include "platform/core/Money.h"

#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk::master {

class frmArtikalUnos : public QDialog
{
    Q_OBJECT
public:
    explicit frmArtikalUnos(QWidget* parent = nullptr);

    // Read by the caller after each showing.
    QString fArtikal;
    qint32 fSifra = 0;
    Money fKolicina;
    Money fCena;
    Money fCena1;
    Money fNabCena;

    // Clears the quantity and prices and shows the dialog modally.
    void Unos();
    // Unos without the modal show.
    void pripremi();

    // The code box's validation: finds the item and proposes its prices.
    void potvrdiSifru();
    void OKButton_Click();
    void CancelButton_Click();

    QLineEdit* Text1(int i) const { return m_text[i]; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    QLineEdit* m_text[4] = {};
    QLabel* m_lblNaziv = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace vrk::master
