#pragma once
// The costing editor: one window for every costing document type.  It lists
// the costings of its type (rs0, list grid `grid`), edits the header of the
// current one through the record navigator and the header boxes, and the
// lines of that costing in the items grid grdStavke over the engine's lines
// recordset (rs1).  Types below 122 are retail costings (KalkMP0/KalkMP),
// from 122 wholesale (Kalk0/Kalk); the engine cKalk tests the same boundary.
//
// The members are split by concern over several files: opening
// (frmKalkMpOtvaranje.cpp), the list and its header choices
// (frmKalkMpLista.cpp), the costing tables (frmKalkMpTabele.cpp), header
// fields (frmKalkMpZaglavlje.cpp), saving and the navigator
// (frmKalkMpUpis.cpp), record change, tabs and the operations menu
// (frmKalkMpMeni.cpp) and the line grid (frmKalkMpStavke*.cpp).

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtWidgets/QWidget>
#include <memory>
#include <optional>

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTreeWidget;
class frmStatus;

namespace vrk {
class DataGrid;
class MaskedLineEdit;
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

namespace vrk::costing {

class CelijeGrida;
class Kalkulacija;
struct PodnozjeStavki;
struct StavkaRacuna;
struct UsloviStavke;

class frmKalkMp : public QWidget
{
    Q_OBJECT
public:
    explicit frmKalkMp(QWidget* parent = nullptr);
    ~frmKalkMp() override;

    // Opens the editor for document type parPromena, standing on the costing
    // with posting key Protokol0 or, without one, number BrojDok; mTipObj is
    // the location type of the receiving-location list (0: the mode's own).
    // False when the window could not open: it has said why and closed.
    bool Prikaz(qint32& parPromena, QString& BrojDok, qint32& Protokol0, qint32 mTipObj = 0);

    // Opens (again) the connection and the header list of the type.  False
    // when it failed (the user has been told) or the tables needed a change
    // the user declined.
    bool OtvoriKalkulacije();

    // ---- header list and header controls ----------------------------------------
    // Handler of every move of rs0; reason as the recordset reports it.
    void rs0_MoveComplete(int reason);
    void cboObjekat1_LostFocus();
    void cboPdv_Validate(int index);
    void chkNabCeneFazno_Click();
    // Leave checks of the header boxes: false keeps the focus in the box.
    bool txtZagl_Validate(int index);
    void txtZagl_Change(int index);
    void txtZagl_GotFocus(int index);
    void txtZagl_LostFocus(int index);
    bool txtObjekat_Validate();
    bool txtObjekat1_Validate();
    bool txtObj0_Validate();
    bool txtTipkPdvFilt_Validate();
    // Filters the list to the store typed in txtObj0 (empty: every store)
    // and the book type in txtTipkPdvFilt; true when the focus must stay in
    // the store box (no costing of that store).
    bool PostaviFilter();

    // ---- navigator -----------------------------------------------------------------
    void Navigator_BeforeAction(int action);
    void Navigator_BeforeSave(bool* odbij);
    void Navigator_AfterAction(int action);
    void Navigator_Error(const QString& code, const QString& description, const QString& cause);
    // The navigator's delete request (frmKalkMpBrisanje.cpp): it cancels
    // the navigator's own delete whenever the header must stay.  False
    // keeps the costing.
    bool BrisiKalkulaciju();
    // A transfer's counterpart refused for a change of its own (header or
    // lines): its transfer's posting writes it.
    bool odbijenaIzmenaProtivstavke();
    // Printing the costing shown (frmKalkMpStampa.cpp).
    void StampaKalkulacije();
    // The issue document of the sending location of a transfer, filled by
    // the transfer operations; the number of that costing, 0 when none.
    qint32 KreirajRazduzenje();

    // ---- tabs and the operations menu ------------------------------------------------
    void tbsOpcije_Click(int index);
    void PuniMeni();
    void PrikaziMeni();
    void IzvrsiKomandu();
    void cmdExtra1_Click(int index);
    void cmdUpis_Click();

