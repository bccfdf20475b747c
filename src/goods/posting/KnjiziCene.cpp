// Prices an input carries (into the stock rows of its location and into the
// item master), the price list's price for warehouses kept at purchase
// prices, and the document's totals for the journal posting that follows.
#include "goods/posting/RobnoPosting.h"
#include "goods/posting/UlazKojiSkida.h"
#include "goods/posting/VezaStorna.h"

#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/PdvDokumenta.h"
#include "db/Vrednosti.h"
#include "master/doctypes/Promene.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

// Weighted by quantity over the group's lines.
QString wk(const QString& x, const QString& weight = QStringLiteral("Kolicina"))
{
    return QStringLiteral("round_he(SUM((%1) * %2) / NULLIF(SUM(%2), 0), 4)").arg(x, weight);
}

} // namespace

bool clsRobno::upisiCeneStanja(Posting& p)
{
    const app::Opcije& o = app::opcije();
    QString sel, filter, having, sets;
    // Only goods brought in set the prices of what the location holds: a
    // line that takes goods out (a write-off, a return to the supplier)
    // takes them at the location's prices and leaves those prices as they
    // were, as it leaves the item master's.
    if (p.isTable("KALKMP") && o.CenaKom) {
        // Prices per piece: the purchase price of the line spread over its pieces.
        sel = QStringLiteral("MAX(PrCenaKom) AS c, round_he(SUM(Kolicina * NabCena) / NULLIF(SUM(Komada), 0), 4) AS n");
        filter = QStringLiteral(" AND Komada > 0 AND Kolicina > 0");
        having = QStringLiteral("round_he(SUM(Komada), 4) <> 0");
        sets = QStringLiteral("Cena = d.c, NabCena = d.n");
    } else {
        sel = QStringLiteral("MAX(Cena) AS c, %1 AS n").arg(wk(QStringLiteral("NabCena")));
        filter = QStringLiteral(" AND Kolicina > 0");
        having = QStringLiteral("round_he(SUM(Kolicina), 4) <> 0");
        sets = QStringLiteral("Cena = d.c, NabCena = d.n");
        if (p.isTable("KALK") && o.MPCena) {
            sel += QStringLiteral(", MAX(MPCena) AS m");
            sets += QStringLiteral(", MPCena = d.m");
        }
    }
    if (!con().execute(QStringLiteral("UPDATE Stanje SET %1 FROM (SELECT Sifra, %2 FROM %3 WHERE Broj = ?%4 "
                                      "GROUP BY Sifra HAVING %5) AS d WHERE Stanje.Sifra = d.Sifra AND Stanje.Objekat = ?")
                           .arg(sets, sel, p.lin, filter, having),
                       {p.racunBr, p.objekat}))
        return false;
    return vratiNabavnuPosleStorna(p);
}

