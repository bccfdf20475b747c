#pragma once
// The service-invoice form ("Fakturisanje usluga / Knjižna odobrenja"):
// invoices for services, proformas, advance invoices and credit notes in
// their own heads (RacunU0) and lines (RacunU).  The list of heads of the
// workstation's location filter is fetched while the form is already
// shown; the lines of the current head come with every move.  Posting,
// printing, storno, copies and exports go to the invoice engine, which the
// form binds to itself and which asks it back to reopen its data.

#include "invoicing/engine/FakturaForma.h"
#include "platform/core/Money.h"

#include <QtWidgets/QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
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
class DataGrid;
class RecordNavigator;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
namespace master {
class Objekat;
class Promene;
}
}

namespace vrk::invoicing {

class Faktura;
class clsRabati;

// The code an item is looked up by: an in-store EAN-13 ("27", "28", "29")
// by its first seven characters, anything else whole.
QString kodArtiklaZaPretragu(const QString& tekst);
// The whole days a days-of-credit text begins with ("15 dana" -> 15).
int daniIzTeksta(const QString& tekst);

class frmFakturaUsluge : public QWidget, public FakturaForma
{
    Q_OBJECT
public:
    explicit frmFakturaUsluge(QWidget* parent = nullptr);
    ~frmFakturaUsluge() override;

    // Opens the form on type lProm over the line table mTabela ("RacunU"),
    // standing on the document Protokol0 or BrojDok.  False when it could
    // not open; it has then closed itself.
    bool Prikaz(qint32 lProm = 229, const QString& mTabela = QStringLiteral("RacunU"), const QString& BrojDok = {},
                qint32 Protokol0 = 0);
    static void registruj();

    // ---- opening ---------------------------------------------------------------
    virtual bool OtvoriTabele();
    bool OtvoriZaglavlja();
    void PuniListuArtikala();
    void PostaviNazivKolone();

    // ---- recordset events --------------------------------------------------------
    void rs0_FetchProgress(qint64 Progress, qint64 MaxProgress);
    void rs0_FetchComplete();
    virtual void rs0_MoveComplete();
    // False refuses the write of the current line (a price of 0).
    bool rs1_WillChangeRecord();
    void ZbirDokumenta();
    // The footers from the totals held (cIznos ...).
    void prikaziZbirove();
    void prikaziBezDokumenta();
    void tbsOpcije_Click();
    void DajDugPartnera();

    // ---- header boxes, location, item code ----------------------------------------
    void txtZagl_Change(int Index);
    virtual void txtZagl_GotFocus(int Index);
    void txtZagl_Validate(int Index, bool* Cancel);
    void txtObjekat_Change();
    void txtObjekat_Validate(bool* Cancel);
    void txtArtikal_Validate(bool* Cancel);
    // True: rs exists, is open, has rows and is adding one; empty otherwise.
    QVariant NoviZapis(const ado::Recordset* rs) const;

    // ---- header ------------------------------------------------------------------
    virtual void cboPromena_Click();
    // The type list on the document's own type: a pick it did not take
    // (while browsing) is not left standing, and a new document shows its own.
    void prikaziVrstu();
    virtual void cboObjekat_Validate();
    // The form's own number by location (the letter of the location, the
    // next of the highest number stored there for the type).
    QString DajBroj();
    void cboPdv_Validate(int Index);
    void cboPlacanje_GotFocus();
    // False keeps the focus in the field.
    virtual bool mskDatum_Validate(int Index);
    // The first date box whose text is no date (its reason then in the
    // status bar), nullptr when both read as dates.
    QLineEdit* neprocitanDatum();
    void lblPromena_Change();

    // ---- commands ------------------------------------------------------------------
    virtual void cmdUpis_Click();
    void cmdUExcel_Click();
    void cmdPdf_Click();
    virtual void mnuRac_Click(int Index);
    void mnuSif_Click(int Index);
    virtual void StampajRacun();
    void PosaljiRacun();
    Faktura* pripremiCFakturu();
    virtual void cFaktura_OtvoriBazu();
    void cFaktura_PostaviBroj(qint32 lPoz);

