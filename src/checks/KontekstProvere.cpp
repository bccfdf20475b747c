/*
 * Gives the checks of the books one shared way to read them: the locations with their accounts,
 * the sums of orders, the goods documents without an order, and free queries. Each of these lists
 * is read at the first request and then kept, so later changes in the database do not show in the
 * same context. Failed reads give empty or partial results and leave the first error in a shared
 * text, so a check's result counts only while greska() is empty. Queries on the ledger are written
 * with the mark {L} and run over tPromet, then over Promet without the lines that booking would
 * replace.
 */
#include "checks/KontrolaKnjiga.h"

#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::checks {

namespace {

// The location row comes from SELECT *, so a column the book lacks is treated just like a null
// one.
bool imaVrednost(const QSqlRecord& r, const char* kolona)
{
    const int i = r.indexOf(QLatin1String(kolona));
    return i >= 0 && !r.isNull(i);
}

// An account column: taken without trailing blanks when it holds one; a
// blank one leaves the chart's default, as the postings do.
void kontoIzReda(const QSqlRecord& r, const char* kolona, QString& u)
{
    if (!imaVrednost(r, kolona)) return;
    QString v = r.value(QLatin1String(kolona)).toString();
    while (!v.isEmpty() && v.back().isSpace())
        v.chop(1);
    if (!v.isEmpty()) u = v;
}

// Any number but zero means yes, so -1 does too; otherwise the words True and False count in any
// case. Other text, or no value, leaves u as the caller set it.
void daNeIzReda(const QSqlRecord& r, const char* kolona, bool& u)
{
    if (!imaVrednost(r, kolona)) return;
    const QVariant v = r.value(QLatin1String(kolona));
    bool ok = false;
    const double broj = v.toString().trimmed().toDouble(&ok);
    if (ok) {
        u = broj != 0;
        return;
    }
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) u = true;
    else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) u = false;
}

} // namespace

// The store behind the const methods. The flags tell a list that was read and is empty from one
// not read yet. Nothing here is locked, so one context must not be used from several threads at
// once.
struct KontekstProvere::Podaci
{
    mutable bool objektiUcitani = false;
    mutable QVector<ObjekatKnjiga> objekti;
    mutable QMap<QString, int> poSifri; // upper-case code -> index
    mutable QString greska;
    mutable QMap<QString, QMap<QString, ZbirNaloga>> zbiroviNaloga; // line table -> order -> sums
    mutable bool bezNalogaUcitano = false;
    mutable QVector<DokumentBezNaloga> bezNaloga;
};

// The connection is held by reference and has to outlive the context.
KontekstProvere::KontekstProvere(ado::Connection& radna, QString firma, QString godina,
                                 PodesavanjaKnjiga podesavanja)
    : m_radna(radna), m_firma(std::move(firma)), m_godina(std::move(godina)),
      m_podesavanja(std::move(podesavanja)), d(std::make_unique<Podaci>())
{
}

// Defined here because the unique_ptr needs the full type Podaci to delete it.
KontekstProvere::~KontekstProvere() = default;

