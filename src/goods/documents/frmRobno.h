#pragma once
#include <QtCore/QPointer>
// The goods document form: the headers of the goods ledger (Robno) of one
// document type and location, or of all, with the lines (RobnoStavke) of
// the current document.  The form keeps its own connection and rows; the
// posting command hands the current document to the invoice book and, for
// the types that go to the general ledger, to the automatic posting engine.

#include "platform/core/Money.h"

#include <QtCore/QPair>
#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <QtWidgets/QWidget>
#include <functional>
#include <memory>

class QCloseEvent;
class QComboBox;
class QKeyEvent;
class QResizeEvent;
class QFrame;
class QGroupBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace vrk {
class DataGrid;
class DataGridColumn;
class RecordNavigator;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
class Transaction;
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

namespace vrk::goods {

class clsRobno;

class frmRobno : public QWidget
{
    Q_OBJECT
public:
    explicit frmRobno(QWidget* parent = nullptr);
    ~frmRobno() override;

    // Shows the form on document type lProm (0 all) over the locations of
    // kind Tip, standing on the document Protokol0 or, without one, on the
    // number BrojDok.  A document found by its key writes its type into
    // lProm.  False when the form could not open (it has closed itself).
    bool Prikaz(qint16& lProm, qint32& Tip, QString& BrojDok, qint32& Protokol0);
    // (Re)opens the connection and the header list for the current filters.
    bool OtvoriDokumente();

    void cmdKnjizi_Click();
    void cboPdv_Validate(int index);

    // The navigator's delete: un-posts and removes the current document, or
    // writes its storno.  True when the document was deleted (the form then
    // drops it from the list itself).
    bool BrisiDokument();
    // The storno of the current document; its key, or 0 when none was written.
    qint32 StornoDokumenta();
    // The current input written as an output by the copy fields.
    void KopijaDokumenta();
    // A kitchen dispatch (form opened on 227) copied into the other bookkeeping.
    void KopijaDokumentau05();
    // A transfer (233) written as the input of the receiving location, in
    // whichever window it is typed or changed.
    void KopijaDokumentauUlaz();
    // The output of a transfer between warehouses (127) in the location the
    // goods come from, made or made again from the receipt's lines and
    // linked from its Protokol1, so that the sending location's stock goes
    // down by what its account is credited with.
    void ParniIzlazPrenosa();
    void cmdOpc_Click(int index);
    void cmdKontrolaFin_Click();
    void tbsOpcije_Click(int index);
    // False keeps the focus in the field.
    bool txtKopija_Validate(int index);
    // The location list widened to every kind when the code typed names a
    // location the list (filled for one kind) does not hold.
    void prosiriListuObjekata(const QString& kod);
    void txtObjekat_Change();
    bool txtObjekat_Validate();
    void txtObjekat_DblClick();
    // ---- navigator actions and the lines of the current document ----------
    // The navigator announces an action (0 save, 1 cancel, 2 new, 3 edit,
    // 4 delete, 5 open or close the lines, 6 print) before and after it.
    void Navigator_BeforeAction(int action);
    void Navigator_BeforeSave(bool* odbij);
    void Navigator_AfterAction(int action);
    // A database error of an action: its SQL state and text.
    void Navigator_ActionError(const QString& code, const QString& description);
    // The header list moved: the current document's lines are read.
    void rs0_MoveComplete();
    void rs0_FetchComplete();
    // Lays the header frame out for the type loaded in cPromena.
    void PostaviZaglavlje();
    // The header frame's height for the rows now visible.
    void visinaZaglavlja();
    // A header added by the navigator, not yet saved or cancelled.
    bool bNoviDokument = false;

