#pragma once
// Changes typed into a requisition or a finished-goods receipt of a work
// order: its number and date, and the issued or received quantities of its
// lines.  The stock of its items is rebuilt and a requisition's journal
// lines posted again with the change, all in one transaction; a document
// already in the ledger is not changed.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::production {

struct IzmenaStavke
{
    qint32 redBroj = 0;
    Money kolicina;  // Izlaz of a requisition, Ulaz of a receipt
};

// The cost price of the order the document names again, from what its
// requisitions issued (RadniNalog::ObracunajNalog); true when it names none.
bool obracunajNalogDokumenta(ado::Connection& con, qint32 protokol);

// A requisition's change also gives its order the cost price of what is
// now issued.  False with the reason in the connection's errors; nothing is
// changed then.
bool IzmeniDokumentNaloga(ado::Connection& con, qint32 protokol, const QString& dokument, const QDate& datum,
                          const QList<IzmenaStavke>& stavke);

} // namespace vrk::production
