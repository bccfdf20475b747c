#pragma once
// The turnover overview as SQL: the source PPrometa (the stock before the
// range, the movements in it and the internal moves between locations, per
// item and document date) and the report query of each kind over it.
// Widget-free and a pure function of its inputs; the source is a temporary
// view of the window's own connection, so another workstation's selection
// never replaces what this window reads.

#include "platform/ado/Dialect.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods {

struct FilterPregleda
{
    // An invalid date is today.
    QDate od, doDana;
    QString objekti;    // location codes separated by commas, as typed
    bool omra = false;
    QString partner;
    qint32 grupa = 0, kategorija = 0; // 0: no filter; the category wins
    bool interni = false;
    bool poObjektima = false;
    ado::Dialect dialect = ado::Dialect::Sqlite;
};

// The location condition and the row filters: empty or beginning with " and ".
QString uslovPregleda(const FilterPregleda& f);
// The SELECT of the source.
QString izvorPregleda(const FilterPregleda& f);
// Drops and makes the source anew on the connection; false when it could
// not be made.
bool napraviIzvorPregleda(ado::Connection& con, const FilterPregleda& f);

struct UlazPregleda
{
    int vrsta = 1;       // 0 runs as 1; 6 and above have no query here
    int period = 0;
    bool redosled = false;
    bool poObjektima = false;
    bool tezina = false;
    bool promet = false;     // "Samo sa prometom"
    bool bezProdaje = false; // "Nije imalo prodaje"
    QString dobavljac;
    ado::Dialect dialect = ado::Dialect::Sqlite;
};

struct UpitPregleda
{
    QString sql;         // empty: the kind has no query
    QVariantList parametri;
};
UpitPregleda upitPregleda(const UlazPregleda& u);

// The sales in the range and the closing stock per item, or per location
// and item.
QString upitProdajeIStanja(bool poObjektima);

// The locations of the sales-and-stock preset: thirteen with the breakdown
// by location, three without.
QString objektiStt(bool poObjektima);

} // namespace vrk::goods