    // ---- navigator -------------------------------------------------------------------
    // Before a save writes the boxes: the invoice date gets the check of
    // leaving its box, whichever control holds the focus.
    virtual void Navigator_PreUpisa(bool* odbij);
    virtual void Navigator_PreAkcije(int akcija);
    virtual void Navigator_PosleAkcije(int akcija);
    virtual void Navigator_Greska(const QString& kod, const QString& opis, const QString& uzrok);

    // ---- item lines --------------------------------------------------------------
    void grdStavke_BeforeColEdit(int k);
    virtual void grdStavke_BeforeColUpdate(int k, const QVariant& nova, bool* cancel);
    void grdStavke_AfterColUpdate(int k);
    virtual void grdStavke_BeforeUpdate(bool* cancel);
    void grdStavke_AfterUpdate();
    // Takes the refusal of a line priced at 0 off the status bar.
    void skiniOdbijanjeReda();
    void grdStavke_RowColChange(int prethodniRed, int prethodnaKolona);
    void grdStavke_PostEvent(int poruka);
    void grdStavke_Error(int broj, bool* poruka, const QString& sqlState);
    // True when the key was the grid's (F9, F11, Esc).
    virtual bool grdStavke_KeyDown(QKeyEvent* e);
    void PonistiIzmeneStavke();
    void ProveriDupliArtikal();
    QVariant cenaSaPdvReda(int red) const;

    // ---- window ---------------------------------------------------------------------
    virtual bool Form_KeyDown(QWidget* kontrola, QKeyEvent* e);
    void Form_Resize();

    // ---- FakturaForma ----------------------------------------------------------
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
    // The copy's lines get their prices with VAT as the opening gives them.
    bool dopuniKopiju(ado::Connection& c, qint32 broj) override;

    // Where the menu hands a member to the invoice engine: by default the
    // engine runs it; a test looks at the member instead.
    std::function<void(Faktura&, const QString& clan)> pozivClana;

    // ---- state ------------------------------------------------------------------------
    std::unique_ptr<ado::Connection> conn1;
    std::unique_ptr<ado::Recordset> rs0;
    std::unique_ptr<ado::Recordset> rs1;
    std::unique_ptr<ado::Recordset> rsPutnici;
    std::unique_ptr<ado::Recordset> rsArtikli;
    std::unique_ptr<Faktura> cFaktura;
    std::unique_ptr<clsRabati> cRabat;
    std::unique_ptr<master::Objekat> cObjekat;
    std::unique_ptr<master::Promene> cPromene;
    QString Tabela0 = QStringLiteral("RacunU");
    QString Tabela00 = QStringLiteral("RacunU0");
    qint32 lBroj = 0;
    qint32 lRedBroj = 0;
    qint32 lPromena = 0;
    qint32 lPromenaPrikaza = 229;
    QString sObjekat;
    QString sObjekatListe;
    QString sFilter;
    bool bSaPorezom = false;
    qint32 lPozicija = 0;
    bool bUcitano = false;
    bool bTip229 = false;
    bool bImaPartnerGk = false;
    // A head added through the navigator and not saved yet.
    bool bNoviDokument = false;
    bool bPravoNivo4 = false, bPravoNivo3 = false, bPravoNivo2 = false;
    float PopustKupca = 0;
    Money cDug, cDugUValuti;
    Money cIznos, cRabatIz, cIznosPoreza, cIznosSaPdv;
    // Set once a control of the form has had the focus.
    bool bImaoFokus = false;
    // The item list carries the total rate of each item's tariff (Stopa).
    bool bStopaTarifeUListi = false;