bool clsRobno::vratiNabavnuPosleStorna(Posting& p)
{
    // A storno takes back the purchase price its original set at the
    // location: the price of the latest goods brought in there that
    // still stand (neither stornoed nor a storno), else the price the
    // location had.  Books without the link reverse nothing by it.
    const QString veza = kolonaVezeStorna();
    if (!p.hasHdr(veza))
        return true;
    ado::Connection& c = con();
    const qint32 original =
        MojModul::NzCeo(c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Broj = ?").arg(veza, p.hdr), {p.racunBr}));
    if (original == 0)
        return true;
    const QString stornirani = storniraniDokumenti(c);
    const QString stoje = stornirani.isEmpty() ? QStringLiteral("1 = 1")
                                               : QStringLiteral("x.Protokol NOT IN (%1)").arg(stornirani);
    return c.execute(QStringLiteral("UPDATE Stanje SET NabCena = COALESCE((SELECT x.NabCena FROM RobnoStavke x INNER JOIN "
                                    "Robno r ON r.Protokol = x.Protokol WHERE x.Objekat = Stanje.Objekat AND x.Sifra = "
                                    "Stanje.Sifra AND COALESCE(x.Ulaz, 0) > 0 AND r.Promena < 200 AND x.Protokol <> ? AND "
                                    "x.Protokol <> ? AND %1 ORDER BY CASE WHEN r.Datum IS NULL THEN 1 ELSE 0 END, r.Datum "
                                    "DESC, r.Protokol DESC, x.RedBroj DESC LIMIT 1), NabCena) WHERE Objekat = ? AND Sifra "
                                    "IN (SELECT Sifra FROM %2 WHERE Broj = ?)")
                         .arg(stoje, p.lin),
                     {original, p.P, p.objekat, p.racunBr});
}

bool clsRobno::poProdajnimCenama() const
{
    // A shop keeps its stock at selling prices whatever its price type; any
    // other location unless it is kept at purchase prices.
    return m_obj && (m_obj->Tip() == 3 || m_obj->TipCeneObj != 1);
}

namespace {

// The price an input's lines give the stock of each item they bring in,
// as the price step writes it; binds the document's number.
QString novaCenaUlaza(const QString& lin, bool komadi)
{
    return komadi ? QStringLiteral("SELECT Sifra, MAX(PrCenaKom) AS c FROM %1 WHERE Broj = ? AND Komada > 0 AND "
                                   "Kolicina > 0 GROUP BY Sifra HAVING round_he(SUM(Komada), 4) <> 0")
                        .arg(lin)
                  : QStringLiteral("SELECT Sifra, MAX(Cena) AS c FROM %1 WHERE Broj = ? AND Kolicina > 0 GROUP BY Sifra "
                                   "HAVING round_he(SUM(Kolicina), 4) <> 0")
                        .arg(lin);
}

Money apsolutno(Money m)
{
    return m < Money() ? -m : m;
}

} // namespace

bool clsRobno::zapamtiZatecenuZalihu(Posting& p)
{
    p.zatecenaZaliha.clear();
    if (!p.ulaz || skidaSaZaliha(p.promena) || !poProdajnimCenama())
        return true;
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT s.Sifra, COALESCE(s.Zalihe, 0), COALESCE(s.Vrednost, 0), COALESCE(s.Cena, 0) "
                                "FROM Stanje s WHERE s.Objekat = ? AND s.Sifra IN (SELECT Sifra FROM %1 WHERE Broj = ?)")
                     .arg(p.lin),
                 con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {p.objekat, p.racunBr}))
        return false;
    for (; !rs.eof(); rs.moveNext())
        p.zatecenaZaliha.insert(rs.value(0).toInt(), {MojModul::NzIznos(rs.value(1)), MojModul::NzIznos(rs.value(2)),
                                                      MojModul::NzIznos(rs.value(3))});
    return true;
}

