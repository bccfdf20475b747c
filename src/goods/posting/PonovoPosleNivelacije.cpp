// A document posted again after a levelling changed the price at which its
// location holds an item it moves.  At a location kept at selling prices
// every piece of an item stands at one price.  The re-post takes the old
// lines out at the prices they carry and writes the new ones: an item whose
// old lines moved it at a price the location no longer keeps would come
// back at that old price into a stock that stands at the new one, and the
// stock's value would part from its quantity at its price (by the old
// quantity times the levelling's step), in the stock and, through the
// lines, in the ledger alike.
//
// A re-post that moves such an item as it was posted (the same quantity,
// and for goods brought in the same price, their prices kept) changes
// nothing of it: its lines keep the price they were posted at, and the
// stock, the ledger and the levelling stay as they are.  Any other change
// of such an item would need a levelling of the pieces it gives back or
// takes, which no posting makes: it is refused before anything stays,
// naming the levelling and what to do instead.
#include "goods/posting/PosleNivelacije.h"
#include "goods/posting/RobnoPosting.h"
#include "master/locations/Objekat.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

QString iznosPosleNivelacije(Money m)
{
    return VbFormat::money(m, QStringLiteral("#,##0.00"));
}

bool istiIznos(Money a, Money b)
{
    return (a - b).rounded(4, Rounding::HalfEven).isZero();
}

QString uvodPosleNivelacije(const QString& dokument, const QString& objekat, const StavkaPreNivelacije& n)
{
    return QStringLiteral("Dokument %1 je proknjižen pre nivelacije %2, kojom je artikal %3 u objektu %4 dobio cenu %5 "
                          "umesto %6.")
        .arg(dokument, n.nivelacija, n.artikal, objekat.trimmed(), iznosPosleNivelacije(n.sada),
             iznosPosleNivelacije(n.cena));
}

} // namespace

QList<std::pair<qint32, StavkaPreNivelacije>> stavkePreNivelacije(ado::Connection& c, qint32 protokol,
                                                                  const QString& objekat, std::optional<qint32> sifra,
                                                                  bool* ok)
{
    QList<std::pair<qint32, StavkaPreNivelacije>> out;
    if (ok)
        *ok = false;
    QVariantList parametri{protokol, objekat.trimmed()};
    if (sifra)
        parametri << *sifra;
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT l.Sifra, SUM(COALESCE(l.Ulaz, 0) - COALESCE(l.Izlaz, 0)), MIN(l.Cena), "
                                "MAX(l.Cena), MAX(COALESCE(s.Cena, 0)), MAX(a.Artikal), MAX(a.NazivArtikla) FROM "
                                "RobnoStavke l INNER JOIN Stanje s ON s.Objekat = l.Objekat AND s.Sifra = l.Sifra "
                                "LEFT JOIN Artikli a ON a.Sifra = l.Sifra WHERE l.Protokol = ? AND l.Objekat = ?%1 "
                                "AND (COALESCE(l.Ulaz, 0) <> 0 OR COALESCE(l.Izlaz, 0) <> 0) GROUP BY l.Sifra "
                                "ORDER BY l.Sifra")
                     .arg(sifra ? QStringLiteral(" AND l.Sifra = ?") : QString()),
                 c, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, parametri))
        return out;
    QList<std::pair<qint32, StavkaPreNivelacije>> kandidati;
    for (; !rs.eof(); rs.moveNext()) {
        StavkaPreNivelacije n;
        n.kolicina = MojModul::NzIznos(rs.value(1));
        n.cena = MojModul::NzIznos(rs.value(2));
        n.sada = MojModul::NzIznos(rs.value(4));
        // Lines at more than one price, or a location that keeps no price,
        // were never at the location's one price: nothing to weigh.
        if (n.kolicina.isZero() || n.sada.isZero() || !istiIznos(n.cena, MojModul::NzIznos(rs.value(3)))
            || istiIznos(n.cena, n.sada))
            continue;
        n.artikal = (MojModul::NzTekst(rs.value(5)).trimmed() + u' ' + MojModul::NzTekst(rs.value(6)).trimmed()).trimmed();
        kandidati.append({rs.value(0).toInt(), n});
    }
    rs.close();
    for (auto& [s, n] : kandidati) {
        // The latest levelling of the item there since the document was
        // posted: it repriced the pieces the location held, and the ones
        // the document's lines moved then stood at the old price.  A price
        // changed otherwise (an input into a location that held none, or
        // lines that left at their own price where the location kept none)
        // is no levelling's: the document moves as it always has.
        QSqlQuery q;
        if (!c.select(q,
                      QStringLiteral("SELECT r.Dokument FROM RobnoStavke n INNER JOIN Robno r ON r.Protokol = n.Protokol "
                                     "WHERE n.Objekat = ? AND n.Sifra = ? AND r.Protokol > ? AND r.Promena IN (103, 123) "
                                     "ORDER BY r.Protokol DESC LIMIT 1"),
                      {objekat.trimmed(), s, protokol}))
            return {};
        if (!q.next())
            continue;
        n.nivelacija = MojModul::NzTekst(q.value(0)).trimmed();
        out.append({s, n});
    }
    if (ok)
        *ok = true;
    return out;
}

