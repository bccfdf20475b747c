#pragma once
// Carries the previous year's closing balances into the new year's database
// as one opening journal order (kind 0): the balances of the trial balance
// (all accounts, or only the customer and supplier accounts kept by
// partner), or every open item of the accounts that keep open items.
// Accounts the target year's chart lacks are copied into it from the
// source year's chart.  The chart, the order and its header totals are
// written in one transaction on the target database: a failure leaves the
// target as it was.

#include "platform/core/Money.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

enum class VrstaPrenosa { GlavnaKnjiga = 0, KupciDobavljaci = 1, OtvoreneStavke = 2 };

struct PrenosPocetnogStanja
{
    QString saGodine;   // the source year, four digits
    QString naGodinu;   // the target year
    QString nalog = QStringLiteral("000000");
    VrstaPrenosa vrsta = VrstaPrenosa::GlavnaKnjiga;
};

// What the run asks and tells the user.
struct PrenosRazgovor
{
    // An order of that number already has lines in the target: true
    // replaces it, false leaves everything as it is.
    std::function<bool(const QString& pitanje)> ponistiRaniji;
    // An information (or, kriticna, a critical) message.
    std::function<void(const QString& tekst, bool kriticna)> poruka;
};

enum class IshodPrenosa {
    Preneto,        // the order is written
    Odustao,        // the earlier order was kept: nothing changed
    NemaKontaIos,   // open items: no account keeps them; the header stays alone
    Greska          // nothing written; the reason in *greska
};

// izvor and cilj: open connections on the source and the target year's
// database; radna: the open working database, used instead of cilj when
// both reach the same database (a second SQLite connection would wait on
// the working connection's lock).  The text of
// the earlier-order question and of the messages are the program's own.
IshodPrenosa prenesiPocetnoStanje(ado::Connection& izvor, ado::Connection& cilj, ado::Connection& radna,
                                  const PrenosPocetnogStanja& p, const PrenosRazgovor& razgovor,
                                  QString* greska = nullptr);

// The debit and credit totals of an order's lines in the target year's
// database (reached as by the transfer: through radna when it is the same
// database); nullopt when they could not be read.  The transfer leaves out
// the revenue and expense classes, so an order of a year whose revenue and
// expense were not closed first does not balance.
struct ZbirPocetnogNaloga
{
    Money duguje;
    Money potrazuje;
};
std::optional<ZbirPocetnogNaloga> zbirNaloga(ado::Connection& cilj, ado::Connection& radna, const QString& nalog);

} // namespace vrk::ledger
