#pragma once
// The collective work order over the products of a customer's assortment:
// its new header's number, the products taken from the assortment, the
// calculation that turns the products' norms into material lines and gives
// each product its unit cost, the norm check and the posting through the
// routine "RNalogZbirniKnjizi".  Works on the connection given; no widgets.

#include "production/engine/RadniNalog.h"

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::production {

class ZbirniNalog
{
public:
    enum class Obracun { Uradjen, NemaNormativa, Greska };

    explicit ZbirniNalog(ado::Connection& con) : m_con(con) {}

    // One above the highest order number, 1 for none; 0 when unreadable.
    qint32 SledeciBroj();
    // "0012/24": the number to four digits and the year's last two.
    static QString tekstNaloga(qint32 broj, const QString& godina);

    // Appends the items of the customer's first assortment (an id of 0 means
    // assortment 1) as products of order broj, at the assortment's price;
    // an item the order already has stays as it is (one row per product).
    // True also when the customer has none.
    bool UcitajAsortiman(qint32 broj, const QString& partner);

    // Material lines from the norms for each product with a quantity and no
    // lines yet (quantities to 4 decimals, the material's average purchase
    // price or else the norm's), the unit cost to 6 decimals of every such
    // product, a selling price of 0 from the item; one transaction.
    Obracun KreirajMaterijal(qint32 broj);

    bool VidiNormu(qint32 proizvod);
    RadniNalog::Knjizenje KnjiziNalog(qint32 broj);

    QString poruka() const { return m_poruka; }

    static QString porukaBezNormativa()
    {
        return QStringLiteral("Nije ispravan normativ, morate uneti normative za proizvode");
    }
    static QString porukaKnjizenja()
    {
        return QStringLiteral("Završeno knjiženje naloga, materijal je skinut sa stanja i proizvodi zaduženi u magacin");
    }

private:
    ado::Connection& m_con;
    QString m_poruka;
};

} // namespace vrk::production
