#pragma once
// Postings and the opening of a new year, kept apart.  A posting of a
// goods document writes its goods step and its ledger step in two
// transactions; the opening copies the old year's books.  A copy taken
// between a posting's two steps would give the new year a document marked
// posted without its ledger lines.  So every posting holds this lock shared
// from its goods step to the end of its ledger step, and the opening holds
// it exclusively while it copies: postings never wait for each other, and
// the copy waits for the postings under way while new ones wait for it.
//
// On PostgreSQL it is an advisory lock of the database, held by the
// session (or, inside an open transaction, until that transaction ends),
// so it goes with a workstation that dies; a session the server drops
// takes it along, and the work under it is refused then, never finished
// without it (see izgubljena).  On SQLite it is a pair of
// locks on a file beside the database ("<file>-knjizenje"), which the
// system drops with the process: a gate the opening closes first, so that
// new postings wait behind it and a stream of postings cannot keep it out
// for ever, and the lock itself.

#include <QtCore/QString>

#include <memory>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

class BravaKnjizenja
{
public:
    enum class Vrsta { Knjizenje, NovaGodina };

    // Waits for the lock up to `sekundi` (0: the connection's command
    // timeout, or two minutes where it has none).
    BravaKnjizenja(ado::Connection& con, Vrsta vrsta, int sekundi = 0);
    ~BravaKnjizenja();
    BravaKnjizenja(const BravaKnjizenja&) = delete;
    BravaKnjizenja& operator=(const BravaKnjizenja&) = delete;

    bool isActive() const { return m_razlog.isEmpty(); }
    // Why it could not be taken, in the user's words.
    const QString& razlog() const { return m_razlog; }
    // Lets go before the end of the scope.
    void pusti();
    // Empty while the lock is held; the user's words when the server
    // session that held it was lost since it was taken (a commit on its
    // database is refused then too).
    QString izgubljena() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
    QString m_razlog;
};

} // namespace vrk::db
