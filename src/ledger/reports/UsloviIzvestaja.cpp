/*
 * Turns the report settings into pieces of SQL text with their values, appended to a growing
 * UslovSql. Each routine adds text and values in one dodaj() call, so the question marks and the
 * value list stay in step. An unset setting adds nothing, except in period() and prePerioda(),
 * which have no such test. The pieces start with AND, so a query must already have a condition,
 * usually the one period() writes after its lead-in.
 */
#include "ledger/reports/UsloviIzvestaja.h"

#include <QtCore/QDateTime>

namespace vrk::ledger::UsloviIzvestaja {

namespace {
QString kolona(const char* ime, bool kvalifikovan)
{
    return kvalifikovan ? QStringLiteral("Promet.") + QLatin1String(ime) : QString::fromLatin1(ime);
}
} // namespace

void period(UslovSql& u, const QString& uvod, const QDate& od, const QDate& do_)
{
    // With an end of 31 March the upper bound is 31 March 23:59:59, so a line stamped 14:30 that
    // day is still inside.
    u.dodaj(uvod + QStringLiteral("Promet.Datum BETWEEN ? AND ?"), {od, QDateTime(do_, QTime(23, 59, 59))});
}

void prePerioda(UslovSql& u, const QDate& od)
{
    // Strictly before the first day, which period() itself includes, so no line lands in both the
    // opening rows and the period.
    u.dodaj(QStringLiteral(" AND Promet.Datum < ?"), {od});
}

void valuta(UslovSql& u, const QDate& doValute, bool postavljena)
{
    if (!postavljena)
        return;
    // The replacement date is bound as a value too, and comes first because its question mark
    // does.
    u.dodaj(QStringLiteral(" AND COALESCE(Promet.Valuta, ?) <= ?"), {QDate(2000, 1, 1), doValute});
}

void objekat(UslovSql& u, const QString& rj, const QString& rjDo, bool profitniCentar, const QString& objektiPC,
             bool kvalifikovan)
{
    if (rj.isEmpty())
        return;
    const QString k = kolona("Rj", kvalifikovan);
    if (profitniCentar) {
        const QStringList kodovi = kodoviListe(objektiPC);
        if (kodovi.isEmpty()) {
            // A profit centre without a list selects nothing rather than everything.
            u.dodaj(QStringLiteral(" AND 1 = 0"));
            return;
        }
        // One question mark per code: three codes give "IN (?, ?, ?)" and three values, so a code
        // with an apostrophe needs no quoting.
        QStringList znaci;
        QVariantList v;
        for (const QString& s : kodovi) {
            znaci << QStringLiteral("?");
            v << s;
        }
        u.dodaj(QStringLiteral(" AND (%1 IN (%2))").arg(k, znaci.join(QStringLiteral(", "))), v);
    } else if (!rjDo.isEmpty()) {
        u.dodaj(QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(k), {rj, rjDo});
    } else {
        u.dodaj(QStringLiteral(" AND %1 = ?").arg(k), {rj});
    }
}

void putnikKartica(UslovSql& u, const QString& p)
{
    if (p.isEmpty())
        return;
    // The rep is bound twice, once for the line itself and once for the invoice subquery.
    u.dodaj(QStringLiteral(" AND (Promet.Putnik = ? OR Promet.Partner IN "
                           "(SELECT DISTINCT Partner FROM Racun0 WHERE Racun0.Putnik = ?))"),
            {p, p});
}

void putnik(UslovSql& u, const QString& p)
{
    if (!p.isEmpty())
        u.dodaj(QStringLiteral(" AND Promet.Putnik = ?"), {p});
}

void ruta(UslovSql& u, const QString& r)
{
    if (!r.isEmpty())
        u.dodaj(QStringLiteral(" AND (Partneri.Ruta = ?)"), {r});
}

void tipPartnera(UslovSql& u, int tip)
{
    // 0 stands for no type chosen, so it adds no condition.
    if (tip != 0)
        u.dodaj(QStringLiteral(" AND Partneri.Tip = ?"), {tip});
}

void kategorija(UslovSql& u, const QString& k)
{
    if (!k.isEmpty())
        u.dodaj(QStringLiteral(" AND Partneri.Kategorija = ?"), {k});
}

void kupacSifra(UslovSql& u, const QString& sifra, bool kvalifikovan)
{
    if (!sifra.isEmpty())
        u.dodaj(QStringLiteral(" AND %1 = ?").arg(kolona("KupacSifra", kvalifikovan)), {sifra});
}

void program(UslovSql& u, int programId, bool kvalifikovan)
{
    if (programId != 0)
        u.dodaj(QStringLiteral(" AND %1 = ?").arg(kolona("ProgramId", kvalifikovan)), {programId});
}

QStringList kodoviListe(const QString& lista)
{
    // Reads the list one character at a time. "'O''K', 01" gives O'K and 01: the doubled
    // apostrophe becomes one, the comma closes the first code, the space outside quotes is
    // skipped, and the unquoted 01 is taken as it stands.
    QStringList out;
    QString tekuci;
    bool uNavodu = false, imaKod = false;
    for (int i = 0; i < lista.size(); ++i) {
        const QChar c = lista.at(i);
        if (uNavodu) {
            if (c == u'\'') {
                // Two apostrophes in a row inside quotes are one literal apostrophe; the second is
                // skipped here so that it does not end the code.
                if (i + 1 < lista.size() && lista.at(i + 1) == u'\'') {
                    tekuci += c;
                    ++i;
                } else {
                    uNavodu = false;
                }
            } else {
                tekuci += c;
            }
        } else if (c == u'\'') {
            uNavodu = true;
            // Set by the opening quote, so that '' counts as an empty code, while nothing between
            // two commas gives no code.
            imaKod = true;
        } else if (c == u',') {
            if (imaKod)
                out << tekuci;
            tekuci.clear();
            imaKod = false;
        } else if (!c.isSpace()) {
            tekuci += c;
            imaKod = true;
        }
    }
    // The last code has no comma after it and is added here.
    if (imaKod)
        out << tekuci;
    return out;
}

} // namespace vrk::ledger::UsloviIzvestaja
