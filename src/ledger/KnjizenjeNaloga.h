#pragma once
// The order procedures of the journal-order form, without the form: posting
// an order into the general ledger, closing an order, the balance control
// and the marking of unbalanced source documents.  Everything runs on the
// form's connection; questions and messages go through the message service,
// and what the form should do afterwards comes back in the answers.
//
// Posting is all or nothing: every check runs first, on the amounts as they
// will be posted (lines rounded to 2), and only then one transaction moves
// the order into Promet/PrometBr.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::ledger {

class Finansijsko;

class KnjizenjeNaloga
{
public:
    // T: the line table the form shows ("Nalog", "tPromet" or "Promet").
    KnjizenjeNaloga(ado::Connection& con, Finansijsko& fin, const QString& tabela);

    bool bPazar = false;   // the form's copy of the takings option

    // Posts one order; True when it was committed.
    [[nodiscard]] bool KnjiziNalog(const QString& nalog);

    // What the post command came to.
    struct Ishod
    {
        bool rezultat = false;          // the last order posted
        bool nistaNijeRadjeno = false;  // stopped before posting (no lines, duplicates, Cancel)
        QString nalog;                  // the order the print question names
        QList<int> redoviZaOznaku;      // lines of the order the grid should select
        bool osvezi = false;            // the header rows should be read again
        bool porukaGridu1 = false;      // the grid should take the focus on R.Br
        bool pregledDuplikata = false;  // the user asked to see the duplicate invoices
    };
    // The post command on the current order N (brojStavki: lines of the
    // current order); "Svi" walks every waiting header in order.
    Ishod Knjizi(const QString& nalog, int brojStavki);

    // The rows of the duplicate supplier-invoice query of order N:
    // "Partner|RedBroj|Dokument".
    QStringList DupliRacuni(const QString& nalog);

    // Closing: lines normalised, header recomputed; True when closed.
    // *ponudiKnjizenje: the posting should be offered.
    bool ZakljuciNalog(const QString& nalog, bool* ponudiKnjizenje = nullptr);

    // Orders of the table whose lines differ by more than 0.5.
    QStringList KontrolaRavnoteze();

    // Line numbers of the order whose source documents do not balance.
    QList<int> OznaciNeravnotezu(const QString& nalog);

    // Appends to order N a reversing copy of each of its lines (kind 77,
    // amounts negated, numbered after the last line) and recomputes the
    // header; one transaction.  True when stored.
    [[nodiscard]] bool StornirajStavke(const QString& nalog);

    // Rewrites the totals, line count and closed mark of every ledger
    // header from its lines, keeping its other columns; one transaction.
    bool ObnoviPrometBr();

    // Prints order N of the line table T ("Promet", "Nalog" or "tPromet")
    // as the report "Nalog": its lines with account and partner names, read
    // on the working connection.  A statement that cannot be opened says
    // "Greška u otvaranju izveštaja za štampu naloga".
    static void StampajNalog(const QString& nalog, const QString& tabela);
    // The print statement for line table T (the order number bound as its
    // one parameter); empty for any other table.
    static QString UpitStampe(const QString& tabela);
    // Where the print goes: the report window, unless a test or a benchmark
    // installs its own (an empty one restores the window).  The rows are
    // shared: a window that stays open renders them again for its files.
    using Stampac = std::function<void(const QString& naslov, const QString& uslov,
                                       std::shared_ptr<ado::Recordset> rs)>;
    static void postaviStampac(Stampac s);

    // The daily takings of manual order N (its credit lines of the takings
    // change kinds): a line without a store refuses the posting (False);
    // otherwise the user is asked, and on Yes the rows wait for the posting
    // transaction, which writes them into the stores' trade book.  True
    // when the posting may go on.
    [[nodiscard]] bool UpisiPazare(const QString& nalog);

    QString poslednjaGreska() const { return m_greska; }

private:
    // The storno's line redStorna takes back line redBroj of the order: an
    // unlinked payment record of the one is closed by a reversed one of the
    // other.
    bool zatvoriNevezaneUplate(const QStringList& tabele, const QString& nalog, int redBroj, int redStorna);
    // The payment-record tables of the book, when the lines are the ledger's.
    QStringList tabeleUplata();
    struct Pazar
    {
        QString objekat;
        QDate datum, datumUplate;
        QString dokument;
        Money pazar, uplata;
        int promena = 0;
    };
    bool upisiPazare();
    QList<Pazar> m_pazari;
    bool proveri(const QString& nalog);
    bool prenesi(const QString& nalog);
    QString spisak(const QString& sql, const QString& nalog);
    QString neispravnaKonta(const QString& nalog);

    ado::Connection& m_con;
    Finansijsko& m_fin;
    QString m_t;
    QString m_greska;
    bool m_porukaGridu1 = false;
};

} // namespace vrk::ledger
