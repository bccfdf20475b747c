#pragma once
// The tables of the cost split of one received invoice: ura_1 (account,
// location, description, amount per line, linked by Broj to ura.Record)
// and UraSt (besides those a customer and a programme, linked by UraId),
// and the writing of a split's lines.  No widgets.

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::vat::UraSpecifikacija {

// ura_1 as the template declares it, made when the database lacks it.  A
// table of the oldest layout (no Objekat: lines keyed by invoice and
// account) gets a counter Id and the location "000" on its lines, a key on
// invoice, account and location, and the index on the invoice, all or none.
bool OtvoriUra1(ado::Connection& con);
// UraSt as the template declares it, made when the database lacks it.
bool OtvoriUraSt(ado::Connection& con);

// The tables as the template made them before lines had a counter of their
// own (ura_1 and UraSt without Id): made again in the declared layout with
// their lines, an empty description and account becoming empty text; lines
// of invoices no longer in the book are left behind, lines repeating an
// account, location and description of their invoice become one line with
// their sum.  A table already in the declared layout is left as it is.
bool PreurediTabele(ado::Connection& con);
// PreurediTabele as a step of every working database's upgrade.
void registrujPreuredjenje();

// Writes the pending lines of a split: lines whose amount is 0 leave the
// list, every other line gets kolonaBroja = broj; then all the changes in
// one transaction.  A refusal leaves the table as it was and the lines in
// the list, with the database's errors on the connection.
bool SnimiStavke(ado::Recordset& stavke, const QString& kolonaBroja, qint32 broj);

// The connection's first error is an integrity constraint refusing a line:
// a duplicate, or a required column left empty (which the server database
// of the books reported under the same state, 23000).
bool Ogranicenje(const ado::Connection& con);

} // namespace vrk::vat::UraSpecifikacija
