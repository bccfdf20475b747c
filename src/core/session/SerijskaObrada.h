#pragma once
// The run's batch flag (SerijskaObrada): several selected documents are
// being posted in one run, so the postings ask their questions once for the
// whole run.  Set by the document selection, read by the posting engines.

namespace vrk::app {

bool& SerijskaObrada();

} // namespace vrk::app
