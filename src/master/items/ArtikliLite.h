#pragma once
// What the simplified item form shares with the full one: its tariff and
// category lists (with the fixed-asset tax groups), its grid's columns and
// the item list print.  The simplified form calls these with its own boxes,
// grid and recordset; the full form's list print goes through the same
// printing.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class QComboBox;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
}
} // namespace vrk

namespace vrk::master::ArtikliLite {

// cboTarifa from Tarife (the default row first where the table is empty).
bool PuniTarife(QComboBox* cboTarifa, ado::Connection& con);
// cboKategorija from every category into rsKategorije (kept open for
// update); in the fixed-asset mode also cboPg from the tax groups, the
// table made with its five groups where missing.
bool PuniKategorije(QComboBox* cboKategorija, QComboBox* cboPg, bool osnovnaSredstva, ado::Connection& con,
                    std::unique_ptr<ado::Recordset>& rsKategorije, QString* why = nullptr);
// A category list: number, name and " +" or " -" for a numbered category
// (saBrojemIOznakom), or the name alone; the number as item data.
void PuniListuKategorija(QComboBox* lista, ado::Recordset* rs, bool saBrojemIOznakom);
// The "Artikal" column both grids begin with: 850 twips, or 120 for each
// character of the item code mask, which then edits it.
void dodajArtikalKolonu(DataGrid* grid);
// The simplified grid: Artikal, Naziv, Jm, Tarifa, Cijena, Kategorija.
void PodesiGrid(DataGrid* grid);

// The simplified form's code proposal into the current row of rs0 (not
// saved): with 10-character codes the category layout, for any item; else,
// for a new item whose category numbers its codes, the category rule.
// rsKategorije holds every category and is left on the row used, whose
// counter the save of the new item advances.  A failure writes nothing.
void FormirajSifru(ado::Connection& con, ado::Recordset& rsKategorije, const QString& tekstKategorije,
                   ado::Recordset& rs0, int duzinaSifre);

// The item list print of either form: firm lines, title, and the grid's
// rows with "Grama", "Kategorija" and "Grupa" hidden.  The report window
// is shown modal to the application and deletes itself when closed.
void StampajSifarnik(DataGrid* grid);

} // namespace vrk::master::ArtikliLite
