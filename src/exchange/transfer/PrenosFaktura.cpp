/*
 * Copies a selection of invoices from one bookkeeping to another, and both public copy calls run
 * the same routine with a flag for goods or service tables. The selection, the shared columns and
 * the width of the document number are read first; then a transaction opens on the target,
 * numbering is locked, and the existing numbers and all source lines are read in bulk. The loop
 * over the headers either adds an invoice or, for goods, updates the one found. Any stop returns
 * before the commit. The log text builds up in the object during the run, and a separate function
 * writes it to disk.
 */
#include "exchange/transfer/PrenosFaktura.h"

#include "core/settings/IzvozniFolder.h"
#include "db/NumberingLock.h"
#include "db/SirinaTeksta.h"
#include "db/Vrednosti.h"
#include "exchange/transfer/KolonePrenosa.h"
#include "exchange/transfer/KopijaMatica.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/LegacyText.h"
#include "platform/core/Money.h"

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QSaveFile>
#include <QtSql/QSqlQuery>

#include <cstdlib>
#include <limits>

namespace vrk::exchange {

namespace {

// The positions of the named columns among the recordset's fields (-1 for
// one it lacks), found once for all its rows.
QList<int> polozaji(const ado::Recordset& rs, const QStringList& kolone)
{
    // The result has one entry per name in the order of kolone, so both lists can be walked with
    // one index. With fields Broj, Datum and names datum, Iznos it is 1, -1.
    QList<int> r;
    for (const QString& k : kolone) {
        int n = -1;
        for (int i = 0; i < rs.fieldCount() && n < 0; ++i)
            if (rs.field(i).name().compare(k, Qt::CaseInsensitive) == 0)
                n = i;
        r << n;
    }
    return r;
}

// Reads the row the cursor stands on and never moves it. A missing column yields an empty value
// instead of being skipped, because callers index the result by column position.
QVariantList red(const ado::Recordset& rs, const QList<int>& polozaji)
{
    QVariantList r;
    r.reserve(polozaji.size());
    for (int i : polozaji)
        r << (i < 0 ? QVariant() : rs.value(i));
    return r;
}

// The lines of one invoice, each in the order of the columns both sides hold.
using Stavke = QList<QVariantList>;

// A stop of the run: what the user is told.
struct Prekid
{
    // Text rather than a number, since it may hold a native code, an SQLSTATE or "-1".
    QString broj;
    QString opis;
};

// The number comes from the first error: its native code, or the SQLSTATE when that is empty. With
// no error recorded it is "-1". uvod goes in front of the text so that the message can name the
// invoice being copied.
Prekid izGreske(const ado::Connection& con, const QString& uvod = QString())
{
    const ado::AdoErrors& e = con.errors();
    const QString broj = e.isEmpty() ? QStringLiteral("-1")
                                     : (e.first().nativeCode.isEmpty() ? e.first().sqlState : e.first().nativeCode);
    return {broj, uvod + con.lastErrorText()};
}

// A service invoice of one line, quantity 1 and no discount, whose header
// amount (an advance's open balance) lies more than 0.1 from its line takes
// the header amount into the line, so that the line and the header agree.
void poravnajJednuStavku(const QStringList& k, QVariantList& v, Money iznos)
{
    const int kol = indeks(k, "Kolicina"), rabat = indeks(k, "Rabat"), saPdv = indeks(k, "CenaSaPdv"),
              cena = indeks(k, "Cena"), stopa = indeks(k, "Stopa"), izn = indeks(k, "Iznos");
    // All six columns are needed for a consistent line; if one is missing the line stays exactly
    // as the source has it.
    if (kol < 0 || rabat < 0 || saPdv < 0 || cena < 0 || stopa < 0 || izn < 0)
        return;
    const double kolicina = MojModul::NzBroj(v[kol]);
    if (kolicina != 1 || MojModul::NzBroj(v[rabat]) != 0)
        return;
    const Money linija = MojModul::NzIznos(v[saPdv]).multipliedBy(kolicina, 2);
    const Money razlika = iznos - linija;
    if (std::abs(razlika.units()) <= Money::Scale / 10)
        return;
    bool ok = false;
    // The price without tax is worked back from the gross amount: 120 at a rate of 20 gives 120 /
    // 1.20 = 100.0000. Cena is replaced only if the division succeeds, which a rate of -100 would
    // prevent by making the divisor zero.
    const Money bezPdv = iznos.dividedBy(Money::fromDouble(1 + MojModul::NzBroj(v[stopa]) / 100), &ok);
    v[saPdv] = QVariant::fromValue(iznos);
    if (ok)
        v[cena] = QVariant::fromValue(bezPdv.rounded(4, Rounding::HalfEven));
    v[izn] = QVariant::fromValue(iznos.multipliedBy(kolicina, 2));
}

const QString kDodata = QStringLiteral("Dodata faktura: ");
const QString kIzmenjena = QStringLiteral("Izmenjena faktura: ");

} // namespace

// The tables of one copy and the columns both sides hold.
struct PrenosFaktura::Tabele
{
    QString zaglavlja;    // Racun0 / RacunU0
    QString stavke;       // Racun / RacunU
    QStringList kZag;     // header columns both hold
    QStringList kSt;      // line columns both hold
};

// Both connections are kept by reference, so they must outlive this object.
PrenosFaktura::PrenosFaktura(ado::Connection& izvor, ado::Connection& cilj) : m_izvor(izvor), m_cilj(cilj) {}

// Ends the entry with CR LF itself, so callers pass the bare line.
void PrenosFaktura::DodajULog(const QString& tekst)
{
    m_log += tekst + QStringLiteral("\r\n");
}

// MAX over an empty table still returns one row, holding NULL, which is why that case gives 1. The
// sum is made in 64 bits so that the step past the 32-bit maximum can be seen before narrowing. An
// empty result means either a failed query or no number left; kopiraj tells them apart by the
// target's error list. The table name goes straight into the SQL, so pass constants.
std::optional<qint32> PrenosFaktura::sledeciBroj(const QString& tabela)
{
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!m_cilj.select(q, QStringLiteral("SELECT MAX(Broj) FROM %1").arg(tabela)) || !q.next())
        return std::nullopt;
    if (q.value(0).isNull())
        return 1;
    const qint64 n = q.value(0).toLongLong() + 1;
    if (n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

std::optional<qint32> PrenosFaktura::BrojFakture()
{
    return sledeciBroj(QStringLiteral("Racun0"));
}

std::optional<qint32> PrenosFaktura::BrojFaktureUsluge()
{
    return sledeciBroj(QStringLiteral("RacunU0"));
}

// Takes the column names from the recordset itself, then compares through menjano. The cursor is
// left past the last row.
bool PrenosFaktura::IsMenjano(ado::Recordset& rs, qint64 broj, bool* ok)
{
    QStringList kolone;
    for (int i = 0; i < rs.fieldCount(); ++i)
        kolone << rs.field(i).name();
    const QList<int> p = polozaji(rs, kolone);
    Stavke izvorne;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        izvorne << red(rs, p);
    return menjano(kolone, izvorne, broj, ok);
}

bool PrenosFaktura::menjano(const QStringList& kolone, const Stavke& izvorne, qint64 broj, bool* ok)
{
    if (ok)
        *ok = true;
    ado::Recordset cilj;
    if (!cilj.open(QStringLiteral("SELECT * FROM Racun WHERE Broj = ? ORDER BY RedBroj"), m_cilj,
                   ado::CursorType::Static, ado::LockType::ReadOnly, {broj})) {
        if (ok)
            *ok = false;
        // A failed read also answers true, so the caller must look at ok before acting on the
        // result; otherwise a query error would pass for changed lines.
        return true;
    }
    // The equal count checked here lets the loop below advance the target without testing for its
    // end.
    if (izvorne.size() != cilj.recordCount())
        return true;
    // Every column after the line's key but its posting state, in step.
    QList<int> uporedi;
    for (int i = 0; i < kolone.size(); ++i)
        if (!ista(kolone[i], "Broj") && !ista(kolone[i], "RedBroj") && !ista(kolone[i], "Protokol")
            && !ista(kolone[i], "Knjizeno"))
            uporedi << i;
    const QList<int> p = polozaji(cilj, kolone);
    for (const QVariantList& l : izvorne) {
        // A column the target lacks has position -1 and is passed over, so it cannot make an
        // invoice look changed.
        for (int i : uporedi)
            if (p[i] >= 0 && razlicito(l[i], cilj.value(p[i])))
                return true;
        cilj.moveNext();
    }
    return false;
}

RezultatPrenosa PrenosFaktura::KopirajFakture(const PodesavanjaPrenosa& p)
{
    return kopiraj(p, false);
}

RezultatPrenosa PrenosFaktura::KopirajFaktureUsluge(const PodesavanjaPrenosa& p)
{
    return kopiraj(p, true);
}

RezultatPrenosa PrenosFaktura::kopiraj(const PodesavanjaPrenosa& p, bool usluge)
{
    RezultatPrenosa r;
    m_log = p.pocetak.toString(p.formatDatuma) + QStringLiteral("\r\n");
    // Further down an empty error list is taken to mean that the target did not fail, so errors
    // left from earlier calls must be cleared first.
    m_cilj.clearErrors();
    // Fills the result for a stopped run and copies the target's errors while the transaction
    // object still exists. The counters keep what they reached, so after a stop go by ishod and
    // not by novih or izmenjenih.
    const auto stani = [&](const Prekid& x) {
        r.ishod = IshodPrenosa::Greska;
        r.brojGreske = x.broj;
        r.greska = x.opis;
        r.greskeCilja = m_cilj.errors();
        return r;
    };

    Tabele t;
    t.zaglavlja = usluge ? QStringLiteral("RacunU0") : QStringLiteral("Racun0");
    t.stavke = usluge ? QStringLiteral("RacunU") : QStringLiteral("Racun");
    const UslovFaktura uslov = usluge ? UslovFaktureUsluge(p.izbor) : UslovFakture(p.izbor);
    const UslovSql upit = upitIzbora(uslov);
    ado::Recordset izbor;
    if (!izbor.open(upit.sql, m_izvor, ado::CursorType::Static, ado::LockType::ReadOnly, upit.vrednosti))
        return stani(izGreske(m_izvor));
    if (izbor.eof()) {
        r.ishod = IshodPrenosa::Prazno;
        return r;
    }
    QHash<qint64, Money> salda;
    // Balances are fetched only for a selection of open advances. They are keyed by the source's
    // Broj, the key used later to replace the header amount.
    if (uslov.otvoreniAvansi && !otvorenaSalda(m_izvor, salda))
        return stani(izGreske(m_izvor));

    t.kZag = zajednickeKolone(m_izvor, m_cilj, t.zaglavlja);
    t.kSt = zajednickeKolone(m_izvor, m_cilj, t.stavke);
    // Without these columns a copy could not be numbered, found again or tied to its lines. Past
    // this check the positions of Broj and Dokument can be used without a test, while Iznos may
    // still be missing.
    if (indeks(t.kZag, "Broj") < 0 || indeks(t.kZag, "Dokument") < 0 || indeks(t.kSt, "Broj") < 0)
        return stani({QStringLiteral("-1"), QStringLiteral("Tabele %1 i %2 ciljnog knjigovodstva nisu iste kao u "
                                                           "otvorenom knjigovodstvu.")
                                                .arg(t.zaglavlja, t.stavke)});
    const int sirina = db::sirinaTeksta(m_cilj, t.zaglavlja, QStringLiteral("Dokument"));

    ado::Transaction tr(m_cilj);
    // The lock comes before the highest number is read; the other way round, another writer could
    // take the same number between the read and the insert.
    if (!tr.isActive() || !db::lockNumbering(m_cilj))
        return stani(izGreske(m_cilj));
    const auto prvi = sledeciBroj(t.zaglavlja);
    // With the error list cleared at the start, no number and no error can only mean that the
    // 32-bit range is used up.
    if (!prvi)
        return stani(m_cilj.errors().isEmpty()
                         ? Prekid{QStringLiteral("6"), QStringLiteral("Ciljno knjigovodstvo nema slobodnog broja "
                                                                      "fakture (najveći broj je %1).")
                                                           .arg(std::numeric_limits<qint32>::max())}
                         : izGreske(m_cilj));
    qint64 novi = *prvi;

    if (!usluge) {
        QStringList linije;
        // Either side may have failed here. The target's errors are reported if it has any,
        // otherwise the source's.
        if (p.partneri && !KopirajPartnere(m_izvor, m_cilj, uslov, linije))
            return stani(izGreske(m_cilj.errors().isEmpty() ? m_izvor : m_cilj));
        if (p.artikli && !KopirajArtikle(m_izvor, m_cilj, uslov, linije))
            return stani(izGreske(m_cilj.errors().isEmpty() ? m_izvor : m_cilj));
        // The lines reach the log only after both master copies succeeded, and so stand before any
        // invoice entry.
        for (const QString& l : linije)
            DodajULog(l);
    }

    // The target's invoices under the numbers this run writes, read once.
    QHash<QString, qint64> postoje;
    {
        QVariantList brojevi;
        // The number must be built exactly as in the copy loop, or a held invoice would be missed
        // and added again. With prefix "_", source number 15 and no suffix it is "_15".
        for (izbor.moveFirst(); !izbor.eof(); izbor.moveNext())
            brojevi << p.prefix + MojModul::NzTekst(vrednost(izbor, QStringLiteral("Dokument"))) + p.sufix;
        if (!citajPoKljucevima(m_cilj, QStringLiteral("SELECT Dokument, Broj FROM %1").arg(t.zaglavlja),
                               QStringLiteral("Dokument"), brojevi, [&](const ado::Recordset& rs) {
                                   // The first of several with one number, as a search from the top finds it.
                                   const QString d = rs.value(0).toString();
                                   const qint64 b = rs.value(1).toLongLong();
                                   auto it = postoje.find(d);
                                   // Rows may come in any order, so the lowest Broj is kept by
                                   // comparison: for 7 and then 3 under one document number, 3
                                   // stays.
                                   if (it == postoje.end())
                                       postoje.insert(d, b);
                                   else if (b < it.value())
                                       it.value() = b;
                               }))
            return stani(izGreske(m_cilj));
    }

    // The lines of every chosen invoice, read at once in their order.
    QHash<qint64, Stavke> sveStavke;
    {
        const UslovSql u = upitStavki(uslov, t.stavke);
        ado::Recordset rs;
        if (!rs.open(u.sql, m_izvor, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, u.vrednosti))
            return stani(izGreske(m_izvor));
        const QList<int> pSt = polozaji(rs, t.kSt);
        const int kBroj = indeks(t.kSt, "Broj");
        // Kept as one flat list because the check for lost values reports a row by its position in
        // it. The check gets the same SQL and values as the read above, so that positions agree.
        QList<QVariantList> redovi;
        for (; !rs.eof(); rs.moveNext())
            redovi << red(rs, pSt);
        // A value the typed read could not keep stops the run rather than
        // arrive as nothing or as zero.
        IzgubljenaVrednost izgubljena;
        if (!prvaIzgubljena(m_izvor, u.sql, u.vrednosti, t.kSt, redovi, izgubljena))
            return stani(izGreske(m_izvor));
        if (izgubljena.red >= 0) {
            const qint64 broj = redovi[izgubljena.red][kBroj].toLongLong();
            int stavka = 0;
            for (qsizetype r = 0; r <= izgubljena.red; ++r)
                stavka += redovi[r][kBroj].toLongLong() == broj ? 1 : 0;
            // The source's Broj serves as the name unless the header is found in the selection.
            // The search moves the selection's cursor, which the copy loop resets.
            QString dokument = QString::number(broj);
            for (izbor.moveFirst(); !izbor.eof(); izbor.moveNext())
                if (vrednost(izbor, QStringLiteral("Broj")).toLongLong() == broj) {
                    dokument = MojModul::NzTekst(vrednost(izbor, QStringLiteral("Dokument")));
                    break;
                }
            return stani({QStringLiteral("-1"),
                          QStringLiteral("Faktura %1, stavka %2: kolona %3 ima vrednost „%4” koja ne staje u ciljno "
                                         "knjigovodstvo. Prenos je prekinut i ništa nije preneto.")
                              .arg(dokument)
                              .arg(stavka)
                              .arg(t.kSt[izgubljena.kolona], izgubljena.vrednost)});
        }
        // Appending in read order keeps the lines of an invoice in sequence, which menjano relies
        // on.
        for (const QVariantList& v : redovi)
            sveStavke[v[kBroj].toLongLong()] << v;
    }
    const QList<int> pZag = polozaji(izbor, t.kZag);
    const int zBroj = indeks(t.kZag, "Broj"), zDokument = indeks(t.kZag, "Dokument"), zIznos = indeks(t.kZag, "Iznos");
    UpisRedova upis(m_cilj);

    const qint64 n = izbor.recordCount();
    int i = 0;
    for (izbor.moveFirst(); !izbor.eof(); izbor.moveNext()) {
        ++i;
        if (p.napredak)
            p.napredak(i, int(n));
        QVariantList zaglavlje = red(izbor, pZag);
        const QString izvorniDokument = MojModul::NzTekst(zaglavlje[zDokument]);
        const QString dokument = p.prefix + izvorniDokument + p.sufix;
        const QString oFakturi = QStringLiteral("Faktura %1: ").arg(izvorniDokument);
        // A number that is too long stops the run instead of being shortened, since a shortened
        // one would no longer match on the next run. A sirina of 0 or less sets no limit.
        if (sirina > 0 && dokument.size() > sirina)
            return stani({QStringLiteral("-1"), oFakturi + QStringLiteral("broj dokumenta %1 ne staje u ciljno "
                                                                          "knjigovodstvo, %2")
                                                               .arg(dokument, db::porukaPreduglogTeksta(
                                                                                  QStringLiteral("Dokument"), sirina))});
        const qint64 brojIzvora = zaglavlje[zBroj].toLongLong();
        const Stavke stavke = sveStavke.value(brojIzvora);

        // Writes the invoice's lines under the target number with the given posting state and key.
        // Each line is a copy, so the source lines stay unchanged. An invoice without lines writes
        // nothing and succeeds.
        const auto upisiStavke = [&](qint64 broj, const QVariant& knjizeno, const QVariant& protokol,
                                     const std::optional<Money>& iznosZaglavlja) {
            for (QVariantList v : stavke) {
                for (int c = 0; c < t.kSt.size(); ++c) {
                    if (ista(t.kSt[c], "Broj"))
                        v[c] = broj;
                    else if (ista(t.kSt[c], "Knjizeno"))
                        v[c] = knjizeno;
                    else if (ista(t.kSt[c], "Protokol"))
                        v[c] = protokol;
                }
                // The amount arrives only for a new service invoice; with two or more lines it is
                // not clear which line should take the difference, so they stay as they are.
                if (iznosZaglavlja && stavke.size() == 1)
                    poravnajJednuStavku(t.kSt, v, *iznosZaglavlja);
                if (!upis.upisi(t.stavke, t.kSt, v))
                    return false;
            }
            return true;
        };

        const auto nadjen = postoje.constFind(dokument);
        if (nadjen == postoje.constEnd()) {
            QVariantList v = zaglavlje;
            std::optional<Money> iznos;
            if (usluge) {
                iznos = MojModul::NzIznos(zIznos >= 0 ? zaglavlje[zIznos] : QVariant());
                // An advance is copied with what is still open on it, so the balance takes the
                // place of the header amount, and the single line is then fitted to it.
                if (uslov.otvoreniAvansi && salda.contains(brojIzvora))
                    iznos = salda.value(brojIzvora);
            }
            // Number, document number, posting state and amount are set for the target, and the
            // other shared columns go over as read. A new service invoice starts as posted (1), a
            // goods invoice as not posted (0).
            for (int c = 0; c < t.kZag.size(); ++c) {
                const QString& k = t.kZag[c];
                if (c == zBroj)
                    v[c] = novi;
                else if (c == zDokument)
                    v[c] = dokument;
                else if (ista(k, "Knjizeno"))
                    v[c] = usluge ? 1 : 0;
                else if (ista(k, "Protokol") || ista(k, "BrojNoCash"))
                    v[c] = 0;
                else if (c == zIznos && iznos)
                    v[c] = QVariant::fromValue(*iznos);
            }
            if (!upis.upisi(t.zaglavlja, t.kZag, v))
                return stani(izGreske(m_cilj, oFakturi));
            DodajULog(kDodata + izvorniDokument);
            // A later source invoice with the same document number now finds this one: a goods
            // invoice is compared with it and updates it, a service invoice is passed over.
            postoje.insert(dokument, novi);
            // Goods lines keep the target's default posting key.
            if (!upisiStavke(novi, usluge ? 1 : 0, usluge ? QVariant(0) : QVariant(), iznos))
                return stani(izGreske(m_cilj, oFakturi));
            ++novi;
            ++r.novih;
            continue;
        }
        if (usluge)
            continue;   // a service invoice the target holds stays as it is

        // The target's invoice brought up to date.
        const qint64 brojCilja = nadjen.value();
        ado::Recordset staro;
        if (!staro.open(QStringLiteral("SELECT * FROM %1 WHERE Broj = ?").arg(t.zaglavlja), m_cilj,
                        ado::CursorType::Static, ado::LockType::ReadOnly, {brojCilja})
            || staro.eof())
            return stani(izGreske(m_cilj));
        const QVariantList stare = red(staro, polozaji(staro, t.kZag));
        QStringList set;
        QVariantList vrednosti;
        bool izmenjena = false;
        for (int c = 0; c < t.kZag.size(); ++c) {
            const QString& k = t.kZag[c];
            // Identity and posting state belong to the target. Leaving Knjizeno out here also
            // keeps it from being set twice in one UPDATE when changed lines add it below.
            if (c == zBroj || c == zDokument || ista(k, "Knjizeno") || ista(k, "Protokol"))
                continue;
            if (!razlicito(zaglavlje[c], stare[c]))
                continue;
            set << k + QStringLiteral(" = ?");
            vrednosti << zaglavlje[c];
            // A changed location alone is no change of the invoice itself.
            izmenjena = izmenjena || !ista(k, "Objekat");
        }
        bool ok = true;
        const bool stavkeRazlicite = menjano(t.kSt, stavke, brojCilja, &ok);
        if (!ok)
            return stani(izGreske(m_cilj));
        // Replaced lines no longer match what was posted, so the invoice goes back to not posted.
        if (stavkeRazlicite) {
            set << QStringLiteral("Knjizeno = ?");
            vrednosti << 0;
            izmenjena = true;
        }
        if (!set.isEmpty()) {
            // The key goes last because its placeholder stands in WHERE, after those of the SET
            // list.
            vrednosti << brojCilja;
            if (!m_cilj.execute(QStringLiteral("UPDATE %1 SET %2 WHERE Broj = ?")
                                    .arg(t.zaglavlja, set.join(QStringLiteral(", "))),
                                vrednosti))
                return stani(izGreske(m_cilj, oFakturi));
        }
        if (stavkeRazlicite) {
            // The old lines go first so that the new ones do not stand beside them. They take
            // Protokol from the header as read before the update, which keeps the invoice's link
            // to its posting.
            if (!m_cilj.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(t.stavke), {brojCilja})
                || !upisiStavke(brojCilja, 0, vrednost(staro, QStringLiteral("Protokol")), std::nullopt))
                return stani(izGreske(m_cilj, oFakturi));
        }
        if (izmenjena) {
            // The target's document number is logged here, while an added invoice is logged under
            // its source number: "_15" here, "15" there.
            DodajULog(kIzmenjena + MojModul::NzTekst(vrednost(staro, QStringLiteral("Dokument"))));
            ++r.izmenjenih;
        }
    }
    if (!tr.commit())
        return stani(izGreske(m_cilj));
    r.ishod = IshodPrenosa::Preneto;
    return r;
}

// Code and text are put in by one two-argument arg call, so a %1 inside a database message is not
// mistaken for a placeholder.
QString tekstGresaka(const QString& brojGreske, const QString& opis, const ado::AdoErrors& greskeCilja)
{
    QString t = QStringLiteral("Greske : \r");
    int n = 0;
    const auto stavka = [&](const QString& broj, const QString& tekst) {
        t += QStringLiteral("%1. %2  %3\r").arg(++n).arg(broj, tekst);
    };
    stavka(brojGreske, opis);
    for (const ado::AdoError& e : greskeCilja)
        stavka(e.nativeCode.isEmpty() ? e.sqlState : e.nativeCode, e.description);
    return t;
}

// Empty when there is no export folder; ZapisiLog turns an empty path into a failure with a
// reason.
QString putanjaLoga()
{
    const QString folder = app::IzvozniFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("prenos.log"));
}

// QSaveFile writes to a temporary file and replaces the old log at commit, so a failed write
// leaves the previous log in place. The path is tested before the file is opened.
bool ZapisiLog(const QString& putanja, const QString& tekstLoga, QString* why)
{
    QSaveFile f(putanja);
    if (putanja.isEmpty() || !f.open(QIODevice::WriteOnly)
        || f.write(encodeCp1250(QStringLiteral("Pocetak prenosa\r\n") + tekstLoga)) < 0 || !f.commit()) {
        if (why)
            *why = QStringLiteral("Dnevnik prenosa %1 nije moguće upisati: %2")
                       .arg(QDir::toNativeSeparators(putanja), f.errorString());
        return false;
    }
    return true;
}

} // namespace vrk::exchange
