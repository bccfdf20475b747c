/*
 * Proposes partner codes from the Partneri table and the Autoinc counter, and runs the probes and
 * the account write over the caller's connection. DajNovuSifru chooses between the first free
 * number, the highest code plus one and the counter from brojacPartnera, and dopuni turns the
 * chosen number into zero-filled text. A proposal inserts no partner, so the same code can be
 * proposed again until a row with it is saved.
 */
#include "master/partners/PartnerSifre.h"

#include "core/settings/Konfiguracija.h"
#include "db/Counters.h"
#include "db/SirinaPartnera.h"
#include "master/partners/PartnerProvere.h"
#include "platform/ado/Connection.h"

#include <QtCore/QSet>
#include <QtSql/QSqlQuery>

#include <cmath>

namespace vrk::master::sifre {

namespace {

// Signs are refused here although toLongLong would take them. Digits too many for 64 bits also
// give false, through ok. n is meaningful only when the result is true.
bool broj(const QString& s, qint64& n)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    bool ok = false;
    n = t.toLongLong(&ok);
    return ok;
}

bool postojiSifra(ado::Connection& con, const QString& sifra)
{
    return con.scalar(QStringLiteral("SELECT COUNT(*) FROM Partneri WHERE Partner = ?"), {sifra}).toInt() > 0;
}

} // namespace

QString dopuni(qint64 n, int duzina)
{
    // A number longer than the length is never cut: at length 4, 7 becomes "0007" and 12345 stays
    // "12345".
    return QString::number(n).rightJustified(qMax(duzina, 0), u'0');
}

int duzinaSifre()
{
    return qBound(0, int(app::konfiguracija().DuzinaPartner), db::kSirinaPartnera);
}

QString predugaSifra(const QString& sifra, int sirina)
{
    const int najvise = sirina > 0 ? sirina : db::kSirinaPartnera;
    if (sifra.trimmed().size() <= najvise)
        return {};
    return QStringLiteral("Šifra partnera \"%1\" je preduga: može imati najviše %2 znakova.")
        .arg(sifra.trimmed())
        .arg(najvise);
}

qint32 brojacPartnera(ado::Connection& con, bool upis)
{
    const QVariant ima = con.scalar(QStringLiteral("SELECT COUNT(*) FROM Autoinc WHERE Tabela = ?"),
                                    {QStringLiteral("Partneri")});
    // Only a definite count of zero starts the counter row. When the count cannot be read, nothing
    // is inserted, since the row may already be there.
    if (ima.isValid() && ima.toInt() == 0) {
        // The street number Broj is no partner number: start after the
        // highest numeric code instead.
        qint64 najveci = 0;
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT Partner FROM Partneri")))
            return 0;
        while (q.next()) {
            qint64 n = 0;
            // Codes with letters, and numbers too big for the 32-bit counter, are passed over,
            // which keeps the cast in the insert below from overflowing.
            if (broj(q.value(0).toString(), n) && n <= std::numeric_limits<qint32>::max())
                najveci = qMax(najveci, n);
        }
        // Lets go of the finished SELECT before the same connection writes.
        q = QSqlQuery();
        if (!con.execute(QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES (?, ?)"),
                         {QStringLiteral("Partneri"), qint32(najveci)}))
            return 0;
    }
    qint32 zadnji = 0;
    return MojModul::DajBrojacTabele(QStringLiteral("Partneri"), con, upis, zadnji);
}