bool clsRobno::bezNivelacije(Posting& p)
{
    // A location kept at selling prices holds all its pieces of an item at
    // one price, and its stock's value is their quantity at that price.  An
    // input that brings the item in at another price than the one the
    // location holds it at would either give the pieces held a new price
    // their value never took (its price becoming the location's) or leave
    // its own pieces under the old price at a value of their own (the
    // prices kept): the stock and the lager list part, and the ledger has
    // no levelling for the difference.  The price of stock is changed by a
    // levelling, which moves the stock and the ledger alike: the posting is
    // refused, before anything of it stays, with the levelling to make.
    // A posting after which the item stands where it stood (at the same
    // price, into a location holding none, or one that leaves a difference
    // the books had before as it was) or in step goes through.  The stock
    // is read as the posting found it and as it leaves it: whatever moved
    // it before (a levelling, an output) is counted as the books hold it.
    if (!p.ulaz || skidaSaZaliha(p.promena) || !poProdajnimCenama())
        return true;
    ado::Connection& c = con();
    const bool komadi = p.isTable("KALKMP") && app::opcije().CenaKom;
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT s.Sifra, COALESCE(s.Zalihe, 0), COALESCE(s.Vrednost, 0), COALESCE(s.Cena, 0), "
                                "d.c, a.NazivArtikla, COALESCE(e.q, 0) FROM Stanje s LEFT JOIN (%1) d ON d.Sifra = s.Sifra "
                                "LEFT JOIN (SELECT Sifra, SUM(COALESCE(Ulaz, 0) - COALESCE(Izlaz, 0)) AS q FROM RobnoStavke "
                                "WHERE Protokol = ? AND Objekat = ? GROUP BY Sifra) e ON e.Sifra = s.Sifra "
                                "LEFT JOIN Artikli a ON a.Sifra = s.Sifra WHERE s.Objekat = ? AND s.Sifra IN "
                                "(SELECT Sifra FROM %2 WHERE Broj = ?) ORDER BY s.Sifra")
                     .arg(novaCenaUlaza(p.lin, komadi), p.lin),
                 c, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly,
                 {p.racunBr, p.P, p.objekat, p.objekat, p.racunBr}))
        return false;
    const auto iznos = [](Money m) { return VbFormat::money(m, QStringLiteral("#,##0.00")); };
    const Money polaPare = Money::fromUnits(Money::Scale / 200);
    for (; !rs.eof(); rs.moveNext()) {
        const qint32 sifra = rs.value(0).toInt();
        const Money sve = MojModul::NzIznos(rs.value(1)), vrednost = MojModul::NzIznos(rs.value(2));
        const Money stara = MojModul::NzIznos(rs.value(3));
        const Money svoje = MojModul::NzIznos(rs.value(6));
        // Only goods brought in: a line of the document that takes the item
        // out moves it at the prices it is given.
        // A location that keeps no price for the item yet (it has only
        // sold it, or never held it) takes the input's, as it always has.
        if (svoje <= Money() || stara.isZero())
            continue;
        const Money nova = p.prices && !rs.value(4).isNull() ? MojModul::NzIznos(rs.value(4)) : stara;
        const Posting::Zaliha zatecena = p.zatecenaZaliha.value(sifra);
        const Money pre = zatecena.vrednost - zatecena.cena.multipliedBy(zatecena.zalihe, 4);
        const Money posle = vrednost - nova.multipliedBy(sve, 4);
        if (apsolutno(posle) < polaPare || apsolutno(posle - pre) < polaPare)
            continue;
        const Money drugih = sve - svoje;
        const QString artikal = rs.value(0).toString() + u' ' + MojModul::NzTekst(rs.value(5)).trimmed();
        const Money cenaDokumenta = MojModul::NzIznos(rs.value(4));
        if (!(nova - stara).rounded(2, Rounding::HalfEven).isZero() && p.repost) {
            const QString nivelacija =
                QStringLiteral(" Cena proknjižene zalihe menja se nivelacijom: vratite u dokumentu cenu %1, proknjižite "
                               "ga, pa nivelišite %2 kom na cenu %3 (nivelacija %4).")
                    .arg(iznos(stara), iznos(sve), iznos(nova),
                         iznos(sve.multipliedBy(nova - stara).rounded(2, Rounding::HalfEven)));
            p.refusal = QStringLiteral("Dokument %1 se knjiži ponovo sa novom cenom %2 artikla %3, a zalihu tog artikla u "
                                       "objektu %4 drugi dokumenti menjaju za %5 kom po ceni %6.")
                            .arg(p.dokument, iznos(nova), artikal, p.objekat, iznos(drugih), iznos(stara))
                        + nivelacija;
        } else if (!(nova - stara).rounded(2, Rounding::HalfEven).isZero()) {
            p.refusal = QStringLiteral("Dokument %1 unosi artikal %2 po novoj ceni %3, a objekat %4 već drži %5 kom tog "
                                       "artikla po ceni %6. Cena zalihe menja se nivelacijom: nivelišite najpre %5 kom u "
                                       "objektu %4 na cenu %3 (nivelacija %7), pa proknjižite dokument.")
                            .arg(p.dokument, artikal, iznos(nova), p.objekat, iznos(drugih), iznos(stara),
                                 iznos(drugih.multipliedBy(nova - stara).rounded(2, Rounding::HalfEven)));
        } else {
            // The prices kept (the question answered "Ne") or the document at
            // the location's price: its pieces would come in at a value of
            // their own under the price the location keeps.
            p.refusal = QStringLiteral("Dokument %1 unosi artikal %2 po ceni %3, a objekat %4 drži taj artikal po ceni %5: "
                                       "vrednost zalihe razišla bi se od količine %6 kom po ceni %5 za %7. Knjižite dokument "
                                       "po ceni %5, a cenu zalihe menjajte nivelacijom.")
                            .arg(p.dokument, artikal, iznos(cenaDokumenta), p.objekat, iznos(stara), iznos(sve),
                                 iznos((posle - pre).rounded(2, Rounding::HalfEven)));
        }
        p.refusalSaysAll = true;
        return false;
    }
    return true;
}

