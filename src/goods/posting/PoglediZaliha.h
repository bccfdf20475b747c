#pragma once
// The stock views of a book (StanjeZalihe, ProsCeneNC, StanjeCeneZalihe,
// StanjeCeneZaliheNC): per location and item the stock by the rule the
// postings apply, and its latest input prices, for reports and queries of
// the users' own.

namespace vrk::ado {
class Connection;
}

namespace vrk::goods {

// Makes the views the book is missing and, with zameni, again those an
// earlier build made by another text (with the views joining them), all at
// once or none.  Called where no caller's work is open: inside a caller's
// transaction the views made would be the caller's too.  False when a
// missing view could not be made; a view left at its old text is reported
// once per book and run.
bool napraviPogledeZaliha(ado::Connection& c, bool zameni);

} // namespace vrk::goods
