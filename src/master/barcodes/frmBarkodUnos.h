#pragma once
// "Unos Barkoda za artikal": items get their barcodes one after another on
// the caller's items recordset (code or name to find the item, a scanned or
// typed barcode, "&Upis" to store it).  frmBarkodUnos1, "Traženje artikla
// po Barkodu", is built from the same procedures: it only finds the item of
// a barcode, code or name and leaves the caller's recordset on it.
//
// Barcode look-ups run in a clone of the caller's recordset, so that a
// miss does not move the caller's current row.  Typed texts are compared
// by value, never put into a criterion.

#include <QtGui/QColor>
#include <QtWidgets/QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace vrk {
class KomPort;
namespace ado {
class Recordset;
}
}

namespace vrk::master {

class frmBarkodUnos : public QDialog
{
    Q_OBJECT
public:
    explicit frmBarkodUnos(QWidget* parent = nullptr);
    ~frmBarkodUnos() override;

    // Shows the dialog modally over the caller's items recordset (columns
    // Artikal, NazivArtikla, Barkod; updatable), starting at the item code
    // when one is given.
    void Prikaz(ado::Recordset* rs, const QString& sArtikal);
    // Everything Prikaz does before the dialog is shown; false when the
    // recordset cannot serve (nothing is shown then).
    bool Pripremi(ado::Recordset* rs, const QString& sArtikal);

    bool NadjiArtikal();
    void ProveriBarkod();
    void OKButton_Click();
    void CancelButton_Click();
    bool txtSifra_Validate();
    bool txtNaziv_Validate();
    bool txtBarkod_Validate();
    // A barcode handed over by the scanner.
    virtual void PrimiBarkod(const QString& barkod);

    QLineEdit* txtNaziv() const { return m_txtNaziv; }
    QLineEdit* txtSifra() const { return m_txtSifra; }
    QLineEdit* txtBarkod() const { return m_txtBarkod; }
    QComboBox* cboBarkod() const { return m_cboBarkod; }
    QPushButton* OKButton() const { return m_ok; }
    KomPort* Kom1() const { return m_kom; }
    QColor statusBoja() const { return m_boja; }
    QString statusTekst() const;
    int bipova() const { return m_bipova; }

protected:
    // The search dialog: no list of scanned codes, no store.
    explicit frmBarkodUnos(bool trazenje, QWidget* parent);
    bool eventFilter(QObject* o, QEvent* e) override;

    void status(const QString& tekst);
    void postaviStatus(const QColor& c);
    // The caller's recordset has a current row.
    bool imaTekuci() const;
    // Searches by value; the caller's recordset moves (past its end on a miss).
    bool nadjiSifru(const QString& sifra);
    bool nadjiNaziv(const QString& pocetak);
    // In the clone; the caller's recordset moves only when found.
    bool nadjiBarkod(const QString& barkod);
    QString tekuci(const char* kolona) const;
    void zatvoriKlon();
    void otvoriSkener();

    bool m_trazenje = false;
    ado::Recordset* m_rs = nullptr;
    std::unique_ptr<ado::Recordset> m_klon;
    QString m_poslednjiSken;
    QLineEdit* m_txtNaziv = nullptr;
    QLineEdit* m_txtSifra = nullptr;
    QLineEdit* m_txtBarkod = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_image = nullptr;
    QComboBox* m_cboBarkod = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QStatusBar* m_sb1 = nullptr;
    KomPort* m_kom = nullptr;
    QColor m_boja;
    int m_bipova = 0;

private:
    void napravi();
    void txtSifra_Change();
    void txtNaziv_Change();
    bool Form_KeyPress(QKeyEvent* e);
};

class frmBarkodUnos1 : public frmBarkodUnos
{
    Q_OBJECT
    // For a caller that reaches the form through the registry.
    Q_PROPERTY(QString BarkodText MEMBER BarkodText)
    Q_PROPERTY(QVariant SifraText MEMBER SifraText)
public:
    explicit frmBarkodUnos1(QWidget* parent = nullptr);

    // Modal unless bNevidljiv: then the dialog is shown and hidden at once
    // and keeps following the scanner until the caller unloads it.
    void Prikaz(ado::Recordset* rs, const QString& sArtikal, bool bNevidljiv);
    bool Pripremi(ado::Recordset* rs, const QString& sArtikal);
    void NadjiPoBarkodu();
    void PrimiBarkod(const QString& barkod) override;
    void Prihvati();

    // The outcome: the accepted barcode ("" after "&Izlaz (Esc)") and the
    // id of the item current when the user accepted.
    QString BarkodText;
    QVariant SifraText;
};

} // namespace vrk::master
