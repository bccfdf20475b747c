#pragma once
// "Kopiranje dokumenata iz knjigovodstva u knjigovodstvo": documents of the
// open bookkeeping moved into another one (another firm, or the same firm
// in another year).  In invoice mode, opened from an invoice, the copy
// button copies the chosen goods or service invoices with their articles
// and partners; in transfer mode, opened from the menu, whole tables of a
// date range are copied or packed.  The target is checked and opened when
// its firm code or year box is left; the copy buttons stay disabled until
// then.

#include "exchange/transfer/PrenosPerioda.h"

#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vrk::ado {
class Connection;
struct AdoError;
}

namespace vrk::db {
class StatusWindow;
}

namespace vrk::exchange {

class frmPrenosF : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrenosF(QWidget* parent = nullptr);
    ~frmPrenosF() override;

    // The form in the registry of forms: (invoice mode, service invoices,
    // preset invoice number).
    static void registruj();

    // Sets the mode and shows the form modally; returns when it is hidden
    // or closed.
    void Prikaz(bool bpFakture, bool bFaktureUsluge, const QString& sOdFakture);
    // What Prikaz sets before the form is shown.
    void pripremi(bool bpFakture, bool bFaktureUsluge, const QString& sOdFakture);

    // Opens the source and the target; false (told) when the target's
    // database cannot be opened.
    bool Konektuj();
    // Runs when box i is left; setting cancel keeps the focus there.
    void Text1_Validate(int i, bool& cancel);
    void cmdKopi_Click(int index);
    // The error list of a failed copy.
    void PrikaziGreske(const QString& broj, const QString& opis, const QList<ado::AdoError>& greskeCilja);

    // The table transfer of the transfer mode (index 0 copy, 1 package) and
    // the receive of a package.
    virtual void Prenos2(int index);
    virtual void cmdPrimi_Click();
    // Opens a new mail naming the file as attachment.
    void PosaljiMail(const QString& sFajl);
    static QString mailLink(const QString& sFajl);
    // The boxes and dates as the form holds them.
    IzborPerioda izborPerioda() const;

    // The package file the receive reads for the last date's day and month.
    static QString putanjaPaketa(const QDate& dan);

    bool KopiranjeFaktura() const { return m_kopiranjeFaktura; }
    QString SifraCilja() const { return m_sifraCilja; }
    QString GodinaCilja() const { return m_godinaCilja; }
    ado::Connection* conIzvor() const { return m_izvor.get(); }
    ado::Connection* conCilj() const { return m_cilj.get(); }

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit* Text1[4] = {};
    QLabel* Label1[6] = {};
    QLineEdit* txtBroj[2] = {};
    QRadioButton* Opt[2] = {};
    QCheckBox* chkTabele[15] = {};
    QProgressBar* ProgressBar1 = nullptr;
    QLineEdit* txtPrefix = nullptr;
    QLineEdit* txtSufix = nullptr;
    QLabel* lblPrefix = nullptr;
    QLabel* lblSufix = nullptr;
    QPushButton* cmdKopi[2] = {};
    QPushButton* cmdPrimi = nullptr;
    QPushButton* cmdIzlaz = nullptr;

    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void KopirajFakture(bool usluge);
    void Opt_Click();
    void omoguciKopiranje(bool da);
    void zatvoriVeze();
    bool izvrsi(PrenosPerioda& prenos, const std::function<bool()>& posao);
    void prikaziIzvestaj();
    // The VAT books are replaced for the period: both dates or nothing runs.
    bool datumiZaKnjige(const PrenosPerioda& prenos);

    std::unique_ptr<ado::Connection> m_izvor;
    std::unique_ptr<ado::Connection> m_cilj;
    QString m_sifraCilja;
    QString m_godinaCilja;
    QString m_sifraIzvora;
    bool m_kopiranjeFaktura = false;
    bool m_radi = false;
    bool m_zatvoreno = false;
    std::unique_ptr<db::StatusWindow> m_status;
};

} // namespace vrk::exchange
