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
// A write of the lines by statements of the window's own (one value for
// every line, lines brought from another document) asks the same question
// in its own transaction through proveri(), so the rule has one home.

#include "db/ZakljucanoKnjizenje.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <functional>

namespace vrk::ado {
class Connection;
class Recordset;
struct RowWrite;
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
    // The head's further columns named by setBrava(), as locked.
    QVariantMap polja;
};

class StavkeKnjizenog
{
public:
    // The head of the lines at the moment of the write (its table, key
    // and value; how the user names it).
    using Glava = std::function<ZaglavljeKnjizenja()>;
    // True where the document's rule locks the lines of a head so found.
    using Pravilo = std::function<bool(const StanjeGlave&)>;

    // A lock of the document's own beside the posted one (a fiscalised
    // head keeps its lines): asked after it, with the head's row held, of
    // the head as locked (its columns named here in polja) and of what the
    // write does; a text refuses the write with it, empty lets it go on.
    using Brava = std::function<QString(const StanjeGlave&, const QList<ado::RowWrite>&)>;

    // Greska: the head could not be read (the connection's errors say why).
    enum class Ishod { Nista, Odbijeno, UKnjizen, Greska };

    StavkeKnjizenog(Glava glava, Pravilo zakljucava);

    // Columns of ours, read with the head under its lock for the Brava.
    void setBrava(QStringList kolone, Brava brava);

    // Guards every write of `stavke`, which writes on `con`.  The object
    // must outlive the recordset's writes (the form holds both).
    void postavi(ado::Recordset& stavke, ado::Connection& con);

    // The same question for a write of the lines by the caller's own
    // statements, asked inside its open transaction on `con` before the
    // first of them: Odbijeno (razlog() says why; nothing may be written,
    // also for a head deleted meanwhile), Greska, UKnjizen or Nista.  The
    // answer stays for uzmiIshod(), as after a guarded write.
    Ishod proveri(ado::Connection& con, const QList<ado::RowWrite>& izmene);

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
    bool dozvoljeno(ado::Connection& con, const QList<ado::RowWrite>& izmene, QString& razlog);

    Glava m_glava;
    Pravilo m_pravilo;
    QStringList m_koloneBrave;
    Brava m_brava;
    std::function<QString(const ZaglavljeKnjizenja&)> m_nestao;
    Ishod m_ishod = Ishod::Nista;
    QString m_razlog;
};

} // namespace vrk::db