bool clsRobno::upisiCene(Posting& p)
{
    const app::Opcije& o = app::opcije();
    ado::Connection& c = con();
    const bool interni = m_promene && m_promene->Interni();
    QString sel, sets, filter = QStringLiteral("Kolicina > 0");
    const QString weight = QStringLiteral("Kolicina");
    const QString nab = wk(QStringLiteral("NabCena")), fak = wk(QStringLiteral("FakCena"));
    if (interni) {
        if (!(p.isTable("KALKMP") && app::prava().PravoSefProdavnice))
            return true;
        sel = QStringLiteral("MAX(Cena) AS c");
        sets = QStringLiteral("Cena = d.c");
    } else if (p.isTable("KALKMP") && o.CenaKom) {
        filter = QStringLiteral("Komada > 0");
        sel = QStringLiteral("MAX(PrCenaKom) AS c, %1 AS n, %2 AS f").arg(nab, fak);
        sets = QStringLiteral("Cena = d.c, NabCena = d.n, FakCena = d.f");
    } else if (p.isTable("KALK") && o.MPCena) {
        sel = QStringLiteral("MAX(Cena) AS c, MAX(MPCena) AS m, %1 AS n, %2 AS f").arg(nab, fak);
        sets = QStringLiteral("Cena = d.c, MPCena = d.m, NabCena = d.n, FakCena = d.f");
    } else if (p.isTable("KALKMP") && o.MPCena) {
        sel = QStringLiteral("MAX(Cena) AS c, %1 AS n, %2 AS f").arg(nab, fak);
        sets = QStringLiteral("Cena = d.c, NabCena = d.n, FakCena = d.f, MPCena = d.c");
    } else {
        sel = QStringLiteral("MAX(Cena) AS c, %1 AS n, %2 AS f").arg(nab, fak);
        sets = QStringLiteral("Cena = d.c, NabCena = d.n, FakCena = d.f");
    }
    if (!c.execute(QStringLiteral("UPDATE Artikli SET %1 FROM (SELECT Sifra, %2 FROM %3 WHERE Broj = ? AND %4 "
                                  "GROUP BY Sifra HAVING SUM(%5) > 0) AS d WHERE Artikli.Sifra = d.Sifra")
                       .arg(sets, sel, p.lin, filter, weight),
                   {p.racunBr}))
        return false;
    if (interni)
        return true;
    return c.execute(QStringLiteral("UPDATE Stanje SET FakturnaCena = d.f FROM (SELECT Sifra, %1 AS f FROM %2 "
                                    "WHERE Broj = ? AND Kolicina > 0 GROUP BY Sifra) AS d "
                                    "WHERE Stanje.Sifra = d.Sifra AND Stanje.Objekat = ?")
                         .arg(fak, p.lin),
                     {p.racunBr, p.objekat});
}

bool clsRobno::cenovnikPonovo(Posting& p)
{
    if (!p.ulaz || !p.prices || !m_obj || m_obj->Tip() != 2 || m_obj->TipCeneObj != 1)
        return true;
    master::clsArtikal* art = master::cArtikal();
    if (!art || !art->Cenovnik())
        return true;
    const QString lista = art->CenovnikID();
    ado::Connection& c = con();
    // Errors here are not the posting's: the stock keeps its price then.
    db::Savepoint sp(c);
    if (!sp.isActive()) {
        c.clearErrors();
        return true;
    }
    const QString sql = QStringLiteral("UPDATE Stanje SET Cena = c.Cena FROM (SELECT Sifra, Cena FROM Cenovnik "
                                       "WHERE CenovnikID = ?) AS c WHERE Stanje.Sifra = c.Sifra AND Stanje.Objekat = ? "
                                       "AND Stanje.Sifra IN (SELECT Sifra FROM RobnoStavke WHERE Protokol = ?)%1");
    bool ok = c.execute(sql.arg(QStringLiteral(" AND Stanje.Cena <> c.Cena")), {lista, p.objekat, p.P});
    if (ok && p.pairMade) {
        master::Objekat drugi(&c);
        drugi.setObjekat(m_uObjekat);
        if (drugi.CenovnikID() == lista)
            ok = c.execute(sql.arg(QString()), {lista, m_uObjekat, p.J});
    }
    if (ok)
        sp.release();
    c.clearErrors();
    return true;
}

bool clsRobno::izracunajZbir(Posting& p)
{
    ado::Connection& c = con();
    if (!p.ulaz) {
        // An output's value with VAT by the document VAT rule, as the
        // invoice and its ledger posting give it; the till leaves its
        // packaging items (type 7) out.
        const bool kasa = p.isTable("IZLAZ");
        const auto pdv = db::PdvDokumenta::procitaj(
            c, p.lin, p.racunBr, QString(), kasa ? QStringLiteral("INNER JOIN Artikli a ON a.Sifra = t.Sifra") : QString(),
            kasa ? QStringLiteral(" AND COALESCE(a.Tip, 0) <> 7") : QString());
        if (!pdv)
            return false;
        m_prodVred = pdv->ukupno();
        m_nabVred = Money();
        m_rabat = pdv->rabat();
        return true;
    }
    const QString sql =
        QStringLiteral("SELECT SUM(Kolicina * Cena), SUM(Kolicina * FakCena * (1 - COALESCE(Rabat, 0) / 100)), "
                       "SUM(Kolicina * FakCena * COALESCE(Rabat, 0) / 100) FROM %1 WHERE Broj = ?")
            .arg(p.lin);
    QSqlQuery q;
    if (!c.select(q, sql, {p.racunBr}) || !q.next())
        return false;
    m_prodVred = MojModul::ZaokruziIznos(q.value(0), 2);
    m_nabVred = MojModul::ZaokruziIznos(q.value(1), 2);
    m_rabat = MojModul::ZaokruziIznos(q.value(2), 2);
    return true;
}

} // namespace vrk::goods
