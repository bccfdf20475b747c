/*
 * Keeps a form's style and tip functions in one helper object per grid and asks them again for
 * each role requested, caching no result. The setters create the helper when it is first needed;
 * podatak() only looks it up, so drawing a grid without styles adds nothing to it. The row's
 * function runs first and the cell's starts from its result.
 */
#include "platform/grid/GridStil.h"

#include "platform/grid/DataGrid.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QTableView>

namespace vrk {

namespace {

// Kept on the grid as a child, so it goes with the grid.
class Stilovi : public QObject
{
public:
    explicit Stilovi(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("vrk_gridstil")); }
    StilRedaFn red;
    StilCelijeFn celija;
    OpisCelijeFn opis;
};

Stilovi* stilovi(const DataGrid* grid, bool napravi)
{
    if (!grid)
        return nullptr;
    // The class declares no Q_OBJECT, so the object name is what tells the helper from the grid's
    // other direct children.
    auto* s = grid->findChild<Stilovi*>(QStringLiteral("vrk_gridstil"), Qt::FindDirectChildrenOnly);
    if (!s && napravi)
        s = new Stilovi(const_cast<DataGrid*>(grid));
    return s;
}

} // namespace

void postaviStilReda(DataGrid* grid, StilRedaFn fn)
{
    if (Stilovi* s = stilovi(grid, true))
        s->red = std::move(fn);
}

void postaviStilCelije(DataGrid* grid, StilCelijeFn fn)
{
    if (Stilovi* s = stilovi(grid, true))
        s->celija = std::move(fn);
}

void postaviOpisCelije(DataGrid* grid, OpisCelijeFn fn)
{
    if (Stilovi* s = stilovi(grid, true))
        s->opis = std::move(fn);
}

QVariant gridstil::podatak(const DataGrid* grid, int red, int kolona, int role)
{
    const Stilovi* s = stilovi(grid, false);
    if (role == Qt::ToolTipRole) {
        if (s && s->opis) {
            const QString t = s->opis(grid->bookmark(red), kolona);
            if (!t.isEmpty())
                return t;
        }
        return {};
    }
    if (!s || (!s->red && !s->celija)
        || (role != Qt::BackgroundRole && role != Qt::ForegroundRole && role != Qt::FontRole))
        return {};
    StanjeCelije stanje = StanjeCelije::Obicno;
    if (red == grid->currentRow())
        stanje = grid->isRowChanged() ? StanjeCelije::Izmijenjen : StanjeCelije::Tekuci;
    const QVariant bm = grid->bookmark(red);
    StilCelije stil;
    bool ima = s->red && s->red(bm, stanje, stil);
    // The cell's function gets a copy of the row's style, so what it leaves alone stays as the row
    // has it, and what it changes is dropped when it answers false.
    StilCelije c = stil;
    if (s->celija && s->celija(bm, kolona, stanje, c)) {
        ima = true;
        if (c.pozadina.isValid())
            stil.pozadina = c.pozadina;
        if (c.tekst.isValid())
            stil.tekst = c.tekst;
        // Bold has no "unset" value as the colours do: the cell's answer replaces the row's, and
        // false takes the row's bold off.
        stil.podebljano = c.podebljano;
    }
    if (!ima)
        return {};
    if (role == Qt::BackgroundRole)
        return stil.pozadina.isValid() ? QVariant(stil.pozadina) : QVariant();
    if (role == Qt::ForegroundRole)
        return stil.tekst.isValid() ? QVariant(stil.tekst) : QVariant();
    if (!stil.podebljano)
        return {};
    QFont f = grid->view() ? grid->view()->font() : QFont();
    f.setBold(true);
    return f;
}

QVariant gridstil::tipAkoNeStaje(const DataGrid* grid, int kolona, const QString& tekst)
{
    const QTableView* v = grid ? grid->view() : nullptr;
    // 6 pixels are added to the text's width: in a column of 100, a text of 94 gives no tip, one
    // of 95 does.
    if (tekst.isEmpty() || !v || v->fontMetrics().horizontalAdvance(tekst) + 6 <= v->columnWidth(kolona))
        return {};
    return tekst;
}

} // namespace vrk
