#pragma once
// "Popis" / "Nivelacije": the count and levelling editor of one kind of
// document.  The record navigator over the headers of the kind (rs0), the
// document list and the document view on two tabs, the header boxes, the
// line grid over the lines of the current header (Rs1) with its totals in
// the footers, the article typed into the box over the line's code cell,
// the posted lock, the merge of two counts, the quick entry, and the
// levelling menu with its generators, prints and labels.

#include "goods/count/PopisPodaci.h"

#include <QtWidgets/QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabBar;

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
namespace master {
class Objekat;
}
}

namespace vrk::goods {

class frmPopis : public QWidget
{
    Q_OBJECT
public:
    explicit frmPopis(QWidget* parent = nullptr);
    ~frmPopis() override;

    // Opens the editor on the kind; false (the window gone) when it could not open.
    static frmPopis* Prikaz(int mPopis, QWidget* parent = nullptr);
    static void registruj();
    // Makes the VAT views of counts and levellings (dropping one of that
    // name first) on the connection (none: the working one).
    static bool KreirajPorezNivMP(ado::Connection* c = nullptr);
    static bool KreirajPorezNivVP(ado::Connection* c = nullptr);
    static bool KreirajPorezPopisMP(ado::Connection* c = nullptr);
    static bool KreirajPorezPopisVP(ado::Connection* c = nullptr);

    bool otvori(int mPopis);
    bool OtvoriDokumente();
    void PrikaziZbirove();
    void prikaziPraznaPodnozja();
    void PostaviKoloneStavki();
    void PreracunajIznose();
    void DopuniNaziveStavki();
    void SastaviPopise();
    void BrziUnosStavki();
    void PonistiUnosStavke();
    void tbsOpcije_Click(int indeks);
    // The two prints of the navigator's print action.  An empty name asks
    // which list to print; the name printed is answered.
    QString StampaPopisa(const QString& izvestaj);
    void StampaNivelacije();
    void StampaNivelacijePdv();

    // The "Popis", "&Tabela" and "Štampa" menus by item index.
    void mnuPopis_Click(int indeks);
    void mnuNav_Click(int indeks);
    void mnuStamp_Click(int indeks);
    // The "&Nivelacije" menu by item index and its levelling tools.
    void mnuNivel_Click(int indeks);
    void AutomatskaNivelacija();
    void NivelacijaNaProdajneCene();
    void NivelacijaZaPromenuStope();
    void PrepisPopisaUNivelaciju();
    void PrepisCenaUCenovnik();
    // The shelf labels of the document shown.
    void Etikete();
    // The count-list tools on the count shown.
    void NoviPopisSaStanja();
    void AzurirajKolicinePoKnjigama();
    void PopisIzProsleGodine();
    void AzurirajTarifePoreza();
    void BrisiStavkeBezStanja();
    void SrediKolicine();
    void UpisKolicinaSaStanja();
    void StampaBlankoListe(int odgovor);
    // Posting, and the hand-over to the till, the terminal and the labels.
    void cmdUpis_Click();
    void cmdPOS_Click();
    void cmdUnitec_Click();
    void EtiketeSaBarkodom();
    void StampaGr();

    // State the editor's other procedures read.
    const VrstaPopisa& vrsta() const { return m_vrsta; }
    int lBrojDokumenta = 0;
    int mRedBroj = 0;
    bool bUnosNaziva = false;
    bool bNaziviUStavkama = false;
    bool bBrziUnos = false;
    ado::Recordset* rs0() const { return m_rs0.get(); }
    ado::Recordset* Rs1() const { return m_rs1.get(); }
    ado::Connection* conPopis() const { return m_con.get(); }
    master::Objekat* cObjekat() const { return m_objekat.get(); }

    RecordNavigator* Navigator = nullptr;
    QTabBar* tbsOpcije = nullptr;
    QWidget* picOkvir[2] = {};
    DataGrid* grid = nullptr;
    QWidget* Frame1 = nullptr;
    QLineEdit* txtObjekat = nullptr;
    QComboBox* cboObjekat = nullptr;
    QLineEdit* txtZagl[2] = {};
    QCheckBox* chkKnjizeno = nullptr;
    QLabel* lblIznos = nullptr;
    QLabel* lblBroj = nullptr;
    DataGrid* grdStavke = nullptr;
    MaskedLineEdit* txtArtikal = nullptr;
    QLineEdit* mskNaziv = nullptr;
    QPushButton* cmdUpis = nullptr;
    QPushButton* cmdPOS = nullptr;
    QPushButton* cmdUnitec = nullptr;
    QMenuBar* meni = nullptr;
    QMenu* mnuPopis = nullptr;
    QMenu* mnuNivelacije = nullptr;
    QMenu* mnuStampa = nullptr;
    QMenu* mnuTabela = nullptr;
    QAction* mnuSastavi = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void napraviKontrole();
    void napraviMenije();
    void rs0_MoveComplete();
    void posleAkcije(int akcija);
    void preAkcije(int akcija);
    void zakljucaj();
    void zatvoriStavke();
    bool naRedu() const;
    void txtZagl_GotFocus();
    void grid_SelChange();
    bool kljuceviForme(QKeyEvent* e);
    void zatvoriPodatke();
    void rasporedi();
    // The data again after a posting or a tool, standing on the document Broj.
    void ponovoNa(int broj);
    // The lines of the document shown read again.
    void osveziStavke();
    bool imaStavki() const;
    // The line being typed in the lines written; false when the grid or
    // the window refused it (and said why).
    bool upisiOtkucanuStavku();
    int tipObjekta() const;
    void napraviPorezNivMP();

    // Line entry.
    void poveziStavke();
    QVariant celija(int kolona) const;
    bool postaviCeliju(int kolona, const QVariant& v);
    void BeforeColEdit(int kolona, int taster, bool* odustani);
    bool txtArtikal_Validate();
    void PostEvent(int poruka);
    void BeforeColUpdate(int kolona, const QVariant& stara, const QVariant& nova, bool* odustani);
    void BeforeUpdate(bool* odustani);
    void RowColChange(int red, int kolona);
    void AfterUpdate();
    void Error(int broj, bool* prikazi, const QString& sqlState);
    void UnboundColumnFetch(int red, int kolona, QVariant* vrednost);
    void KeyDown(QKeyEvent* e, bool* progutan);
    void dopuniArtikal(bool izKutije);
    // The lines of the document shown read again from the books of the
    // location its header now names.
    void procitajKnjigeStavki(const QString& objekat);
    void postaviIznos(const QVariant& kolicina, const QVariant& cena);

    VrstaPopisa m_vrsta;
    std::unique_ptr<ado::Connection> m_con;
    std::unique_ptr<PopisPodaci> m_podaci;
    std::unique_ptr<ado::Recordset> m_rs0;
    std::unique_ptr<ado::Recordset> m_rs1;
    std::unique_ptr<ado::RecordsetModel> m_model0;
    std::unique_ptr<ado::RecordsetModel> m_model1;
    std::unique_ptr<ado::Transaction> m_upisNovog;
    std::unique_ptr<master::Objekat> m_objekat;
    QString m_sifraObjekta;
    // The location whose books filled the lines shown.
    QString m_objekatStavki;
    bool m_pravo[5] = {};
    bool bSpreman = false;
    bool bNovi = false;
    bool m_izPrograma = false;
};

} // namespace vrk::goods