// Each location's accounts as the postings find them: a shop at selling
// prices starts from the chart's shop accounts, any other from the
// warehouse's, each with the location's suffix; an account of its own row
// wins.
const QVector<ObjekatKnjiga>& KontekstProvere::objekti() const
{
    if (d->objektiUcitani) return d->objekti;
    // Set before the read, so a failed one is not tried again on every call; the list then stays
    // empty.
    d->objektiUcitani = true;
    const app::Konta& k = konta();
    QSqlQuery q;
    if (!m_radna.select(q, QStringLiteral("SELECT * FROM Objekat ORDER BY Objekat"))) {
        // Only the first error is kept, as later ones are often its consequence. Its text must be
        // taken before clearErrors.
        if (d->greska.isEmpty())
            d->greska = QStringLiteral("Objekti se ne čitaju: %1").arg(m_radna.lastErrorText());
        m_radna.clearErrors();
        return d->objekti;
    }
    while (q.next()) {
        const QSqlRecord r = q.record();
        ObjekatKnjiga o;
        o.sifra = r.value(QStringLiteral("Objekat")).toString().trimmed();
        o.sufiks = master::Objekat::sufiks(o.sifra, m_podesavanja.podrazumevaniObjekat);
        // Read through a double, so "3" and "3.0" both give 3; unreadable text leaves the type at
        // its initial value.
        if (imaVrednost(r, "Tip")) {
            bool ok = false;
            const double t = r.value(QStringLiteral("Tip")).toString().trimmed().toDouble(&ok);
            if (ok) o.tip = int(t);
        }
        o.kontoZaliha = (o.tip == 3 ? k.KontoProdavnica : k.KontoMagacin) + o.sufiks;
        o.kontoRuc = (o.tip == 3 ? k.KontoMarzaMP : k.KontoMarzaVP) + o.sufiks;
        kontoIzReda(r, "Konto", o.kontoZaliha);
        kontoIzReda(r, "Ruc", o.kontoRuc);
        // kontoIzReda takes off trailing blanks only, and the default with its suffix has not been
        // trimmed at all.
        o.kontoZaliha = o.kontoZaliha.trimmed();
        o.kontoRuc = o.kontoRuc.trimmed();
        daNeIzReda(r, "KnjigaTK", o.knjigaTK);
        // The index is the size before the append, so these two lines must keep their order. Of
        // two codes that differ only in case, the later one is found.
        d->poSifri.insert(o.sifra.toUpper(), int(d->objekti.size()));
        d->objekti.append(o);
    }
    return d->objekti;
}

const ObjekatKnjiga* KontekstProvere::objekat(const QString& sifra) const
{
    // Must come before the lookup, since objekti() is what fills poSifri. The pointer returned
    // leads into the kept list and is null for an unknown code.
    const QVector<ObjekatKnjiga>& svi = objekti();
    const auto it = d->poSifri.constFind(sifra.trimmed().toUpper());
    return it == d->poSifri.cend() ? nullptr : &svi.at(*it);
}

QStringList KontekstProvere::sufiksi() const
{
    // Starts with the empty suffix, for accounts that carry none. The set drops repeats, and the
    // sort below gives its arbitrary order a fixed one.
    QSet<QString> s{QString()};
    for (const ObjekatKnjiga& o : objekti()) {
        s.insert(o.sifra);
        s.insert(o.sufiks);
        s.insert(master::Objekat::sufiks(o.sifra, QString()));
        // What follows the first four characters counts as a suffix too, which covers an account
        // from the location's own row: 132012 gives 12.
        if (o.kontoZaliha.size() > 4) s.insert(o.kontoZaliha.mid(4));
    }
    QStringList out(s.begin(), s.end());
    out.sort();
    return out;
}

bool KontekstProvere::upit(const QString& sql, const QVariantList& parametri,
                           const std::function<void(const Red&)>& red) const
{
    // Rows come whole from the database before the first is handed on: a
    // further statement on the server's connection would cut a list that is
    // still being fetched short.
    QVector<Red> redovi;
    {
        // The inner block ends the query before any row is handed on, so the callback may itself
        // call upit. On failure the callback is not called at all.
        QSqlQuery q;
        if (!m_radna.select(q, sql, parametri)) {
            if (d->greska.isEmpty())
                d->greska = QStringLiteral("%1 (%2)").arg(m_radna.lastErrorText(), sql.left(120));
            m_radna.clearErrors();
            return false;
        }
        int kolona = -1;
        while (q.next()) {
            if (kolona < 0) kolona = q.record().count();
            Red r;
            r.reserve(kolona);
            for (int i = 0; i < kolona; ++i)
                r.append(q.value(i));
            redovi.append(std::move(r));
        }
    }
    for (const Red& r : std::as_const(redovi))
        red(r);
    return true;
}

// A failed query gives zero, the same as one without rows; only greska() tells them apart.
Money KontekstProvere::zbir(const QString& sql, const QVariantList& parametri) const
{
    Money z;
    upit(sql, parametri, [&](const Red& r) { z += iznos(r.value(0)); });
    return z;
}

QString KontekstProvere::greska() const
{
    return d->greska;
}

