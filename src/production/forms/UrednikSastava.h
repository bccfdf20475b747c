#pragma once
// What the norm editor and the composition editor share: their grids (each
// tagged for the item finder, editable, with columns from a table), the
// check of an item code typed into a line and the header of their prints.

#include "platform/core/Money.h"

#include <QtCore/QString>
#include <initializer_list>

class QWidget;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
}
namespace reports {
class TableDocument;
}
}

namespace vrk::production {

struct KolonaUrednika
{
    const char* polje;
    const char* natpis;
    const char* format;
    bool izmena;
    bool skrivena;
};

DataGrid* mrezaUrednika(QWidget* roditelj, const char* ime, const QString& natpis,
                        std::initializer_list<KolonaUrednika> kolone);

// The typed text as an item id at the location: the item's average purchase
// price over all locations, or false (with the message in the status bar;
// a code no item has also in a box titled `naslov`).
bool nabavnaCenaUnetog(const QString& tekst, const QString& objekat, const QString& poruka, Money& cena,
                       const QString& naslov = QString());
// A typed quantity: false (with the message) when it is not a number.
bool kolicinaUneta(const QString& tekst);

// A list of lines that could not be opened: a missing table is told
// ("Ne postoje tabele za unos normativa"), any other failure is not.
void lineNisuOtvorene(ado::Connection& con, const ado::Recordset& rs);

// The name column takes the width the grid's other visible columns leave,
// less a reserve (twips), as a window is resized.
void rastegniKolonu(DataGrid* g, int kolona, int rezerva);

// The margins of the editors' prints: 1.0 cm left, 1.5 cm top and bottom.
void marginePrintaUrednika(reports::TableDocument& d);

} // namespace vrk::production
