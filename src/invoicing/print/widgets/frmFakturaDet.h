#pragma once
// "Faktura": the dialog before a goods document is printed.  The texts of
// the document head (title, text before the lines, bottom text, additional
// description, dispatch data) are edited straight in the caller's head row;
// the firm's bank accounts to print, the article code the report prints,
// posting, copy mark, fiscalisation and the payment instruction are chosen
// here and read back by the caller from the public values.  Opened without
// printing it edits the texts only ("&Upis").

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vrk::ado {
class Recordset;
}

namespace vrk::invoicing {

class frmFakturaDet : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool OK MEMBER OK)
    Q_PROPERTY(bool bKnjiziRobno MEMBER bKnjiziRobno)
    Q_PROPERTY(bool bKnjiziFin MEMBER bKnjiziFin)
    Q_PROPERTY(bool bZabraniKnjizenje MEMBER bZabraniKnjizenje)
    Q_PROPERTY(bool bKopija MEMBER bKopija)
    Q_PROPERTY(bool bFiskalizacija MEMBER bFiskalizacija)
    Q_PROPERTY(QString Naslov MEMBER Naslov)
    Q_PROPERTY(QString ZiroRacuni MEMBER ZiroRacuni)
    Q_PROPERTY(bool bEngleski MEMBER bEngleski)
    Q_PROPERTY(bool bInstrukcija MEMBER bInstrukcija)
    Q_PROPERTY(bool bIzlazPromoMat MEMBER bIzlazPromoMat)
public:
    explicit frmFakturaDet(QWidget* parent = nullptr);
    ~frmFakturaDet() override;

    // ---- what the caller sets before and reads after ---------------------------------------------
    bool OK = false;
    bool bKnjiziRobno = false;
    bool bKnjiziFin = false;
    bool bZabraniKnjizenje = false;
    bool bKopija = false;
    bool bFiskalizacija = false;
    QString Naslov;
    QString ZiroRacuni;
    bool bEngleski = false;
    bool bInstrukcija = false;
    bool bIzlazPromoMat = false;
    // False when the document cannot be fiscalised (a delivery note, a firm
    // without fiscalisation): the box then starts unchecked, so that the
    // print does not hand such a document to the fiscal companion instead
    // of printing it.
    bool mozeFiskalizacija = true;

    // For printing: pripremi, then the dialog modally.
    void Prikaz(qint32 mBroj, ado::Recordset* mRs0, const QString& strNaslov, bool bEng, bool bIzlazPromo);
    // For editing the texts only: no posting boxes, no print button.
    void PrikazNoPrint(qint32 mBroj, ado::Recordset* mRs0);
    // Everything the two do before the modal show (the form loaded, the
    // boxes set); a headless caller shows nothing.
    void pripremi(qint32 mBroj, ado::Recordset* mRs0, const QString& strNaslov, bool bEng, bool bIzlazPromo);
    void pripremiNoPrint(qint32 mBroj, ado::Recordset* mRs0);

    // ---- handlers --------------------------------------------------------------------------------
    void cmdStampa_Click();
    void cmdZatvori_Click();
    void chkZiro_Click(int i);
    // Leaving a bank-account box: the texts rebuilt, the choice stored.
    void chkZiro_Validate(int i);
    void cmdAmbalaza_Click();
    void cmdPodloga_Click();

    // ---- controls, for the caller and the tests --------------------------------------------------
    // The box bound to a head column (names as the head spells them).
    QWidget* polje(const QString& kolona) const { return m_polja.value(kolona.toLower()); }
    QLineEdit* txtNaslov() const { return m_naslov; }
    QCheckBox* chkZiro(int i) const { return m_chkZiro[i]; }
    QLineEdit* txtZiro(int i) const { return m_txtZiro[i]; }
    QComboBox* cmbSifra() const { return m_sifra; }
    QCheckBox* chkRobno() const { return m_robno; }
    QCheckBox* chkFin() const { return m_fin; }
    QCheckBox* chkKopija() const { return m_kopija; }
    QCheckBox* chkFiskalizacija() const { return m_fiskal; }
    QCheckBox* chkPromo() const { return m_promo; }
    QCheckBox* chkInstrukcija() const { return m_instrukcija; }
    QPushButton* cmdAmbalaza() const { return m_ambalaza; }
    QPushButton* cmdPodloga() const { return m_podloga; }
    QPushButton* cmdZatvori() const { return m_zatvori; }
    QPushButton* cmdStampa() const { return m_stampa; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void napraviKontrole();
    bool ucitaj();
    bool popuniIzPodloge();
    void prikaziGlavu();
    void upisi(const QString& kolona, const QString& tekst);
    void sastaviZiroRacune();
    bool sacuvaj();
    void otkazi();
    bool naRedu() const;

    QPointer<ado::Recordset> m_rs0;
    qint32 m_broj = 0;
    bool m_stampa_ = true;
    bool m_imaNaslov = false;
    bool m_naslovVezan = false;
    bool m_puni = false;

    QMap<QString, QWidget*> m_polja;  // lower-case column -> box
    QMap<QString, QString> m_kolone;  // lower-case column -> name
    QLineEdit* m_naslov = nullptr;
    QCheckBox* m_chkZiro[4] = {};
    QLineEdit* m_txtZiro[4] = {};
    QComboBox* m_sifra = nullptr;
    QCheckBox* m_robno = nullptr;
    QCheckBox* m_fin = nullptr;
    QCheckBox* m_kopija = nullptr;
    QCheckBox* m_fiskal = nullptr;
    QCheckBox* m_promo = nullptr;
    QCheckBox* m_instrukcija = nullptr;
    QPushButton* m_ambalaza = nullptr;
    QPushButton* m_podloga = nullptr;
    QPushButton* m_zatvori = nullptr;
    QPushButton* m_stampa = nullptr;
};

// Registers "frmFakturaDet" (for printing; arguments: number, head
// recordset, title, English, promotional box, goods posting, ledger
// posting, posting locked, fiscalisation possible) and
// "frmFakturaDet.PrikazNoPrint" (number, head recordset).
void registrujFakturaDet();

} // namespace vrk::invoicing
