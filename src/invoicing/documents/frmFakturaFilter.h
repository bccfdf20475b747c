#pragma once
// The conditions of the invoice list's own filter: first date, customer
// (or its beginning), location, profit centre and salesman.  Only the date
// is checked; the texts come back as typed.  Page Down goes to the accept
// button, Enter moves on like Tab, Esc and the close box cancel.

#include <QtCore/QDate>
#include <QtCore/QVariant>
#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk::invoicing {

class frmFakturaFilter : public QDialog
{
    Q_OBJECT
public:
    explicit frmFakturaFilter(QWidget* parent = nullptr);

    // Fills the fields and shows the dialog modally; the answer is in the
    // public values once it returns.
    void Prikaz(const QVariant& odDatuma, const QString& partner, const QString& objekat, const QString& putnik,
                const QString& centar);
    // Fills the fields without showing the dialog (Prikaz does it first).
    void Pripremi(const QVariant& odDatuma, const QString& partner, const QString& objekat, const QString& putnik,
                  const QString& centar);

    void OKButton_Click();
    void CancelButton_Click();
    // False: the text is no date, the field keeps the focus.
    bool txtDatum_Validate();

    bool bPrekid = false;
    QDate OdDatuma;
    QString sPartner;
    QString sObjekat;
    QString sPutnik;
    QVariant sCentarObj;

    QLineEdit* txtPartner = nullptr;
    QLineEdit* txtDatum = nullptr;
    QLineEdit* txtObjekat = nullptr;
    QLineEdit* txtCentar = nullptr;
    QLineEdit* txtPutnik = nullptr;
    QLabel* lblTekst = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
};

// The date typed in the form's date order (5.3.2024, 05.03.24 ...);
// invalid when the text is none.
QDate datumIzTeksta(const QString& tekst);

} // namespace vrk::invoicing
