#pragma once
// The documents that shop terminals leave for the office, as the working
// book keeps its copies of them (the web database holds the same shape).

#include "db/Ddl.h"

#include <QtCore/QList>

namespace vrk::ado {
class Connection;
}

namespace vrk::db::templates {

// Prijem: the heads, keyed by the terminal's number or the next one;
// PrijemSt: their lines, numbered within their document.
TableDef prijemTable();
TableDef prijemStTable();
// LagerWMS: the warehouse system's stock by location and item, as its side
// copies it into the working book for the comparison with Stanje.
TableDef lagerWmsTable();
QList<TableDef> receivingTables();

// The web database's copies: the same columns with the firm whose
// terminals wrote them (Firma), which is part of each key, so two firms'
// documents of one number stand apart.
QList<TableDef> webReceivingTables();

// The terminal documents of a day, one row per document, in the column
// order of the orders' day views: NazivFirme, Partner, PrijemID, Putnik
// (the location), Datum (the day), Stavki, Iznos, IznosBez, Porez, and on
// the web side Status and Firma.  The amounts total each line's value
// (quantity x price less the discount, to 4 places, half to even), never
// null.  PrijemZaDan on the web database, KupciZaDanPoruceno on the
// working one.
QString prijemZaDanSelect(const ado::Connection& con, bool web);
bool kreirajPrijemZaDan(ado::Connection& con, bool web);

// NajaveZaDan on the presale database: one row per announcement with
// Broj, Dokument, Objekat, Partner, Datum (the day), Status,
// IznosNajavljeno and IznosPrimljeno (the lines' quantities at their
// prices, to the cent, never null).
bool kreirajNajaveZaDan(ado::Connection& con);

// PresaleLagerWMS on the working database: one row per location and item
// that Stanje or LagerWMS holds, with Objekat, Artikal (the item's code),
// Sifra, NazivArtikla, StanjeVRK (Stanje's quantity), StanjeWMS (the
// warehouse system's) and Razlika (the first less the second); a side
// without a row counts 0.
bool kreirajPresaleLagerWms(ado::Connection& con);

} // namespace vrk::db::templates
