/*
 * Turns a grid or a recordset into one table of a TableDocument. A grid goes in two steps:
 * procitajGrid copies its visible text into a GridZaStampu, and dodajTabeluGrida lays that copy
 * out, so the second step no longer needs the grid. RenderRecordset does both at once and picks
 * column widths from field types and measured text. On both paths row 0 is the header, and
 * visineRedova and rasiri do the final sizing.
 */
#include "reports/window/TabeleZaStampu.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/engine/TableDocument.h"
#include "reports/engine/Value.h"

#include <QtCore/QAbstractItemModel>

#include <cmath>

namespace vrk::reports {

namespace {

const QRgb kBela = qRgb(255, 255, 255);

// Builds one column's entry of the format list: alignment sign, a tilde when the text must not
// wrap, then the printed width. A right-aligned column 1000 twips wide without wrapping gives
// ">~1400".
QString formatKolone(const DataGridColumn& k)
{
    QString f;
    switch (k.alignment()) {
    case DataGridColumn::Center: f = QStringLiteral("^"); break;
    case DataGridColumn::Right: f = QStringLiteral(">"); break;
    default: f = QStringLiteral("<"); break;
    }
    if (!k.wordWrap())
        f += QLatin1Char('~');
    return f + QString::number(sirinaKoloneZaStampu(k.width()), 'f', 0);
}

// Data rows get at least 1.1 lines; a row whose wrapped text needs more
// keeps what it needs, unless maxh cuts it.
void visineRedova(TableDocument& vp, TableDocument::Table& t, int prvi, int poslednji, double maxh)
{
    const double najmanja = 1.1 * vp.textHeight();
    for (int r = prvi; r <= poslednji; ++r) {
        double h = std::max(najmanja, vp.naturalRowHeight(t, r));
        // The limit is applied last, so a maxh below 1.1 lines wins over the minimum height.
        if (maxh > 0 && h > maxh)
            h = maxh;
        t.setRowHeight(r, h);
    }
}

// Multiplies every column by the same factor, which keeps their proportions.
void rasiri(TableDocument::Table& t, double faktor)
{
    for (int c = 0; c < t.columns(); ++c)
        t.setColumnWidth(c, t.columnWidth(c) * faktor);
}

// Decides the alignment in RenderRecordset: the listed field types go to the right, all others to
// the left.
bool brojcaniTip(int tip)
{
    switch (tip) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 14: case 20: case 131: case 133: case 139:
        return true;
    default:
        return false;
    }
}

// A null becomes an empty cell.
QString tekstVrednosti(const QVariant& v)
{
    const Value x = Value::fromVariant(v);
    return x.isNull() ? QString() : x.toString();
}

} // namespace

double zaokruziNaParno(double twips)
{
    return std::nearbyint(twips);  // the default rounding mode goes to even on a half
}

double sirinaKoloneZaStampu(int twipsNaEkranu)
{
    return zaokruziNaParno(twipsNaEkranu * 1.4);
}

GridZaStampu procitajGrid(const DataGrid& grid, const std::function<void(int)>& napredak)
{
    GridZaStampu t;
    t.headLines = grid.headLines();
    t.footLines = grid.footLines();
    // Grid indexes of the visible columns. The cells below are read through them, so a hidden
    // column shifts neither the captions nor the data.
    QList<int> kolone;
    QStringList formati;
    for (int c = 0; c < grid.columnCount(); ++c) {
        const DataGridColumn* k = grid.column(c);
        if (!k->isVisible())
            continue;
        kolone << c;
        t.zaglavlja << k->caption();
        formati << formatKolone(*k);
        t.podnozje << k->footerText();
        if (!k->footerText().isEmpty())
            t.imaPodnozje = true;
    }
    // A footer row is printed only when the grid has footers switched on and at least one visible
    // column has footer text.
    t.imaPodnozje = t.imaPodnozje && grid.columnFooters();
    t.format = formati.join(QLatin1Char('|'));
    // The rows as the grid shows them (its own order, filter and value lists).
    const QAbstractItemModel* m = grid.viewModel();
    const int n = grid.rowCount();
    t.redovi.reserve(n);
    for (int r = 0; r < n; ++r) {
        QStringList red;
        red.reserve(kolone.size());
        for (int c : kolone)
            red << m->data(m->index(r, c), Qt::DisplayRole).toString();
        t.redovi << red;
        // Reports every 500 rows and once more at the end: 1200 rows give 500, 1000 and 1200.
        if (napredak && (r + 1) % 500 == 0)
            napredak(r + 1);
    }
    if (napredak)
        napredak(n);
    return t;
}

