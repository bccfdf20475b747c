#include "ui/grid/GridFilter.h"
#include "db/RunState.h"
#include "db/SqlLiterals.h"
#include "db/SqlNames.h"
#include "db/TipoviPolja.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

namespace vrk::grid {

namespace {

enum class Vrsta { Ceo, Broj, Datum, Tekst };

Vrsta vrstaPolja(int tip)
{
    if (ModSQLBuild::JeCelobrojniTip(tip))
        return Vrsta::Ceo;
    if (ModSQLBuild::JeDatumskiTip(tip))
        return Vrsta::Datum;
    if (ModSQLBuild::JeNumerickiTip(tip))
        return Vrsta::Broj;
    return Vrsta::Tekst;
}

// A typed number as a plain literal with a point; empty when the text is no
// number (a comma is taken for the decimal separator users type).
QString broj(const QString& tekst, bool ceo)
{
    QString t = tekst.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression ceoBroj(QStringLiteral("^[+-]?\\d+$"));
    static const QRegularExpression decimalni(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (ceo ? !ceoBroj.match(t).hasMatch() : !decimalni.match(t).hasMatch())
        return {};
    if (t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    return t;
}

IzrazFiltera pogresanTip(const UslovKolone& k)
{
    return {QStringLiteral("0"), 3001,
            QStringLiteral("Vrednost \"%1\" nije istog tipa kao kolona %2.").arg(k.tekst.trimmed(), k.polje)};
}

// The pieces both forms share: which columns take part and what kind of
// value each holds.  pisi writes one column's condition (empty: none).
template <class Pisac>
IzrazFiltera sastavi(const QList<UslovKolone>& kolone, Pisac pisi)
{
    QStringList delovi;
    for (const UslovKolone& k : kolone) {
        const QString t = k.tekst.trimmed();
        if (t.isEmpty() || t == QLatin1String("*"))
            continue;
        const Vrsta v = vrstaPolja(k.tip);
        QString vrednost;
        if (v == Vrsta::Ceo || v == Vrsta::Broj) {
            vrednost = broj(k.tekst, v == Vrsta::Ceo);
            if (vrednost.isEmpty())
                return pogresanTip(k);
        } else if (v == Vrsta::Datum) {
            // A text that is no date filters nothing, as users expect while typing.
            const QDate d = procitajDatum(t);
            if (!d.isValid())
                continue;
            vrednost = d.toString(Qt::ISODate);
        } else {
            vrednost = k.tekst;
        }
        const QString uslov = pisi(k, v, vrednost);
        if (uslov.isEmpty())
            return {QStringLiteral("0"), 3265, QStringLiteral("Kolona %1 ne postoji u tabeli.").arg(k.polje)};
        delovi << uslov;
    }
    return {delovi.join(QStringLiteral(" AND ")), 0, {}};
}

} // namespace

QDate procitajDatum(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return {};
    const QString program = vrk::db::runState().FormatDatuma;
    QDate d = QDate::fromString(t, program);
    if (d.isValid()) {
        // A two-digit year reads into this century, as the program writes it.
        if (!program.contains(QLatin1String("yyyy")) && d.year() < 1950)
            d = d.addYears(100);
        return d;
    }
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression danPrvi(QStringLiteral("^(\\d{1,2})([./-])(\\d{1,2})\\2(\\d{2}|\\d{4})\\.?$"));
    if (const auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (const auto m = danPrvi.match(t); m.hasMatch()) {
        int godina = m.captured(4).toInt();
        if (m.captured(4).size() == 2)
            godina += 2000;
        return QDate(godina, m.captured(3).toInt(), m.captured(1).toInt());
    }
    return {};
}

QString kriterijumDatum(const QDate& datum)
{
    return QLatin1Char('#') + datum.toString(Qt::ISODate) + QLatin1Char('#');
}

QString kriterijumTekst(const QString& tekst)
{
    QString t = tekst;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

IzrazFiltera kriterijumFiltera(const QList<UslovKolone>& kolone, int tipBaze)
{
    return sastavi(kolone, [tipBaze](const UslovKolone& k, Vrsta v, const QString& vrednost) {
        const QString f = QLatin1Char('[') + k.polje + QLatin1Char(']');
        switch (v) {
        case Vrsta::Ceo: return f + QStringLiteral(" = ") + vrednost;
        case Vrsta::Broj: return f + QStringLiteral(" >= ") + vrednost;
        case Vrsta::Datum: return f + QStringLiteral(" >= ") + kriterijumDatum(QDate::fromString(vrednost, Qt::ISODate));
        case Vrsta::Tekst: break;
        }
        QString uzorak = vrednost;
        if (tipBaze == 1)
            uzorak += QLatin1Char('*');
        else
            uzorak = uzorak.replace(QLatin1Char('*'), QLatin1Char('%')) + QLatin1Char('%');
        return f + QStringLiteral(" LIKE ") + kriterijumTekst(uzorak);
    });
}

IzrazFiltera sqlFiltera(const QList<UslovKolone>& kolone, ado::Dialect dialekt)
{
    return sastavi(kolone, [dialekt](const UslovKolone& k, Vrsta v, const QString& vrednost) {
        const QString f = vrk::db::quoteName(k.polje, dialekt);
        if (f.isEmpty())
            return QString();
        switch (v) {
        case Vrsta::Ceo: return f + QStringLiteral(" = ") + vrednost;
        case Vrsta::Broj: return f + QStringLiteral(" >= ") + vrednost;
        case Vrsta::Datum:
            // SQLite keeps dates as ISO text with or without a time: the bare
            // day compares right with both.
            if (dialekt == ado::Dialect::Sqlite)
                return f + QStringLiteral(" >= ") + MojModul::SqlTekst(vrednost);
            return f + QStringLiteral(" >= ")
                   + MojModul::SqlDatum(QDate::fromString(vrednost, Qt::ISODate), false, int(dialekt));
        case Vrsta::Tekst: break;
        }
        QString uzorak = vrednost;
        uzorak.replace(QLatin1Char('*'), QLatin1Char('%'));
        const QString like = dialekt == ado::Dialect::Postgres ? QStringLiteral(" ILIKE ") : QStringLiteral(" LIKE ");
        return f + like + MojModul::SqlTekst(uzorak + QLatin1Char('%'));
    });
}

} // namespace vrk::grid
