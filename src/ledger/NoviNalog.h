#pragma once
// A new journal-order header written under the numbering lock.  The number
// the form proposed when the kind was chosen may have been saved meanwhile
// by another workstation: the header then takes the kind's next free
// number.  A number the user typed by hand is never replaced: a taken one
// is refused and the header stays as typed.  Taken means held by an order
// being typed or by a posted one: a new order never joins a posted order
// of its number.  On any failure nothing is written and the row keeps the
// number it had.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::ledger {

enum class IshodNaloga {
    Upisan,   // header written (under nalog)
    Zauzet,   // the typed number is taken: nothing written
    BezBroja, // no free number of the kind could be given
    Greska    // the lock, the row or the commit failed (greska says why)
};

struct NoviNalog
{
    QString tabela;    // the header table (NalogBr, PrometBr, tPrometBr)
    QString predlozen; // the number the form proposed; another one in the row was typed

    // Filled by upisiNoviNalog.
    QString nalog;          // the number written (or refused)
    bool promenjen = false; // written under another number than the proposed one
    QString greska;
};

IshodNaloga upisiNoviNalog(ado::Connection& con, ado::Recordset& rs0, NoviNalog& n);

// The number is taken for a new header of the table: the one rule the
// window's number box and its save both ask.
bool brojNalogaZauzet(ado::Connection& con, const QString& tabela, const QString& nalog);

// What the user is told.
QString porukaPromenjenogNaloga(const QString& predlozen, const QString& nalog);
QString porukaZauzetogNaloga(const QString& nalog);

} // namespace vrk::ledger