    // ---- state ------------------------------------------------------------
    std::unique_ptr<ado::Connection> conRobno;
    std::unique_ptr<ado::Recordset> rs0;
    std::unique_ptr<ado::Recordset> rs1;
    std::unique_ptr<master::Objekat> cObjekat;
    std::unique_ptr<master::Objekat> cUObjekat;
    std::unique_ptr<master::Promene> cPromena;
    // The type the form was opened for (a key's type included); it
    // restricts the list, 0 lists every type.
    qint32 mPromenaPocetna = 0;
    // The location the list is restricted to; empty lists every location.
    QString mObjekat;
    // The key of the current document.
    qint32 mProtokol = 0;
    int iDecNabCena = 2;
    bool bMarevankaIni = false;
    bool bMarevanka = false;
    bool bImaKnjizeno = false;
    // The list carries the link of a storno to the document it reverses
    // (books made before it do not).
    bool bImaVezuStorna = false;
    bool bPravoUlaz4 = false, bPravoUlaz3 = false, bPravoUlaz2 = false;
    bool bUcitano = false;
    bool bFetchGotov = false;
    bool bUlaz = false;
    // The form's document type (of the list, or of the last new document)
    // and the type the lines grid is laid out for (0: to be laid out).
    qint32 mPromena = 0;
    qint32 mPromenaPrikaz = 0;
    // Positions of the lines grid's columns the handlers address by number;
    // a layout without such a column leaves the position as it was.
    int iKolKolicina = 0, iKolCena = 0, iKolNabCena = 0, iKolProdCena = 0, iKolRabat = 0;
    int iKolIznosUlaz = 0, iKolIznosIzlaz = 0, iKolPlanCena = 0, iKolStopa = 0, iKolSifra = 0;

    // Lays the lines grid out for the document shown (Ulaz, Marevanka,
    // cPromena) and the form's type mPromena.
    void PostaviKoloneStavki();

    // ---- totals and recapitulation ---------------------------------------
    // The footers of the lines grid from the lines of the document shown.
    void PrikaziZbirove();
    // F9: the document's values in the recapitulation window.
    void RekapitulacijaDokumenta();
    Money mZbirIznos, mZbirNabavna, mZbirRabat, mZbirPorez, mZbirProdajna, mZbirPlan;
    // cmdZtr: the dependent costs of a 145 spread over the lines' prices.
    void KalkulacijaNabavnihCena();

    // ---- printing and option tabs ------------------------------------------
    // The navigator's print: the document shown with its report of "Robno.xml".
    void StampajDokument();
    // The description of a goods document type; "Dokument" when unknown.
    QString NazivPromene(qint32 promena);
    // The copy panel's defaults for the document shown.
    void PripremiPrenos();
    // What a print hands the report window: the report, the document's
    // title and the values of named report fields.
    struct Stampa
    {
        QString izvestaj, naslov;
        QList<QPair<QString, QString>> parametri;
    };
    // Where the print goes: the report window, unless a test installs its
    // own (an empty one restores the window).
    using Stampac = std::function<void(const Stampa&, std::shared_ptr<ado::Recordset>)>;
    static void postaviStampac(Stampac s);
    // The goods document types (100 and above), read on first use.
    std::unique_ptr<ado::Recordset> rsPromene;

    // ---- controls ---------------------------------------------------------
    QComboBox* cboPlacanje = nullptr;
    QComboBox* cboObjekat = nullptr;
    QLineEdit* txtObjekat = nullptr;
    QComboBox* cboObjekat1 = nullptr;
    QLineEdit* txtObjekat1 = nullptr;
    QComboBox* cboPdv[2] = {nullptr, nullptr};
    QLineEdit* txtZagl[16] = {};
    QLineEdit* txtOpis = nullptr;
    QLineEdit* txtRNalog = nullptr;
    QLabel* lblDobavljac[2] = {nullptr, nullptr};
    // Header captions that follow the document type: the partner and
    // invoice captions (lblProm), the VAT and sales-representative
    // captions (lblPDV), and the counter-location caption.
    QList<QLabel*> lblProm;
    QList<QLabel*> lblPDV;
    QLabel* lbluObjekat = nullptr;
    QFrame* fraObjekat = nullptr;
    QPushButton* cmdZtr = nullptr;
    QPushButton* cmdKnjizi = nullptr;
    QGroupBox* Frame1 = nullptr;
    DataGrid* grid = nullptr;
    DataGrid* grdStavke = nullptr;
    RecordNavigator* Navigator = nullptr;
    QTabBar* tbsOpcije = nullptr;
    // The tabs' panels: the document list, the document, copy and transfer.
    QWidget* picOkvir[3] = {};
    QGroupBox* fraKopija = nullptr;
    QGroupBox* fraPrenos = nullptr;
    QGroupBox* fraKontrola = nullptr;
    QLineEdit* txtKopija[4] = {};
    QLabel* lblKopija[4] = {};
    QLabel* lblObj11 = nullptr;
    QLineEdit* txtFajl = nullptr;
    QPushButton* cmdOpc[3] = {};
    QPushButton* cmdKontrolaFin = nullptr;

