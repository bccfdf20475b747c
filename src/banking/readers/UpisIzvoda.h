#pragma once
// A read statement put into the statement record, each line with the
// partner and account proposed for it, and the check that a statement
// belongs to the firm that is open.  No widgets: questions go through the
// message service.

#include "banking/readers/ProcitaniIzvod.h"

namespace vrk::ado {
class Connection;
}

namespace vrk::banking {

class IzvodEBanke;

// The digits of a tax number without its leading zeros ("0012-345" is
// "12345"); empty when it holds no other digit.
QString SamoCifre(const QString& tekst);

// The code of the firm of the system database that keeps the 18-digit
// account in any of its "ZIRORACUN…" columns (the open firm first), its
// name in *naziv; empty when none does or the table cannot be read.
QString FirmaZaRacun(ado::Connection* sis, const QString& racun18, QString* naziv);

// Yes when the statement may be loaded into the open firm: its holder's tax
// number is the firm's, or its account is the firm's, or the user agrees.
bool ProvjeriVlasnikaIzvoda(const QString& pid, const QString& companyName, const QString& ziroRacun);

// The header rows and the lines of a fixed-width statement: a line's
// partner by its account, the customers' or suppliers' account for a
// partner, else the account tied to the giro account; then the collective
// accounts.  konto: the statement's own ledger account as the window has it.
void UpisiFiksniIzvod(IzvodEBanke& iz, const ProcitaniIzvod& p, const QString& konto);

// An XML statement: the same, and besides the accounts learned per
// counter-party account and the learned rules by name and purpose.
void UpisiXmlIzvod(IzvodEBanke& iz, const ProcitaniIzvod& p, const QString& konto);

// Opening balance + paid in − paid out against the closing balance.
bool StanjeSeSlaze(const ZaglavljeCitaca& z, const Money& uplate, const Money& isplate);

} // namespace vrk::banking