NovaSifra DajNovuSifru(ado::Connection& con, const QString& plafon, int duzina, bool rupa)
{
    NovaSifra r;
    // Bounds the search limit only, keeping the power of ten between 10 and 1000000000; the code
    // itself is still filled to duzina.
    const int d = qBound(1, duzina, 9);
    const QString greska = QStringLiteral("Predlog nove šifre partnera nije uspeo: ");
    // The comparison with the ceiling is made on text, over the first four characters. Zero
    // filling matters here, because "0999" sorts before "1000" but "999" sorts after it.
    const QVariant max = con.scalar(
        QStringLiteral("SELECT MAX(Partner) FROM Partneri WHERE SUBSTR(Partner, 1, 4) < ?"), {plafon});
    if (!max.isValid()) {
        r.poruka = greska + con.lastErrorText();
        return r;
    }
    const QString najveci = max.toString();
    qint64 granica = 0;
    const bool granicaBroj = broj(plafon, granica);
    // A numeric ceiling of 9999 leaves the caller's choice alone, while 10000 switches the search
    // on; the result carries the flag back.
    r.rupa = rupa || (granicaBroj && granica > 9999);

    if (r.rupa) {
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT Partner FROM Partneri WHERE SUBSTR(Partner, 1, 4) < '9999' "
                                          "AND SUBSTR(Partner, 1, 2) <> '66'"))) {
            r.poruka = greska + con.lastErrorText();
            return r;
        }
        QSet<QString> zauzete;
        while (q.next())
            zauzete.insert(q.value(0).toString());
        q = QSqlQuery();
        // With no code in the range the proposal is number zero, "0000" at length 4, and the
        // search below is not run.
        if (zauzete.isEmpty()) {
            r.sifra = dopuni(0, duzina);
            return r;
        }
        const qint64 devetke = qint64(std::pow(10.0, d)) - 1;
        // With "0002" and "0003" taken at length 4, the loop stops at 4 and "0004" is proposed.
        // The taken codes are compared as text, so a code stored without its zeros does not block
        // the filled one.
        qint64 n = 2;
        while (n < devetke && zauzete.contains(dopuni(n, duzina)))
            ++n;
        if (n == devetke && !zauzete.contains(dopuni(n, duzina))) {
            r.poruka = QStringLiteral("Nemate više slobodnih mesta za unos partnera, morate dodati slovni prefix "
                                      "ilio proširiti dužinu partnera");
            r.sifra = QStringLiteral("999999");
            return r;
        }
        r.sifra = dopuni(n, duzina);
        return r;
    }

    qint64 n = 0;
    // The next number must stay under the ceiling. With the ceiling "9000" and length 4, "0123"
    // leads to "0124", but "8999" would reach 9000 and goes on to the counter, as does a highest
    // code containing letters.
    if (broj(najveci, n) && granicaBroj && n + 1 < granica) {
        r.sifra = dopuni(n + 1, duzina);
        return r;
    }
    qint32 b = brojacPartnera(con, false);
    // Zero is how brojacPartnera reports an error, so it must not become a code.
    if (b <= 0) {
        r.poruka = greska + con.lastErrorText();
        return r;
    }
    // The counter is not reserved and codes may have been typed by hand:
    // a proposal that exists is skipped.
    for (int i = 0; i < 100000 && postojiSifra(con, dopuni(b, duzina)); ++i)
        ++b;
    r.sifra = dopuni(b, duzina);
    return r;
}

QString DajSifruPoslovnice(ado::Connection& con, const QString& sifra)
{
    const QString prefiks = sifra.left(4);
    const QVariant max = con.scalar(QStringLiteral("SELECT MAX(Partner) FROM Partneri WHERE SUBSTR(Partner, 1, 4) = ?"),
                                    {prefiks});
    if (!max.isValid())
        return {};
    // Padding lets a head office with no branches count as branch 00: "1234" becomes "123400" and
    // yields "123401", while "123407" yields "123408".
    const QString najveci = max.toString().leftJustified(6, u'0');
    qint64 n = 0;
    // Branch 99 ends the two-digit range, and letters in those two places give no number to go on
    // from; both return an empty code.
    if (!broj(najveci.mid(4, 2), n) || n >= 99)
        return {};
    return prefiks + dopuni(n + 1, 2);
}

int brojSaPib(ado::Connection& con, const QString& pib)
{
    const QVariant v = con.scalar(QStringLiteral("SELECT COUNT(*) FROM Partneri WHERE PIB = ?"), {pib});
    // A failed count must stay distinct from 0, which would read as a tax number nobody has.
    return v.isValid() ? v.toInt() : -1;
}

bool postojiNaziv(ado::Connection& con, const QString& naziv)
{
    return con.scalar(QStringLiteral("SELECT COUNT(*) FROM Partneri WHERE NazivFirme = ?"), {naziv}).toInt() > 0;
}

bool PostojiIndeksPib(ado::Connection& con)
{
    // Each database keeps its indexes in its own catalogue. The name is lowered because PostgreSQL
    // folds unquoted names to lower case while SQLite keeps them as written.
    const QString sql = con.dialect() == ado::Dialect::Postgres
                            ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE LOWER(indexname) = 'uq_partneri_pib'")
                            : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' "
                                             "AND LOWER(name) = 'uq_partneri_pib'");
    return con.scalar(sql).toInt() == 1;
}

bool UpisiZiroRacun(ado::Connection& con, const QString& partner, const QString& racun)
{
    const int banka = provere::bankaRacuna(racun);
    if (banka < 0 || partner.isEmpty())
        return false;
    // The delete and the insert stand or fall together: a refused insert returns before the
    // commit, so the old account is not lost.
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    // Deleting first makes this work for a new and a replaced account alike. An account starting
    // with 510 replaces only the partner's row at bank 510; those at other banks stay.
    if (!con.execute(QStringLiteral("DELETE FROM ZiroR WHERE Partner = ? AND IDBanke = ?"), {partner, banka})
        || !con.execute(QStringLiteral("INSERT INTO ZiroR (Partner, IDBanke, ZiroRacun) VALUES (?, ?, ?)"),
                        {partner, banka, racun}))
        return false;
    return t.commit();
}

} // namespace vrk::master::sifre