bool kaoProknjizeno(const StavkaPreNivelacije& s, Money kolicina, Money cena, bool uvoz)
{
    return istiIznos(kolicina, s.kolicina) && (!uvoz || istiIznos(cena, s.cena));
}

QString porukaPosleNivelacije(const QString& dokument, const QString& objekat, const StavkaPreNivelacije& n,
                              const IzmenaPosleNivelacije& izmena)
{
    const bool ima = izmena.ima, uvoz = izmena.uvoz, cene = izmena.cene, kucanoKaoIzlaz = izmena.izlaz;
    const Money kolicina = izmena.kolicina, cena = izmena.cena;
    const bool kaoPre = ima && kaoProknjizeno(n, kolicina, cena, uvoz);
    if (kaoPre && !(uvoz && cene))
        return {};
    const QString uvod = uvodPosleNivelacije(dokument, objekat, n);
    if (kaoPre)
        return uvod
               + QStringLiteral(" Cena %1 na dokumentu više nije cena zalihe: proknjižite ga ponovo i na pitanje da li su "
                                "cene na njemu poslednje aktuelne odgovorite \"Ne\", pa zaliha ostaje po ceni %2.")
                     .arg(iznosPosleNivelacije(n.cena), iznosPosleNivelacije(n.sada));
    // The old lines come back at their price, the new ones go at theirs
    // (goods taken out at the location's own), against the one price the
    // location keeps now.
    const Money nova = uvoz ? cena : n.sada;
    const Money razlika = ((ima ? kolicina.multipliedBy(nova - n.sada, 4) : Money())
                           - n.kolicina.multipliedBy(n.cena - n.sada, 4))
                              .rounded(2, Rounding::HalfEven);
    const auto stavka = [&](Money k, Money c) {
        const QString kom = QStringLiteral("%1 kom").arg(iznosPosleNivelacije(kucanoKaoIzlaz ? -k : k));
        return uvoz ? QStringLiteral("%1 po ceni %2").arg(kom, iznosPosleNivelacije(c)) : kom;
    };
    return uvod
           + QStringLiteral(" Knjižen ponovo sa %1 umesto %2, vratio bi svoje stavke tog artikla po ceni %3 u zalihu koja "
                            "stoji po ceni %4, i vrednost zalihe razišla bi se od količine po ceni za %5. Vratite u "
                            "dokumentu %2 i proknjižite ga ponovo%6, a razliku unesite novim dokumentom po ceni %4, ili "
                            "dokument stornirajte i unesite nov.")
                 .arg(ima ? stavka(kolicina, cena) : QStringLiteral("0,00 kom"), stavka(n.kolicina, n.cena),
                      iznosPosleNivelacije(n.cena), iznosPosleNivelacije(n.sada),
                      iznosPosleNivelacije(razlika < Money() ? -razlika : razlika),
                      uvoz && izmena.pitanje ? QStringLiteral(" (na pitanje o cenama odgovorite \"Ne\")") : QString());
}

QString porukaBrisanjaPosleNivelacije(const QString& dokument, const QString& par, const QString& objekat,
                                      const StavkaPreNivelacije& n)
{
    // Taken out, the lines leave the stock short or over by what they moved
    // times the levelling's step.
    const Money razlika = n.kolicina.multipliedBy(n.cena - n.sada, 4).rounded(2, Rounding::HalfEven);
    const QString kroz = par.isEmpty() ? QString() : QStringLiteral(" Taj artikal u objektu %1 pomerio je njegov parni dokument %2.").arg(objekat.trimmed(), par);
    return uvodPosleNivelacije(dokument, objekat, n) + kroz
           + QStringLiteral(" Obrisan, poništio bi svoje stavke tog artikla po ceni %1 u zalihi koja stoji po ceni %2, i "
                            "vrednost zalihe razišla bi se od količine po ceni za %3. Dokument nije obrisan: umesto "
                            "brisanja napravite njegov storno, koji robu vraća po sadašnjoj ceni.")
                 .arg(iznosPosleNivelacije(n.cena), iznosPosleNivelacije(n.sada),
                      iznosPosleNivelacije(razlika < Money() ? -razlika : razlika));
}

