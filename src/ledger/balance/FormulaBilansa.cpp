/*
 * Turns the formula text of balance positions into account lists and amounts, along two separate
 * paths. RazvuciKonta expands account and position lists and keeps the items in the object, where
 * aKonta reads them until the next expansion. IznosFormule puts amounts in place of the codes in a
 * bracketed expression and has the math parser evaluate it, once for the current and once for the
 * opening amount.
 */
#include "ledger/balance/FormulaBilansa.h"
#include "ledger/balance/clsMathParser.h"

#include <cmath>

namespace vrk::ledger {

namespace {

bool samoCifre(const QString& s)
{
    // Eighteen digits always fit a qint64, so the conversions in granice cannot overflow.
    if (s.isEmpty() || s.size() > 18)
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The text with every whole reference (a capital "A" and the digits right
// after it) replaced by the amount `vrednost` gives for it.
QString zameni(const QString& tekst, const std::function<std::optional<QString>(const QString&)>& vrednost)
{
    QString out;
    out.reserve(tekst.size() * 2);
    for (qsizetype i = 0; i < tekst.size();) {
        if (tekst[i] != u'A') {
            out += tekst[i++];
            continue;
        }
        // All the digits are taken before the lookup, so A1 is never replaced inside A12. Inserted
        // text is not scanned again, and a lone "A" is copied as it is.
        qsizetype j = i + 1;
        while (j < tekst.size() && tekst[j].isDigit())
            ++j;
        const QString ref = tekst.mid(i, j - i);
        const std::optional<QString> v = ref.size() > 1 ? vrednost(ref) : std::nullopt;
        out += v ? *v : ref;
        i = j;
    }
    return out;
}

std::optional<Money> izracunaj(const QString& tekst)
{
    clsMathParser parser;
    if (!parser.StoreExpression(tekst))
        return std::nullopt;
    const MathParserResult r = parser.Eval();
    // Beyond the currency's range a value is as wrong as an error.
    if (!r.ok() || !std::isfinite(r.Value) || std::fabs(r.Value) > 9.0e14)
        return std::nullopt;
    return Money::fromDouble(r.Value);
}

} // namespace

std::optional<std::pair<qint64, qint64>> FormulaBilansa::granice(const QString& sOpseg)
{
    // A leading minus gives an empty first part, so "-2010" is no range; "1-2-3" has three parts
    // and is refused too, while equal bounds pass.
    const QStringList delovi = sOpseg.split(u'-');
    if (delovi.size() != 2 || !samoCifre(delovi[0]) || !samoCifre(delovi[1]))
        return std::nullopt;
    const qint64 od = delovi[0].toLongLong();
    const qint64 doBroja = delovi[1].toLongLong();
    if (od > doBroja)
        return std::nullopt;
    return std::pair{od, doBroja};
}

QString FormulaBilansa::OpsegKonta(const QString& sOpseg)
{
    const auto g = granice(sOpseg);
    if (!g)
        return QString();
    QStringList out;
    for (qint64 n = g->first; n <= g->second; ++n)
        out << QString::number(n);
    return out.join(u',');
}

// With A001 as "2000,-2010" and A002 as "3000-3002", "A001,A002" yields the text
// "2000,-2010,3000,3001,3002" and three items. The joined text is not searched for position codes
// again, which keeps the expansion to one level.
QString FormulaBilansa::RazvuciKonta(const QString& sFor, const QString& pozicija)
{
    if (sFor.isEmpty())
        return QString();
    QString spojeno;
    if (sFor.front() == u'A') {
        bool prvi = true;
        for (const QString& stavka : sFor.split(u',')) {
            const auto it = m_aop.constFind(stavka);
            if (it == m_aop.constEnd())
                continue;
            if (!prvi)
                spojeno += u',';
            prvi = false;
            if (stavka.startsWith(u'A') && it.value())
                spojeno += *it.value();
        }
    } else {
        spojeno = sFor;
    }
    m_stavke.clear();
    QStringList tekst;
    for (const QString& stavka : spojeno.split(u',')) {
        // Length alone separates accounts from ranges: "-2010" has five characters, "3000-3002"
        // nine.
        if (stavka.size() < 9) {
            StavkaKonta s;
            s.minus = stavka.startsWith(u'-');
            s.konto = s.minus ? stavka.mid(1) : stavka;
            m_stavke << s;
            tekst << stavka;
            continue;
        }
        const auto g = granice(stavka);
        if (!g) {
            const QString opis = pozicija + QStringLiteral(": ") + stavka;
            // The list outlives single calls, so a bad item met again is not named twice.
            if (!m_neispravni.contains(opis))
                m_neispravni << opis;
            continue;
        }
        StavkaKonta s;
        s.opseg = true;
        s.od = g->first;
        s.doBroja = g->second;
        m_stavke << s;
        tekst << OpsegKonta(stavka);
    }
    return tekst.join(u',');
}

QStringList FormulaBilansa::aKonta() const
{
    QStringList out;
    for (const StavkaKonta& s : m_stavke) {
        if (!s.opseg)
            out << (s.minus ? u'-' + s.konto : s.konto);
        else
            for (qint64 n = s.od; n <= s.doBroja; ++n)
                out << QString::number(n);
    }
    return out;
}

QStringList FormulaBilansa::reference(const QString& formula)
{
    QStringList out;
    // zameni serves as the scanner here: the callback notes each code and the returned text is
    // dropped.
    zameni(formula, [&out](const QString& ref) {
        if (!out.contains(ref))
            out << ref;
        return std::optional<QString>();
    });
    return out;
}

bool FormulaBilansa::IznosFormule(const QString& sForm, const Trazi& trazi, Money* iznos)
{
    PocIznosFormule = Money();
    *iznos = Money();
    if (sForm.size() < 2)
        return false;
    const QString izraz = sForm.mid(1, sForm.size() - 2);
    QHash<QString, VrednostPozicije> nadjeno;
    bool ciklus = false;
    for (const QString& ref : reference(izraz)) {
        // Each code is looked up once, and its two amounts serve both evaluations below.
        const VrednostPozicije v = trazi(ref);
        ciklus = ciklus || v.stanje == VrednostPozicije::Ciklus;
        if (v.stanje == VrednostPozicije::Ima)
            nadjeno.insert(ref, v);
    }
    if (ciklus)
        return false;
    // Codes not found stay in the text by name and are left to the parser. With A001 at 150 and
    // A002 at 40, "(A001-A002)" evaluates to 110.
    auto tekst = [&](bool pocetni) {
        return zameni(izraz, [&](const QString& ref) -> std::optional<QString> {
            const auto it = nadjeno.constFind(ref);
            if (it == nadjeno.constEnd())
                return std::nullopt;
            return (pocetni ? it->pocIznos : it->iznos).toString(4);
        });
    };
    const std::optional<Money> a = izracunaj(tekst(false));
    if (!a)
        return false;
    *iznos = *a;
    // The current amount is already stored, so when only the opening one fails the caller gets
    // false with iznos filled and PocIznosFormule at 0.
    const std::optional<Money> p = izracunaj(tekst(true));
    if (!p)
        return false;
    PocIznosFormule = *p;
    return true;
}

} // namespace vrk::ledger
