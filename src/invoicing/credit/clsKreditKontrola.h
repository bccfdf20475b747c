#pragma once
// The customer credit check: a live check of the overdue balance on the
// customers' account against the credit limit (StanjeKupca), and look-ups
// in the blocking list of the working database (ProveriKupca) and in its
// copy in the remote web database (ProveriKupcaWeb).  One object serves
// one check; its fields hold the amounts of the last one.
//
// A check that cannot run refuses the customer: it answers True and says
// why in Greska, for the caller's message.
#include "db/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::invoicing {

class clsKreditKontrola
{
public:
    // The working connection unless one is given.
    explicit clsKreditKontrola(ado::Connection* con = nullptr);

    Money Duguje;         // total debit
    Money Potrazuje;      // total credit (payments)
    Money DugujeUValuti;  // debit fallen due before the due-date limit
    Money SaldoUk;        // total balance
    Money Saldo;          // overdue balance
    Money Limit;          // credit limit
    bool Blokiran = false;
    // Why the last check could not run; empty when it ran.
    QString Greska;

    // The overdue balance on the account up to the day, debit due before
    // the limit day; the partner variable receives the effective code (the
    // head partner of a branch).  True: over the limit by more than 5.00,
    // or the check could not run.
    bool StanjeKupca(const QString& konto, QString& partner, const QDate& doDatuma, const QDate& doValute);
    // The blocking list of the working database, built first when missing.
    // True: blocked, not in the list, or the look-up failed.
    bool ProveriKupca(const QString& partner);
    // The remote list KupciSpec over WebKonekcija.  True: blocked, or the
    // look-up could not run; a customer missing there passes.
    bool ProveriKupcaWeb(const QString& partner);
    // Rebuilds the blocking list through the balance routine: the texts as
    // dates "yyyy-MM-dd" (empty stays empty; a text that is no date becomes
    // today and today less the tolerance).  False with the reason in the
    // connection's errors.
    bool NapraviSpecifikaciju(const QString& datum, const QString& valuta);

private:
    void ponisti();
    void izReda(const ado::Recordset& red);
    ado::Connection* m_con = nullptr;
};

// The level of the check, as the setting KreditKontrola chooses it, for the
// invoice form (presale false) and the presale order form (presale true).
enum class VrstaProvere { Nema, Stanje, Lista, ListaWeb };
VrstaProvere vrstaProvere(int kreditKontrola, bool presale);

// The one check the invoice and presale forms run for a customer on a day:
// None at level 0 or an unknown level.  True refuses the customer; the
// object holds the amounts (and Greska) for the caller's message.
bool proveriKredit(clsKreditKontrola& k, QString& partner, const QDate& datum, bool presale);

// The text of the "Kupac BLOKIRAN!" box after a refusal by that level, with
// the reason when the check could not run.
QString tekstBlokade(const clsKreditKontrola& k, VrstaProvere vrsta);

} // namespace vrk::invoicing
