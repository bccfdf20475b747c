#pragma once
// The firm's master record: the row of Firma loaded into the run's firm
// values (AppState), the caption of the open bookkeeping, and the one-row
// copy of the firm that every working database keeps.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace MojModul {

// Creates Firma on the connection (none: a private connection to the
// working database, KonekcijaBaze) when it is missing and, while it holds
// no row, stores the open firm's values in it (Id 1 when the firm has none
// yet).  False when a statement failed; the connection's errors say why.
bool KreirajTabeluFirma(vrk::ado::Connection* konekcija = nullptr);

// Loads the row the recordset stands on into the firm values and builds
// NaslovKnjigovodstva.  Columns an older table lacks leave their values as
// they were (PibFirme falls back to MaticniBroj).  Never fails.
void UcitajFirmu(vrk::ado::Recordset* rs);

} // namespace MojModul

namespace vrk::app {

// "Mesara - Bar 01 / 2024"; without a place "Mesara 01 / 2024".
QString naslovKnjigovodstva(const QString& naziv, const QString& mesto, const QString& sifra, const QString& godina);

} // namespace vrk::app