    // ---- posting and printing (frmKalkMpKnjizenje.cpp, frmKalkMpStampa.cpp) ----------
    // Posts the costings numbered vBrojevi (empty: the one the list stands
    // on); bPitaj asks what to post, else goods and finance are posted.
    void Knjizi(const QList<qint32>& vBrojevi, bool bPitaj);
    // The costing shown has a receipt record.
    bool PostojiZapisnik();
    // Asks for and prints the receipt record of the costing shown; true
    // when its report was started.
    bool StampaZapisnika(const QString& pitanje = QStringLiteral("Štampa zapisnika o prijemu robe"));
    // The progress window of the last run over a selection.
    QPointer<frmStatus> oStatus;
    // The dependent costs of the costing shown, applied to its lines as one
    // percentage (frmKalkMpTroskovi.cpp).
    void ZavisniTroskovi();
    // An invoice (or, with the delivery-note option, a delivery note) made
    // of the lines of the costing shown or of several costings summed
    // (frmKalkMpRacun.cpp).
    void ExportUFakturu();
    void DostavnicaPoUlazu();
    // Writes the document of type tip ("225", "226") from the line table,
    // dated as the costing shown.
    void KreirajRacun(QList<StavkaRacuna>& stavke, const QString& broj, const QString& tip, const QString& kupac,
                      const QString& objekat);
    // The receipt record of the costing shown, then its print on request
    // (frmKalkMpZapisnik.cpp).
    void Zapisnik();
    // Registers the operations above that the operations menu reaches by name.
    static void registrujOperacije();

    // ---- small operations (frmKalkMpMaleOperacije.cpp) -------------------------------
    // The day's remainder list of a location, as a report.
    void PopisOstatkaVP();
    // The lines of a wholesale costing appended to the costing shown.
    void KalkIzMagacina();
    // The costing wizard copying a supplier's costings into this editor.
    void KopijaDokumenta();
    void StampaEtiketa();
    void AmbalazaDokumenta();
    // Button 0 of the extra row: the items grid over most of the header, or
    // back under it.
    void UvecajStavke();
    // Button 4: the costing from a QR code or the inventory terminal.
    void ImportKalkulacije();
    // The list narrowed to costings with unposted lines, or the report of
    // posted costings missing from a book.
    void KontrolaKalk();
    // The posted costings (wholesale or retail) missing from the ledger, the
    // trade book, the goods ledger or the input-VAT book, as a report.
    void KontrolaKnjizenjaKalk(bool veleprodaja);
    void UnosBarkodova();
    void PrepisCenaUCenovnik();
    void ReklasacijaIzSastavnice();
    // ---- routines of the working database (frmKalkMpProcedure.cpp) ----
    void PrenosSaCarinskog();
    void NapraviNajavu();
    void UtrosakPoKalkulaciji();
    void Reklasacija();
    // Moves the list to the first header whose column holds the value;
    // false when there is none.
    bool NadjiZaglavlje(const QString& kolona, const QVariant& vrednost);
    // Reads the current header again and reloads its lines.
    void OsveziZaglavlje();
    // The current costing shown again with its lines, what a move by 0 rows
    // of the header list stands for (the list itself does not move).
    void PonovoPrikaziTekucu();
    static void registrujMaleOperacije();

    // ---- the window's keys, layout and closing (frmKalkMpProzor.cpp) ------------------
    // The window sees every key typed in one of its controls (kontrola;
    // the window itself when no control has the focus) before that
    // control does; true swallows the key.
    bool Form_KeyDown(QWidget* kontrola, QKeyEvent* e);
    bool Form_KeyPress(QWidget* kontrola, QKeyEvent* e);
    // The closing rule: false keeps the window open.  When it may close,
    // everything the window holds is let go here.
    bool Form_QueryUnload();
    void Form_Resize();
    void Form_Unload();