    // ---- closing the line entry -------------------------------------------
    // Holds the lines against the header's amounts (warnings only), then in
    // one transaction rebuilds the stock, stamps the operator, refreshes the
    // tariffs and marks the document posted; a failure changes nothing.
    void ZakljuciDokument();
    // The current document's line tariffs and VAT rates from the items;
    // leaves rs1 closed.  False when a statement failed.
    bool OsveziTarife();

    // ---- header entry -----------------------------------------------------
    // The checks of the header boxes when they are left; false keeps the
    // focus in the box, with the reason in the status bar.
    bool txtZagl_Validate(int index);
    void txtZagl_GotFocus(int index);
    void txtZagl_Change(int index);
    // "*" in the partner box, its double click and F4 open the partner browser.
    void txtZagl_DblClick(int index);
    bool txtRNalog_Validate();

    // Registers "frmRobno" with the registry of forms.
    static void registruj();

    // ---- line entry (frmRobnoStavke.cpp, frmRobnoArtikal.cpp) -------------
    void grdStavke_BeforeColEdit(int kolona, int taster, bool* odustani);
    void grdStavke_BeforeColUpdate(int kolona, const QVariant& stara, const QVariant& nova, bool* odustani);
    void grdStavke_AfterColUpdate(int kolona);
    // A selling price typed for a transfer whose other side keeps the item
    // at another price: refused in its cell.
    void odbijCenuPrenosa(const QVariant& nova, bool* odustani);
    void grdStavke_BeforeUpdate(bool* odustani);
    void grdStavke_AfterUpdate();
    void grdStavke_PostEvent(int poruka);
    void grdStavke_RowColChange(int red, int kolona);
    void grdStavke_Error(int broj, bool* prikazi, const QString& stanje);
    void grdStavke_KeyDown(QKeyEvent* e, bool* progutaj);
    // The grid lost the focus.
    void grdStavke_Validate();
    void TraziArtikal();
    // False keeps the focus in the code box.
    bool txtArtikal_Validate();
    // The line number given last and the stock of the article entered last.
    qint32 mRedBroj = 0;
    double mZalihe = 0;

