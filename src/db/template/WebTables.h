#pragma once
// The salesmen's remote web database as the program sees it, and the two
// day views of orders, one per database.  The program creates nothing on
// the remote side: these serve vrkadmin, the stand-ins and the tests.

#include "db/template/WorkingTemplate.h"

namespace vrk::ado {
class Connection;
}

namespace vrk::db::templates {

// The remote tables: the devices' order heads and lines (Porudzbe0,
// Porudzbe, in the presale database's shape), the customer list the
// devices read (KupciSpec), and the partners and salesmen the views name.
QList<TableDef> webTables();

// The shops' till sales packages waiting for the firms: one row per package
// (pos_Paketi: Paket, Objekat, Datum, OdDatuma, SysDatum, Preuzet,
// DatumPreuzimanja, Preuzeo, Firma) and its content in the working
// database's shape, each row keyed by Paket first: the till documents
// (pos_PaketIzlaz0), their lines (pos_PaketIzlaz) and the register
// closings (pos_PaketZakKasa).  Part of webTables().
TableDef posPaketiTable();
QList<TableDef> posPaketTables();

// The retail costings waiting for the shops and the central office: the
// working database's KalkMP0 with the integer Status of its travel (0 for
// the shop of its Objekat, 1 received there, 2 received by the central
// office) and KalkMP.  Part of webTables().
QList<TableDef> webKalkulacijeTables();

// The orders of a day, one row per order: NazivFirme, Partner, OrderID,
// Putnik, Datum (the day), Stavki, Iznos, IznosBez, Porez, and on the
// remote side Status.  The amounts total each line as the order's editor
// does (both discounts, each line to 4 decimals, half to even) and its VAT
// per rate on the rate's summed base; an order without lines totals 0.
// The presale side values the ordered quantity (Poruceno), which the check
// leaves as the customer gave it, the remote side the device's Kolicina.
QString kupciZaDanSelect(const ado::Connection& con, bool web);
// KupciZaDan (web) or KupciZaDanPoruceno (presale) on the connection.
bool kreirajKupciZaDan(ado::Connection& con, bool web);

} // namespace vrk::db::templates
