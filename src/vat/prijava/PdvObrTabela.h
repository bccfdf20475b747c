#pragma once
// The table of monthly VAT returns (pdvobr) as the three return forms open
// it: a missing table is made from its declaration, and a table written by
// an older version is brought up to the columns of the form's layout.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::vat {

// The layout of the return, chosen by the working year compared as text.
enum class IzgledPrijave { Pre2006, Od2006, Od2025 };
IzgledPrijave izgledZaGodinu(const QString& godina);

namespace PdvObrTabela {

// All returns in the order the forms move through them.
QString upitSvih();

// Makes the table ready for a form of the layout.  The upgrade steps each
// run when their test column is missing: 1, 2, 3 (from 2025 only), 4 and 5
// on the two newer layouts, step 1 alone before 2006.  Steps 1 to 3 that
// fail leave the table as it was without a word; a missing table that
// cannot be made, or a failing step 4 or 5, is reported (logged and shown)
// under "PDVPr2.OtvoriDB" and answers false.
bool OtvoriDB(ado::Connection& con, IzgledPrijave izgled);

// The steps by themselves, each in one transaction: true when it ran whole.
// Step 1 gives Polje20 and Polje21 their present meaning after it copied
// the old due and credit amounts into Polje22 and Polje23.
bool KreirajTabelu(ado::Connection& con);
bool DodajObavezuIKredit(ado::Connection& con);
bool DodajNizuStopu(ado::Connection& con);
bool DodajStopu15(ado::Connection& con);
bool DodajPolje16I(ado::Connection& con);
bool DodajZakljucen(ado::Connection& con);

} // namespace PdvObrTabela

} // namespace vrk::vat
