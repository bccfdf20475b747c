#pragma once
// Posting a cash journal into an automatic journal order (tPromet /
// tPrometBr) and an e-bank statement into an order being entered (Nalog /
// NalogBr), free of widgets.  Each posting is one transaction on the
// connection it is given: the header, the removal of the order's earlier
// lines and the new lines are stored together or not at all.
//
// Lines the same journal (statement) wrote into the order before are
// replaced without a word; any other line of the order is removed only
// after the user agreed, since posting deletes the whole order number.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger::blagajna {

// The order as the dialog holds it: number, date and type (text that
// should hold a number).
struct NalogKnjizenja
{
    QString nalog;
    QDate datum;
    QString vrsta;
};

// The journal header's values the posting reads.
struct ZaglavljeDnevnika
{
    qint32 broj = 0;     // Blagajne0.Broj, the key of its vouchers
    qint32 dnevnik = 0;  // the journal's number at its desk
    QString blagajna;    // the cash account
    QDate doDatuma;
    Money prometUplata, prometIsplata;
};

// A statement as the e-bank window hands it over.
struct ZaglavljeIzvoda
{
    QString konto;  // ledger account of the bank account
    qint32 izvod = 0;
    QDate datum;
    Money prometUplata;   // paid out ("Zaduženja")
    Money prometIsplata;  // received ("Odobrenja")
};

struct StavkaIzvoda
{
    QString konto;
    QString partner;
    QVariant dokument;  // may be NULL
    QVariant opis;      // may be NULL
    QDate datum;
    Money uplata;   // received
    Money isplata;  // paid out
};

enum class IshodKnjizenja {
    Proknjizeno,
    Odustao,  // the user would not let other lines of the order go
    Odbijeno, // the data cannot be posted; the user was told why
    Greska    // the database refused; nothing was changed
};

// The type's whole-number part; zaNeBroj when the text holds no number.
qint32 celaVrsta(const QString& vrsta, qint32 zaNeBroj);

// "Blagajna br." with the journal number: the description of the cash
// lines, and the start of every voucher line's.
QString opisDnevnika(qint32 dnevnik);

// The number of an order by journal: the type as two digits, then the
// journal number in the last four places ("20", journal 8: "200008").
QString brojNalogaPoDnevniku(qint32 vrsta, qint32 dnevnik);

// The number of a statement's order: the prefix, then the statement number
// with leading zeros, the whole cut to duzina characters.  Empty when the
// prefix leaves no room for the number.
QString brojNalogaIzvoda(const QString& prefiks, int duzina, qint32 izvod);

// The journal other than `dnevnik` whose lines the order holds in tPromet
// or Promet; 0 when none does or the tables cannot be read.
qint32 drugiDnevnikUNalogu(ado::Connection& con, const QString& nalog, qint32 dnevnik);

// The journal's header as it is stored, by its key: the sums the totals
// step last wrote, whatever a window shows of the row.  nullopt when the
// row cannot be read (no row: the connection holds no error).
std::optional<ZaglavljeDnevnika> procitajZaglavljeDnevnika(ado::Connection& con, qint32 broj);

// The journal posting: its vouchers into order n.  Shows the question about
// other lines, the refusal, the failure or the success message.  An order
// that would not balance (the header's sums differ from the vouchers
// posted) is refused and nothing is written.
IshodKnjizenja KnjiziDnevnik(ado::Connection& con, const NalogKnjizenja& n, const ZaglavljeDnevnika& z);

// The statement posting into order n of the orders being entered.  A
// payment line on an account that keeps open items pays the partner's
// open invoices in the same transaction (ZatvaranjeUplata).
IshodKnjizenja KnjiziIzvod(ado::Connection& con, const NalogKnjizenja& n, const ZaglavljeIzvoda& z,
                           const QList<StavkaIzvoda>& stavke);

// The order-line writer both postings use: one line of the order into
// tPromet or Nalog, in the caller's transaction.
class UpisStavke
{
public:
    // Reads the width of the table's Dokument column once.
    UpisStavke(ado::Connection& con, const QString& tabela, const QString& nalog);

    // Writes the line unless both amounts are zero (then true, nothing
    // written).  A partner, description, due date or statement number that
    // is blank is left to the column's default, as is DatumDnevnika, which
    // takes the database's clock.  False with the reason in the connection.
    bool operator()(qint32 redBroj, const QString& konto, const QString& partner, const QString& rj,
                    const QString& dokument, const QString& opis, const QDate& datum, qint32 vrsta, Money duguje,
                    Money potrazuje, qint32 protokol = 0, const QDate& valuta = {}, qint32 izvod = 0);

    // Lines written so far, and their debit and credit totals.
    int upisano() const { return m_upisano; }
    Money duguje() const { return m_duguje; }
    Money potrazuje() const { return m_potrazuje; }

private:
    ado::Connection& m_con;
    QString m_tabela;
    QString m_nalog;
    int m_sirinaDokumenta = 0;
    int m_upisano = 0;
    Money m_duguje, m_potrazuje;
};

} // namespace vrk::ledger::blagajna
