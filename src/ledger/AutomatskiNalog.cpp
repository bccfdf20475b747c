/*
 * Writes ledger orders into one of two table pairs, tPrometBr with tPromet or NalogBr with Nalog,
 * and keeps each header's totals in step with its lines. The usual path is to add the header, read
 * the highest RedBroj, insert the lines and then recompute the totals, which can be read back and
 * put into a message. Table names are checked against the fixed names before they enter the SQL
 * text, while values are bound as parameters. No transaction is started here, so a caller that
 * needs several steps to succeed or fail together must provide one.
 */
#include "ledger/AutomatskiNalog.h"

#include "db/Ddl.h"
#include "db/Vrednosti.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Connection.h"
#include "platform/core/VbFormat.h"

#include <QtCore/QStringList>
#include <QtSql/QSqlQuery>

#include <algorithm>

namespace vrk::ledger {

namespace {

bool jedna(const QString& tabela, std::initializer_list<const char*> dozvoljene)
{
    return std::any_of(dozvoljene.begin(), dozvoljene.end(),
                       [&](const char* t) { return tabela.compare(QLatin1String(t), Qt::CaseInsensitive) == 0; });
}

// Puts a refusal into the connection's error list, where callers also find database errors, and
// returns false so that a check can end in a single return statement.
bool odbij(ado::Connection& c, const QString& tekst)
{
    ado::AdoError e;
    e.description = tekst;
    c.addError(e);
    return false;
}

} // namespace

bool jeTabelaZaglavlja(const QString& tabela)
{
    return jedna(tabela, {"tPrometBr", "NalogBr"});
}

bool jeTabelaStavki(const QString& tabela)
{
    return jedna(tabela, {"tPromet", "Nalog"});
}

// Can be repeated for the same order: an existing header counts as success and keeps its own date
// and Vrsta. postojalo may be null and is written only once the count has been read.
bool dodajZaglavljeNaloga(ado::Connection& c, const QString& tabelaZaglavlja, const QString& nalog, const QDate& datum,
                          qint32 vrsta, bool* postojalo)
{
    if (!jeTabelaZaglavlja(tabelaZaglavlja))
        return odbij(c, QStringLiteral("Nepoznata tabela zaglavlja naloga: %1").arg(tabelaZaglavlja));
    c.clearErrors();
    const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Nalog = ?").arg(tabelaZaglavlja), {nalog});
    if (!n.isValid())
        return false;
    if (postojalo)
        *postojalo = n.toInt() > 0;
    if (n.toInt() > 0)
        return true;
    return c.execute(QStringLiteral("INSERT INTO %1 (Nalog, DatumNaloga, Vrsta) VALUES (?, ?, ?)").arg(tabelaZaglavlja),
                     {nalog, datum, vrsta});
}

// Looks in the given line table and in Promet as well, so that the next number is free in both.
// With 7 in tPromet and 12 in Promet the result is 12; an order without lines gives 0, and nullopt
// means a failure.
std::optional<qint32> najveciRedBrojNaloga(ado::Connection& c, const QString& tabelaStavki, const QString& nalog)
{
    if (!jeTabelaStavki(tabelaStavki)) {
        odbij(c, QStringLiteral("Nepoznata tabela stavki naloga: %1").arg(tabelaStavki));
        return std::nullopt;
    }
    qint32 m = 0;
    for (const QString& t : {tabelaStavki, QStringLiteral("Promet")}) {
        // MAX over no rows is null, so the value alone cannot tell an empty order from a failed
        // query. The error list decides, and it must be cleared before each query or an old error
        // would count as a new one.
        c.clearErrors();
        const QVariant max = c.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Nalog = ?").arg(t), {nalog});
        if (!c.errors().isEmpty())
            return std::nullopt;
        if (!max.isNull())
            m = std::max(m, qint32(max.toLongLong()));
    }
    return m;
}

bool upisiStavkuNaloga(ado::Connection& c, const QString& tabelaStavki, const StavkaNaloga& s)
{
    if (!jeTabelaStavki(tabelaStavki))
        return odbij(c, QStringLiteral("Nepoznata tabela stavki naloga: %1").arg(tabelaStavki));
    QStringList kolone{QStringLiteral("Nalog"),    QStringLiteral("RedBroj"),   QStringLiteral("Datum"),
                       QStringLiteral("Konto"),    QStringLiteral("Duguje"),    QStringLiteral("Potrazuje"),
                       QStringLiteral("Dokument"), QStringLiteral("Promena"),   QStringLiteral("Protokol")};
    // Values are matched to columns by position only, so this list must keep the order of kolone,
    // and the loop below appends to both together.
    QVariantList v{s.Nalog,
                   s.RedBroj,
                   s.Datum,
                   s.Konto,
                   QVariant::fromValue(s.Duguje),
                   QVariant::fromValue(s.Potrazuje),
                   s.Dokument,
                   s.Promena,
                   s.Protokol};
    for (const auto& [kolona, vrednost] : s.ostalo) {
        // Column names are the callers' own, never typed by a user; a name
        // that is no plain identifier is refused all the same.
        if (!db::isValidIdentifier(kolona) || kolone.contains(kolona, Qt::CaseInsensitive))
            return odbij(c, QStringLiteral("Neispravna kolona stavke naloga: %1").arg(kolona));
        kolone << kolona;
        v << vrednost;
    }
    // One mark per column, without the last comma and space: three columns would give "?, ?, ?".
    const QString znaci = QStringLiteral("?, ").repeated(int(kolone.size())).chopped(2);
    return c.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabelaStavki, kolone.join(QStringLiteral(", ")), znaci), v);
}

