/*
 * Fills a work order's products from an assortment, then turns their norms into material lines in
 * RNalog1 and a unit cost in RNalogProizvod. UcitajAsortiman adds products with quantity 0, and
 * KreirajMaterijal passes over such rows, so quantities have to be entered between the two. The
 * norm check and the posting are handed to a RadniNalog on the same connection. Most failures
 * leave their text in m_poruka and clear the connection's errors.
 */
#include "production/engine/ZbirniNalog.h"

#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

#include <cmath>

namespace vrk::production {

namespace {

Money naCetiri(const QVariant& v)
{
    return MojModul::ZaokruziIznos(v, 4);
}

// A norm's quantity keeps its decimals beyond the fourth: the product with
// the quantity to make is rounded once, to 4 decimals.
Money puta(Money q, const QVariant& norma)
{
    // A null norm counts as 0. The norm is scaled to 8 decimals, so 1000 pieces at 0.00125 need
    // 1.2500; rounding the norm to 4 decimals first would give 1.2000. The wide type holds the
    // product before the division.
    const double d = norma.isNull() ? 0.0 : norma.toDouble();
    const int64_t n8 = std::llround(d * 1e8);
    return Money::fromUnits(static_cast<int64_t>(roundedDivide(__int128(q.units()) * n8, 100000000, Rounding::HalfEven)));
}

// The unit cost: total ÷ quantity, half to even to 6 decimals.
double poJedinici(Money t, Money q)
{
    // The quantity must not be zero; KreirajMaterijal skips such products. A total of 10.0000 over
    // 3.0000 is 100000 × 1000000 ÷ 30000, or 3333333 millionths, returned as 3.333333. A negative
    // quantity passes its sign to the dividend, which leaves the divisor positive and the quotient
    // unchanged.
    __int128 n = __int128(t.units()) * 1000000;
    int64_t d = q.units();
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return double(roundedDivide(n, d, Rounding::HalfEven)) / 1e6;
}

// The quantity stays as read, since puta needs its decimals beyond the fourth. An empty magacin
// stands for the order's own.
struct NormaRed
{
    qint32 materijal;
    QVariant kolicina;
    Money cena;
    QString magacin;
};

// The unit cost stays as read, so it can be written back unchanged when no lines price the
// product.
struct ProizvodReda
{
    qint32 sifra;
    Money kolicina, naruceno, prodCena;
    QVariant cena;
};

} // namespace

qint32 ZbirniNalog::SledeciBroj()
{
    const QVariant v = m_con.scalar(QStringLiteral("SELECT MAX(Broj) FROM RNalog"));
    // An empty table gives 1, so 0 can only mean that the read failed.
    if (!m_con.errors().isEmpty()) {
        m_con.clearErrors();
        return 0;
    }
    return MojModul::NzCeo(v) + 1;
}

// The width is a minimum: 12 becomes "0012", while 12345 keeps its five digits.
QString ZbirniNalog::tekstNaloga(qint32 broj, const QString& godina)
{
    return QStringLiteral("%1/%2").arg(broj, 4, 10, QLatin1Char('0')).arg(godina.right(2));
}

bool ZbirniNalog::UcitajAsortiman(qint32 broj, const QString& partner)
{
    m_poruka.clear();
    if (!db::catalogHasRelation(m_con, QStringLiteral("Asortiman0"), db::RelationKind::Table))
        return true;
    // The ascending order makes the single value returned the lowest assortment id of the
    // customer.
    const QVariant id = m_con.scalar(
        QStringLiteral("SELECT Asortiman FROM Asortiman0 WHERE Partner = ? ORDER BY Asortiman"), {partner.trimmed()});
    if (!m_con.errors().isEmpty()) {
        m_poruka = m_con.lastErrorText();
        m_con.clearErrors();
        return false;
    }
    if (!id.isValid() || id.isNull())
        return true;
    qint32 asortiman = MojModul::NzCeo(id);
    if (asortiman == 0)
        asortiman = 1;
    ado::Transaction t(m_con);
    // The chain stops at the first failure, so the commit is reached only after a successful
    // insert. The inner join leaves out items missing from Artikli, and NOT IN lets a repeated
    // call add only what the order lacks.
    const bool ok = t.isActive()
                    && m_con.execute(QStringLiteral("INSERT INTO RNalogProizvod (RNalogId, Sifra, Opis, Naruceno, "
                                                    "Kolicina, Cena, ProdCena) SELECT ?, s.Sifra, a.NazivArtikla, 0, 0, "
                                                    "0, s.Cena FROM Asortiman s INNER JOIN Artikli a ON a.Sifra = s.Sifra "
                                                    "WHERE s.Asortiman = ? AND s.Sifra NOT IN (SELECT p.Sifra FROM "
                                                    "RNalogProizvod p WHERE p.RNalogId = ?) ORDER BY s.Sifra"),
                                     {broj, asortiman, broj})
                    && t.commit();
    if (!ok) {
        m_poruka = m_con.lastErrorText();
        t.rollback();
        m_con.clearErrors();
    }
    return ok;
}

bool ZbirniNalog::VidiNormu(qint32 proizvod)
{
    // The message is copied out because n ends with this call.
    RadniNalog n(m_con);
    const bool ok = n.VidiNormu(proizvod);
    m_poruka = n.poruka();
    return ok;
}

RadniNalog::Knjizenje ZbirniNalog::KnjiziNalog(qint32 broj)
{
    RadniNalog n(m_con);
    return n.KnjiziProcedurom(QStringLiteral("RNalogZbirniKnjizi"), broj);
}

// Reads everything first, computes the new lines in memory and writes last. NemaNormativa means
// that no norm row with a quantity exists at all; a single product without one is passed over and
// keeps its cost. On a repeated run, products that already have lines are not exploded again, only
// costed from those lines.
ZbirniNalog::Obracun ZbirniNalog::KreirajMaterijal(qint32 broj)
{
    m_poruka.clear();
    const auto greska = [this]() {
        m_poruka = m_con.lastErrorText();
        m_con.clearErrors();
        return Obracun::Greska;
    };

    // Every norm row with a quantity, by product and material.
    QHash<qint32, QList<NormaRed>> norme;
    {
        // Reads the norms of all products at once; a norm whose quantities are all 0 or null
        // counts as none.
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT n.SifraProizvoda, m.SifraMaterijala, m.Kolicina, m.Cena, m.Magacin "
                                            "FROM NormativMatSpec m INNER JOIN Normativ n ON n.NormativID = m.NormativID "
                                            "WHERE m.Kolicina <> 0 ORDER BY n.SifraProizvoda, m.SifraMaterijala")))
            return greska();
        while (q.next())
            norme[MojModul::NzCeo(q.value(0))] << NormaRed{MojModul::NzCeo(q.value(1)), q.value(2), naCetiri(q.value(3)),
                                                          MojModul::NzTekst(q.value(4)).trimmed()};
    }
    if (norme.isEmpty()) {
        m_poruka = porukaBezNormativa();
        return Obracun::NemaNormativa;
    }

    QString objekat, magacin;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT Objekat, Magacin FROM RNalog WHERE Broj = ?"), {broj}))
            return greska();
        if (!q.next()) {
            m_poruka = QStringLiteral("Ne postoji radni nalog %1").arg(broj);
            return Obracun::Greska;
        }
        objekat = MojModul::NzTekst(q.value(0)).trimmed();
        magacin = MojModul::NzTekst(q.value(1)).trimmed();
    }
    QList<ProizvodReda> proizvodi;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT Sifra, Kolicina, Naruceno, ProdCena, Cena FROM RNalogProizvod "
                                            "WHERE RNalogId = ? ORDER BY Sifra"),
                          {broj}))
            return greska();
        while (q.next())
            proizvodi << ProizvodReda{MojModul::NzCeo(q.value(0)), naCetiri(q.value(1)), naCetiri(q.value(2)),
                                      MojModul::NzIznos(q.value(3)), q.value(4)};
    }
    // The value of the lines each product already has, term by term to 6
    // decimals, the sum kept to 4.
    QHash<qint32, Money> postojece;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT ProizvodId, Kolicina, Cena FROM RNalog1 WHERE Broj = ?"), {broj}))
            return greska();
        while (q.next()) {
            // Units are ten-thousandths, so the product of two is in 1e-8. For 2.5000 at 1.2345
            // that is 308625000, then 3086250 at 6 decimals, then 30862 at 4, half to even, which
            // is 3.0862. The presence of a key later marks a product as having lines, even when
            // the sum is 0.
            const __int128 p = __int128(naCetiri(q.value(1)).units()) * naCetiri(q.value(2)).units();
            const int64_t naSest = roundedDivide(p, 100, Rounding::HalfEven);
            postojece[MojModul::NzCeo(q.value(0))] +=
                Money::fromUnits(roundedDivide(naSest, 100, Rounding::HalfEven));
        }
    }

    master::clsArtikal* art = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (!art) {
        m_poruka = master::clsArtikal::tekstGreskeOtvaranja();
        return Obracun::Greska;
    }
    // The item lookups come before the writes, so a lookup the database
    // refuses cannot spoil the transaction; each material is priced once.
    struct Linija
    {
        qint32 sifra;
        QString magacin;
        Money norma, kolicina, cena;
        Money vrednost; // the rows' quantities at their own prices, exact to 4 decimals
    };
    QHash<qint32, QList<Linija>> nove;
    QHash<qint32, Money> nabavne;
    for (ProizvodReda& p : proizvodi) {
        if (p.kolicina.isZero())
            continue;
        // The location is set again for each product, because pricing a material below moves the
        // same object to the order's warehouse.
        art->setObjekat(objekat);
        art->setSifra(p.sifra);
        if (p.prodCena.isZero())
            p.prodCena = art->PrCena;
        // Stands after the selling price, so a product that already has lines still gets a missing
        // one filled in.
        if (postojece.contains(p.sifra))
            continue;
        const auto it = norme.constFind(p.sifra);
        if (it == norme.constEnd())
            continue;
        QList<Linija>& linije = nove[p.sifra];
        for (const NormaRed& r : *it) {
            // The cache goes by material alone, since the price is looked up at the order's
            // warehouse even when the norm row names another.
            auto nc = nabavne.constFind(r.materijal);
            if (nc == nabavne.constEnd()) {
                art->setObjekat(magacin);
                art->setSifra(r.materijal);
                nc = nabavne.insert(r.materijal, art->NabCena(QString(), 0).rounded(4, Rounding::HalfEven));
            }
            const Money cena = nc->isZero() ? r.cena : *nc;
            // A norm row without its warehouse issues from the order's; the
            // same material and warehouse in two norms is one line.
            const QString mag = r.magacin.isEmpty() ? magacin : r.magacin;
            // The norm follows the ordered quantity, the issue the quantity to make: with 10
            // ordered, 8 to make and 0.5 per piece, m is 5 and k is 4.
            const Money m = puta(p.naruceno, r.kolicina), k = puta(p.kolicina, r.kolicina);
            // The table holds one line per product, material and warehouse:
            // merged rows carry their quantity-weighted price, so a second
            // norm price is not lost when the average price is 0.
            bool spojeno = false;
            for (Linija& l : linije)
                if (!spojeno && l.sifra == r.materijal && l.magacin.compare(mag, Qt::CaseInsensitive) == 0) {
                    // Merging 2 at 10 with 3 at 20 gives a value of 80, a quantity of 5 and a
                    // price of 16. While the merged quantity is not positive, the line keeps the
                    // price it had.
                    l.norma += m;
                    l.kolicina += k;
                    l.vrednost += k.multipliedBy(cena, 4);
                    if (l.kolicina.units() > 0)
                        l.cena = Money::fromUnits(
                            roundedDivide(__int128(l.vrednost.units()) * 10000, l.kolicina.units(), Rounding::HalfEven));
                    spojeno = true;
                }
            if (!spojeno)
                linije << Linija{r.materijal, mag, m, k, cena, k.multipliedBy(cena, 4)};
        }
    }
    m_con.clearErrors();

    ado::Transaction t(m_con);
    if (!t.isActive())
        return greska();
    for (const ProizvodReda& p : std::as_const(proizvodi)) {
        if (p.kolicina.isZero())
            continue;
        // Starts from the stored cost, which the update writes back when the product has neither
        // old nor new lines.
        QVariant cena = p.cena;
        if (postojece.contains(p.sifra)) {
            cena = poJedinici(postojece.value(p.sifra), p.kolicina);
        } else if (nove.contains(p.sifra)) {
            Money ukupno;
            for (const Linija& l : nove.value(p.sifra)) {
                // Adds the exact row values and not quantity times the merged price, whose
                // rounding would shift the cost. A total of 80 over 8 pieces gives 10 each.
                ukupno += l.vrednost;
                if (!m_con.execute(QStringLiteral("INSERT INTO RNalog1 (Broj, Sifra, ProizvodId, Magacin, Norma, "
                                                  "Kolicina, Cena) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                   {broj, l.sifra, p.sifra, l.magacin, l.norma.toDouble(), l.kolicina.toDouble(),
                                    QVariant::fromValue(l.cena)})) {
                    t.rollback();
                    return greska();
                }
            }
            cena = poJedinici(ukupno, p.kolicina);
        }
        // Runs for each product with a quantity, lines or not, so that a selling price taken from
        // the item is stored too.
        if (!m_con.execute(QStringLiteral("UPDATE RNalogProizvod SET ProdCena = ?, Cena = ? WHERE RNalogId = ? AND "
                                          "Sifra = ?"),
                           {QVariant::fromValue(p.prodCena), cena, broj, p.sifra})) {
            t.rollback();
            return greska();
        }
    }
    if (!t.commit())
        return greska();
    return Obracun::Uradjen;
}

} // namespace vrk::production
