#pragma once
// The article finder ("F3 Trazenje/Stanje artikala"): the item master or
// the stock of every location (or of one) in one grid, searched as the user
// types, narrowed by filters, with reserved and free quantities.  Opened by
// a document form it is also the article picker: the chosen article's code
// goes back into the box or grid cell that had the focus when it was
// called, and the calling form finds it there.

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabBar;

namespace vrk {
class DataGrid;
class DataGridColumn;
namespace ado {
class Recordset;
class RecordsetModel;
}
} // namespace vrk

namespace vrk::goods {

class frmStanje : public QWidget
{
    Q_OBJECT
public:
    explicit frmStanje(QWidget* parent = nullptr);
    ~frmStanje() override;

    // Shows the window for the location (empty: every location) and, in the
    // stock mode with a location, stands on the article with the numeric id
    // Sifra.  Returns when the window is hidden (a hand-off, the details,
    // the card) or closed; modalno false shows it and returns at once.
    void Prikaz(const QVariant& Sifra = QVariant(), const QString& Objekat = QString(), bool modalno = true);
    // True when the grid has a column so named (case counts).
    static bool PostojiKolona(const DataGrid* grid, const QString& kolona);
    // Registers "frmStanje" (article, location, the instance shown last).
    static void registruj();

    // ---- controls -------------------------------------------------------------------------------
    QTabBar* tbsOpcije = nullptr;
    QWidget* picLager = nullptr;
    QWidget* picFilter = nullptr;
    DataGrid* gridStanje = nullptr;
    QStatusBar* sbArt = nullptr;
    QLineEdit* mskArtikal = nullptr;
    QLineEdit* Text1[4] = {};
    QComboBox* cboTrazi = nullptr;
    QLineEdit* txtObj[1] = {};
    QLabel* lblObj = nullptr;
    QLabel* lblBarkod = nullptr;
    QRadioButton* optStat[2] = {};
    QCheckBox* Check1 = nullptr;
    QCheckBox* chkMerge = nullptr;
    QCheckBox* chkRezerv = nullptr;
    QLineEdit* txtFilter[5] = {};
    QLabel* lblDobavljac = nullptr;
    QComboBox* cboGrupa = nullptr;
    QComboBox* cboKategorija = nullptr;
    QPushButton* cmdFilter[2] = {};
    QPushButton* cmdPrenesi = nullptr;
    QPushButton* cmdArt[2] = {};
    QPushButton* cmdDalje = nullptr;
    QPushButton* cmdKartica = nullptr;
    QPushButton* cmdBarkod = nullptr;
    QPushButton* cmdBark = nullptr;
    QPushButton* cmdRefresh = nullptr;

    // ---- state ----------------------------------------------------------------------------------
    std::unique_ptr<ado::Recordset> rsStanje;
    // The shared item object's own list, never a copy.
    ado::Recordset* rsArtikli = nullptr;
    int TabSelekt = 1;
    QString ObjekatStanja;
    QString FilterTekst;
    QString KljucSortiranja;
    bool PrikaziRezervacije = false;
    bool SpajanjeRedova = false;
    QPointer<QObject> CiljnaKontrola;
    QPointer<DataGrid> CiljnaGrid;
    QString CiljnaKolona;
    bool CiljPostavljen = false;
    QString PoljeTrazenja;
    QString UslovTrazenja;
    QString NadjeniArtikal;
    bool NemaArt3x = false;
    bool PravoZalihe = false;

    // ---- operations -----------------------------------------------------------------------------
    void UcitajPodatke(const QString& sPolje);
    void OdrediCilj();
    void PrenesiArtikal();
    void UnosBarkoda();
    void OcitajBarkod();
    bool NadjiUArt3x(const QString& barkod);
    void PuniGrupeIKategorije();
    // The text the hand-off would write (code mode of the configuration).
    QString kodZaPrenos();

    // ---- handlers -------------------------------------------------------------------------------
    void tbsOpcije_Click();
    void Trazi(int box);          // -1 the code box, else Text1(box)
    void cboTrazi_Click();
    void chkMerge_Click();
    void chkRezerv_Click();
    // A mouse press on "Rezervacije" with the modifiers held.
    void chkRezerv_MouseDown(Qt::KeyboardModifiers mod);
    void optStat_Click(int Index);
    void txtObj_Validate();
    void txtFilter_Validate(int Index);
    void cboGrupa_Click(bool kategorija);
    void cmdFilter_Click(int Index);
    void Check1_Click();
    void cmdPrenesi_Click();
    void cmdArt_Click(int Index);
    void cmdDalje_Click();
    void cmdKartica_Click();
    void cmdBark_Click();
    void cmdRefresh_Click();
    void Text1_Fokus(int Index);
    // Ticks or clears the box by code, running its handler as a click would.
    void postaviCheck(QCheckBox* box, bool stanje);
    // Moves the window to the twips given (and runs the layout).
    void postaviTwips(int levo, int gore, int sirina, int visina);
    QRect twips() const;

    // The grid column with the caption (exactly), nullptr when none.
    DataGridColumn* kolona(const QString& natpis) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void napraviKontrole();
    void ucitaj();
    void rasporedi();
    void aktiviran();
    void vezi(ado::Recordset* rs);
    bool otvoriStanje();
    void dovrsi(ado::Recordset* rs) const;
    void sortiraj(ado::Recordset* rs, const QString& kljuc);
    ado::Recordset* prikazana() const;
    bool taster(QKeyEvent* e, QObject* watched);
    void vidljivostRezervacija();
    void sacuvajTrazi(const QString& kljuc, const QString& vrednost) const;
    QString procitajTrazi(const QString& kljuc, const QString& podrazumevano) const;
    void status(const QString& tekst);
    bool nadjiOd(ado::Recordset* rs, const QString& uslov);
    // Points the shared grid tool (made when missing) at the list and the
    // grid; false when the program has no grid tool.
    bool postaviAlat(ado::Recordset* rs);

    std::unique_ptr<ado::RecordsetModel> m_model;
    bool m_ucitan = false;
    bool m_ucitavanje = false;
    QEventLoop* m_petlja = nullptr;
};

} // namespace vrk::goods