void dodajTabeluGrida(TableDocument& vp, const GridZaStampu& g)
{
    QList<QStringList> telo = g.redovi;
    // The footer travels as the last body row and is told apart below only by its index.
    if (g.imaPodnozje)
        telo << g.podnozje;
    TableDocument::Table t = vp.table(g.format, g.zaglavlja, telo);
    const double test = vp.textHeight();
    t.setRowBold(0, true);
    t.setRowBackground(0, kBela);
    // Half a line is added to the caption lines as spacing, so two head lines give a row 2.5 lines
    // high.
    t.setRowHeight(0, (g.headLines + 0.5) * test);
    // Index of the last row. With ten data rows and a footer the header is 0, the data 1 to 10 and
    // the footer 11.
    const int n = t.rows() - 1;
    if (g.imaPodnozje) {
        t.setRowBold(n, true);
        t.setRowBackground(n, kBela);
        t.setRowHeight(n, (g.footLines + 0.5) * test);
    }
    visineRedova(vp, t, 1, g.imaPodnozje ? n - 1 : n, 0);
    const double ukupno = t.totalWidth();
    const double sirina = vp.printableWidth();
    // Only a table that is too wide is changed: 12500 on a printable 10000 is scaled by 0.76 to
    // 9500.
    if (ukupno > sirina)
        rasiri(t, 0.95 * sirina / ukupno);
    vp.addTable(t);
}

void RenderRecordset(TableDocument& vp, ado::Recordset& rs, double maxh)
{
    if (!rs.isOpen() || rs.bof() || rs.eof())
        return;
    // The count is read only after the cursor has been to the last record. moveFirst then makes
    // the table begin with the first record, whichever one was current on entry.
    rs.moveLast();
    rs.moveFirst();
    if (rs.recordCount() <= 0)
        return;
    const QList<QVariantList> zapisi = rs.getRows();
    const int polja = rs.fieldCount();
    QStringList imena;
    QStringList formati;
    QString najduzeIme;
    for (int f = 0; f < polja; ++f) {
        const QString ime = rs.field(f).name();
        imena << ime;
        // A placeholder width; the column loop below sets the real one.
        formati << QStringLiteral("500");
        if (ime.size() > najduzeIme.size())
            najduzeIme = ime;
    }
    QList<QStringList> telo;
    telo.reserve(zapisi.size());
    for (const QVariantList& z : zapisi) {
        QStringList red;
        red.reserve(polja);
        // value() yields an invalid variant for an index past the end, so a short record cannot
        // cause an out-of-range read.
        for (int f = 0; f < polja; ++f)
            red << tekstVrednosti(z.value(f));
        telo << red;
    }
    TableDocument::Table t = vp.table(formati.join(QLatin1Char('|')), imena, telo);
    for (int f = 0; f < polja; ++f) {
        const int tip = rs.field(f).type();
        t.setColumnAlign(f, brojcaniTip(tip) ? Align::Right : Align::Left);
        // Measured on the first 101 values; a longer name is measured instead.
        QString najduzi;
        for (int r = 0; r < telo.size() && r <= 100; ++r)
            if (telo[r][f].size() > najduzi.size())
                najduzi = telo[r][f];
        // Length is compared in characters, and a name that wins is measured in capitals.
        if (imena[f].size() > najduzi.size())
            najduzi = imena[f].toUpper();
        const double izmereno = vp.textWidth(najduzi) * 1.4;
        // The measured width holds for types not listed here. Type 202 is kept between 500 and
        // 3600, so a measured 4000 becomes 3600; the other listed types ignore the measurement.
        double w = izmereno;
        if (tip == 6)
            w = 850;
        else if (tip == 3 || tip == 5)
            w = 720;
        else if (tip == 203)
            w = 2.5 * 1440;
        else if (tip == 202)
            w = std::clamp(izmereno, 500.0, 3600.0);
        t.setColumnWidth(f, w);
    }
    t.setRowBold(0, true);
    t.setRowBackground(0, kBela);
    t.setRowHeight(0, vp.textHeight(najduzeIme) * 2.5);
    // Always spread to 95 % of the printable width, narrower tables too.
    const double ukupno = t.totalWidth();
    // The check avoids dividing by zero when there are no columns. A total of 4000 on a printable
    // 10000 is scaled by 2.375 to 9500.
    if (ukupno > 0)
        rasiri(t, 0.95 * vp.printableWidth() / ukupno);
    // Comes after the widths are final, because the height of wrapped text depends on them.
    visineRedova(vp, t, 1, t.rows() - 1, maxh);
    vp.addTable(t);
}

} // namespace vrk::reports
