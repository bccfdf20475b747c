/*
 * Builds the codes proposed for new items and judges a code typed by hand. A proposal forms a stem
 * from the group, category or prefix, lets jedan read the highest value under that stem, and turns
 * it into the next serial, padded by nule. The category rules try the stored counter first and
 * fall back to that highest code when the candidate is taken. A failure travels up as an invalid
 * QVariant, then an empty optional, and ends as a default Predlog. No state is kept between calls
 * and a proposal holds no place in the table, so pravilaKoda looks the code up again.
 */
#include "master/items/ArtikalSifra.h"

#include "master/items/ArtikliPodaci.h"
#include "platform/ado/Connection.h"

#include <QtCore/QSet>
#include <QtSql/QSqlQuery>

#include <cmath>
#include <limits>

namespace vrk::master::sifra {

namespace {

// The first n characters of the code, written the same on both databases;
// n is the program's own count, the compared text is bound.
QString levo(int n)
{
    return QStringLiteral("SUBSTR(Artikal, 1, %1)").arg(n);
}

// One value of the first row; an invalid QVariant when the query failed,
// a Null one when it returned no row or Null.
QVariant jedan(ado::Connection& con, const QString& sql, const QVariantList& params)
{
    // The caller must tell two empty answers apart: MAX over no rows still returns one row holding
    // Null, which starts a new serial, while an invalid value ends the proposal.
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!con.select(q, sql, params))
        return QVariant();
    if (!q.next())
        return QVariant(QMetaType(QMetaType::QString));
    const QVariant v = q.value(0);
    return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : v;
}

// A whole number written in decimal digits (leading zeros allowed).
std::optional<qint64> ceoBroj(const QString& tekst)
{
    bool ok = false;
    const qint64 v = tekst.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// Blanks left at the end of a stored prefix would count in its length and take digits from the
// serial.
QString bezZavrsnihBlankova(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

// The serial after the highest code: its last `cifara` characters plus one,
// 1 when there is none; none when the query failed or the tail is no number.
std::optional<qint64> sledeciRedni(const QVariant& najveci, int cifara)
{
    // Validity is tested before Null because an invalid QVariant is Null as well; in the other
    // order a failed query would start the serial at 1.
    if (!najveci.isValid())
        return std::nullopt;
    if (najveci.isNull())
        return 1;
    const QString kod = najveci.toString();
    // With cifara 4 the code 03070012 gives the tail 0012, and the result is 13.
    const auto rep = ceoBroj(kod.right(cifara));
    if (!rep || cifara <= 0)
        return std::nullopt;
    return *rep + 1;
}

// A default Predlog means failure, so successful results are made here and the failing paths
// return {}.
Predlog uspeh(const QString& artikal)
{
    Predlog p;
    p.uspeh = true;
    p.artikal = artikal;
    return p;
}

// Prefix, counter + 1 and digit width of a category row.
struct Brojanje
{
    QString prefiks;
    qint64 brojac = 0;
    int cifara = 0;
};

std::optional<Brojanje> brojanje(const KategorijaRed& red)
{
    if (red.brojac.isNull() || !red.brojac.isValid() || red.duzina.isNull() || !red.duzina.isValid())
        return std::nullopt;
    bool ok1 = false, ok2 = false;
    const qint64 brojac = red.brojac.toLongLong(&ok1);
    const int duzina = red.duzina.toInt(&ok2);
    if (!ok1 || !ok2)
        return std::nullopt;
    Brojanje b;
    b.prefiks = red.prefiks.isNull() ? QString() : bezZavrsnihBlankova(red.prefiks.toString());
    b.brojac = brojac + 1;
    // The prefix uses up part of the total length: prefix 12, counter 4 and length 6 give counter
    // 5 in 4 digits. A width of 0 passes here, but sledeciRedni refuses it later.
    b.cifara = duzina - int(b.prefiks.size());
    if (b.cifara < 0)
        return std::nullopt;
    return b;
}

} // namespace

QString porukaPuneKategorije()
{
    return QStringLiteral("U ovoj kategoriji nemate više slobodnih mesta za unos artikala, otvorite novu kategoriju");
}

QString nule(qint64 broj, int sirina)
{
    // The sign stands outside the width: 7 in 3 digits is 007, -7 is -007. A number longer than
    // the width is written whole, not cut.
    const QString cifre = QString::number(std::llabs(broj)).rightJustified(std::max(sirina, 0), u'0');
    return broj < 0 ? u'-' + cifre : cifre;
}

std::optional<qint64> brojKategorije(const QString& tekst)
{
    bool ok = false;
    // Comma and dot both serve as the decimal sign, so 3,7 gives 4. The 1e15 limit keeps the
    // rounded double well inside qint64.
    const double d = QString(tekst).replace(u',', u'.').trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > 1e15)
        return std::nullopt;
    return qint64(std::nearbyint(d));
}

std::optional<qint32> sifraIzKoda(const QString& kod)
{
    // The range is checked on the 64-bit value, before the narrowing to an id could change it.
    const auto v = brojKategorije(kod);
    if (!v || kod.trimmed().isEmpty() || *v < std::numeric_limits<qint32>::min()
        || *v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*v);
}

QString porukaDupliranja()
{
    return QStringLiteral("NIJE DOZVOLJENO DUPLIRANJE ARTIKALA");
}

IshodKoda pravilaKoda(ado::Connection& con, const QString& kucano, const QVariant& sifraReda,
                      const QVariant& artikalReda, bool sifraIzKodaUkljuceno, bool sifraAutoBroj, int duzinaSifre,
                      bool novi)
{
    IshodKoda ishod;
    QString kod = kucano;
    if (sifraIzKodaUkljuceno) {
        QVariant sifra = sifraReda;
        if (sifra.isNull() || !sifra.isValid() || sifra.toLongLong() == 0) {
            // The code is tried first and the table counter second; an id of 0 from the counter
            // means there is none to write. With an autonumber and a code that is no number,
            // novaSifra stays invalid.
            if (const auto izKoda = sifraIzKoda(kod))
                ishod.novaSifra = *izKoda;
            else if (!sifraAutoBroj)
                if (const qint32 id = artikli::sledeciSlobodanId(con); id != 0)
                    ishod.novaSifra = id;
            if (ishod.novaSifra.isValid())
                sifra = ishod.novaSifra;
        }
        if (kod.isEmpty() && (artikalReda.isNull() || artikalReda.toString().isEmpty()) && sifra.isValid()
            && !sifra.isNull()) {
            // Id 57 with duzinaSifre 6 gives the code 000057. It is copied to kod so that the
            // repeat check below covers the generated code too.
            ishod.noviArtikal = nule(sifra.toLongLong(), duzinaSifre);
            kod = ishod.noviArtikal;
        }
    } else if (kod.isEmpty()) {
        ishod.prihvacen = false;
        ishod.poruka = QStringLiteral("Morate uneti šifru artikla");
        return ishod;
    }
    // A refusal here leaves novaSifra and noviArtikal as set above, so the caller must look at
    // prihvacen before it uses them.
    if (novi && postojiArtikal(con, kod)) {
        ishod.prihvacen = false;
        ishod.duplikat = true;
        ishod.poruka = porukaDupliranja();
    }
    return ishod;
}

bool postojiArtikal(ado::Connection& con, const QString& artikal, bool* greska)
{
    QSqlQuery q;
    q.setForwardOnly(true);
    // A failed query also returns false; only greska tells it from a code that is free.
    const bool ok = con.select(q, QStringLiteral("SELECT Artikal FROM Artikli WHERE Artikal = ?"), {artikal});
    if (greska)
        *greska = !ok;
    return ok && q.next();
}

Predlog grupaIKategorija(ado::Connection& con, const QString& grupa, const QString& kategorija)
{
    const auto g = brojKategorije(grupa);
    const auto k = brojKategorije(kategorija);
    if (!g || !k)
        return {};
    // Group 3 and category 7 give the stem 0307; if its highest code is 03070012, the proposal is
    // 03070013. The compared length is taken from the stem itself, since a number above 99 makes
    // it longer.
    const QString osnova = nule(*g, 2) + nule(*k, 2);
    const auto redni = sledeciRedni(
        jedan(con, QStringLiteral("SELECT MAX(Artikal) FROM Artikli WHERE %1 = ?").arg(levo(int(osnova.size()))),
              {osnova}),
        4);
    if (!redni)
        return {};
    return uspeh(osnova + nule(*redni, 4));
}

Predlog butik(ado::Connection& con, const QVariant& prefiksKategorije)
{
    QString prefiks = prefiksKategorije.isNull() ? QString() : bezZavrsnihBlankova(prefiksKategorije.toString());
    bool broj = false;
    prefiks.trimmed().toDouble(&broj);
    if (prefiks.isEmpty() || !broj)
        prefiks = QStringLiteral("3");
    // The code's first character against the whole prefix: a longer prefix
    // finds nothing and starts over (the code box then refuses a repeat).
    const QVariant najveci =
        jedan(con, QStringLiteral("SELECT MAX(Sifra) FROM Artikli WHERE %1 = ?").arg(levo(1)), {prefiks});
    if (!najveci.isValid())
        return {};
    std::optional<qint64> novi;
    if (najveci.isNull()) {
        novi = ceoBroj(prefiks + QStringLiteral("0000100"));
    } else {
        // The step of 100 comes from the first six digits: id 30000100 gives 300001, plus one
        // 300002, and with 00 the code 30000200. With no id found, prefix 3 starts at 30000100.
        const auto sest = ceoBroj(QString::number(najveci.toLongLong()).left(6));
        if (sest)
            novi = ceoBroj(QString::number(*sest + 1) + QStringLiteral("00"));
    }
    if (!novi)
        return {};
    return uspeh(nule(*novi, 8));
}

Predlog poKategoriji(ado::Connection& con, const KategorijaRed& red, qint64 kategorija, bool slobodne,
                     int pozicijaGrupe)
{
    // For prefix 12 and length 6, a counter of 4 gives 120005; a counter kept as 120004 gives the
    // same code, without writing the prefix twice.
    const auto b = brojanje(red);
    if (!b)
        return {};
    const int n = int(b->prefiks.size());
    // A counter kept with its prefix already begins with it.
    QString kandidat = QString::number(b->brojac).startsWith(b->prefiks) ? nule(b->brojac, b->cifara)
                                                                          : b->prefiks + nule(b->brojac, b->cifara);
    if (slobodne) {
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!con.select(q, QStringLiteral("SELECT Artikal FROM Artikli WHERE %1 = ? ORDER BY Artikal").arg(levo(n)),
                        {b->prefiks}))
            return {};
        // The codes are read once into a set, so each number tried below costs a lookup and not a
        // query.
        QSet<QString> zauzete;
        while (q.next())
            zauzete.insert(q.value(0).toString());
        if (zauzete.isEmpty())
            return uspeh(b->prefiks + QString(b->cifara, u'0'));
        // 1 and the all-nines number are never given; the search ends at
        // the first free code, at most one past the codes read.
        const qint64 gornja = b->cifara >= 18 ? std::numeric_limits<qint64>::max() : qint64(std::pow(10.0, b->cifara)) - 1;
        for (qint64 i = 2; i < gornja; ++i) {
            // With 4 digits the numbers tried run from 2 to 9998; if 0002 and 0003 are taken, the
            // result ends in 0004.
            const QString k = b->prefiks + nule(i, b->cifara);
            if (!zauzete.contains(k))
                return uspeh(k);
        }
        // A full category counts as a success carrying the fixed code, so the caller must test
        // punaKategorija to know it.
        Predlog puna = uspeh(kPunaKategorija);
        puna.punaKategorija = true;
        return puna;
    }
    // Position 3 turns 120005 into 03-120005, and that whole text is what is looked up. The
    // fallback below writes prefix and serial only.
    if (pozicijaGrupe >= 0)
        kandidat = nule(pozicijaGrupe, 2) + u'-' + kandidat;
    bool greska = false;
    if (!postojiArtikal(con, kandidat, &greska))
        return greska ? Predlog{} : uspeh(kandidat);
    const auto redni = sledeciRedni(
        jedan(con, QStringLiteral("SELECT MAX(Artikal) FROM Artikli WHERE %1 = ? AND Kategorija = ?").arg(levo(n)),
              {b->prefiks, kategorija}),
        b->cifara);
    if (!redni)
        return {};
    return uspeh(b->prefiks + nule(*redni, b->cifara));
}

