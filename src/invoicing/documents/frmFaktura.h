#pragma once
// The goods invoice form ("Fakturisanje"): invoices, delivery notes,
// proformas and the related wholesale documents of one type, a list of the
// heads of the chosen filter (rs0, fetched while the form is already shown)
// and the lines of the current one.  The form keeps its own connection; the
// invoice engine it binds reopens the tables through OtvoriBazu and names
// the invoice to come back to through PostaviBroj.

#include "invoicing/documents/FakturaTabele.h"
#include "invoicing/engine/FakturaForma.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDate;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTabBar;

namespace vrk {
class ArrayModel;
class DataGrid;
class RecordNavigator;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
struct RowWrite;
}
namespace db {
class StavkeKnjizenog;
}
namespace master {
class clsArtikal;
class Objekat;
class Promene;
}
}

namespace vrk::invoicing {

class Faktura;
class clsRabati;

// The values of the list's own filter, kept for the run.
FilterFakture& filterFaktura();
// The profit centre of that filter (also in the registry).
QString& FilterCentar();

class frmFaktura : public QWidget, public FakturaForma
{
    Q_OBJECT
public:
    explicit frmFaktura(QWidget* parent = nullptr);
    ~frmFaktura() override;

    // Opens the form on type lProm (225 when 0) over the line table mTabela
    // ("Racun" when empty), standing on the document Protokol0 or BrojDok.
    // False when it could not open; it has then closed itself.
    bool Prikaz(qint32 lProm = 225, const QString& mTabela = QStringLiteral("Racun"), const QString& BrojDok = {},
                qint32 Protokol0 = 0, qint32 mTipObj = 0);
    static void registruj();
    // The refusal of a change to the lines of a fiscalised invoice.
    static QString tekstFiskalizovanih(const QString& dokument);

    // ---- called by the invoice engine and its return wizard --------------
    void FakturaOtvoriBazu();
    void FakturaPostaviBroj(qint32 lPoz);
    // cFaktura made ready for a command: made when missing (its events
    // OtvoriBazu and PostaviBroj go to the two members above), bound to the
    // form's connection, recordsets and roles.
    Faktura* pripremiCFakturu();

    // ---- list ----------------------------------------------------------------
    void mnuFilt_Click(int Index);
    void rs0_FetchProgress(qint64 Progress, qint64 MaxProgress);
    void rs0_FetchComplete();

    // ---- the current invoice -------------------------------------------------
    // Shows the invoice rs0 stands on: lines with the stock at its location,
    // header controls, marks, rates of its date, the VAT lock, permissions.
    void rs0_MoveComplete(bool pomeranjeNeuspelo = false);
    // Totals of invoice lBrojRacuna into the footers and the status frame;
    // false when they could not be read for an invoice with lines.
    bool grdStavkeZbir();
    // Stock, reservation and prices of the current line.
    void Rs1_MoveComplete();
    // False for a line price of zero: such a line is not written.
    static bool cenaDozvoljava(const QVariant& cena);
    void grdStavke_BeforeUpdate(bool* cancel);
    void tbsOpcije_Click();
    void PrikaziStanjeKupca();
    void lblPutnik_Click();
    void lblPromena_Change();
    // The corrections the save runs over the saved lines; each writes all
    // lines or none.
    bool AzurirajNabCene();
    bool ProveriTarife();

    // ---- document menu, buttons and batch operations ----------------------------
    void mnuRac_Click(int Index);
    void mnuSif_Click(int Index);
    void cmdUpis_Click();
    void cmdPdf_Click();
    void btnImport_Click();
    void cmdSelektuj_Click();
    void cmdUExcel_Click();
    void StampajRacun();
    void UnosIzAsortimana();
    void PosaljiRacun();
    void UvozSaTerminala();
    void PosaljiNaKasu();
    void UpisRabata();
    void StampaDeklaracija();
    void ZbirnaOtpremnicaDiskont();
    void NapraviFaktureZaPeriod();
    void ZbirneFaktureZaMesec();
    void ZapisnikODostavi();
    // The record of what the customer received of invoice `broj` (rows of
    // Sifra, Kolicina, Primljeno, Visak, Manjak, Cena, Razlog): the rows
    // with a difference or a reason replace the stored ones, in one
    // transaction.  0 when no row had either (nothing changed), -1 on a
    // failure (nothing changed), else the rows written.
    static int UpisiZapisnik(ado::Connection& con, qint32 broj, const QVariantList& redovi);
    // Where the menu hands a member to the invoice engine: by default the
    // engine runs it; a test looks at the member and its argument instead.
    std::function<void(Faktura&, const QString& clan, const QVariant& argument)> pozivClana;

