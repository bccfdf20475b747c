#pragma once
// The upgrade of the ledger line tables that the journal-order form runs
// when its line table has no Operater column: Operater and Putnik are added
// where missing, in one transaction.  Nothing is dropped: Zatv holds the
// closed marks of open items and KontoNovi/KontoStari serve the chart
// migration.  A line table that does not exist (tPromet before the first
// automatic posting) is skipped.

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

// con: the connection to upgrade on; nullptr opens one of its own on the
// working database.  True when the tables have both columns afterwards;
// "Izmenjena struktura tabela finansijskog knjigovodstva" is shown once
// when a column was added.  A failure is written to the error log.
bool ModiStruFin(ado::Connection* con = nullptr);

} // namespace vrk::ledger
