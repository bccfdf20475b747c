#pragma once
// What the document editors of this library share in their window: the
// tab strip and its panels laid out below the navigator bar, the name
// column that takes the width the others leave, the switch of the article
// column between barcode and numeric id (Ctrl+B), and Escape in the lines.

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace vrk {
class DataGrid;
class MaskedLineEdit;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

namespace vrk::commercial {

struct KolonaStavke;

inline constexpr int kVanPogleda = -55000;  // twips: where a hidden tab panel stands

// The control is the frame or one of its children.
inline bool jeU(const QWidget* kontrola, const QWidget* okvir)
{
    return kontrola && okvir && (kontrola == okvir || okvir->isAncestorOf(kontrola));
}

// A step of a handler that must not stop the ones after it.
template <typename F>
void korak(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

struct DeloviUrednika
{
    QWidget* forma = nullptr;
    QWidget* traka = nullptr;   // the navigator's bar on top
    QTabBar* tabovi = nullptr;
    QWidget* const* okviri = nullptr;  // one panel per tab
    QGroupBox* zaglavlje = nullptr;    // Frame1 on the details panel
    DataGrid* lista = nullptr;         // grid on the first panel
    DataGrid* stavke = nullptr;        // grdStavke below the header
};

// The tab panels of a window, `broj` of them, out of sight and off until
// their tab is chosen, and the header list (read-only) on the first.
DataGrid* napraviOkvire(QWidget* forma, QWidget** okviri, int broj);

// The lines grid below the header frame on `okvir`, the floating article
// entry box and the article's name beside it, both hidden.
void napraviPoljaStavki(QWidget* okvir, const QWidget* zaglavlje, DataGrid*& stavke, MaskedLineEdit*& txtArtikal,
                        QLineEdit*& mskNaziv);

// The window's keys: `dole` first, then, unless it took the key,
// `pritisak` (when given); a handler that throws takes nothing.
void tasteriUrednika(QWidget* forma, const std::function<bool(QWidget*, QKeyEvent*)>& dole,
                     const std::function<bool(QWidget*, QKeyEvent*)>& pritisak = {});

// The entry box's check as it is left: `proveri` answers whether the box
// may be left; a leave the check itself sets off is passed over.
void proveravajUnos(QObject* vlasnik, MaskedLineEdit* txtArtikal, const std::function<bool()>& proveri);

// The workflow button `i` is there and enabled.
bool dugmeSpremno(const QList<QPushButton*>& dugmad, int i);

// The layout at a resize: the tab strip below the bar, the panels on its
// client area, the list, the header and the lines on their panels, the
// name column; then `detalji` becomes the selected tab (its switch runs)
// with the list's panel out of sight.  Each step that fails is skipped.
void rasporediUrednik(const DeloviUrednika& d, int detalji, const std::function<void()>& izborJezicka);

// rasporediUrednik onto "Detalji" (1), then the status label `status` at
// the header frame's right edge.
void rasporediSaStatusom(const DeloviUrednika& d, QWidget* status, const std::function<void()>& izborJezicka);

// The selected tab's panel in view and enabled, the others away and off.
void prikaziJezicak(const DeloviUrednika& d);

// Called first by a tab switch: a line being typed in `stavke` (its cell,
// its row, the article box over it) is written before the tab strip leaves
// it, as the navigator's buttons write it, so a header chosen on another
// tab never drops it.  A line the grid or the form refuses keeps the lines'
// tab selected and false comes back: the switch shows nothing else.
bool stavkeUpisanePreJezicka(QTabBar* tabovi, DataGrid* stavke);

// The lines grid's columns as `kolone` give them, the first the article's;
// the grid read-only until a mode opens it, with footers, shown, the name
// column in what the others leave.
void postaviKoloneStavki(DataGrid* g, const QList<KolonaStavke>& kolone);

// What the other shown columns leave the "Naziv Artikla" column in twips:
// the grid's width less their widths and 600.  0 without such a column.
int preostaloZaNaziv(const DataGrid* g);

// Ctrl+B on the lines: the article column to barcodes, or back to the
// numeric id; the mode stays for the whole program.  The entry box follows.
void promeniNacinSifre(QWidget* forma, DataGrid* g, MaskedLineEdit* txtArtikal);

// The keys of the lines: Ctrl+B switches the code mode where barcodes are
// in use, Escape posts `porukaPrekid` to the grid, "+" is dropped, Ctrl+F
// runs the line search `trazi`.
void tasteriStavki(QWidget* forma, DataGrid* g, MaskedLineEdit* txtArtikal, QKeyEvent* e, bool* proguta,
                   int porukaPrekid, const std::function<void()>& trazi);

// The line a search found made current and the only one selected, the
// focus in the lines.
void izaberiNadjenuStavku(DataGrid* g, int red);

// Escape in the lines: the cell and the line lose what was typed (an added
// line goes), the entry box closes; the lines keep the focus when there was
// something to drop, else it goes to the navigator.
void odbaciStavku(QWidget* forma, DataGrid* g, ado::Recordset* rs, QWidget* navigator);

// The header list on its tab: bound to rs0 (once) and shown on "Tabela",
// let go elsewhere, as the list does not follow the header being edited.
void listaNaJezicku(bool tabela, DataGrid* lista, ado::Recordset* rs0, std::unique_ptr<ado::RecordsetModel>& model);
// The same for the tab `kljuc` where it is "Tabela" or "Detalji" (true);
// false, the list untouched, on any other tab.
bool listaNaJezicku(const QString& kljuc, DataGrid* lista, ado::Recordset* rs0,
                    std::unique_ptr<ado::RecordsetModel>& model);

// PageDown outside the lines: the focus to the navigator when it is shown;
// true (the key eaten) unless the focus is in the lines or nowhere.
bool pageDownNaNavigator(const QWidget* fokus, const DataGrid* stavke, QWidget* navigator);

// F3 in the lines: the entry box shown where it is not, and focused; false
// when the focus was not in the lines.
bool f3UnosArtikla(QWidget* forma, const QWidget* fokus, const DataGrid* stavke, MaskedLineEdit* txtArtikal);

// Return and Enter move on as Tab (true: eaten).  Escape closes the entry
// box when it has the focus (the focus then back in the lines with
// `nazadUStavke`); outside the lines the focus goes to the navigator.  In
// the lines the grid's own Escape decides where the focus goes, once the
// pending edit is dropped: moving it now would let the cell editor write
// the half-typed value as it loses the focus.
bool enterIliEscape(QWidget* forma, const QWidget* fokus, DataGrid* stavke, MaskedLineEdit* txtArtikal,
                    QWidget* navigator, const QKeyEvent* e, bool nazadUStavke = false);

// A key typed in the article cell of a line being entered opens the entry
// box with it; "*" opens it empty with what F3 stands for, the article
// stock search, which puts the article picked into the box.
void unosArtiklaTasterom(QWidget* forma, MaskedLineEdit* txtArtikal, int taster);

} // namespace vrk::commercial