    // ---- navigator: new, save, change, delete, the lines ---------------------
    // Before an action: may stop it through the navigator's cancel command.
    void Navigator_PreAkcije(int akcija);
    // After an action: defaults of a new row, what follows a save, the locks
    // of the lines, the buttons by state.
    void Navigator_PosleAkcije(int akcija);
    void Navigator_Greska(const QString& kod, const QString& opis, const QString& uzrok);
    // The next number of the prefix's series (asked when empty; the caller
    // sees the prefix as the series leaves it), with the salesman's suffix
    // except on the series' first number.  W zeros when no prefix was given;
    // empty when the numbers could not be read.
    QString DajBrojSaPrefiksom(QString& prefiks);
    // The next number of the type's discount series; empty when the numbers
    // could not be read.
    QString DajBrojDiskonta();
    // Adds the quantities chosen from the order named in the header to the
    // invoice's lines, in one transaction.
    void StavkeIzPorudzbe();
    // Whether the current invoice has a line of the article (its id as text).
    bool postoji_artikal(const QString& sSif);
    // The quick line entry over the open lines; the grid waits meanwhile.
    void OtvoriUnosStavki();

    // ---- the item grid's cells --------------------------------------------
    void grdStavke_BeforeColEdit(int k, int taster, bool* cancel);
    // The cell checks: numbers, starting values of empty cells, the stock
    // on invoices, and the amounts and prices that follow the new value.
    void grdStavke_BeforeColUpdate(int k, const QVariant& nova, bool* cancel);
    void grdStavke_AfterColUpdate(int k);
    void grdStavke_AfterUpdate();
    void grdStavke_Error(int broj, bool* prikazi, const QString& sqlState);
    // True when the quantity may be sold from the stock cArt holds.
    bool ProveriZaliheStavke(double kolicina);
    // The line's description asked for and written.
    void UnosOpisaStavke();
    // Records the current line's stock status ("N", "Z", "R").
    void ZapisiStanjeStavke(const QString& slovo);
    // Drops the line being entered.
    void PonistiStavku();
    // A line refused as a duplicate: a new line number, or its quantity
    // onto the line that holds the article (at once when scanning, after a
    // question otherwise).
    void ObradiDupliArtikal(qint32 sifra, double kolicina);
    // A scan (the entry box's text) of an article already on the invoice:
    // one more on its line when there is stock; false when it is not there.
    bool SpojiSkeniraniArtikal();
    // Leaving the article entry box: the typed code (a scale barcode's item
    // with its weight) looked up into the line; false keeps the focus.
    bool txtArtikal_Validate();
    // Keys of the item grid (totals, font, writing the single line, the
    // article code modes, the quick entry) and of the invoice list.
    void grdStavke_KeyDown(QKeyEvent* e, bool* progutaj);
    void grid_KeyDown(QKeyEvent* e, bool* progutaj);
    // The grid's current cell moved: the new row's entry, the article of
    // the line left, the row written after its discount.
    void grdStavke_RowColChange(int prethodniRed, int prethodnaKolona);
    // Esc in the item grid drops the line's pending change (the grid keeps
    // the focus then); the key goes on.
    bool grdStavke_Esc();
    // The price with VAT of a line while its column is unbound.
    QVariant cenaSaPdvStavke(int red) const;
    void grdStavke_PostEvent(int poruka);
    static void StatusGrida(DataGrid* g);
    static void StatusRsa(ado::Recordset* rs);

    // ---- field rights and layout ------------------------------------------
    void PodesiKoloneUsluga();
    void PravaPolja();
    void PravaPoljaOtpremnica();
    void Form_Resize();
    // The width in pixels above which the screen counts as wide.
    static bool sirokEkran(int sirinaPiksela) { return sirinaPiksela > 800; }

    // ---- header boxes, keys and the credit check -------------------------
    // Each _Validate answers false to refuse: the box keeps the focus.
    void txtZagl_GotFocus(int Index);
    void txtZagl_Change(int Index);
    bool txtZagl_Validate(int Index);
    // True when the key was handled (Enter in the order box).
    bool txtZagl_KeyDown(int Index, QKeyEvent* e);
    void mskDatum_GotFocus(int Index);
    bool mskDatum_Validate(int Index);
    bool cboPdv_Validate(int Index);
    void cboPlacanje_GotFocus();
    void chkZagl_GotFocus(int Index);
    bool chkZagl_Validate(int Index);
    void txtObjekat_Change();
    bool txtObjekat_Validate();
    bool cboObjekat_Validate();
    void IzaberiPorudzbu();
    // Before a header row is written: the partner of the box known and
    // allowed to buy on credit.
    bool KontrolaKredita();
    // The credit check of the customer at the day; a refusal is shown here.
    bool KreditDozvoljen(const QString& partner, const QDate& datum);
    // The window's keys; true swallows the key.
    bool Form_KeyDown(QWidget* kontrola, QKeyEvent* e);
    bool Form_KeyPress(QWidget* kontrola, QKeyEvent* e);

