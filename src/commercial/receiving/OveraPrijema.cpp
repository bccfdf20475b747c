/*
 * Runs the checks and writes on one terminal document through the connection the caller passes in,
 * keeping no state between calls. Merging and price filling both read their rows into a list first
 * and only then write, so no query is still being read while its table changes. The merge wraps
 * its writes in a transaction of its own, while the price check opens none. Failures come back as
 * false or nullopt.
 */
#include "commercial/receiving/OveraPrijema.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

namespace vrk::commercial::overa {

bool postaviStatus(ado::Connection& con, qint32 prijemId, int status)
{
    return con.execute(QStringLiteral("UPDATE Prijem SET Status = ? WHERE PrijemID = ?"), {status, prijemId});
}

bool SpojiDupleStavke(ado::Connection& con, qint32 prijemId, const std::function<bool()>& posleBrisanja)
{
    // Values stay as read, null included, until the merged line is written.
    struct Grupa
    {
        QVariant sifra, red, kolicina, cena, rabat, barkod, sku;
    };
    QList<Grupa> grupe;
    {
        QSqlQuery q;
        if (!con.select(q,
                        QStringLiteral("SELECT Sifra, MIN(PrijemStID), SUM(Kolicina), MAX(Cena), MAX(Rabat), MAX(Barkod), "
                                       "MAX(SKU) FROM PrijemSt WHERE PrijemID = ? AND Sifra > 0 GROUP BY Sifra "
                                       "HAVING COUNT(*) > 1 ORDER BY MIN(PrijemStID)"),
                        {prijemId}))
            return false;
        while (q.next())
            grupe << Grupa{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)};
    }
    if (grupe.isEmpty())
        return true;
    auto iznos = [](const QVariant& v) { return QVariant::fromValue(MojModul::NzIznos(v)); };
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    for (const Grupa& g : std::as_const(grupe)) {
        // The delete must come before the insert: it matches by item and would take the merged
        // line too, and that line reuses the number of a deleted one.
        if (!con.execute(QStringLiteral("DELETE FROM PrijemSt WHERE PrijemID = ? AND Sifra = ?"), {prijemId, g.sifra}))
            return false;
        // Returning here leaves the transaction uncommitted, so groups already merged are undone
        // as well.
        if (posleBrisanja && !posleBrisanja())
            return false;
        if (!con.execute(QStringLiteral("INSERT INTO PrijemSt (PrijemID, PrijemStID, Sifra, Barkod, SKU, Kolicina, Cena, "
                                        "Rabat) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {prijemId, g.red, g.sifra, g.barkod, g.sku, iznos(g.kolicina), iznos(g.cena), iznos(g.rabat)}))
            return false;
    }
    return t.commit();
}

std::optional<QString> proveriCene(ado::Connection& con, qint32 prijemId, const QString& objekat)
{
    // imaStanje tells an item without a stock row from one whose stock row has empty prices; only
    // the latter gets a price.
    struct Linija
    {
        QVariant red, sifra, cena, naziv, fakturna, nabavna;
        bool imaStanje = false;
    };
    QList<Linija> linije;
    {
        QSqlQuery q;
        if (!con.select(q,
                        QStringLiteral("SELECT s.PrijemStID, s.Sifra, s.Cena, a.NazivArtikla, st.FakturnaCena, st.NabCena, "
                                       "st.Sifra FROM PrijemSt s LEFT JOIN Artikli a ON a.Sifra = s.Sifra LEFT JOIN "
                                       "Stanje st ON st.Sifra = s.Sifra AND st.Objekat = ? WHERE s.PrijemID = ? "
                                       "ORDER BY s.PrijemStID"),
                        {objekat, prijemId}))
            return std::nullopt;
        while (q.next())
            linije << Linija{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), !q.value(6).isNull()};
    }
    // Findings show prices without thousands separators and with no padding zeros: 1234.5000
    // appears as 1234.5 where the decimal sign is a point.
    QLocale mesto;
    mesto.setNumberOptions(QLocale::OmitGroupSeparator);
    QString nalazi;
    for (const Linija& l : std::as_const(linije)) {
        const QString sifra = MojModul::NzTekst(l.sifra);
        if (l.imaStanje && MojModul::NzIznos(l.cena).isZero()) {
            Money cena = MojModul::NzIznos(l.fakturna);
            if (cena.isZero())
                cena = MojModul::NzIznos(l.nabavna);
            cena = MojModul::ZaokruziIznos(cena, 4);
            if (!con.execute(QStringLiteral("UPDATE PrijemSt SET Cena = ? WHERE PrijemID = ? AND PrijemStID = ?"),
                             {QVariant::fromValue(cena), prijemId, l.red}))
                return std::nullopt;
            nalazi += QStringLiteral("Za Artikal %1 upisana je Cena sa legera: %2\n")
                          .arg(sifra, mesto.toString(cena.toDouble(), 'f', QLocale::FloatingPointShortest));
        }
        // Tested apart from the price, so one line can yield two findings. A blank name counts as
        // a missing item; ids of 0 or below are not listed.
        if (MojModul::NzTekst(l.naziv).trimmed().isEmpty() && MojModul::NzCeo(l.sifra) > 0)
            nalazi += QStringLiteral("Neispravan artikal: %1\n").arg(sifra);
    }
    return nalazi;
}

bool poznatPartner(ado::Connection& con, const QString& partner)
{
    // A partner whose name is blank counts as unknown, as does one the query does not find.
    if (partner.trimmed().isEmpty())
        return false;
    return !MojModul::NzTekst(con.scalar(QStringLiteral("SELECT NazivFirme FROM Partneri WHERE Partner = ?"), {partner}))
                .trimmed()
                .isEmpty();
}

} // namespace vrk::commercial::overa
