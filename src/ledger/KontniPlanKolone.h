#pragma once
// The flag columns of the chart of accounts that older working databases
// lack: Aktivan, Objekti, IosAktivan and Dobavljaci.  Added together in one
// transaction, with the customer and supplier defaults by account prefix of
// the chart in use; run by the ledger's upgrade and by every account object
// that finds one of them missing.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

struct KoloneKontnogPlana
{
    bool aktivan = false, objekti = false, iosAktivan = false, dobavljaci = false;
    bool sve() const { return aktivan && objekti && iosAktivan && dobavljaci; }
};

// Which of the flag columns KontniPlan has.
KoloneKontnogPlana procitajKoloneKontnogPlana(ado::Connection& con);

// True when the connection may not write: a PostgreSQL session whose
// transactions are read-only, a SQLite connection set to query only.
bool bazaSamoZaCitanje(ado::Connection& con);

// Adds the missing flag columns and fills them: Aktivan 1, the others 0,
// then open-item closing and the supplier flag by prefix (new chart: 202 and
// 433 closed by orders, 433 and 434 suppliers; old chart: 221 and 511, and
// 511).  IosAktivan of a database that already has it is left alone.  One
// transaction (joined when the caller holds one); false with *why when it
// failed, and then nothing was changed.
bool dopuniKontniPlan(ado::Connection& con, bool noviKP, QString* why = nullptr);

} // namespace vrk::ledger