Predlog liteKategorija(ado::Connection& con, const QString& kategorija)
{
    const auto k = brojKategorije(kategorija);
    if (!k)
        return {};
    // Category 7 gives the stem 07, and after 070012 comes 070013.
    const QString osnova = nule(*k, 2);
    const auto redni = sledeciRedni(
        jedan(con, QStringLiteral("SELECT MAX(Artikal) FROM Artikli WHERE %1 = ?").arg(levo(int(osnova.size()))),
              {osnova}),
        4);
    if (!redni)
        return {};
    return uspeh(osnova + nule(*redni, 4));
}

Predlog litePoKategoriji(ado::Connection& con, const KategorijaRed& red)
{
    const auto b = brojanje(red);
    if (!b)
        return {};
    const QString kandidat = b->prefiks + nule(b->brojac, b->cifara);
    bool greska = false;
    if (!postojiArtikal(con, kandidat, &greska))
        return greska ? Predlog{} : uspeh(kandidat);
    // Unlike poKategoriji, the highest code is sought under the prefix alone, whatever category
    // its item belongs to.
    const auto redni = sledeciRedni(
        jedan(con, QStringLiteral("SELECT MAX(Artikal) FROM Artikli WHERE %1 = ?").arg(levo(int(b->prefiks.size()))),
              {b->prefiks}),
        b->cifara);
    if (!redni)
        return {};
    return uspeh(b->prefiks + nule(*redni, b->cifara));
}

} // namespace vrk::master::sifra
