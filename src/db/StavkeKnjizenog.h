#pragma once
// The lines of a document that may be posted, checked at their write.
// A window decides when the lines are opened whether a posted document's
// lines may change; another workstation may post the document while they
// are open, so the rule is asked again inside every write of a line
// (change, addition, deletion): the write's own transaction reads the
// head's posted flag and key with the head's row locked (as a posting
// holds it, ZakljucanoKnjizenje), so no posting can come between the
// question and the write.  Where the document's rule locks the lines the
// write is refused and nothing of it is stored; where it lets a posted
// document change, the window learns that the postings now differ from it.

#include "db/ZakljucanoKnjizenje.h"

#include <QtCore/QString>

#include <functional>

namespace vrk::ado {
class Connection;
class Recordset;
} // namespace vrk::ado

namespace vrk::db {

// The head as the write found it.
struct StanjeGlave
{
    bool knjizeno = false;
    qint64 protokol = 0;
    // The key's lines are in the general ledger (read on the write's
    // connection, only of a posted head with a key).
    bool uGlavnojKnjizi = false;
};

class StavkeKnjizenog
{
public:
    // The head of the lines at the moment of the write (its table, key
    // and value; how the user names it).
    using Glava = std::function<ZaglavljeKnjizenja()>;
    // True where the document's rule locks the lines of a head so found.
    using Pravilo = std::function<bool(const StanjeGlave&)>;

    enum class Ishod { Nista, Odbijeno, UKnjizen };

    StavkeKnjizenog(Glava glava, Pravilo zakljucava);

    // Guards every write of `stavke`, which writes on `con`.  The object
    // must outlive the recordset's writes (the form holds both).
    void postavi(ado::Recordset& stavke, ado::Connection& con);

    // What the last guarded write found, once: Odbijeno (refused, razlog()
    // says why), UKnjizen (allowed into a posted head) or Nista.
    Ishod uzmiIshod();
    const QString& razlog() const { return m_razlog; }

    // The refusal's text, for callers and tests that name it.
    static QString zakljucano(const QString& vrsta, const QString& oznaka);
    static QString nestao(const QString& vrsta, const QString& oznaka);
    // Where a head that is gone has its own words (an order that left the
    // orders being entered for the ledger).
    void setTekstNestalog(std::function<QString(const ZaglavljeKnjizenja&)> tekst) { m_nestao = std::move(tekst); }

private:
    bool dozvoljeno(ado::Connection& con, QString& razlog);

    Glava m_glava;
    Pravilo m_pravilo;
    std::function<QString(const ZaglavljeKnjizenja&)> m_nestao;
    Ishod m_ishod = Ishod::Nista;
    QString m_razlog;
};

} // namespace vrk::db
