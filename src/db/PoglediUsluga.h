#pragma once
// The views over service invoices (RacunU0 heads, RacunU items) that the
// invoice print and the ledger posting both read: items with amount,
// discount, VAT and amount with VAT; VAT per invoice and tariff; revenue per
// invoice, account and location.  Three forms: the old one (prices without
// VAT), the one from 2013 (prices with VAT) and the fiscal one, which has the
// 2013 shape under its own names.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

enum class OblikUsluga { Stari, Od2013, Fiskalni };

// The names of the form's item, VAT and revenue views, in that order.
QStringList poglediUsluga(OblikUsluga oblik);
QString pogledStavkiUsluga(OblikUsluga oblik);
QString pogledPorezaUsluga(OblikUsluga oblik);
QString pogledRealizacijeUsluga(OblikUsluga oblik);

// Makes the form's views; with zameni false only those missing.  The item
// view comes first: the revenue view is made over it, the VAT view over the
// lines themselves.  False when one could
// not be made (*greska names it).
bool napraviPogledeUsluga(ado::Connection& c, OblikUsluga oblik, bool zameni, QString* greska = nullptr);
// Only the named view of the form (and the item view it reads, when that is
// missing).
bool napraviPogledUsluga(ado::Connection& c, OblikUsluga oblik, const QString& pogled, QString* greska = nullptr);

// The VAT views of every form that the database has, made anew: their VAT
// was once summed line by line.  False when one could not be made (*greska
// names it).
bool zameniPoglediPorezaUsluga(ado::Connection& c, QString* greska = nullptr);

// The marker of a database whose 2013 views are current: a view of the 2013
// item text under its own name, which nothing reads.
QString oznakaUsluga2013();
bool napraviOznakuUsluga2013(ado::Connection& c);
// Heads with no title take the description of their document type; heads
// with a title, and those whose type is unknown, keep theirs.
bool popuniNasloveUsluga(ado::Connection& c);

} // namespace vrk::db
