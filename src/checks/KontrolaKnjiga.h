#pragma once
// The books check: reads every book of one firm-year and names each place
// where two books that must agree do not.  It reads and never writes: the
// tables and the chart only, no forms, no session needed.  vrkadmin check,
// the program's "Kontrola knjiga", the test harness and the trials all run
// it through proveriKnjige().
//
// Each check is a function of its own file that appends its rows; the list
// of checks is in SveProvere.cpp, in the order their rows are reported.

#include "core/schema/Konta.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtCore/QVector>

#include <functional>
#include <memory>

namespace vrk::ado {
class Connection;
}

namespace vrk::checks {

// One place where two books disagree.  The key fields say what the row is
// about; a field that does not apply stays empty (or 0).
struct RazlikaKnjiga
{
    QString firma;        // firm code, "01"
    QString godina;       // year, "2026"
    QString knjiga;       // the book, as the grid shows it: "Nalozi", "PDV izlazni", "Zalihe" ...
    // The key.
    QString nalog;        // ledger order (Nalog)
    qint32 protokol = 0;  // goods document (Protokol)
    QString dokument;     // document number as the user knows it
    int promena = 0;      // the document's kind (VrstePromena.Promena)
    QString objekat;      // location
    QString konto;        // account
    QString partner;      // partner code
    qint32 sifra = 0;     // item
    QString stopa;        // VAT rate, or rates compared together ("opšta + 15 %")
    QString mesec;        // month, "yyyy-MM"
    QString vrstaIsprave; // cash voucher kind
    QString brojIsprave;  // cash voucher number
    // The two figures that differ, in the order the sentence names them.
    Money prvi, drugi;
    // What a bookkeeper reads: "Nalog 281231: duguje 16,20, potražuje 16,80".
    QString opis;
    // Not a disagreement: a document waiting for its posting to the ledger,
    // told so that it is not forgotten.  The books agree with it.
    bool cekaKnjizenje = false;
};

// A goods document of a type that goes to the ledger, with money in it,
// that has no automatic order (DokumentiBezNaloga.cpp).
struct DokumentBezNaloga
{
    qint32 protokol = 0;
    int promena = 0;
    QString dokument, partner, objekat;
    // Typed in the goods documents window, closed into the goods ledger and
    // never posted to the general ledger: it waits for "Knjiži".  Otherwise
    // its window posts both at once, or it was posted and its order is gone.
    bool cekaKnjizenje = false;
};

// What the postings take from the settings, as they stood when the books
// were posted: the chart's accounts and the options that decide which
// documents reach the ledger and how.
struct PodesavanjaKnjiga
{
    app::Konta konta;
    // The firm's default location (its accounts carry no suffix).
    QString podrazumevaniObjekat;
    // Retail outputs are booked at selling prices with their stock (the
    // takings' own type then reaches the ledger).
    bool knjiziPazar = false;
    // Transfers between locations are posted apart from their costing.
    bool knjiziPrenoseOdvojeno = false;
    // The new chart of accounts is in use: the postings' remembered accounts
    // are kept in section "KontaNova" then, else in "Konta".
    bool noviKontniPlan = false;
    // The ledger's posting of an automatic order keeps a document's earlier
    // lines of kind 36 (the "Omra" option) instead of replacing them.
    bool zadrziPromenu36 = false;
    // The coastal-zone fee is in use: a service invoice's posting credits
    // that share of each VAT row to the fee account (empty: none) and the
    // rest to the VAT account, while the output book holds the whole VAT.
    bool morskoDobro = false;
    QString kontoNaknadeMorskogDobra;
    // Any other stored setting, by section and key; empty when missing.
    // Unset: every setting is missing.
    std::function<QString(const QString& sekcija, const QString& kljuc)> podesavanje;
};

// The settings of the firm-year open in this run (the program's window, a
// test after its session): what the postings of this run used.
PodesavanjaKnjiga podesavanjaSesije();

// The settings of a firm-year read without a session: the chart in use from
// its working database, the accounts and options from the shared settings
// (`podesavanje`: the system database's settings table or the shared
// folder's vrk.ini, read only), the default location from the firm's
// configuration row in the system database (nullptr: none; the first
// location then).  Nothing is written.  False with *why when a database
// cannot be read.
bool procitajPodesavanja(ado::Connection& radna, ado::Connection* sistem, const QString& firma,
                         const QString& godina,
                         std::function<QString(const QString&, const QString&)> podesavanje,
                         PodesavanjaKnjiga* out, QString* why = nullptr);

// A location as the postings find its accounts: its own fields, else the
// chart's default with the location's suffix.
struct ObjekatKnjiga
{
    QString sifra;
    int tip = 2;              // 3: a shop at selling prices
    QString kontoZaliha;      // stock account (KontoObj)
    QString kontoRuc;         // margin account (KontoRuc)
    bool knjigaTK = true;     // keeps the trade book
    QString sufiks;           // what its accounts carry after the chart's
};

// What a check reads through: the working database (read only), the
// settings, the locations, and reads that note a failure instead of a
// difference (a failed read makes the whole run fail: the books could not
// be read).
class KontekstProvere
{
public:
    KontekstProvere(ado::Connection& radna, QString firma, QString godina, PodesavanjaKnjiga podesavanja);
    ~KontekstProvere();
    KontekstProvere(const KontekstProvere&) = delete;
    KontekstProvere& operator=(const KontekstProvere&) = delete;

