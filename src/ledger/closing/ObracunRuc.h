#pragma once
// The trade margin a location realised over a period, from the ledger
// alone: the turnovers of its stock, margin, VAT, revenue and discount
// accounts give the average margin percentage of the goods taken in, which
// applied to the period's revenue gives the realised margin; the proposal
// discharges the stock at selling price and leaves the purchase value of
// the goods sold on the expense account.

#include "db/Money.h"
#include "ledger/closing/ZatvaranjeGodine.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <array>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

// The boxes of the margin tab by index: 3 stock, 4 margin, 5 VAT included
// (general rate), 6 revenue at 0%, 7 output VAT, 8 revenue, 9 and 10
// discounts, 11 the percentage, 12 the expense account, 13 VAT included
// (lower rate), 14 output VAT (lower rate).
using KontaRuc = std::array<QString, 15>;
using IznosiRuc = std::array<Money, 15>;

// One row of a margin proposal: an amount on one side only.
struct RedPredlogaRuc
{
    QString konto;
    Money duguje;
    Money potrazuje;
    int ind = 0;
};

// The retail and wholesale tax accounts of a tariff; the settings' accounts
// when the tariff or its retail account is missing.
void KontaTarife(ado::Connection& con, const QString& tarifa, QString& kontoMP, QString& kontoVP);

// Fills the account boxes from the location (its type chooses retail for a
// shop, type 3; a warehouse has neither VAT-in-stock account) or, without a
// code, from the default accounts of the mode selected.  False when a
// location code is not found.
bool popuniKontaRuc(ado::Connection& con, const QString& objekat, bool& maloprodaja, KontaRuc& konta);

struct ObracunRucRezultat
{
    Money procenat;   // p
    Money ostvarena;  // m
    QList<RedPredlogaRuc> predlog;
    // Why nothing is proposed although the period has a margin: the
    // margin account is that of warehouses kept at selling prices, whose
    // outputs took their margin off it and their stock at selling value
    // off the stock account one by one.  Empty otherwise.
    QString napomena;
};

// The turnovers of each box with more than two characters between the two
// dates (both included) written to its amount; a box without an account
// gets 0.  False with the reason when a query fails; nothing is changed
// then.  The percentage and the realised margin are computed for
// every account; the proposal is left empty, with its reason, when the
// margin account belongs only to warehouses kept at selling prices, which
// discharged each output's goods at their selling value and took their
// margin off document by document: proposing it again would take both a
// second time.
bool ObracunRuc(ado::Connection& con, const KontaRuc& konta, const QDate& od, const QDate& doDatuma,
                bool maloprodaja, bool knjiziRazduzenje, IznosiRuc& iznosi, ObracunRucRezultat& rezultat,
                QString* greska = nullptr);

// The closing lines of a proposal, dated with the order date.
QList<StavkaZatvaranja> ZatvaranjeRuc(const QList<RedPredlogaRuc>& predlog, const QDate& datum);

} // namespace vrk::ledger