    // ---- state of the window ---------------------------------------------------------
    std::unique_ptr<ado::Connection> conn1;
    qint32 lPromena = 0;
    QString Tabela0;
    std::unique_ptr<ado::Recordset> rs0;
    // The engine's lines recordset (owned by cKalk).
    ado::Recordset* rs1 = nullptr;
    std::unique_ptr<Kalkulacija> cKalk;
    // Weak, as the costing holds it: the shared item object may be made
    // again while the window is open.
    QPointer<master::clsArtikal> oArtikal;
    // The engine's own location objects.
    master::Objekat* cObjekat = nullptr;
    master::Objekat* cObjekat1 = nullptr;
    std::unique_ptr<master::Promene> cPromene;
    QString sNazivPromene;
    qint32 lBroj = 0;
    bool bNivo4 = false, bNivo3 = false, bNivo2 = false;
    bool bZabranaMinus = false;
    bool bSpreman = false;
    QString sU_Objekat;
    bool bPostojiKmSat = false, bPostojiOpis = false;
    QString sNaslovKmSat;
    bool bPostojiNaziv = false;
    qint32 lMaxRedBroj = 0;
    QString sObjekat;
    bool bZakljucana = false;
    // A new header has been started and not yet saved or left.
    bool bNovi = false;
    // The designed left edge of the posting button, in pixels.
    int xUpis = 0;

    // ---- controls (also found by their object names) -----------------------------------
    RecordNavigator* Navigator = nullptr;
    QWidget* picNavig = nullptr;
    QTabBar* tbsOpcije = nullptr;
    QWidget* picOkvir[2] = {};
    DataGrid* grid = nullptr;
    QFrame* Frame1 = nullptr;
    QFrame* fraObjekat = nullptr;
    QLineEdit* txtZagl[18] = {};
    QLabel* Label1[10] = {};
    QLabel* lblPDV[10] = {};
    QComboBox* cboPdv[2] = {};
    QLabel* lblDobavljac = nullptr;
    QLabel* lblDobavljac1 = nullptr;
    QLabel* lblKnjizeno = nullptr;
    QLabel* lblObj0 = nullptr;
    QLineEdit* txtObj0 = nullptr;
    QLineEdit* txtTipkPdvFilt = nullptr;
    QLineEdit* txtObjekat = nullptr;
    QComboBox* cboObjekat = nullptr;
    QLineEdit* txtObjekat1 = nullptr;
    QComboBox* cboObjekat1 = nullptr;
    QComboBox* cboPlacanje = nullptr;
    QCheckBox* chkNabCeneFazno = nullptr;
    QCheckBox* chkPlaceno = nullptr;
    QPushButton* cmdUpis = nullptr;
    QPushButton* cmdExtra1[5] = {};
    QTreeWidget* twMeni = nullptr;
    DataGrid* grdStavke = nullptr;
    MaskedLineEdit* txtArtikal = nullptr;

    // Registers "frmKalkMp" with the registry of forms.
    static void registruj();