    ado::Connection& radna() const { return m_radna; }
    const QString& firma() const { return m_firma; }
    const QString& godina() const { return m_godina; }
    const PodesavanjaKnjiga& podesavanja() const { return m_podesavanja; }
    const app::Konta& konta() const { return m_podesavanja.konta; }

    // Every location of the working database, by code; loaded once.
    const QVector<ObjekatKnjiga>& objekti() const;
    // The location of that code (case as stored or upper); nullptr when the
    // working database does not hold it.
    const ObjekatKnjiga* objekat(const QString& sifra) const;
    // The suffixes the postings put after a location's accounts: none, the
    // code, its number, the tail of its stock account past four digits.
    QStringList sufiksi() const;

    // One row of a read: its columns in the order the statement names them.
    using Red = QVariantList;
    // Runs a read and hands each row to `red`; false (noted as a failure of
    // the run) when it could not be read.  Rows are read whole first, so
    // `red` may run further reads.
    bool upit(const QString& sql, const QVariantList& parametri,
              const std::function<void(const Red&)>& red) const;
    // The sum of the first column of every row.
    Money zbir(const QString& sql, const QVariantList& parametri = {}) const;
    // Why the run failed; empty while every read succeeded.
    QString greska() const;

    // Each order's lines of a line table (tPromet, Promet, Nalog): their
    // count and sums, read in one pass the first time a check asks and
    // shared by every check of the run that needs them.
    struct ZbirNaloga
    {
        int stavki = 0;
        Money duguje, potrazuje;
    };
    const QMap<QString, ZbirNaloga>& zbiroviNaloga(const QString& tabela) const;
    // The goods documents without their automatic order; read once.
    const QVector<DokumentBezNaloga>& dokumentiBezNaloga() const;

    // The ledger as the books see it: the automatic orders waiting to be
    // booked (tPromet) and the booked ones (Promet).  A read over one table
    // at a time finds its lines through that table's indexes, where a read
    // of the two as one union scans both whole.
    static const QStringList& tabeleDnevnika();
    // Runs the read once over each line table in turn ("{L}" in `sql`
    // stands for the table) and hands every row of both to `red`: a check
    // sums what it groups over both tables itself.  The booked lines are
    // read as the ledger will hold them once the waiting orders are booked
    // (naUTabeli): a document posted again counts its new order, not both.
    bool uDnevniku(const QString& sql, const QVariantList& parametri,
                   const std::function<void(const Red&)>& red) const;
    // `sql` with "{L}" standing for that line table.  For the booked lines
    // (Promet) it stands for them less a document's lines that a waiting
    // automatic order of the same document replaces when it is booked.
    QString naUTabeli(const QString& sql, const QString& tabela) const;
    // A money column as read: Null is zero.
    static Money iznos(const QVariant& v);
    // Money as the sentence shows it, to the cent: "1.234,56".
    static QString novac(Money m);
    // Whether two figures differ to the cent.
    static bool razlikuje(Money a, Money b);
    // A day as either database hands it.
    static QDate dan(const QVariant& v);

private:
    struct Podaci;
    ado::Connection& m_radna;
    QString m_firma, m_godina;
    PodesavanjaKnjiga m_podesavanja;
    std::unique_ptr<Podaci> d;
};

// One check: appends its rows, in its own stable order.
using Provera = void (*)(const KontekstProvere&, QVector<RazlikaKnjiga>&);

struct OpisProvere
{
    const char* ime;   // "nalozi": names the check in logs and tests
    Provera provera;
};
// Every check, in the order their rows come (SveProvere.cpp).
const QVector<OpisProvere>& sveProvere();

// Progress of a run: the checks done of all, and the one starting.
using NapredakProvere = std::function<void(int gotovo, int ukupno, const QString& provera)>;

QVector<DokumentBezNaloga> citajDokumenteBezNaloga(const KontekstProvere& k);

// Runs every check on one firm-year and answers its differences in a
// stable order (the checks' order, then each check's own), each with the
// firm and year filled in.  Rows told as waiting (cekaKnjizenje) come
// among them; they are no disagreement.  False with *why when a book could
// not be read; the rows then hold what was found before.
bool proveriKnjige(ado::Connection& radna, const QString& firma, const QString& godina,
                   const PodesavanjaKnjiga& podesavanja, QVector<RazlikaKnjiga>* razlike,
                   QString* why = nullptr, const NapredakProvere& napredak = {});

} // namespace vrk::checks
