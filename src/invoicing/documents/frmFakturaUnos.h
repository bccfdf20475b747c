#pragma once
// The quick line entry of a goods invoice: the user types an article code
// or barcode, the dialog shows the article with its stock, proposes the
// quantity and the customer's discount and writes the line into the
// invoice's lines (or adds the quantity to the article's line), one line
// after another, while the invoice form keeps its totals.

#include <QtWidgets/QDialog>

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk::ado {
class Recordset;
}

namespace vrk::invoicing {

class clsRabati;
class frmFaktura;

class frmFakturaUnos : public QDialog
{
    Q_OBJECT
public:
    explicit frmFakturaUnos(QWidget* parent = nullptr);
    ~frmFakturaUnos() override;

    // Prepares the dialog over the invoice's lines and shows it modally.
    void Prikaz(ado::Recordset* mvrs1, qint32 mvlBroj, frmFaktura* frmFF);
    // The same without the modal loop; false when the lines are not open.
    bool pripremi(ado::Recordset* mvrs1, qint32 mvlBroj, frmFaktura* frmFF);

    // Leaving box i: true keeps the focus in it.
    bool txtUnos_Validate(int i);
    void cmdDodaj_Click();
    void cmdPonisti_Click();
    void cmdF3_Click();
    void lblUnos_Click(int i);
    // The stock panel from the line the dialog's lines stand on.
    void Rs1_MoveComplete();

    std::array<QLineEdit*, 8> txtUnos{};
    std::array<QLabel*, 8> lblUnos{};
    // Stock 0, reservation 1, price 2, price with VAT 7.
    std::array<QLabel*, 8> lblStanje1{};
    QPushButton* cmdDodaj = nullptr;
    QPushButton* cmdPonisti = nullptr;
    QPushButton* cmdF3 = nullptr;
    QGroupBox* fraStanje = nullptr;
    QLabel* lblStatus = nullptr;

    ado::Recordset* rs1() const { return m_rs1.get(); }

    // What the item grid allowed when the dialog was opened: new lines, and
    // more quantity on a line already there.
    bool bDodavanje = true;
    bool bIzmena = true;

    // Esc and closing: as "Poništi".
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool ProveriArtikal(int i);
    void ObrisiUnos();
    bool rabatExVidljiv() const;

    std::unique_ptr<ado::Recordset> m_rs1;
    qint32 lBroj = 0;
    qint32 lSifra = 0;
    frmFaktura* frmF = nullptr;
    clsRabati* cRabat = nullptr;
    // Stock and reservation the last lookup found, for the quantity check.
    double m_zalihe = 0;
    double m_rezervacija = 0;
};

} // namespace vrk::invoicing
