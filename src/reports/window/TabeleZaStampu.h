#pragma once
// Grids and recordsets as plain tables of a print document: the column
// format list, captions, body and footer of a grid as the user sees it, and
// a recordset's rows sized by field type and spread across the page.

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
}
namespace reports {

class TableDocument;

// Whole twips, a half going to the even neighbour (1400.5 -> 1400,
// 1401.5 -> 1402).
double zaokruziNaParno(double twips);
// A grid column's printed width: its width on screen times 1.4.
double sirinaKoloneZaStampu(int twipsNaEkranu);

// A grid's visible columns and rows as the table prints them.
struct GridZaStampu
{
    QString format;          // "<~1400|>980|..."
    QStringList zaglavlja;   // captions of the visible columns
    QList<QStringList> redovi;
    QStringList podnozje;    // footer texts, used when imaPodnozje
    bool imaPodnozje = false;
    int headLines = 1;
    int footLines = 1;
};

// napredak gets the running count of rows read (may be empty).
GridZaStampu procitajGrid(const DataGrid& grid, const std::function<void(int)>& napredak = {});

// Adds the grid's table to the started document: bold white header and
// footer rows, data rows at least 1.1 lines high, shrunk to 95 % of the
// printable width when wider than it.
void dodajTabeluGrida(TableDocument& vp, const GridZaStampu& tabela);

// Adds the recordset's rows from the current one on as a table spanning
// 95 % of the printable width; rows taller than maxh (twips, 0: no limit)
// are cut to it.  Nothing is added unless the recordset is open and on a
// record; it is left after its last record.
void RenderRecordset(TableDocument& vp, ado::Recordset& rs, double maxh);

} // namespace reports
} // namespace vrk
