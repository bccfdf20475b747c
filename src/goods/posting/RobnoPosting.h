#pragma once
// What one posting of a source document knows while it runs; shared by the
// files of the posting (driver, lines, prices, pairs).
#include "goods/posting/clsRobno.h"
#include "goods/posting/PosleNivelacije.h"

#include "db/Savepoint.h"

#include "platform/core/Money.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

namespace vrk::goods {

struct clsRobno::Posting
{
    qint32 racunBr = 0;
    qint32 promena = 0;
    QString mTabela;      // the base name as given
    QString tabelaUpper;  // the base name for the comparisons ("KALK", "RACUN" ...)
    QString hdr;          // the header table, quoted and checked
    QString lin;          // the line table, quoted and checked
    QStringList hdrColumns;
    QStringList linColumns;
    QString objekat;      // the header's location
    qint32 tipCene = 0;   // the location's price type
    qint32 storedKey = 0;
    QVariant seenKnjizeno;  // the header's posted flag as first read, before the transaction
    QString dokument;       // the document as the user knows it, for a refusal
    qint64 lines = 0;       // the source's lines, counted under the header's lock
    QString refusal;        // why the header's lock refused the posting, shown after the rollback
    bool refusalSaysAll = false;  // the refusal names the document and what to do: no caller adds a box
    qint32 P = 0;
    qint32 J = 0;
    qint32 stariJ = 0;    // the paired document of an earlier posting
    bool ulaz = false;
    bool repost = false;
    bool newKey = false;
    bool pair = false;
    qint32 pairType = 0;
    bool pairMade = false;
    bool repeated = false;
    bool prices = true;
    bool asked = false;
    // The repeat question's answer, asked before the caller's transaction.
    std::optional<bool> answered;
    // A re-post found only under the lock of the posting's own transaction:
    // the question is asked once that transaction is rolled back.
    bool askAfterRollback = false;
    QVariant putnik;      // bound value of Robno.Putnik (null: no sales representative)
    bool ownTx = false;
    // The stock an input finds at a location kept at selling prices, per
    // item of its lines, before it changes anything: what it held, at what
    // value and price.
    struct Zaliha
    {
        Money zalihe;
        Money vrednost;
        Money cena;
    };
    QHash<qint32, Zaliha> zatecenaZaliha;
    // The items of a re-posted document whose price at its location a
    // levelling changed after it was posted, as its old lines moved them.
    QHash<qint32, StavkaPreNivelacije> nivelisano;
    // The same of its old paired document at the other location.
    QHash<qint32, StavkaPreNivelacije> nivelisanoPara;
    std::unique_ptr<db::Savepoint> savepoint;
    bool inTx = false;

    bool hasHdr(const QString& c) const { return hdrColumns.contains(c, Qt::CaseInsensitive); }
    bool hasLin(const QString& c) const { return linColumns.contains(c, Qt::CaseInsensitive); }
    bool isTable(const char* name) const { return tabelaUpper == QLatin1String(name); }
};

// The postings that are a storno or that a storno reverses, by the link
// the goods documents and the costings keep (books without it: none), as a
// query of keys p, empty where no table keeps the link.  Together such a
// pair brought nothing in, so neither sets a location's prices.
QString storniraniDokumenti(ado::Connection& c);

} // namespace vrk::goods
