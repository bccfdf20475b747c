#pragma once
// The firm's giro accounts bound to journal types: the bank-statement
// import posts a statement under the type its account is bound to and
// numbers the order with the type's label and the statement number.  Before
// an account or a label of a journal type changes, these checks keep two
// accounts from ending up with the same order numbers and warn when
// statements were already posted under the type this year.  No widgets:
// the list form shows the texts and asks the questions.

#include <QtCore/QString>
#include <QtCore/QStringList>

class QVariant;

namespace vrk::ado {
class Connection;
}

namespace vrk::master::ZiroRacunVrste {

// 18 digits (bank 3, account 13 padded with zeros, control 2) from a typed
// account ("510-98765-43", padded, with blanks, the international "ME"
// form); empty when the text is no account.
QString Normalizuj(const QString& tekst);
// "510-98765-43" for an 18-digit account; other text unchanged.
QString Prikaz(const QString& racun);

// What a check came to: accepted, refused with a warning, refused because
// it could not run (the reason), or accepted only when every question is
// answered Yes.
struct Odluka
{
    QString upozorenje;
    bool nijeUspela = false;
    QStringList pitanja;
    bool odbijena() const { return nijeUspela || !upozorenje.isEmpty(); }
};

// Lookups over the journal types 1 to 99 with an account; -1 when the
// query cannot run (why says why), else the type found or 0.
// The type other than promena holding the account.
int VrstaSaRacunom(ado::Connection& con, const QString& racun, int promena, QString& why);
// The type other than promena with the same label (trimmed, without case)
// and an account other than racun.
int VrstaSaOznakom(ado::Connection& con, const QString& oznaka, const QString& racun, int promena, QString& why);
// The statement orders posted this year under the type (orders being
// entered and the ledger): their count, and the last in character order;
// -1 when they cannot be read.
int Izvodi(ado::Connection& con, int promena, QString& zadnji, QString& why);

// The account of type c changes from stari (as stored) to novi (as typed);
// oznaka is the row's label.
Odluka ProveriRacun(ado::Connection& con, int c, const QString& novi, const QString& stari, const QString& oznaka);
// The label of type c changes from stara to nova; racun is the row's
// account as stored, duzina its order-number length (0 or missing: 6).
Odluka ProveriOznaku(ado::Connection& con, int c, const QString& nova, const QString& stara, const QString& racun,
                     int duzina);

} // namespace vrk::master::ZiroRacunVrste
