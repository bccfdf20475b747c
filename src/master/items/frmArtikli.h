#pragma once
// The item master form: browses the items in a grid and shows one item in
// detail on three pages; the record navigator adds, copies, changes, saves,
// deletes and prints them.  A new item inherits tariff, supplier, group and
// category from the item shown before it; saving a new item advances its
// category's counter and the table counter together.  On closing the shared
// item object is refreshed and placed on the item shown last.

#include <QtCore/QMap>
#include <QtCore/QVariantList>
#include <QtWidgets/QDialog>

#include <memory>

#include "master/items/ArtikliKasa.h"

class QAction;
class QCheckBox;
class QKeyEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;

namespace vrk {
class DataGrid;
class RecordNavigator;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
} // namespace vrk

namespace vrk::master {

class BarkodSlika;

class frmArtikli : public QDialog
{
    Q_OBJECT
public:
    explicit frmArtikli(QWidget* parent = nullptr);
    ~frmArtikli() override;

    // Opens on the code (see ucitaj) over the caller's items or the form's
    // own, shows the form modally and returns when it is closed.
    void Prikaz(const QString& sArtikal = QString(), ado::Recordset* rsArt = nullptr);
    // Everything Prikaz does but showing the form.  An empty code shows the
    // first item, "+++" starts a new one, "+" and a barcode (more than seven
    // characters in all) a new one with that barcode; another code is
    // sought, the first item shown when there is none.
    bool ucitaj(const QString& sArtikal = QString(), ado::Recordset* rsArt = nullptr);

    // ---- lookup lists --------------------------------------------------------
    void PuniTarife();
    void PuniListe();
    void PuniKategorije(int nivo);
    void IzaberiPartnera();

    // ---- grid and print ------------------------------------------------------
    void PodesiGrid();
    void txtTip_Change(int index);
    void txtTip_GotFocus(int index);
    void StampajSifarnik();

    // ---- till names, PLU numbers and scale barcodes ---------------------------
    // The till name of the current item (see kasa::nazivZaKasu).
    QString NazivZaKasu(const QString& sNaziv, int& iSirina, const QString& sPrefiks);
    // Gives every item without a till name one.
    void PrepisPlu();
    // The barcode entry dialog over the form's items.
    void UnosBarkodova();
    // The next PLU of the type chosen in the type list, and the next
    // fiscal-printer PLU, into the current item (not saved).
    void SledeciPlu();
    void SledeciPluFp();
    // The in-store barcode into Barkod of the row rs stands on (not saved);
    // the status panel says why when the item has no value to code.
    void FormirajBarkodVage(ado::Recordset& rs);
    // Forms the in-store barcodes of all scale items again and saves them.
    void UpisBarkodovaZaVage();
    // ---- barcode repair, check and the PLU list ----------------------------------
    // The 13-character barcodes beginning "00" lose their first zero
    // (uUpcA), or the 12-character ones beginning "0" get another, in one
    // transaction; the open list is not read again.
    void KonvertujBarkodove(bool uUpcA);
    // Narrows the list to the items whose barcode fails its check digit.
    void KontrolaBarkodova();
    // The list of the items of the type that carry a PLU, for the scales.
    void StampaPluArtikala(qint16 tip);

    // ---- the item master by files ------------------------------------------------
    // The rows the list shows into the transfer file "Artikli.xml" of the
    // export folder.
    void SnimiSifarnik();
    // The transfer file received into the items (the whole master replaced
    // or the missing items added), then the form closes.
    void PrimiSifarnik();
    // Barcodes and names of all items into a text file.
    void SnimiBarkodoveUFajl();
    // New codes, groups and categories from the fixed-column transport file.
    void PrenosTransportnoFajla();
    // The item master copied into another firm's database: the firm and year
    // asked, then prenesiSifarnik.
    void ExportArt();
    // On the server the missing items inserted, or the names, barcodes and
    // other sales fields of the existing ones brought up to date; on the
    // other databases through the transfer file (the form then closes).
    void prenesiSifarnik(const QString& firma, const QString& godina);
    // The auxiliary bookkeeping (firm code "5") brought up to date from the
    // open one: its missing items, the shops' stock and prices, partners.
    void ExportArtU5();
    // The items with their barcodes, names and prices to the handheld
    // terminal, through its transfer program or its link component.
    void PosaljiNaUnitech();

