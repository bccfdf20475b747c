/*
 * Decides the price that a transfer's input line takes and reads what a location already holds of
 * an item. cenaPrijemaPrenosa loads both locations and reduces their price kind and type to three
 * flags, and cenaUlaza then uses nabavnom to pick a line's price. zalihaPoCeni reads quantity and
 * kept price in one query, for drugaCena to compare with a new price.
 */
#include "goods/documents/CenaPrijemaPrenosa.h"

#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

QVariant CenaPrijemaPrenosa::cenaUlaza(const QVariantMap& stavka) const
{
    const QVariant cena = stavka.value(QStringLiteral("cena"));
    if (!nabavnom)
        return cena;
    const QVariant nabavna = stavka.value(QStringLiteral("nabcena"));
    // A purchase price that reads as zero gives way to cena: with cena 120, a nabcena of 95 gives
    // 95 and a nabcena of 0 gives 120.
    return MojModul::NzIznos(nabavna).isZero() ? cena : nabavna;
}

CenaPrijemaPrenosa cenaPrijemaPrenosa(ado::Connection& c, const QString& posiljalac, const QString& prijemni)
{
    master::Objekat od(&c), u(&c);
    od.setObjekat(posiljalac);
    u.setObjekat(prijemni);
    CenaPrijemaPrenosa r;
    const bool magacinProdajnih = od.TipCeneObj == 0 && od.Tip() != 3 && od.Tip() != 5;
    // A sender with TipCeneObj 1 sets this whatever the receiver is; a selling-price warehouse
    // sets it only towards a receiver whose TipCeneObj is not 0.
    r.nabavnom = od.TipCeneObj == 1 || (magacinProdajnih && u.TipCeneObj != 0);
    r.poProdajnim = u.TipCeneObj == 0;
    r.uProdavnicu = u.Tip() == 3;
    return r;
}

bool ZalihaPoCeni::drugaCena(Money nova) const
{
    // Differences that round to zero at two decimals do not count: 10.00 against 10.004 is the
    // same price, against 10.01 another. A kept price of zero never conflicts.
    return drugih != 0 && !cena.isZero() && !(cena - nova).rounded(2, Rounding::HalfEven).isZero();
}

ZalihaPoCeni zalihaPoCeni(ado::Connection& c, const QString& objekat, qint32 sifra, qint32 bez1, qint32 bez2)
{
    ZalihaPoCeni z;
    QSqlQuery q;
    // The lines that move quantity on hand: by the stock-effect code of
    // their document's type, a type the table does not know counting as one.
    if (!c.select(q,
                  QStringLiteral("SELECT round_he(COALESCE(SUM(COALESCE(l.Ulaz, 0) - COALESCE(l.Izlaz, 0)), 0), 4), "
                                 "(SELECT COALESCE(s.Cena, 0) FROM Stanje s WHERE s.Objekat = ? AND s.Sifra = ?) "
                                 "FROM RobnoStavke l JOIN Robno r ON r.Protokol = l.Protokol LEFT JOIN VrstePromena vp "
                                 "ON vp.Promena = r.Promena WHERE l.Objekat = ? AND l.Sifra = ? AND l.Protokol <> ? "
                                 "AND l.Protokol <> ? AND (CASE WHEN vp.Promena IS NULL THEN 1 ELSE "
                                 "COALESCE(vp.Zalihe, 0) END) = 1"),
                  {objekat.trimmed(), sifra, objekat.trimmed(), sifra, bez1, bez2})
        || !q.next()) {
        c.clearErrors();
        return z;
    }
    // The sum has no GROUP BY, so an item without ledger lines still returns a row, with quantity
    // 0.
    z.drugih = q.value(0).toDouble();
    z.cena = MojModul::NzIznos(q.value(1));
    return z;
}

} // namespace vrk::goods