const QMap<QString, KontekstProvere::ZbirNaloga>& KontekstProvere::zbiroviNaloga(const QString& tabela) const
{
    const auto it = d->zbiroviNaloga.constFind(tabela);
    if (it != d->zbiroviNaloga.cend())
        return *it;
    // The entry is made before the query runs, so a table that cannot be read is kept as empty and
    // not asked again.
    QMap<QString, ZbirNaloga>& z = d->zbiroviNaloga[tabela];
    upit(QStringLiteral("SELECT Nalog, COUNT(*), SUM(Duguje), SUM(Potrazuje) FROM %1 GROUP BY Nalog").arg(tabela), {},
         [&](const Red& q) {
             ZbirNaloga& n = z[q.value(0).toString()];
             n.stavki = q.value(1).toInt();
             n.duguje = iznos(q.value(2));
             n.potrazuje = iznos(q.value(3));
         });
    return z;
}

const QVector<DokumentBezNaloga>& KontekstProvere::dokumentiBezNaloga() const
{
    if (!d->bezNalogaUcitano) {
        // Set first, as for the locations, so the reading happens once whatever its outcome.
        d->bezNalogaUcitano = true;
        d->bezNaloga = citajDokumenteBezNaloga(*this);
    }
    return d->bezNaloga;
}

const QStringList& KontekstProvere::tabeleDnevnika()
{
    static const QStringList t{QStringLiteral("tPromet"), QStringLiteral("Promet")};
    return t;
}

bool KontekstProvere::uDnevniku(const QString& sql, const QVariantList& parametri,
                                const std::function<void(const Red&)>& red) const
{
    // The callback is not told which table a row is from. If Promet fails, the rows of tPromet
    // have already been handed on.
    for (const QString& t : tabeleDnevnika())
        if (!upit(naUTabeli(sql, t), parametri, red))
            return false;
    return true;
}

QString KontekstProvere::naUTabeli(const QString& sql, const QString& tabela) const
{
    if (tabela != QLatin1String("Promet"))
        return QString(sql).replace(QLatin1String("{L}"), tabela);
    // Booking a waiting order deletes the booked lines of its documents
    // (those with a protocol) before it copies its own: the same rule.
    const QString zadrzi = m_podesavanja.zadrziPromenu36 ? QStringLiteral(" OR COALESCE(p.Promena, -1) = 36")
                                                         : QString();
    // A document with lines in both tables is thus counted once, from tPromet; lines with protocol
    // 0 always stay. The text begins with WITH, so the query passed in cannot have a WITH of its
    // own. It is joined on after arg, which leaves its percent marks alone.
    return QStringLiteral("WITH PrometPoKnjizenju AS (SELECT p.* FROM Promet p WHERE NOT EXISTS (SELECT 1 FROM "
                          "tPromet t WHERE t.Protokol = p.Protokol AND t.Protokol <> 0)%1) ")
               .arg(zadrzi)
           + QString(sql).replace(QLatin1String("{L}"), QLatin1String("PrometPoKnjizenju"));
}

Money KontekstProvere::iznos(const QVariant& v)
{
    // A missing amount counts as zero; others keep four decimals, so that sums are not rounded too
    // early.
    return v.isNull() || !v.isValid() ? Money() : MojModul::ZaokruziIznos(v, 4);
}

QString KontekstProvere::novac(Money m)
{
    const QString t = MojModul::ZaokruziIznos(m, 2).toString(2, QLatin1Char(','));
    // The sign is taken off before grouping, or -123,00 would become -.123,00. Dots go in from the
    // right: 1234567.5 gives 1.234.567,50.
    const bool minus = t.startsWith(u'-');
    const QString cifre = t.mid(minus ? 1 : 0);
    const qsizetype zarez = cifre.indexOf(u',');
    QString ceo = cifre.left(zarez);
    for (qsizetype i = ceo.size() - 3; i > 0; i -= 3)
        ceo.insert(i, u'.');
    return (minus ? QStringLiteral("-") : QString()) + ceo + cifre.mid(zarez);
}

bool KontekstProvere::razlikuje(Money a, Money b)
{
    // Compared as shown to the user, at two decimals: 10.001 and 10.004 are equal, 10.004 and
    // 10.006 are not.
    return MojModul::ZaokruziIznos(a, 2) != MojModul::ZaokruziIznos(b, 2);
}

QDate KontekstProvere::dan(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    // A date kept as text is read from its first ten characters, so a time after them does no
    // harm; anything else gives an invalid date.
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

} // namespace vrk::checks