QString parPonovoPosleNivelacije(ado::Connection& c, qint32 stari, const QString& objekat, const QString& dokument,
                                 const QHash<qint32, Money>& kolicine, bool izlaz, QHash<qint32, Money>* cene,
                                 bool* ok)
{
    cene->clear();
    *ok = true;
    if (stari == 0 || objekat.trimmed().isEmpty())
        return {};
    master::Objekat o(&c);
    o.setObjekat(objekat.trimmed());
    c.clearErrors();
    if (!o.ObjekatOk || o.TipCeneObj != 0)
        return {};
    const auto stavke = stavkePreNivelacije(c, stari, objekat.trimmed(), std::nullopt, ok);
    if (!*ok)
        return {};
    for (const auto& [sifra, n] : stavke) {
        const bool ima = kolicine.contains(sifra) && !kolicine.value(sifra).isZero();
        const Money kolicina = kolicine.value(sifra);
        if (ima && kaoProknjizeno(n, kolicina, Money(), false)) {
            cene->insert(sifra, n.cena);
            continue;
        }
        IzmenaPosleNivelacije izmena;
        izmena.ima = ima;
        izmena.kolicina = kolicina;
        izmena.izlaz = izlaz;
        const QString razlog = porukaPosleNivelacije(dokument, objekat, n, izmena);
        if (!razlog.isEmpty())
            return razlog;
    }
    return {};
}

QString clsRobno::brisanjePosleNivelacije(qint32 mProtokol, qint32 protokol1, bool* ok)
{
    *ok = false;
    ado::Connection& c = con();
    QString dokument;
    for (const qint32 kljuc : {mProtokol, protokol1}) {
        if (kljuc == 0)
            continue;
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Promena, Dokument FROM Robno WHERE Protokol = ?"), {kljuc}))
            return {};
        const bool glava = q.next();
        const qint32 promena = glava ? MojModul::NzCeo(q.value(0)) : 0;
        const QString naziv = glava ? MojModul::NzTekst(q.value(1)).trimmed() : QString();
        q.finish();
        if (kljuc == mProtokol)
            dokument = naziv.isEmpty() ? QString::number(kljuc) : naziv;
        // A levelling taken back returns the prices it set: the stock stays
        // at its quantity times its price.
        if (promena == 103 || promena == 123)
            continue;
        // Every location the document's lines moved goods at: a transfer's
        // pair moves them at the other one.
        QStringList objekti;
        if (!c.select(q, QStringLiteral("SELECT DISTINCT Objekat FROM RobnoStavke WHERE Protokol = ? AND Objekat IS NOT "
                                        "NULL ORDER BY Objekat"),
                      {kljuc}))
            return {};
        while (q.next())
            objekti << MojModul::NzTekst(q.value(0)).trimmed();
        q.finish();
        for (const QString& objekat : std::as_const(objekti)) {
            // Only a location kept at its own selling prices holds every
            // piece of an item at one price a levelling sets.
            master::Objekat o(&c);
            o.setObjekat(objekat);
            c.clearErrors();
            if (!o.ObjekatOk || o.TipCeneObj != 0)
                continue;
            bool procitano = false;
            const auto stavke = stavkePreNivelacije(c, kljuc, objekat, std::nullopt, &procitano);
            if (!procitano)
                return {};
            if (!stavke.isEmpty()) {
                *ok = true;
                return porukaBrisanjaPosleNivelacije(dokument, kljuc == mProtokol ? QString() : (naziv.isEmpty() ? QString::number(kljuc) : naziv),
                                                     objekat, stavke.first().second);
            }
        }
    }
    *ok = true;
    return {};
}

bool clsRobno::zapamtiNivelisano(Posting& p)
{
    p.nivelisano.clear();
    p.nivelisanoPara.clear();
    bool ok = true;
    // Only where the posting moves the goods at the location's own price.
    if (poProdajnimCenama() && p.tipCene == 0) {
        const auto stavke = stavkePreNivelacije(con(), p.P, p.objekat, std::nullopt, &ok);
        for (const auto& [sifra, n] : stavke)
            p.nivelisano.insert(sifra, n);
        if (!ok)
            return false;
    }
    // The old paired document moved the goods at the other location, at the
    // price that one kept then.
    if (p.stariJ == 0 || m_uObjekat.trimmed().isEmpty())
        return true;
    master::Objekat drugi(&con());
    drugi.setObjekat(m_uObjekat);
    con().clearErrors();
    if (!drugi.ObjekatOk || drugi.TipCeneObj != 0)
        return true;
    const auto para = stavkePreNivelacije(con(), p.stariJ, m_uObjekat, std::nullopt, &ok);
    for (const auto& [sifra, n] : para)
        p.nivelisanoPara.insert(sifra, n);
    return ok;
}

