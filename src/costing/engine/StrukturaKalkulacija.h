#pragma once
// Columns the costing editor reads that older costing tables lack.  Each
// change is made on both dialects in one transaction, so the editor goes on
// with the new structure at once instead of closing for it.

#include "db/SchemaUpgrade.h"

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::costing {

// Adds to the header tables KalkMP0 and Kalk0 (those present) the remark
// Opis, the writer Operater and the time SysDatum, and, when asked, the
// columns of the reduced (StopaPDV2, IznosPDV2) and the second reduced
// (StopaPDV3, IznosPDV3) VAT rate; and a storno's link to the posting it
// reverses.  False, with nothing changed and the
// reason in *greska, when a statement failed.
bool DopuniZaglavljaKalkulacija(ado::Connection& con, bool saPdv2, bool saPdv3, QString* greska = nullptr);

// The lines table's stock quantity KKolicina and the selling price at the
// sending location ProdCenaMag; a new ProdCenaMag is filled from the stock
// price of each line's article there.  Then every line whose ProdCenaMag is
// empty or 0 takes its own selling price.  One transaction.
// The header tables' link of a storno to the posting it reverses
// (goods::kolonaVezeStorna()), added to those present that lack it; the
// costings written before it reverse nothing (0).
bool DodajVezuStorna(ado::Connection& con, QString* greska = nullptr);
// The same as a step of every upgrade of a working database.
db::UpgradeStep vezaStornaStep();

bool DopuniStavkeKalkulacija(ado::Connection& con, const QString& tabela, QString* greska = nullptr);

} // namespace vrk::costing
