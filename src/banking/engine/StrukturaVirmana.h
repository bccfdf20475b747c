#pragma once
// The payment-order table of an older database: it lacks the value date,
// the currency and the second payer line, and its twelve text columns have
// other widths.  The upgrade brings it to the template's layout in one
// transaction, keeping every order and value; old orders keep an empty
// currency, orders added afterwards take the base currency as default.

#include <QtCore/QString>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::banking {

// True when Virman has the value date, the mark of the upgraded layout.
bool virmanImaDatumValute(ado::Connection& con);

// A value that does not fit its column's new width: the column as the
// template names it, the width and the order's ID.
struct PredugackaVrednost
{
    QString kolona;
    int sirina = 0;
    qint64 id = 0;
};
// The first such value, by the upgrade's column order and then by ID;
// nothing when every value fits (or a check could not run: then the
// upgrade itself reports the failure).
std::optional<PredugackaVrednost> predugackaVrednostVirmana(ado::Connection& con);
QString porukaPredugackaVrednost(const PredugackaVrednost& p);

// Adds a nullable text column of the width to the table (the caller's
// transaction is joined).
bool DodajKolonu(const QString& ime, int sirina, const QString& tabela, ado::Connection& con);

// The upgrade, all or nothing.  valuta: the base currency of new orders,
// cut to three characters; empty sets no default.  False with *why set
// when anything failed; the table is then as it was.
bool preurediVirman(ado::Connection& con, const QString& valuta, QString* why = nullptr);

} // namespace vrk::banking
