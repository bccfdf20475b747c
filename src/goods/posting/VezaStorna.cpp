#include "goods/posting/VezaStorna.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

qint32 parVezanogStorna(ado::Connection& c, const DokumentSaParom& d)
{
    const QString veza = kolonaVezeStorna();
    // A storno: the pair of the original it names.
    QSqlQuery q;
    if (!c.select(q,
                  QStringLiteral("SELECT MAX(o.Protokol1) FROM %1 h INNER JOIN Robno o ON o.Protokol = h.%2 "
                                 "INNER JOIN Robno j ON j.Protokol = o.Protokol1 WHERE h.%3 = ? AND h.%2 <> 0 "
                                 "AND o.Protokol <> CAST(? AS INTEGER) AND o.Promena = CAST(? AS INTEGER) "
                                 "AND TRIM(o.Objekat) = CAST(? AS VARCHAR(10)) AND TRIM(j.Objekat) = CAST(? AS VARCHAR(10))")
                      .arg(d.zaglavlje, veza, d.kljuc),
                  {d.broj, d.protokol, d.promena, d.objekat.trimmed(), d.drugiObjekat.trimmed()}))
        return -1;
    const qint32 original = q.next() ? MojModul::NzCeo(q.value(0)) : 0;
    if (original != 0 || d.protokol == 0)
        return original;
    // An original posted again after its storno was posted: its pair moves
    // the goods at the prices the storno's pair put them back at, those its
    // own pair took them at before, and not at the averages of this
    // moment, so that the two still cancel and the other location's
    // purchase value stays as it was.
    q = QSqlQuery();
    if (!c.select(q,
                  QStringLiteral("SELECT MAX(s.Protokol1) FROM %1 h INNER JOIN Robno s ON s.Protokol = h.Protokol "
                                 "INNER JOIN Robno j ON j.Protokol = s.Protokol1 WHERE h.%2 = CAST(? AS INTEGER) "
                                 "AND h.Protokol <> 0 AND s.Protokol <> CAST(? AS INTEGER) AND s.Promena = CAST(? AS INTEGER) "
                                 "AND TRIM(s.Objekat) = CAST(? AS VARCHAR(10)) AND TRIM(j.Objekat) = CAST(? AS VARCHAR(10))")
                      .arg(d.zaglavlje, veza),
                  {d.protokol, d.protokol, d.promena, d.objekat.trimmed(), d.drugiObjekat.trimmed()}))
        return -1;
    return q.next() ? MojModul::NzCeo(q.value(0)) : 0;
}

CenePara cenePara(ado::Connection& c, qint32 par, const QString& objekat, qint32 sifra)
{
    CenePara out;
    if (par <= 0)
        return out;
    QSqlQuery q;
    if (!c.select(q,
                  QStringLiteral("SELECT MAX(NabCena), MAX(Cena), COUNT(*) FROM RobnoStavke WHERE Protokol = ? "
                                 "AND TRIM(Objekat) = ? AND Sifra = ?"),
                  {par, objekat.trimmed(), sifra})
        || !q.next() || q.value(2).toInt() == 0) {
        c.clearErrors();
        return out;
    }
    out.ima = true;
    out.nabCena = MojModul::NzIznos(q.value(0));
    out.cena = MojModul::NzIznos(q.value(1));
    return out;
}

} // namespace vrk::goods
