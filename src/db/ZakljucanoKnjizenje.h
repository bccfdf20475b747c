#pragma once
// The head of a document being posted, held for the posting.  A form (or a
// list) reads the head, decides it may be posted, and only then does the
// posting begin its transaction; meanwhile another workstation may have
// deleted the document or posted it.  So every posting that marks a head it
// read earlier begins its transaction by reading that head again with its
// row locked against every other writer until the transaction ends
// (SELECT ... FOR UPDATE on PostgreSQL; on SQLite the transaction holds the
// database's write lock from its first statement), and goes on only while
// the head is there and as the posting saw it.  A deliberate re-post, of a
// head seen posted under its own key, still finds it so.
//
// The delete's side of the same rule is ZakljucanoBrisanje: it locks the
// same row, so of a delete and a posting that meet, one waits for the other
// and then sees what the other did.
//
// The "posted" mark itself (Knjizeno, Protokol written back to the head and
// its lines) must change exactly the rows the posting expects: a mark that
// changed fewer or more rows fails the transaction, and nothing of the
// posting stays.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

// What the posting knows of the head it is about to post.
struct ZaglavljeKnjizenja
{
    QString tabela;                              // the head table (a name of ours)
    QString kljuc = QStringLiteral("Broj");      // its key column
    QVariant vrednost;                           // the document's key
    QString oznaka;                              // the document as the user knows it ("R-0001")
    QString vrsta = QStringLiteral("Dokument");  // "<vrsta> <oznaka> nije proknjižen: ..."
    QString kolonaKnjizeno = QStringLiteral("Knjizeno");  // empty where the head has none
    QString kolonaProtokol = QStringLiteral("Protokol");  // empty where the head has none
    // What the posting read of the head before its transaction began.  Set:
    // a head whose posted flag or key changed since is another
    // workstation's posting, and is refused.  Unset: only that the head is
    // still there is checked.
    bool vidjeno = false;
    QVariant knjizeno;
    QVariant protokol;
};

// Runs one statement that writes the posted mark and answers whether it
// changed exactly `ocekivano` rows.  Otherwise the open transaction is made
// to fail (its commit answers false) and `razlog`, when given, says why in
// the user's words, naming `oznaka`.
bool oznaciProknjizeno(ado::Connection& con, const QString& sql, const QVariantList& params, qint64 ocekivano,
                       const QString& oznaka, QString* razlog = nullptr);

class ZakljucanoKnjizenje
{
public:
    // Must run inside the posting's open transaction: locks the head's row
    // until that transaction ends and compares it with what was seen.
    ZakljucanoKnjizenje(ado::Connection& con, ZaglavljeKnjizenja glava);
    ZakljucanoKnjizenje(const ZakljucanoKnjizenje&) = delete;
    ZakljucanoKnjizenje& operator=(const ZakljucanoKnjizenje&) = delete;

    // The head is there and as seen: the posting may go on.
    bool dozvoljeno() const { return m_razlog.isEmpty(); }
    // Why not, in the user's words, naming the document; shown by the
    // caller once the transaction is rolled back, never while it holds
    // its locks.  After a database error the connection's errors hold it.
    const QString& razlog() const { return m_razlog; }
    // The head as locked.
    const QVariant& knjizeno() const { return m_knjizeno; }
    const QVariant& protokol() const { return m_protokol; }

    // The posted mark of the head (ocekivano 1) or of its lines, as
    // oznaciProknjizeno; a mismatch also becomes razlog().
    bool oznaci(const QString& sql, const QVariantList& params, qint64 ocekivano);

    // The refusal texts, for callers and tests that name them.
    static QString obrisan(const QString& vrsta, const QString& oznaka);
    static QString proknjizenMedjuvremenu(const QString& vrsta, const QString& oznaka);

    // For tests: runs in the posting's transaction just before the head is
    // read again under its lock, as if another workstation had worked in
    // between (on the server it may, through its own connection).
    static void setPauza(std::function<void()> pauza);

private:
    ado::Connection& m_con;
    ZaglavljeKnjizenja m_glava;
    QString m_razlog;
    QVariant m_knjizeno;
    QVariant m_protokol;
};

} // namespace vrk::db
