#pragma once
// A new document head written once, whichever workstation saves first: its
// Broj (the highest + 1), its document number (the one typed when it is
// free, else the next of the form's rule, moved on until one is free), the
// row itself and the head table's counter, all in one transaction under the
// numbering lock.  On any failure nothing is written and the row keeps the
// Broj and document number it had, so the user can save it again.

#include "platform/ado/RecordsetTypes.h"

#include <QtCore/QString>
#include <functional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::invoicing {

enum class IshodGlave {
    Upisana,  // head, numbers and counter written
    BezBroja, // no free document number could be given
    Odbijena, // the database refused the row (greska holds why)
    Greska    // the lock, the counter or the commit failed (the connection's errors say why)
};

struct NovaGlava
{
    QString tabela; // the head table
    // The number for a head whose typed number is empty (zauzet empty) or
    // taken (zauzet: the taken one), called under the lock; empty: none.
    std::function<QString(const QString& zauzet)> sledeciBroj;

    // Filled by upisiNovuGlavu.
    qint32 broj = 0;
    QString dokument;
    ado::RecordsetError greska;
};

IshodGlave upisiNovuGlavu(ado::Connection& con, ado::Recordset& rs, NovaGlava& g);

// Deletes the head rs stands on with its lines (tabelaStavki) in one
// transaction: both go or both stay.  On a failure the list is read again
// (or the row resynchronised), the user is told, and false comes back; on
// success rs stands on the next head (or the last).
bool obrisiGlavuSaStavkama(ado::Connection& con, ado::Recordset& rs, const QString& tabelaStavki);

// The head table's counter set to broj; a table without its counter row
// gets one first (which stores the highest Broj, so the number is stored
// again).  True when the counter holds broj.
bool zapamtiBrojacTabele(ado::Connection& con, const QString& tabela, qint32 broj);

// The number after `broj` in its series: its last five characters, when
// they are digits, counted up (KR00099 -> KR00100, KR99999 -> KR100000);
// empty when the number does not end in five digits.
QString sledeciUSeriji(const QString& broj);

} // namespace vrk::invoicing