bool clsRobno::parPosleNivelacije(Posting& p)
{
    if (p.nivelisanoPara.isEmpty())
        return true;
    ado::Connection& c = con();
    const QString objekat = m_uObjekat.trimmed();
    for (auto it = p.nivelisanoPara.cbegin(); it != p.nivelisanoPara.cend(); ++it) {
        const qint32 sifra = it.key();
        const StavkaPreNivelacije& n = it.value();
        QSqlQuery q;
        if (!c.select(q,
                      QStringLiteral("SELECT SUM(COALESCE(Ulaz, 0) - COALESCE(Izlaz, 0)) FROM RobnoStavke WHERE "
                                     "Protokol = ? AND Objekat = ? AND Sifra = ? AND (COALESCE(Ulaz, 0) <> 0 OR "
                                     "COALESCE(Izlaz, 0) <> 0)"),
                      {p.J, objekat, sifra}))
            return false;
        const bool ima = q.next() && !q.value(0).isNull();
        const Money kolicina = ima ? MojModul::NzIznos(q.value(0)) : Money();
        q.finish();
        // The pair moves the goods at the other location's own price, in
        // or out: the same quantity keeps the price its old lines moved
        // them at, and the other location stands where it stood.
        if (ima && kaoProknjizeno(n, kolicina, Money(), false)) {
            if (!c.execute(QStringLiteral("UPDATE RobnoStavke SET Cena = ? WHERE Protokol = ? AND Objekat = ? AND "
                                          "Sifra = ? AND (COALESCE(Ulaz, 0) <> 0 OR COALESCE(Izlaz, 0) <> 0)"),
                           {QVariant::fromValue(n.cena), p.J, objekat, sifra}))
                return false;
            continue;
        }
        // Quantities as typed on the document, whose lines the pair
        // mirrors.
        IzmenaPosleNivelacije izmena;
        izmena.ima = ima;
        izmena.kolicina = kolicina;
        izmena.izlaz = true;
        const QString razlog = porukaPosleNivelacije(p.dokument, objekat, n, izmena);
        if (razlog.isEmpty())
            continue;
        p.refusal = razlog;
        p.refusalSaysAll = true;
        c.clearErrors();
        return false;
    }
    return true;
}

bool clsRobno::stavkePosleNivelacije(Posting& p)
{
    if (p.nivelisano.isEmpty())
        return true;
    ado::Connection& c = con();
    for (auto it = p.nivelisano.cbegin(); it != p.nivelisano.cend(); ++it) {
        const qint32 sifra = it.key();
        const StavkaPreNivelacije& n = it.value();
        QSqlQuery q;
        if (!c.select(q,
                      QStringLiteral("SELECT SUM(COALESCE(Ulaz, 0) - COALESCE(Izlaz, 0)), MIN(Cena), MAX(Cena) FROM "
                                     "RobnoStavke WHERE Protokol = ? AND Objekat = ? AND Sifra = ? AND "
                                     "(COALESCE(Ulaz, 0) <> 0 OR COALESCE(Izlaz, 0) <> 0)"),
                      {p.P, p.objekat, sifra}))
            return false;
        const bool ima = q.next() && !q.value(0).isNull();
        const Money kolicina = ima ? MojModul::NzIznos(q.value(0)) : Money();
        const Money cena = ima ? MojModul::NzIznos(q.value(1)) : Money();
        const bool jednaCena = ima && istiIznos(cena, MojModul::NzIznos(q.value(2)));
        q.finish();
        // Goods an input brings in at its own price; every other line (an
        // output, a customer's return, a write-off) moves them at the
        // location's.
        const bool uvoz = p.ulaz && n.kolicina > Money();
        if (ima && !uvoz && kaoProknjizeno(n, kolicina, cena, false)) {
            // Moved as they were: at the price they moved at then, so that
            // the stock and the ledger stand where they stood.
            if ((!jednaCena || !istiIznos(cena, n.cena))
                && !c.execute(QStringLiteral("UPDATE RobnoStavke SET Cena = ? WHERE Protokol = ? AND Objekat = ? AND "
                                             "Sifra = ? AND (COALESCE(Ulaz, 0) <> 0 OR COALESCE(Izlaz, 0) <> 0)"),
                              {QVariant::fromValue(n.cena), p.P, p.objekat, sifra}))
                return false;
            continue;
        }
        IzmenaPosleNivelacije izmena;
        izmena.ima = ima;
        izmena.kolicina = kolicina;
        izmena.cena = cena;
        izmena.uvoz = uvoz;
        izmena.cene = p.prices;
        izmena.pitanje = true;
        izmena.izlaz = !p.ulaz;
        const QString razlog = porukaPosleNivelacije(p.dokument, p.objekat, n, izmena);
        if (razlog.isEmpty())
            continue;
        p.refusal = razlog;
        p.refusalSaysAll = true;
        c.clearErrors();
        return false;
    }
    return true;
}

} // namespace vrk::goods
