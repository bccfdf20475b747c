#pragma once
// The global counters (one row of Autoincrement) and the per-table counters
// (Autoinc).  Read mode proposes the next number; write mode stores the
// number argument when it is above 0, else the proposal.  Numbers are
// handed out under the numbering lock inside the caller's transaction (or a
// short one of their own): a caller that stores the number in the same
// transaction keeps it to itself.
//
// A failure answers 0, never a number that may already be taken.

#include <QtCore/QString>
#include <memory>

namespace vrk::ado {
class Connection;
}

namespace MojModul {

// The next value of the counter column ("Racun", "Izlaz", "Protokol" ...).
// An empty table first gets its row (0, 0, 0); read mode then answers 1.
// In read mode a posting key that Robno already holds is replaced by the
// next free one (MaxProtokol), and the counter is set one below it; -1000
// when there is none.
qint32 DajBrojacAutoincrement(const QString& kolona, vrk::ado::Connection& konekcija, bool upis, qint32 broj);
qint32 DajBrojacAutoincrement(const QString& kolona, std::unique_ptr<vrk::ado::Connection>& konekcija, bool upis,
                              qint32 broj);

// The next number of the table's counter.  A table without a counter row
// gets one, started at its highest Broj (0 when it has none); the number
// argument receives that highest Broj.  In read mode with a numbering
// column, numbers already used in that column are skipped and the number
// argument receives the last one tried.
qint32 DajBrojacTabele(const QString& tabela, vrk::ado::Connection& konekcija, bool upis, qint32& broj,
                       const QString& kolona = QString());
qint32 DajBrojacTabele(const QString& tabela, std::unique_ptr<vrk::ado::Connection>& konekcija, bool upis,
                       qint32& broj, const QString& kolona = QString());

} // namespace MojModul
