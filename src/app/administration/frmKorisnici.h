#pragma once
// "Matični podaci firme": one row of Firma in the system database: name,
// address, tax and registration numbers, up to four bank accounts, the
// letterhead picture and the payroll data of a bookkeeping firm.  A save
// also copies the row into the Firma table of that firm's working
// database of the year, except while a new bookkeeping is being made.

#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace vrk::ado {
class Connection;
class Recordset;
}

class frmKorisnici : public QDialog
{
    Q_OBJECT
public:
    explicit frmKorisnici(QWidget* parent = nullptr);
    ~frmKorisnici() override;

    // Opens the firm's row for the year (empty: the working year) and
    // shows the window modally.  False when the row could not be opened
    // (logged); the window is then not shown.
    bool Prikaz(const QString& strKnj, const QString& strGodina, bool bNovaBazaPar);
    // The opening alone, without showing.
    bool Otvori(const QString& strKnj, const QString& strGodina, bool bNovaBazaPar);

    // The text box of a column; nullptr for a column the form does not edit.
    QLineEdit* polje(const QString& kolona) const;
    // What leaving a box does (cleaning of the name and the numbers, the
    // letterhead hint).
    void napustiPolje(const QString& kolona);
    // "Upis": normalise, check, save, copy; closes unless something stops it.
    void cmdUpis_Click();
    void cmdOdustani_Click();
    // "+ Dodaj žiro račun".
    void cmdDodajRacun_Click();
    // "Odaberi...": the letterhead picture.
    void cmdOdaberi_Click();
    int BrojRedovaRacuna() const { return m_redova; }
    // The hint under the letterhead box and whether it warns (red).
    QString infoMemoranduma() const;
    bool infoUpozorava() const { return m_infoUpozorava; }

    // Cleaning rules, also used by the firm chooser's checks.
    // Trims blanks, tabs, line ends and no-break spaces.
    static QString Ocisti(const QString& tekst);
    // The firm name without ', ?, *, < and >, with single blanks.
    static QString OcistiNaziv(const QString& tekst);
    // A tax or registry number without blanks, dots and dashes when what
    // is left is 8 or 13 digits; otherwise the trimmed text.
    static QString OcistiBroj(const QString& tekst);
    static bool JeIspravanBroj(const QString& tekst);
    // "2240 x 355" for a PNG or JPEG file; empty for anything else.
    static QString DimenzijeSlike(const QString& putanja);
    // The warnings about a picture's size (KB) and proportions; empty when
    // it is fine.
    static QString ProveriSliku(qint64 kilobajta, const QString& dimenzije);
    // <shared data folder>/Memorandum.
    static QString FolderMemoranduma();
    // In network mode: a path outside the shared data folder, which the
    // other workstations cannot read.
    static bool JeLokalnaPutanja(const QString& putanja);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DodajKolonuDatumPdv(vrk::ado::Connection& con);
    void popuni();
    void NormalizujPolja();
    bool ProveriPodatke();
    bool upisiRed(QString& greska);
    bool PrepisiFirmuUBazu(QString& greska);
    void RasporediRacune();
    void OsveziInfoMemoranduma();
    void prikaziMaticni(bool prikazi);
    bool imaRed() const;

    struct Polje;
    std::vector<Polje> m_polja;
    QLabel* lblSifra;
    QCheckBox* chkAktivno;
    QCheckBox* chkMaticni;
    QLabel* lblInfo;
    QPushButton* cmdDodajRacun;
    QWidget* m_racuni[4][3] = {};
    std::unique_ptr<vrk::ado::Connection> m_con;
    std::unique_ptr<vrk::ado::Recordset> m_rs;
    QString m_sifra;
    QString m_godina;
    bool m_novaBaza = false;
    bool m_prepisDuguje = false;
    int m_redova = 1;
    bool m_infoUpozorava = false;
};