    // ==== the line grid ==================================================================
    // Lays out, checks and totals the lines of the costing shown; these
    // members live in frmKalkMpStavke*.cpp.
    void PodesiKoloneStavki();
    void PrikaziZbir();
    // The totals under the line grid's columns.
    void prikaziPodnozje(const PodnozjeStavki& p);
    void SakrijPdvPolja();
    void PrekiniUnosStavke();
    void DopuniNaziveStavki();
    void DodajPoljeNCena();
    // A changed cell of the current line: its engine member, then the cells
    // that follow from it.
    void IzmenaKoloneStavke(int kolona);
    // The line dialog on a new (pbNovi) or the current line.
    void PrikaziStavku(bool pbNovi);
    void UnosKomada();
    void UnosPakovanja(bool bDijalog);
    void TraziArtikal();
    // Leave check of the article entry box: false keeps the focus there.
    bool txtArtikal_Validate();
    // The navigator switched into (FormMode 2) or out of editing the lines.
    void UlazUStavke();
    void IzlazIzStavki();
    // Pack size of the article last accepted for a transfer line.
    Money curPakovanje;
    // A transfer article refused for stock keeps the entry box open.
    bool bZadrziUnosArtikla = false;
    // The line dialog, kept once opened.
    QPointer<QObject> oKalk1;
    // The article's name beside the entry box.
    QLineEdit* mskNaziv = nullptr;
    // ==== end of the line grid ===========================================================

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* objekat, QEvent* dogadjaj) override;
    // The window's own keys and its closing rule (frmKalkMpProzor.cpp).
    void showEvent(QShowEvent* dogadjaj) override;
    void closeEvent(QCloseEvent* dogadjaj) override;
    void resizeEvent(QResizeEvent* dogadjaj) override;

private:
    // The window closes itself (an opening that failed): nothing is asked.
    void zatvoriIzPrograma();
    bool m_zatvaranjeIzPrograma = false;
    void oslobodiResurse();
    // The focus is in the items grid itself, not in the article entry
    // boxes laid over it.
    bool uStavkama(QWidget* kontrola) const;
    void napraviZaglavlje();
    void zatvoriStavke();
    // The list holds no costing (its last one deleted).
    void praznaLista();
    void posaljiNaKasu();
    void razduzenjePosiljaoca();
    void prijemnicaProizvoda();
    void noviKalkulacija();
    bool potvrdiBroj();
    void postaviDugmad();
    void prikaziPartnera();
    // Writes a column of the current header row and shows it in its box.
    void postaviPolje(const QString& kolona, const QVariant& vrednost);
    // The window's type returns goods to the supplier (its header carries
    // the supplier's credit note), and the costing in hand is the storno
    // of such a return (its lines bring the goods back).
    bool povratDobavljacu() const;
    bool stornoPovrata() const;
    // Open from the save request of a new header to its end: the row and
    // the counter are written under the numbering lock in it.
    std::unique_ptr<ado::Transaction> m_upisBroja;
    void napraviStranice();
    void napraviMeni();
    void postaviPrava();
    bool obezbediKoloneStavki(QString* greska);
    bool dopuniZaglavlje();
    void PostaviKolonuMarze();
    std::unique_ptr<ado::RecordsetModel> m_modelLista;
    std::unique_ptr<ado::RecordsetModel> m_modelStavke;

    // ---- the line grid's handlers (frmKalkMpStavke*.cpp) ----
    void poveziStavke();
    void poveziListu();
    bool m_listaPovezana = false;
    CelijeGrida celijeStavke();
    UsloviStavke usloviStavke() const;
    QString objekatZaglavlja() const;
    void grdStavke_BeforeColEdit(int kolona, int taster, bool* odustani);
    void grdStavke_BeforeColUpdate(int kolona, const QVariant& nova, bool* odustani);
    void grdStavke_BeforeUpdate(bool* odustani);
    void grdStavke_Error(int broj, bool* prikazi, const QString& stanje);
    void grdStavke_PostEvent(int poruka);
    void grdStavke_RowColChange(int red, int kolona);
    void grdStavke_KeyDown(QKeyEvent* e, bool* progutaj);
    void PraviloDuplikata();
    void PromeniKolonuArtikla(const QString& naslov);
    void unosIzDijaloga(const QString& dijalog, bool komadi);
    bool artikalOdbijen(const QString& kucano);
    void prihvatiArtikal(const QString& kucano);
    bool m_stavkePovezane = false;
    // A value the rules write goes through the grid: no handler runs for it.
    bool m_kucaPravilo = false;
    bool m_proveraArtikla = false;
    // A value the cell check changed (a return's quantity made negative),
    // stored once the grid has taken the typed one.
    std::optional<QVariant> m_vrednostKolone;
    // The lock of a posted costing's lines, asked again at every write of a
    // line; the costing already told that its postings now differ.
    std::unique_ptr<db::StavkeKnjizenog> m_stavkeKnjizenog;
    qint32 m_javljenaRazlika = 0;
    // What "Knjiži" last told on the status line, and of which costing: the
    // line is cleared when the list moves to another costing while it still
    // says that, so it never speaks of another document than the one shown.
    qint32 m_statusBroj = 0;
    QString m_statusTekst;
    void zapamtiStatus(qint32 broj);
    // The remembered words of a posting run taken off the status line.
    void zaboraviStatus();
    void cuvajStavkeKnjizenog();
    bool stavkeKnjizenogOdbijene();
    void stavkeKnjizenogPosleUpisa();
};

} // namespace vrk::costing
