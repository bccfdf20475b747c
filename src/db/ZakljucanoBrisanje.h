#pragma once
// The delete of a document's head and lines.  The form checks the head it
// shows (posted? fiscalised?) and asks its questions first; meanwhile
// another workstation may post or fiscalise the same document.  So the
// delete runs in its own transaction that begins by reading the head again
// with its row locked against every other writer (SELECT ... FOR UPDATE on
// PostgreSQL; on SQLite the transaction holds the database's write lock
// from its first statement), and goes on only while the head is as the
// check saw it.

#include "platform/ado/Connection.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <optional>

namespace vrk::db {

// What the delete's check saw of the head.
struct VidjenaGlava
{
    QString tabela;                             // the head table (a name of ours)
    QString kljuc = QStringLiteral("Broj");     // its key column
    QVariant vrednost;                          // the document's key
    bool knjizen = false;                       // seen posted: a forced deletion that un-posts it
    QVariant protokol;                          // the posting key it was seen under (forced deletion)
    QString kolonaKnjizeno = QStringLiteral("Knjizeno");
    QString kolonaProtokol = QStringLiteral("Protokol");  // empty where the head has none
    // An SQL condition over the head's columns that is true for a
    // fiscalised head; empty where the document is never fiscalised.  Used
    // only where the head table has the column `kolonaFiskal`.
    QString uslovFiskalizovan;
    QString kolonaFiskal;
};

// The end of a select that locks the rows it reads until the transaction
// ends: " FOR UPDATE" on PostgreSQL; nothing on SQLite, whose transaction
// holds the write lock already.
QString zakljucavanjeReda(const ado::Connection& con);

class ZakljucanoBrisanje
{
public:
    // Begins the transaction (or joins the caller's) and re-reads the head.
    ZakljucanoBrisanje(ado::Connection& con, const VidjenaGlava& glava);
    ZakljucanoBrisanje(const ZakljucanoBrisanje&) = delete;
    ZakljucanoBrisanje& operator=(const ZakljucanoBrisanje&) = delete;

    // The head is there and as the check saw it: the delete may go on.
    bool dozvoljeno() const { return m_razlog.isEmpty(); }
    // Why not, in the user's words: shown by the caller after rollback(),
    // never while the transaction holds its locks.
    const QString& razlog() const { return m_razlog; }
    bool commit();
    void rollback();

    // For tests: runs between the form's check and the locked re-read, as
    // if the user had paused there while another workstation worked.
    static void setPauza(std::function<void()> pauza);

private:
    void procitaj(ado::Connection& con, const VidjenaGlava& glava);

    std::optional<ado::Transaction> m_tr;
    QString m_razlog;
};

} // namespace vrk::db
