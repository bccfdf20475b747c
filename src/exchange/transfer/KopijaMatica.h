#pragma once
// Before goods invoices are copied into another bookkeeping, the articles
// and partners they use are brought over: missing rows are added, a few
// columns of existing rows brought up to date, and each addition or change
// leaves a line in the transfer log.  Both run in the caller's transaction
// on the target, so a failed run leaves no master row behind.

#include <QtCore/QStringList>

namespace vrk::ado {
class Connection;
}

namespace vrk::exchange {

struct UslovFaktura;

// The partners of the chosen invoices.  A new partner gets every column
// the target has; an existing one every differing column but its key, Id
// and PartnerID, with one log line per column and one save.  False with
// the target's (or source's) errors.
bool KopirajPartnere(ado::Connection& izvor, ado::Connection& cilj, const UslovFaktura& uslov, QStringList& log);

// The articles of the chosen invoices' lines.  A new article gets every
// column but Cena (the target prices it); an existing one takes Barkod,
// NazivArtikla, Opis, Dobavljac and SifraKodDobavljaca where they differ,
// with one log line per article.
bool KopirajArtikle(ado::Connection& izvor, ado::Connection& cilj, const UslovFaktura& uslov, QStringList& log);

} // namespace vrk::exchange