    // ---- FakturaForma ------------------------------------------------------
    void setCmdUpisEnabled(bool enabled) override;
    void setLblKnjizenoVisible(bool visible) override;
    bool tabelaPrikazana() const override;
    QString lblPromena() const override;
    bool gridVezan() const override;
    void setGridVezan(bool vezan) override;
    void setGridVisible(bool visible) override;
    QList<qint32> oznaceniBrojevi() const override;
    bool grdStavkeVezan() const override;
    void setGrdStavkeVezan(bool vezan) override;
    void NavigatorCancelUpdate() override;
    void proknjizenCeo(qint32 broj) override;

    // ---- state -----------------------------------------------------------------
    std::unique_ptr<ado::Connection> conn1;
    std::unique_ptr<ado::Recordset> rs0;
    std::unique_ptr<ado::Recordset> Rs1;
    std::unique_ptr<ado::Recordset> rsPutnici;
    std::unique_ptr<ado::Recordset> rsVozila;
    std::unique_ptr<Faktura> cFaktura;
    std::unique_ptr<clsRabati> cRabat;
    // Weak: the program's shared item object may be made again (a lost
    // connection, another database) while the invoice is open.
    QPointer<master::clsArtikal> cArt;
    std::unique_ptr<master::Objekat> cObjekat;
    std::unique_ptr<master::Promene> cPromene;
    ArrayModel* xStanjeStavki = nullptr;

    qint32 lPromena = 225;
    qint32 lPromenaForme = 225;
    QString Tabela0;
    QString Tabela00;
    qint32 lBrojRacuna = 0;
    qint32 lPovratniBroj = 0;
    QString sObjekatDokumenta;
    bool bNoviDokument = false;
    qint32 lRedBr = 0;
    int iBrojDana = 10;
    qint32 lBrojFakturaPrikaz = 10000;
    qint64 lBrojFaktura = 0;
    int iFilter = 0;
    bool bUcitano = false;
    QString sObjekatFilter;
    bool bBarkodNoviRed = false;
    int iKolonaRedBroj = 16;
    qint32 lBojaUpozorenja = 255;

    bool bRabatEx1 = false, bRabatIznos = false, bLot = false, bUpotrebljivoDo = false, bCijenaSaPdv = false;
    bool bPorudzba = false, bOrderID = false, bVozilo = false, bAdresa = false, bPartnerGk = false, bJikr = false;
    bool bPravoBrisanje = true, bPravoIzmena = true, bPravoUnos = true, bZabranaMinus = false;
    bool bUsluge = false, bNabavnaCena = false, bZakljucano = false, bFiskalizovano = false, bPonistavanje = false;
    float PopustKupca = 0;
    Money curSaldoKupca, curSaldoUValuti, curIznos, curRabat, curPorez, curRabatEx;

    // ---- controls ------------------------------------------------------------
    RecordNavigator* Navigator = nullptr;
    QProgressBar* pbFaktura = nullptr;
    QPushButton* cmdUpis = nullptr;
    QPushButton* cmdPdf = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* cmdSelektuj = nullptr;
    QPushButton* cmdUExcel = nullptr;
    QGroupBox* fraObjekat = nullptr;
    QLineEdit* txtObjekat = nullptr;
    QComboBox* cboObjekat = nullptr;
    std::array<QWidget*, 3> picOkvir{};
    DataGrid* grid = nullptr;
    DataGrid* grdStavke = nullptr;
    QLineEdit* mskNaziv = nullptr;
    QLineEdit* txtArtikal = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* fraKupac = nullptr;
    QGroupBox* fraStanje = nullptr;
    QTabBar* tbsOpcije = nullptr;
    std::array<QLineEdit*, 15> txtZagl{};
    std::array<QLineEdit*, 2> mskDatum{};
    std::array<QCheckBox*, 2> chkZagl{};
    std::array<QComboBox*, 2> cboPdv{};
    QComboBox* cboPlacanje = nullptr;
    QComboBox* cboTipPovrata = nullptr;
    std::array<QLineEdit*, 6> txtStanje{};
    std::array<QLabel*, 5> Label2{};
    std::array<QLabel*, 7> lblStanje{};
    std::array<QLabel*, 8> lblStanje1{};
    QLabel* lblStatus = nullptr;
    QLabel* lblPromena_l = nullptr;
    QLabel* lblKnjizeno = nullptr;
    QLabel* lblFiskal = nullptr;
    QLabel* lblCenovnik = nullptr;
    QLabel* lblPutnik = nullptr;
    QLabel* lblVozi = nullptr;
    std::array<QLabel*, 7> Label1{};
    std::array<QLabel*, 2> lblPDV{};
    QLabel* lbValuta = nullptr;
    std::array<QLabel*, 4> lblKup{};
    std::array<QLabel*, 2> lblKupac{};
    QMenuBar* meni = nullptr;
    QMenu* mnuRacun = nullptr;
    QMenu* mnuFilt0 = nullptr;
    QMenu* mnuSifarnici = nullptr;
    std::array<QAction*, 34> mnuRac{};
    std::array<QAction*, 8> mnuFilt{};
    std::array<QAction*, 5> mnuSif{};

