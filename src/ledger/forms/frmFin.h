#pragma once
// The journal-order form: one window over one pair of order tables, the
// orders being entered (Nalog/NalogBr), the general ledger (Promet/PrometBr,
// also limited to one account) or the automatic orders (tPromet/tPrometBr).
// The header navigator browses and edits the order headers, the item grid
// shows the lines of the current order and its totals in the footers; the
// commands post, close, check, copy and renumber orders through the ledger
// engine.  Every window has its own connection, rows and ledger object, so
// several may be open at once.
//
// The line entry of the item grid and the item dialog come from the ledger
// forms that register "frmFinStavkeNaloga"; this form hands them its rows,
// its ledger object and the carry-over values below.

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include "ledger/vatposting/KontaPdvNaloga.h"
#include <QtWidgets/QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QFrame;
class QGroupBox;

namespace vrk {
class DataGrid;
class RecordNavigator;
namespace db {
class StavkeKnjizenog;
}
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::ledger {

// Milliseconds of reading per step while the headers or all lines stream
// in: the window stays responsive and is painted once per step, not once
// per few hundred rows.
inline constexpr int kOdsecakCitanja = 60;

class Finansijsko;

class frmFin : public QWidget
{
    Q_OBJECT
public:
    explicit frmFin(QWidget* parent = nullptr);
    ~frmFin() override;

    // Opens the form on the line table Nalog ("Nalog", "Promet", "tPromet",
    // any letter case; empty: "Promet"), limited to the account Kto0 when
    // given, and stands on order sBrojNaloga once the headers are read.
    // False when it could not open: the form has told why and closes.
    bool Prikaz(const QString& Kto0 = QString(), const QString& Nalog = QString(),
                const QString& sBrojNaloga = QString());

    // ---- state of the form -------------------------------------------------
    QString KontoAnalitike;
    QString TrazeniNalog;
    QString TabelaStavki;      // NALOG, PROMET or TPROMET
    std::unique_ptr<ado::Connection> KonekcijaFin;
    std::unique_ptr<ado::Recordset> rs0;   // headers; empty in the all-lines view
    std::unique_ptr<ado::Recordset> rs1;   // lines of the current order (all lines in that view)
    std::unique_ptr<ado::Recordset> rsVrstePromena;
    std::unique_ptr<Finansijsko> Fin;
    QPointer<QWidget> frmStavka;
    bool bRjPrikaz = false, bIzvod = false, bPazar = false, bIos = false, bPazarSamoUplate = false;
    QString jeIzvod, jePazar;
    QString VrstaNaloga30, VrstaNaloga25;
    // The accounts the invoices of an order are posted with; also the
    // form's property "KontaPdv", which the invoice postings read.
    KontaPdvNaloga KontaPdv;
    bool bPravoBrisanja = false, bPravoIzmene = false, bPravoUnosa = false;
    bool bSirokEkran = false;
    bool bUcitan = false;
    bool bKontrolaRavnoteze = false;
    // Carry-over values of line entry: the next line starts with them.
    // Another order emptied the document and the unit and set the date to
    // the order's; the statement number runs on across orders.
    QDate PoslednjiDatum;
    QString PoslednjiDokument, PoslednjaRj;
    qint16 PoslednjiIzvod = 0;
    // The last committed cell was an amount: a save or a deletion refreshes
    // the totals.
    bool bIzmenjenIznos = false;
    // Open items matched the line while it is still being entered: the next
    // amount commit does not match it again.
    bool bPreskociZatvaranje = false;
    int m_redPreskoka = 0;  // the line whose matching left it being typed

    // ---- controls (also found by their object names) ---------------------------
    RecordNavigator* Navigator = nullptr;
    RecordNavigator* navStavke = nullptr;
    DataGrid* grdStavke = nullptr;
    DataGrid* grid = nullptr;
    DataGrid* DropKP = nullptr;
    DataGrid* DropPartneri = nullptr;
    DataGrid* DropObjekti = nullptr;
    DataGrid* DropPromene = nullptr;
    QTabBar* tbsOpcije = nullptr;
    QWidget* picOkvir[4] = {};
    QWidget* Picture1 = nullptr;
    QFrame* Frame1 = nullptr;
    QWidget* picNazivi = nullptr;
    QLabel* lblNazivKonta = nullptr;
    QComboBox* cboVrsta = nullptr;
    QLineEdit* txtZagl[3] = {};
    QLineEdit* Text3[4] = {};
    QLabel* lblNalogBr[3] = {};
    QCheckBox* chkKnjizen = nullptr;
    QGroupBox* fraOpcije = nullptr;
    QCheckBox* chkOpcije[6] = {};
    QLineEdit* txtOpcije[6] = {};
    QPushButton* cmdKnjizi = nullptr;
    QPushButton* cmdKopirajNalog = nullptr;
    QPushButton* cmdUvozPlata = nullptr;
    QPushButton* cmdRenum = nullptr;
    QPushButton* cmdUra = nullptr;
    QPushButton* cmdValuta = nullptr;
    QPushButton* cmdKopiraj = nullptr;
    QPushButton* cmdKontrola = nullptr;

    // ---- procedures other ledger forms call ----------------------------------------
    void PrikaziZbirNaloga();
    void PrikaziSveStavke();
    void RasporediKolone();
    void UcitajKontaPdv();
    // The location's own and expense accounts (empty for an empty code or an
    // unknown location).
    void DajKontaObjekta(const QString& objekat, QString& konto, QString& trosak);
    void ZakljuciNalog();
    void OznaciNeravnotezu();
    void StampajNalog(const QString& nalog, const QString& tabela);
    void StornirajStavke();
    // Binds the item grid to rs1 again (after a command re-read the lines).
    void vezujStavke();
    // The order of the current header (of the current line in the all-lines view).
    QString tekuciNalog() const;

    // ---- line entry in the item grid -------------------------------------------------
    void grdStavke_BeforeColUpdate(int kolona, const QVariant& vrednost, bool* odbij);
    void grdStavke_AfterColUpdate(int kolona);
    void grdStavke_BeforeRowColChange(bool* odbij);
    void grdStavke_RowColChange(int prethodnaKolona);
    void grdStavke_BeforeUpdate(bool* odbij);
    void grdStavke_AfterUpdate();
    void grdStavke_BeforeDelete(bool* odbij);
    void grdStavke_Error(int broj, bool* prikazi);
    void grdStavke_PostEvent(int poruka);
    // A key going down (F-keys) and a character key; *progutaj keeps it
    // from the grid.
    void grdStavke_KeyDown(int taster, int shift, bool* progutaj);
    void grdStavke_KeyPress(QChar znak, bool* progutaj);
    // Shows the order, statement and journal-date columns for checking.
    void PrikaziTehnickeKolone();
    // The line navigator's events and the moves of the lines.
    void navStavke_PreAkcije(int akcija);
    void navStavke_PosleAkcije(int akcija);
    void navStavke_Greska(const QString& kod, const QString& opis, const QString& broj);
    void Rs1_MoveComplete();
    // A line is about to be deleted: its payment links of an order being
    // entered go with it.
    void rs1_WillChangeRecord(int redBroj);
    // Whether focus entering the grid validates the control that had it
    // (off while open items are matched).
    bool causesValidation() const { return m_causesValidation; }
    // The warning beep of line entry, and how many there were since the run
    // started (a test reads them).
    static void zvuk();
    static int brojZvuka();

    // ---- commands ------------------------------------------------------------------
    void cmdKnjizi_Click();
    void cmdKontrola_Click();
    void cmdKopiraj_Click();
    void cmdKopirajNalog_Click();
    void cmdRenum_Click();
    void cmdUvozPlata_Click();
    void cmdUra_Click();
    void cmdValuta_Click();
    void tbsOpcije_Click();
    void Form_Resize();

    // ---- checks of the fields as they are left (false: the field keeps the focus)
    void cboVrsta_Validate();
    bool txtZagl_Validate(int i);
    // The order date box holds a date of the working year (shown then as
    // dd.MM.yyyy); otherwise the status bar says why not.
    bool proveriDatumNaloga();
    bool proveriBrojNovogNaloga();
    void chkOpcije_Validate(int i);
    bool txtOpcije_Validate(int i);

    // The screen width in pixels the form lays itself out for; a test sets
    // its own (0 gives the screen's again).
    static void postaviSirinuEkrana(int piksela);

signals:
    // Grid message 1: the item grid takes the focus on its line-number column.
    void porukaGridu(int poruka);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void napraviKontrole();
    void napraviOkvirZaglavlja();
    void napraviOkvirPojedinacno();
    void napraviOpcije(QWidget* roditelj);
    void napraviKoloneStavki();
    void napraviKoloneGrida();
    void napraviPadajuce();
    void Form_Load();
    bool otvori();
    void neuspehOtvaranja(const QString& opis, int broj);
    void postaviPrava();
    void UcitajOpcijeFin();
    void popuniOpcije();
    void izaberiKarticu();
    void postaviNaziveZbira();

    // header side
    void rs0_MoveComplete();
    void rs0_FetchComplete();
    void ucitajStavke();
    void zatvoriStavke();
    QString upitStavki(bool saRedosledom) const;
    void Navigator_PreAkcije(int akcija);
    void Navigator_PreUpisa(bool* odbij);
    void Navigator_PosleAkcije(int akcija);
    void Navigator_Greska(const QString& kod, const QString& opis, const QString& broj);
    void cboVrsta_Click();
    void txtZagl_Change(int i);
    void chkKnjizen_Click();
    void brojNovogNaloga(const QString& vrsta);
    // Saves a header being added under the numbering lock; false when it
    // was refused (the header stays in entry as typed).
    bool sacuvajNoviNalog();
    bool noviRed() const;
    void omoguciPoModu();
    void postaviIzvod();
    void prikaziNazive();
    void ponovoOtvoriZaglavlja(bool naPoslednji);
    void posleKnjizenja(bool rezultat, const QString& nalog);
    QString kanonskaTabela() const;

    // line entry
    void poveziStavke();
    QVariant celija(int kolona) const;
    QString tekstCelije(int kolona) const;
    bool upisiCeliju(int kolona, const QVariant& vrednost);
    bool naLiniji() const;
    bool jeAnaliticki();
    bool praviloRj();
    int vrstaNaloga() const;
    void stavkaSnimljena();
    void snimiPonovo();
    void unosRacuna(int vrsta);
    // Runs the posting of the received (bUra) or the issued invoices of the order.
    void unosRacunaKnjige(bool bUra);
    bool m_causesValidation = true;
    int m_zamenaKolone = -1;
    QVariant m_zamena;
    int m_pokusajaDuplikata = 0;
    // The number the form proposed for the header being added.
    QString m_predlozeniNalog;

    bool m_zatvaranjeIzKoda = false;
    bool m_uValidaciji = false;
    // "Odustani" is being pressed: the new order is given up, its number
    // is not weighed on the way.
    bool m_odustaje = false;
    bool m_bezOperatera = false;
    QString m_izvorRs0;
    std::unique_ptr<ado::RecordsetModel> m_modelStavki;
    std::unique_ptr<ado::RecordsetModel> m_modelZaglavlja;
    std::unique_ptr<ado::RecordsetModel> m_modelKP, m_modelPartneri, m_modelObjekti, m_modelPromene;

public:
    // The automatic orders' window, as it opens: the invoices posted to
    // goods whose ledger step never ran, named, with the offer to post it.
    void ponudiNedovrsenaKnjizenja();
    static QString porukaNedovrsenih(const QStringList& dokumenti);
    // A line written into an order posted or deleted meanwhile is refused.
    static QString porukaNalogNestao(const QString& nalog);

private:
    // The status line's word about one order (closed, not closed, nothing
    // to post) is said through statusNaloga and stands only while the
    // window shows that order: pratiStatusNaloga, run after every way the
    // current header changes, makes it follow the order shown or clears it.
    void statusNaloga(const QString& tekst);
    void pratiStatusNaloga();
    QString m_statusNalog;
    QString m_statusTekst;

    std::unique_ptr<db::StavkeKnjizenog> m_stavkeNaloga;
    void cuvajStavkeNaloga();
    bool stavkeNalogaOdbijene();
};

} // namespace vrk::ledger
