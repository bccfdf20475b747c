#pragma once
// The numbers of a new header and a new line, taken when the row is
// written, not when it is started: under the numbering lock in a
// transaction that the row's own write joins, so that two workstations
// saving at once never write the same Broj, Dokument or RedBroj.  The
// number shown while the row is typed is only a proposal.
//
//   UpisBroja upis(con);
//   if (upis.uzmiBrojZaglavlja(rs0, d) && rs0.update())
//       upis.zavrsi();
//   // otherwise the destructor undoes the transaction

#include "commercial/offers/OblikPonude.h"

#include <memory>

namespace vrk::ado {
class Connection;
class Recordset;
class Transaction;
}

namespace vrk::commercial::ponude {

inline const QString kBezBroja = QStringLiteral("Broj dokumenta nije moguće odrediti, dokument nije snimljen.");

class UpisBroja
{
public:
    explicit UpisBroja(ado::Connection& con);
    ~UpisBroja();
    UpisBroja(const UpisBroja&) = delete;
    UpisBroja& operator=(const UpisBroja&) = delete;

    // Broj and Dokument of the header being added in rs0: false when no
    // number can be had (nothing may then be saved).
    bool uzmiBrojZaglavlja(ado::Recordset& rs0, Dokument d);
    // The RedBroj of a line of document `broj` being written; 0 when none
    // can be had.
    qint32 uzmiRedBroj(Dokument d, qint32 broj);
    // Commits what was written since; false when the commit failed.
    bool zavrsi();

private:
    bool zakljucaj();

    ado::Connection& m_con;
    std::unique_ptr<ado::Transaction> m_transakcija;
};

} // namespace vrk::commercial::ponude
