#pragma once
// The conditions a grid's filter bar stands for.  The same typed texts give
// two forms: criteria for the recordset's own filter and find (evaluated on
// the rows in memory) and a WHERE condition of the working database's
// dialect for forms that total the filtered rows in SQL.  A typed text is
// always a value, never a piece of either language: numbers must read as
// numbers, text is quoted with its apostrophes doubled, dates are written
// in one unambiguous form.

#include "platform/ado/Dialect.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::grid {

// One visible column of the filter bar: its bound field, the field's data
// type code and the text typed in its filter box.
struct UslovKolone
{
    QString polje;
    int tip = 0;
    QString tekst;
};

struct IzrazFiltera
{
    QString izraz;   // empty: no column contributes
    int greska = 0;  // 3001: a value of the wrong kind for its column
    QString opis;
    bool ok() const { return greska == 0; }
};

// Criteria for Recordset::setFilter/find.  tipBaze 1 (the embedded
// database) writes LIKE patterns with "*", the others with "%".
IzrazFiltera kriterijumFiltera(const QList<UslovKolone>& kolone, int tipBaze);
// A WHERE condition for the dialect; field names quoted and checked as
// plain identifiers (the caller has matched them with the recordset).
IzrazFiltera sqlFiltera(const QList<UslovKolone>& kolone, ado::Dialect dialekt);

// A date as users type it: the program's date format, day first with ".",
// "/" or "-" and a two- or four-digit year, or yyyy-MM-dd.  Invalid when
// the text is no date (31.02.24 included).
QDate procitajDatum(const QString& tekst);
// A criteria date literal: #yyyy-MM-dd#.
QString kriterijumDatum(const QDate& datum);
// A text literal for criteria: apostrophes doubled.
QString kriterijumTekst(const QString& tekst);

} // namespace vrk::grid
