#pragma once
// The document editor that the two receiving windows are built on: the
// header list `grid` over rs0 behind the first tab, the header boxes and
// the lines grid `grdStavke` over rs1 behind the second, the overview
// `grid2` behind the third, the floating article entry `txtArtikal`, the
// record navigator with the status buttons on top.  What tells the
// terminal documents from the announcements comes through the hooks.

#include "commercial/editor/OblikPorudzbe.h"

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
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
}
namespace invoicing {
class clsRabati;
}
namespace master {
class LineGrid;
class Partner;
}
}

namespace vrk::commercial {

// What one receiving window is, as data.
struct OblikPrijema
{
    QString ime;            // the form's name
    QString naslov;         // window caption
    QString okvir;          // Frame1's caption
    QString pocetniStatus;  // labOvjera's caption before a move
    QStringList dugmad;     // comOvera's captions by index
    int dugmeKalkulacije = -1;
    QString tabelaStavki;   // the lines' unique table
    QString upitStavki;     // the lines query; the header key is appended
    QString kljucStavke;    // the resync clause of one line
    QString kljucZaglavlja; // rs0's key column
    QString nemaZaglavlja;  // StatusPanel when the list has no current row
    QString nemaVise;       // ... when the last row was deleted
    QList<KolonaStavke> kolone;
    QStringList poljaZaglavlja;   // txtZagl's fields by index, empty: no box
    QStringList nasloviZaglavlja;
    int sirina = 0;  // design client area, twips
};

// The lines grid of a receiving window: the announcement's 11 columns (the
// received quantity locked, the announced one and the extra discount
// beside it), the terminal document's 10 (with its line number).
QList<KolonaStavke> koloneStavkiPrijema(bool najava);

class UrednikPrijema : public QWidget
{
    Q_OBJECT
public:
    UrednikPrijema(OblikPrijema oblik, QWidget* parent = nullptr);
    ~UrednikPrijema() override;
    const OblikPrijema& oblik() const { return m_oblik; }

    // ---- controls (their objectName is the name given) ----------------------
    RecordNavigator* Navigator = nullptr;
    QTabBar* tbsOpcije = nullptr;
    QWidget* picOkvir[3] = {};
    DataGrid* grid = nullptr;
    QGroupBox* Frame1 = nullptr;
    QList<QLineEdit*> txtZagl;  // nullptr where an index has no box
    QLabel* labOvjera = nullptr;
    DataGrid* grdStavke = nullptr;
    MaskedLineEdit* txtArtikal = nullptr;
    QLineEdit* mskNaziv = nullptr;
    DataGrid* grid2 = nullptr;
    QList<QPushButton*> comOvera;
    QCheckBox* chkSve = nullptr;
    QPushButton* cmdPregled[3] = {};

    // ---- state ----------------------------------------------------------------
    std::unique_ptr<ado::Recordset> rs0;
    std::unique_ptr<ado::Recordset> rs1;
    std::unique_ptr<ado::Recordset> rsPregled;
    std::unique_ptr<invoicing::clsRabati> cRabati;
    bool mPrijem = true;
    // The key of the current header (TekuciPrijemID, BrojNajave).
    qint32 tekuciKljuc = 1;

    // The form's own connection: conLokal or conPrs.
    virtual ado::Connection* konekcija() const = 0;
    // (Re)opens the connection and the lists; false after the reason was
    // told.
    virtual bool OtvoriDB() = 0;

