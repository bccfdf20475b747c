#pragma once
// The filter of the goods recapitulation turned into one condition: the
// period, the location scope, the document type, the supplier and the
// customer, the item group and category and the receiving location.  Every
// typed value is bound; the condition text carries '?' in its place.
// Widget-free: the window hands over what its controls hold.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods {

struct FilterRobnoRek
{
    std::optional<QDate> odDatuma, doDatuma;
    // 0 every location, 1 one location (objekat), 2 all warehouses, 3 all shops.
    int opcijaObjekta = 1;
    QString objekat;
    // The document-type box as typed: "1" all inputs, "2" all outputs, else one type.
    QString promena;
    QString dobavljac;
    // The beginning of a customer's code.
    QString kupac;
    // Keys of the chosen group and category (0: all).
    qint32 grupa = 0;
    qint32 kategorija = 0;
    QString uObjekat;
};

// How the terms name their columns: the view's own names, the view's names
// with the item group and category qualified (queries joined with the
// category table), or the base tables' names (Robno, Artikli).
enum class ImenaKolona { Pogled, PogledSpojen, Osnovne };

struct UslovSql
{
    // Empty, or " where " and the terms.
    QString tekst;
    QVariantList parametri;
};

class UslovRobnoRek
{
public:
    explicit UslovRobnoRek(ado::Connection& con);

    // The price type of the location scope (0 selling, 1 purchase), as the
    // last condition left it: a one-location run takes that location's, all
    // shops take 0, every other scope keeps it.
    qint32 tipCene = 0;

    // The condition of the view's queries; sets tipCene.
    UslovSql UslovRobnoSve(const FilterRobnoRek& f, bool marevanka, ImenaKolona imena = ImenaKolona::Pogled);
    // The same filter for a query over Robno joined with Artikli; it loads
    // no location and leaves tipCene as it is.
    UslovSql UslovRobno(const FilterRobnoRek& f, bool marevanka) const;

    // True when the box chooses input documents: the summary code "1" or
    // a type below 200.
    static bool ulazniDokumenti(const QString& promena);
    // The type of a location, 2 for a code without one.
    qint32 tipObjekta(const QString& sifra) const;

private:
    UslovSql sastavi(const FilterRobnoRek& f, bool marevanka, ImenaKolona imena) const;
    ado::Connection& m_con;
};

} // namespace vrk::goods