    // ---- sales channels ----------------------------------------------------------
    // The channel byte and its labels from the eight channel boxes.
    void KanalIzPolja();
    // The labels and the channel boxes from the channel byte.
    void KanalUPolja();
    // The byte a text of the channel box stands for: a whole number 0 to 255,
    // anything else 0.
    static quint8 kanalIzTeksta(const QString& tekst);
    quint8 bKanal = 0;

    // The leave rule of the price boxes 0 to 2: an emptied box stores 0, a
    // positive discount computes the purchase price.
    void txtCena_Validate(int index);

    // Leave rules of the name, till-name and fiscal-PLU boxes; false refuses
    // the leave (the status panel says why).
    bool txtNaziv_Validate();
    bool txtNazivKasa_Validate();
    bool txtPluFp_Validate();
    // Insert in the barcode box: a scale item's PLU and scale code, any other
    // item's own in-store EAN-13 ("60" and the id) into an empty box.
    void txtBarkod_Insert();

    // ---- code proposal ----------------------------------------------------------
    // Proposes the code of the current item from its category (the
    // group-and-category, boutique or category layout), its id, and for a
    // scale item its PLU and scale barcode; writes into the row, saves
    // nothing.  A failing step ends it without a message.
    void FormirajSifru();
    // Colour and size shown for the boutique layout only.
    void PrikaziBojuIVelicinu(bool butik);
    // Set by the Insert and keypad-plus keys for one call: a code is then
    // proposed for an item already saved too.
    bool bPrisilnaSifra = false;

    // ---- field rules ---------------------------------------------------------------
    // The barcode box: picture, symbology and colour as the text changes;
    // the hint on focus; the check digit, correction and duplicate test on
    // leaving (false refuses the leave).
    void txtBarkod_Change();
    void txtBarkod_GotFocus();
    bool txtBarkod_Validate();
    // Brand, collection and season boxes select their list entry by id.
    void txtIdListe_Change(const QString& imeBoxa);
    // Category, subgroup and tariff boxes select their list line by code.
    void txtListe_Change(const QString& imeBoxa);
    // Insert or keypad plus in the category or code box: a forced proposal.
    bool txtSifraKljuc_KeyDown(QKeyEvent* e);
    void txtKategorija_Validate();
    void txtTarifa_Validate();
    // Supplier (0) and producer (1) must be partners of the list.
    bool txtDobavljac_Validate(int index);
    void txtSifra_GotFocus();
    bool txtSifra_Validate();
    // The channel box's leave: a non-zero byte into Kanal.
    void txtKanal_Validate();
    // The lists' writes into the item, only on the user's own choice while
    // an item is entered.
    void cboLista_Click(QComboBox* lista);
    void cboGrupa_Validate();
    void cboTip_Validate();
    void cboKategorija_Validate();
    void cmdKnjige_Click();
    // The text of a list entry before its first blank ("" without a blank).
    static QString vodeciToken(const QString& stavka);
    BarkodSlika* barkodSlika() const { return Barcod1; }

    // ---- side buttons ------------------------------------------------------------
    // The item's additional barcodes; refused while the item has changes.
    void cmdTrazi0_Click();
    void cmdStanje_Click();
    void cmdVelicine_Click();
    void cmdExtra_Click();
    // A double-click in the grid allows or refuses changes made in it.
    void grid_DblClick();
    // Ctrl+F in the grid shows or hides its filter bar.
    void grid_FilterBar();
    // The product price list of the item shown.
    void mnuCenovnik_Click();

    // ---- subgroup and picture -----------------------------------------------------
    // The goods-group explorer of the working year (brands before 2013);
    // the subgroup chosen there goes into the item being entered.
    void IzaberiPodgrupu();
    // The picture form of the current item.
    void PrikaziSliku();

    // The in-store barcode settings of this opening.
    kasa::PodesavanjaVage& podesavanjaVage() { return m_vaga; }

    // The record display after a move of rs0.
    void rs0_MoveComplete();

    // Asked on closing while an item is being entered; true when it may close.
    bool Form_QueryUnload();
    void done(int r) override;