namespace {

const QString kIznos = QStringLiteral("#,##0.00");

// The line table of a header table.
QString stavkeZaglavlja(const QString& tabelaZaglavlja)
{
    // Anything other than NalogBr falls to tPromet, so callers must have passed the name through
    // jeTabelaZaglavlja() first.
    return tabelaZaglavlja.compare(QLatin1String("NalogBr"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Nalog")
                                                                                      : QStringLiteral("tPromet");
}

} // namespace

// Recomputes the header from the lines instead of adjusting it, so it must run after the last
// change to them. An order without lines gets zero totals.
bool zbirZaglavljaNaloga(ado::Connection& c, const QString& tabelaZaglavlja, const QString& nalog)
{
    if (!jeTabelaZaglavlja(tabelaZaglavlja))
        return odbij(c, QStringLiteral("Nepoznata tabela zaglavlja naloga: %1").arg(tabelaZaglavlja));
    QSqlQuery q;
    if (!c.select(q,
                  QStringLiteral("SELECT COUNT(RedBroj), SUM(Duguje), SUM(Potrazuje) FROM %1 WHERE Nalog = ?")
                      .arg(stavkeZaglavlja(tabelaZaglavlja)),
                  {nalog}))
        return false;
    qint32 stavki = 0;
    Money dug, pot;
    if (q.next()) {
        stavki = MojModul::NzCeo(q.value(0));
        // Both sums are rounded before the difference is taken, so the stored Saldo always equals
        // the difference of the stored totals.
        dug = MojModul::ZaokruziIznos(q.value(1), 2);
        pot = MojModul::ZaokruziIznos(q.value(2), 2);
    }
    // Releases the finished select before the same connection runs the update.
    q = QSqlQuery();
    const Money saldo = dug - pot;
    // The sign does not matter: 1200.00 against 1500.00 gives -300.00 and is tested as 300.00. The
    // limit itself is excluded, and an order without lines is never marked Knjizeno, although its
    // balance is zero.
    const bool zatvoren = stavki > 0 && (saldo < Money() ? -saldo : saldo) < Money::fromUnits(1000);
    qint64 n = 0;
    if (!c.execute(QStringLiteral("UPDATE %1 SET UkupnoDuguje = ?, UkupnoPotrazuje = ?, Saldo = ?, Stavki = ?, "
                                  "Knjizeno = ? WHERE Nalog = ?")
                       .arg(tabelaZaglavlja),
                   {QVariant::fromValue(dug), QVariant::fromValue(pot), QVariant::fromValue(saldo), stavki,
                    zatvoren ? 1 : 0, nalog},
                   &n))
        return false;
    // The update succeeds even when it matches no row, so the row count is what reveals a missing
    // header.
    if (n == 0)
        return odbij(c, QStringLiteral("Nalog %1 nema zaglavlje u tabeli %2.").arg(nalog, tabelaZaglavlja));
    return true;
}

// Brings a header into line after its lines changed. A missing header is success, unlike in
// zbirZaglavljaNaloga(). With bezPraznog an empty tPrometBr header is deleted; an empty NalogBr
// header is kept with zero totals.
bool uskladiZaglavljeNaloga(ado::Connection& c, const QString& tabelaZaglavlja, const QString& nalog, bool bezPraznog)
{
    if (!jeTabelaZaglavlja(tabelaZaglavlja))
        return odbij(c, QStringLiteral("Nepoznata tabela zaglavlja naloga: %1").arg(tabelaZaglavlja));
    const QVariant zaglavlja =
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Nalog = ?").arg(tabelaZaglavlja), {nalog});
    if (!zaglavlja.isValid())
        return false;
    if (zaglavlja.toLongLong() == 0)
        return true;
    const bool automatski = tabelaZaglavlja.compare(QLatin1String("tPrometBr"), Qt::CaseInsensitive) == 0;
    if (automatski && bezPraznog) {
        const QVariant stavki =
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Nalog = ?").arg(stavkeZaglavlja(tabelaZaglavlja)),
                     {nalog});
        if (!stavki.isValid())
            return false;
        if (stavki.toLongLong() == 0)
            return c.execute(QStringLiteral("DELETE FROM %1 WHERE Nalog = ?").arg(tabelaZaglavlja), {nalog});
    }
    return zbirZaglavljaNaloga(c, tabelaZaglavlja, nalog);
}

// Returns the totals as stored, without recounting, so they are as fresh as the last
// zbirZaglavljaNaloga(). A failed read and a missing header both give nullopt.
std::optional<ZbirNaloga> procitajZbirNaloga(ado::Connection& c, const QString& tabelaZaglavlja, const QString& nalog)
{
    if (!jeTabelaZaglavlja(tabelaZaglavlja)) {
        odbij(c, QStringLiteral("Nepoznata tabela zaglavlja naloga: %1").arg(tabelaZaglavlja));
        return std::nullopt;
    }
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT Stavki, UkupnoDuguje, UkupnoPotrazuje FROM %1 WHERE Nalog = ?").arg(tabelaZaglavlja),
                  {nalog})
        || !q.next())
        return std::nullopt;
    ZbirNaloga z;
    z.stavki = MojModul::NzCeo(q.value(0));
    z.duguje = MojModul::NzIznos(q.value(1));
    z.potrazuje = MojModul::NzIznos(q.value(2));
    return z;
}

QString porukaONalogu(const QString& pocetak, const QString& nalog, const ZbirNaloga& z,
                      const QString& tabelaZaglavlja)
{
    // The order number follows pocetak directly, so pocetak must end with its own space. The first
    // arg() fills %1 and the second call fills the remaining %2 and %3.
    QString t = pocetak + nalog
                + QStringLiteral(" (stavki: %1, duguje %2, potražuje %3).")
                      .arg(z.stavki)
                      .arg(VbFormat::money(z.duguje, kIznos), VbFormat::money(z.potrazuje, kIznos));
    const bool automatski = tabelaZaglavlja.compare(QLatin1String("tPrometBr"), Qt::CaseInsensitive) == 0;
    t += automatski ? QStringLiteral("\nNalog je među automatskim nalozima i u glavnu knjigu ulazi kroz \"Automatski nalozi\".")
                    : QStringLiteral("\nNalog je među nalozima u unosu i u glavnu knjigu ulazi kroz \"Knjiženje naloga\".");
    return t;
}

} // namespace vrk::ledger