    // ---- frame: size, keys and closing ------------------------------------
    // Every key of the form's controls comes here first; true swallows it.
    bool Form_KeyDown(QWidget* kontrola, QKeyEvent* e);
    // False keeps the form open (an edit is under way and the user said No).
    bool Form_QueryUnload();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Form_Load();
    void noviDokument();
    bool proveriProtokol();
    // The current header is a transfer (a type of the internal flag) into
    // its own location or naming no other location, or a shop's transfer
    // into a warehouse with no shop at either end: the user is told and
    // true answered, so that the save, the closing of the lines or the
    // posting stops.
    bool odbijPrenosUSvojObjekat();
    // The location rules of that check alone, without the prices.
    bool odbijDrugiObjekat();
    // The current document is a transfer's paired document or the goods
    // document of another window's own document (a costing, an invoice, a
    // write-off, a till sale): the user is told where it is deleted or
    // stornoed (brisanje), or changed and posted, and true answered.
    bool odbijTudjiDokument(bool brisanje);
    // A transfer into a location kept at selling prices brings an item in
    // at another price than the one the location keeps the item it holds
    // at: the reason told (the levelling that changes the price), else
    // empty.  stavka: the line's columns by lower-case name.
    QString razlikaCenePrijema(qint32 sifra, const QVariantMap& stavka, const QString& artikal);
    // The same for every stored line of the current document: the user is
    // told the first and true answered.
    bool odbijCenuPrijema();
    // A stored line of the current document whose item a levelling posted
    // after it repriced at the document's location, written again with
    // `kolicina` at `cena`: the refusal (the levelling named, what to do),
    // else empty, with *knjizena the price the line moved the item at when
    // it is written as it was (0 where no levelling came between).
    QString izmenaPosleNivelacije(qint32 sifra, double kolicina, Money cena, Money* knjizena);
    QString parPosleNivelacije(qint32 protokol, qint32 sifra, double kolicina);
    // A delivery note or an internal receipt typed alone: where the other
    // location's side of the transfer is made (empty for other documents).
    QString napomenaDrugeStrane() const;
    void upisiBrojace();
    void dozvoleStavki();
    void ponoviRed();
    void zatvoriStavke();
    void vezaBrojevaPartnera(bool vezani);
    // Reads the current row's lines again, as a move onto it does.
    void UcitajStavke() { rs0_MoveComplete(); }
    void napraviZaglavlje();
    void izaberiPartnera();
    void upisiPartnera();
    // The partner's name label: the row's (`upisan` false) or the one just
    // typed, and none for a type without a partner row.
    void prikaziNazivPartnera(bool upisan);
    // A value of the current row, the bound box showing it too.
    void postaviPolje(const QString& kolona, const QVariant& vrednost, QLineEdit* polje = nullptr);
    bool uUnosu() const;
    bool noviRed() const;
    void omoguciKnjigePdv(bool omoguci);
    bool objekatVezan() const;
    void objekatIzabran(const QString& kod);
    bool proveriIznoseZakljucenja(clsRobno& robno);
    bool zakljuciUTransakciji(clsRobno& robno, const QString& objekat, bool oznaci = true);
    // Leaving the window in line entry: the stored lines' stock rebuilt,
    // the document left unclosed.
    void osveziZaliheNaIzlazu();
    // The locations and items the lines held when they were opened: an item
    // taken out of the document must have its stock rebuilt as well.
    void zapamtiArtikle();
    QSet<QPair<QString, qint32>> m_artikliPreStavki;
    // line entry
    void PoveziStavke();
    void PoveziUnosArtikla();
    void PredloziStavke(master::clsArtikal* a);
    // The proposals of a transfer's line from the location it comes from.
    void PredloziPrenos(master::clsArtikal* a, bool imaStanje);
    // The pair whose prices a transfer between warehouses (127) moves its
    // items at the sending location at, where the document is a storno or
    // the original of one: the other one's pair (0 none, -1 unreadable).
    qint32 parPoVeziStorna(ado::Connection& c, qint32 protokol, const QString& objekat, const QString& posiljalac) const;
    // The purchase price a 127's line takes its item in at: that of the
    // linked pair (*poVezi), else the sending location's average.
    Money nabavnaUPrenosu(qint32 sifra, bool* poVezi = nullptr);
    void PromeniKolonuArtikla();
    void OdustaniOdStavke();
    DataGridColumn* kolonaStavke(int polozaj) const;
    QVariant celija(int polozaj) const;
    QVariant celija(const QString& polje) const;
    bool postaviCeliju(int polozaj, const QVariant& v);
    bool postaviCeliju(const QString& polje, const QVariant& v);
    qint32 protokolDokumenta() const;
    QString objekatDokumenta() const;
    master::clsArtikal* artikalStavke();
    void ucitajArtikalStavke();
    QLineEdit* poljeArtikla() const;
    void sakrijUnosArtikla();
    void pratiRedUnosaArtikla();

    void napraviOpcije();
    // The current document's lines, in the order of the line list, by
    // column names in small letters (as every database can give them).
    QList<QVariantMap> stavkeIzvora() const;
    void upisiUDnevnik(const QString& dogadjaj);
    void ukloniIzListe();
    // The list read again standing on the document `protokol` (else on
    // `inace`), gone over to that document's location where the list was
    // read for another one.
    void prikaziDokument(qint32 protokol, qint32 inace);
    // After a save: the document shown, saved at another location than the
    // list's, is shown in the list of its own location.
    void pratiDokumentUListi();
    // The type of the document shown (0 off the list's rows).
    qint32 promenaReda() const;
    // The location the list was read for (mObjekat then); empty: every one.
    QString m_objekatListe;
    void ocistiZbirove();
    bool rasporediTroskove(qint32 protokol, Money troskovi);
    std::unique_ptr<ado::RecordsetModel> m_modelStavke;
    std::unique_ptr<ado::RecordsetModel> m_modelLista;
    QString m_objekatUcitan;
    // A new header's save: the key check, the row and the counters are one
    // transaction, from the announcement of the save until its end.
    std::unique_ptr<ado::Transaction> m_upisNovog;
    // The lock of a posted document's lines, asked again at every write of
    // a line; the document already told that its postings now differ.
    std::unique_ptr<db::StavkeKnjizenog> m_stavkeKnjizenog;
    qint32 m_javljenaRazlika = 0;
    // Why the header box left last was refused, and whether that is told in
    // a box of its own; the refused box shows the reason when it takes the
    // focus back, in place of its help line.
    QString m_razlogOdbijanja;
    bool m_odbijanjeUPoruci = false;
    QPointer<QWidget> m_odbijenoPolje;
    void cuvajStavkeKnjizenog();
    bool stavkeKnjizenogOdbijene();
    void stavkeKnjizenogPosleUpisa();
};

} // namespace vrk::goods