    // ---- controls ------------------------------------------------------------------
    RecordNavigator* Navigator = nullptr;
    QProgressBar* pbFaktura = nullptr;
    QPushButton* cmdUpis = nullptr;
    QPushButton* cmdUExcel = nullptr;
    QPushButton* cmdPdf = nullptr;
    QGroupBox* fraObjekat = nullptr;
    QLineEdit* txtObjekat = nullptr;
    QComboBox* cboObjekat = nullptr;
    QTabBar* tbsOpcije = nullptr;
    std::array<QWidget*, 3> picOkvir{};
    DataGrid* grid = nullptr;
    DataGrid* grdStavke = nullptr;
    DataGrid* DropArtikli = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* fraKupac = nullptr;
    std::array<QLineEdit*, 13> txtZagl{};
    std::array<QLineEdit*, 2> mskDatum{};
    std::array<QCheckBox*, 1> chkZagl{};
    std::array<QComboBox*, 2> cboPdv{};
    QComboBox* cboPlacanje = nullptr;
    QComboBox* cboPromena = nullptr;
    QLineEdit* txtArtikal = nullptr;
    QLineEdit* mskNaziv = nullptr;
    std::array<QLineEdit*, 6> txtStanje{};
    std::array<QLabel*, 8> Label2{};
    std::array<QLabel*, 2> lblKupac{};
    QLabel* lblPutnik = nullptr;
    QLabel* lblKnjizeno = nullptr;
    QLabel* lblPromena_l = nullptr;
    QMenuBar* meni = nullptr;
    QMenu* mnuRacun = nullptr;
    QMenu* mnuSifarnici = nullptr;
    std::array<QAction*, 15> mnuRac{};
    std::array<QAction*, 5> mnuSif{};

    // The width of the screen the layout reads (pixels); 0: the real one.
    int sirinaEkranaZaTest = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Registers the form under `ime`, each opening on a new one from `nova`.
    static void registrujKao(const QString& ime, const std::function<frmFakturaUsluge*()>& nova);
    QString brojDokumenta();
    // The number a new head is proposed and renumbered by its location with.
    virtual QString brojNovogDokumenta() { return brojDokumenta(); }
    virtual void popuniStavku();
    QVariant celija(int k) const;
    void postaviCeliju(int k, const QVariant& v);
    // A line's rate changed with its typed tariff: the price with VAT and
    // the amount follow the net price already on the line.
    void stopaPromenjena(double stopa);
    // The lines' recordset, made once: every line it writes, by the grid or
    // by a move off a line the form changed, recomputes the totals.
    void napraviRsStavki();
    // Rate, price with VAT and amount of the current line at the rate.
    void primeniStopu(double stopa);
    virtual void dugmadPoStanju();
    void pozovi(const QString& clan, const std::function<void(Faktura&)>& f);
    bool zaglavljeNaRedu() const;
    bool noviRed() const;
    QVariant polje(const QString& ime) const;
    void postaviPolje(const QString& kolona, const QVariant& vrednost);
    // The head and its lines deleted once the engine has allowed it.
    virtual bool brisiDokument();

private:
    void napraviDizajn();
    void napraviZaglavlje();
    void napraviStavke();
    void napraviMenije();
    void poveziZaglavlje();
    void poveziPolja();
    bool upisiNoviDokument();
    void vratiPibPolja();
    void prethodniDug();
    void otvoriStavkeZaUnos();
    bool Form_QueryUnload();
    void zatvoriIzKoda();
    void nadjiTrazeni();
    void otvoriStavke();
    void noviDokument();
    void poveziCFakturu();
    void brojStavke(bool izPoruke11);
    double kolicinaPodrazumevana() const;
    void stopeNaDan(const QDate& datum);
    bool pdvUkljucen(const QDate& datum) const;

    QString m_trazeni;
    // A value the cell check puts in place of the one typed.
    std::optional<QVariant> m_zamena;
    // The line (grid row) whose tariff the user typed, -1 for none.
    int m_redUkucaneTarife = -1;
    bool m_zbirNaCekanju = false;
    // A press of the mouse in the lines is moving the cursor.
    bool m_klikUStavkama = false;
    bool m_zatvaranjeIzKoda = false;
    bool m_zatvoreno = false;
    bool m_akcijaOtkazana = false;
    bool m_traziPartnera = false;
    std::unique_ptr<ado::RecordsetModel> m_modelLista;
    std::unique_ptr<ado::RecordsetModel> m_modelStavke;
    std::unique_ptr<ado::RecordsetModel> m_modelArtikala;
};

} // namespace vrk::invoicing