    // ---- state of one opening -----------------------------------------------
    ado::Recordset* rs0 = nullptr;
    bool bSopstveniRs = false;
    bool bIzmenjeno = false;
    QString sTrazeniArtikal;
    bool bSifraAutoBroj = false;
    int iSifarnik = 0;
    bool bImaTipPr = false, bImaPodgrupu = false, bImaStatus = false;
    bool bButik = false;
    bool bPravo4 = false, bPravo3 = false, bPravo2 = false;
    QString sTarifaNovog = QStringLiteral("0"), sDobavljacNovog = QStringLiteral("0000");
    qint32 lGrupaNovog = 0, lKategorijaNovog = 0;
    bool bNoviArtikal = false;
    qint32 lSifraPreIzmene = 0;
    qint64 vZadnjiBookmark = -1;
    QVariantList aKopijaReda;
    std::unique_ptr<ado::Recordset> rsKategorije;
    std::unique_ptr<ado::Recordset> rsPartneri;
    std::unique_ptr<ado::Recordset> rsProvera, rsProvera2;

    RecordNavigator* navigator() const { return Navigator; }
    DataGrid* grid() const { return m_grid; }
    // Symbology of the barcode picture (11 for codes beginning with "H").
    int barkodSimbologija() const;
    // The code remembered at closing.
    QString zadnjiArtikal() const { return m_zadnji; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    // layout
    void napraviKontrole();
    QWidget* napraviDetalje();
    QWidget* napraviOstalo();
    void napraviMenije();
    void poveziPravila();
    void poveziPolja();
    QLineEdit* polje(const QString& ime, const QString& kolona, QWidget* roditelj);
    QLabel* natpis(const QString& ime, const QString& tekst, QWidget* roditelj);
    QLineEdit* txt(const QString& ime) const;
    QLabel* lbl(const QString& ime) const;
    void prikazi(const QStringList& imena, bool vidljivo);
    void PrikaziButik();
    // opening and closing
    void Form_Load();
    void izaberiTab(int tab);
    void zatvoriSve();
    // navigator events
    void Navigator_BeforeAction(int akcija);
    void Navigator_AfterAction(int akcija);
    void Navigator_Error(const QString& kod, const QString& opis);
    void postaviNovi();
    void popuniKopiju();
    void postavi(const QString& kolona, const QVariant& vrednost);
    void osveziStanjeKontrola();
    void zakljucajNabavne();
    void upisiBrojace();
    bool naRedu() const;
    void otvoriPartnere();

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_vlastiti;   // a clone of the caller's or our own list
    std::unique_ptr<ado::Recordset> m_izbor;      // the partner search's list
    std::unique_ptr<ado::RecordsetModel> m_model;
    RecordNavigator* Navigator = nullptr;
    DataGrid* m_grid = nullptr;
    QTabBar* tbsOpcije = nullptr;
    QWidget* picOkvir[3] = {nullptr, nullptr, nullptr};
    QMap<QString, QWidget*> m_kontrole;
    QStringList m_kopijaKolone;
    QList<int> m_kopijaTipovi;
    QComboBox *cboTarifa = nullptr, *cboTip = nullptr, *cboGrupa = nullptr, *cboKategorija = nullptr,
              *cboPodgrupa = nullptr, *cboHladnjenje = nullptr, *cboBrend = nullptr, *cboSezona = nullptr,
              *cboKolekcija = nullptr;
    QCheckBox *chkKopi = nullptr, *chkRupa = nullptr, *chkCode128 = nullptr;
    QPushButton *cmdStanje = nullptr, *cmdExtra = nullptr, *cmdVelicine = nullptr, *cmdKnjige = nullptr;
    QPushButton* cmdTrazi[2] = {nullptr, nullptr};
    QMenu *mnuArtikal = nullptr, *mnuExport = nullptr, *mnuCenovnik0 = nullptr;
    QList<QAction*> mnuArt, mnuEx;
    QAction* mnuCenovnik = nullptr;
    QString m_zadnji;
    QString m_barkodNovog;
    BarkodSlika* Barcod1 = nullptr;
    bool m_ucitan = false;
    bool m_biraTab = false;   // a page is being shown
    bool m_zatvoren = false;
    bool m_kodZatvara = false;
    bool m_nabavneZakljucane = false;
    kasa::PodesavanjaVage m_vaga;
};

} // namespace vrk::master