    // The width of the screen the layout reads (pixels); 0: the real one.
    int sirinaEkranaZaTest = 0;
    // The day the batch invoicing dialogs count their dates from; invalid:
    // today.
    QDate danasZaTest;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void napraviDizajn();
    void napraviZaglavlje();
    // Minimum widths of the customer's code and tax-number boxes.
    void sirineKupca();
    void napraviStavke();
    void napraviMenije();
    bool OtvoriTabele();
    bool Form_QueryUnload();
    void zatvoriIzKoda();
    void otvoriListu(const UpitListe& upit);
    void poveziCFakturu();
    void stavkeMenijaPodPravom(bool omoguceno);

    void poveziZaglavlje();
    void poveziTastere();
    bool zaglavljeUUnosu() const;
    bool noviRed() const;
    void postaviPolje(const QString& kolona, const QVariant& vrednost);
    void brojPoObjektu();
    bool m_unetTekstObjekta = false;

    void nadjiTrazeni();
    QString m_trazeni;
    bool m_zatvaranjeIzKoda = false;
    bool m_zatvoreno = false;
    // A page being switched: the resizes its showing causes keep the page.
    bool m_menjaStranicu = false;
    std::unique_ptr<ado::RecordsetModel> m_modelLista;
    std::unique_ptr<ado::RecordsetModel> m_modelStavke;
    bool otvoriStavke(const QString& objekat, qint32 broj);
    void napraviRs1();

    bool zaglavljeNaRedu() const;
    void noviRedPodrazumevano();
    bool upisiNoviRed();
    bool zapamtiBrojac(qint32 broj);
    bool brisiRacun();
    QString brojUSeriji(QString& prefiks);
    QString sufiksPutnika() const;
    void zatvoriStavke();
    void prikaziBezDokumenta();
    void zakljucajStavke();
    void dugmadPoStanju();
    void prethodniDug();
    void vratiPibPolja();
    // The line grid's locked columns as the layout left them, before any
    // lock of one invoice changed them.
    QList<bool> m_kolonePoRasporedu;
    QVariant celija(int k) const;
    bool postaviCeliju(int k, const QVariant& v);
    // The line write's own values: invoice, number, operator, amounts;
    // false for a new line of an article already on the invoice.
    bool zapisStavke();
    std::optional<std::pair<qint32, double>> m_odbijenaStavka;
    void postaviBojeKolicine();
    void promeniRezimSifre(int rezim);
    // A value the cell check puts in place of the one typed.
    std::optional<QVariant> m_vrednostCelije;
    // Set when the invoice engine stops the navigator's pending action.
    bool m_akcijaOtkazana = false;
    // What a posted invoice's postings carry of its head, as it stood when
    // "Izmena" began: a save that changes it is told.
    QVariantMap m_knjizenaGlava;
    void zapamtiKnjizenuGlavu();
    void javiIzmenuKnjizeneGlave();
    // The lock of a posted invoice's lines, asked again at every write of a
    // line; the invoice already told that its postings now differ.
    std::unique_ptr<db::StavkeKnjizenog> m_stavkeKnjizenog;
    qint32 m_javljenaRazlika = 0;
    // The invoice whose texts the status bar may hold: a move to another
    // one clears them.
    qint32 m_brojUStatusu = -1;
    // The one rule of the invoice's lines at their write (posted and
    // fiscal locks), made on first use; the grid's recordset is guarded by
    // it, and a write by statements of the form's own asks it with
    // proveri() inside its transaction.
    db::StavkeKnjizenog& praviloStavki();
    // The same question asked before the user is asked what to write, in
    // a transaction of its own that writes nothing: false when refused,
    // and the refusal is told as the grid tells it.
    bool stavkeSmejuUnapred(const QList<ado::RowWrite>& izmene);
    void cuvajStavkeKnjizenog();
    bool stavkeKnjizenogOdbijene();
    void stavkeKnjizenogPosleUpisa();
    // An invoice posted to goods whose ledger step never ran says so.
    void prikaziNedovrsenoKnjizenje();
};

} // namespace vrk::invoicing
