#pragma once
// The database-side routines of work orders, as C++ routines of the
// routine registry: the posting of an order into the goods ledger and the
// ledger, and its removal.  Each runs in one transaction on the caller's
// connection: all or nothing.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::production {

// Document types of an order's requisitions and finished-goods receipt.
inline constexpr qint32 kTrebovanje = 241;
inline constexpr qint32 kPrijemnica = 122;

// The rounding line's cost kind and name.
inline constexpr qint32 kSifraZaokruzenja = 0;
QString nazivZaokruzenja();

// Whether the finished-goods receipt's type goes to the ledger (a journal
// kind and the ledger flag).  When it does, an order's requisitions post
// their material to the expense of their warehouse and its receipt the
// product into the stock of the finished-goods warehouse, at the receipt's
// value against that warehouse's production account; when it does not,
// the requisitions post as transfers into the finished-goods warehouse.
// False when the type could not be read.
bool prijemIdeUKnjige(ado::Connection& con, bool& knjizi);

// Posts order broj: one requisition (241) per material warehouse and one
// receipt (122) at the order's finished-goods warehouse, all naming the
// order in Robno.RNalog; the requisitions' journal lines; the cost price
// into RNalog.Cena and the materials' prices into RNalog1.Cena.  Posting
// again takes the order's documents back and writes them under their keys.
// False with the reason in the connection's errors.
bool RNalogKnjizi(ado::Connection& con, qint32 broj);

// Posts collective order broj as RNalogKnjizi does a single one: the
// requisitions of its lines, one receipt line per product with a quantity,
// each product at the value of its own lines and its share of the rest
// (lines entered by hand, costs), its unit price into RNalogProizvod.Cena.
// Refused when a product with material lines has no quantity.
bool RNalogZbirniKnjizi(ado::Connection& con, qint32 broj);

// Makes and posts, with their journal lines, the requisitions of the order
// numbered nalog (RNalog.RNalog) for each material warehouse that has none
// (or one without lines, which is written again under its key): the lines
// issue what the order's lines say.  A warehouse whose lines are all 0 gets
// none; an order with nothing to issue at all is refused with the way out
// (its made quantity).  All or nothing.
bool RNalogTrebovanjeKreiraj(ado::Connection& con, const QString& nalog);

// Takes the order's documents back and deletes them, then its lines and
// its header.  Refused when one of its documents is in the ledger.
bool RNalogBrisi(ado::Connection& con, qint32 broj);

void registrujProcedureNaloga();

} // namespace vrk::production
