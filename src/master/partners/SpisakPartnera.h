#pragma once
// The statement of the partner list print: which partners (roles, one
// place, only those with postings in the general ledger), which report of
// "Finansijsko.xml" prints them.  Built apart from the dialog so that the
// text can be checked without a screen; the place is a bound value.

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace vrk::master {

// The first item of the place list: no place chosen.
inline QString svaMjesta()
{
    return QStringLiteral("[Sva mjesta]");
}

struct IzborSpiska
{
    bool kupci = true;
    bool dobavljaci = true;
    bool proizvodjaci = false;
    bool samoSaPrometom = false;  // only partners with ledger postings
    bool poMjestima = false;      // "Spisak po mjestima"
    QString mjesto;               // the place chosen; empty or svaMjesta(): all
    bool countryCode = false;     // Partneri has the column CountryCode
    bool landscape = true;
};

struct UpitSpiska
{
    QString sql;
    QVariantList vrednosti;
    QString izvestaj;  // the report's name in "Finansijsko.xml"
};

// With no role chosen, customers and suppliers are listed and the choice
// says so afterwards.
UpitSpiska sastaviUpitSpiska(IzborSpiska& izbor);

} // namespace vrk::master