    void PostaviKoloneStavki();
    void tbsOpcije_Click();
    void rs0_MoveComplete();
    virtual void PrikaziUkupno() = 0;
    void TraziArtikal();
    // The overviews of the third tab and its buttons.
    virtual void PregledPrimljenih();
    virtual void PregledWebBaze();
    virtual void UporediSaWebBazom();
    // The navigator's print: the document shown printed, or laid out on a
    // sheet.
    virtual void StampajDokument() = 0;
    // The selected tab's key.
    QString tekuciJezicak() const;
    // A header is shown (the list is on a row).
    bool naZaglavlju() const;
    QVariant zaglavlje(const QString& kolona) const;

protected:
    // The end of an opening: the discount object, the lines laid out, the
    // lists opened, the totals shown and the window shown; false (nothing
    // shown) when the lists did not open.
    bool prikazi();
    // rs0 opened with the list query, its unique table and resync command,
    // handed to the navigator under "Dokument"; false with the error in
    // the connection's list.
    bool otvoriListu(const QString& upit, const QString& tabela, const QString& resync, const QVariantList& vrednosti);
    // Closes the lists and detaches the grids before the connection goes.
    void zatvoriListe();
    // Why the list did not open, as the window tells it: a plain box when
    // the connection holds no error, `tabele` when a table is missing (a
    // window already shown closes), else the error report under `izvor`
    // with `uvod` and the database's description.
    void prijaviNeotvoreno(ado::Connection& con, const QString& tabele, const QString& izvor, const QString& uvod);
    // The supplier or partner box: an empty code passes; a code of no
    // partner says so in the status bar.  The partner loaded, or nullptr.
    master::Partner* proveriPartnera(const QString& sifra, bool* prihvacen);
    // The entry box's article taken into the line: -1 when there was
    // nothing to take (the box hidden or left empty, which closes it), else
    // whether the item was accepted.
    int uzmiArtikal(master::LineGrid& linija);

    // Binds the overview to grid2; with `iznosi` the day views' layout (the
    // widths of positions 0 and 3 to 8, the totals of Iznos and IznosBez
    // under 6 and 7), always the row count under position 0.
    void prikaziPregled(std::unique_ptr<ado::Recordset> rs, bool iznosi);
    void velicinaGrid2();

    // A document without lines is cancelled by any workflow button: with
    // no lines `ponisti` writes the cancel and, when it did, the user is
    // told `poruka`; the header is shown again.  False when there are lines.
    bool ponistenBezStavki(const std::function<bool()>& ponisti, const QString& poruka);

    // The status caption and buttons of a non-null status.
    virtual void prikaziStatus(int status) = 0;
    // What a window does after the lines are open, before the totals.
    virtual void posleUcitavanja() {}
    // The defaults of a header the navigator just added.
    virtual void noviZaglavlje() = 0;
    // The controls switched with the navigator's mode.
    virtual QList<QWidget*> kontroleAkcija() const = 0;
    virtual void posleAkcije() {}
    virtual void Navigator_BeforeAction(int akcija) { Q_UNUSED(akcija); }
    virtual void labOvjera_DblClick() {}
    // The entry box's check as it is left; false keeps the focus there.
    virtual bool txtArtikal_Validate() = 0;
    // What a line gets before it is written, after its document key.
    virtual void predUpisomStavke() = 0;
    // Message 2: an article was taken into the line.
    virtual void artikalPreuzet() = 0;
    // The status actions belong to the windows' own workflows.
    virtual void comOvera_Click(int index) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Releases the discount object; the lists end with the window.
    void closeEvent(QCloseEvent* event) override;

    QWidget* traka = nullptr;  // the navigator's bar

private:
    void napravi();
    void povezi();
    void Form_Resize();
    bool Form_KeyDown(QWidget* fokus, QKeyEvent* e);
    bool Form_KeyPress(QWidget* fokus, QKeyEvent* e);
    void grdStavke_BeforeColEdit(int kolona, int taster, bool* odustani);
    void grdStavke_RowColChange(int prosliRed, int proslaKolona);
    void grdStavke_BeforeUpdate(bool* odustani);
    void grdStavke_AfterUpdate();
    void grdStavke_PostEvent(int poruka);
    void Navigator_AfterAction(int akcija);
    void otvoriStavke();

    OblikPrijema m_oblik;
    std::unique_ptr<ado::RecordsetModel> m_modelZaglavlja;
    std::unique_ptr<ado::RecordsetModel> m_modelStavki;
    std::unique_ptr<ado::RecordsetModel> m_modelPregleda;
};

} // namespace vrk::commercial
