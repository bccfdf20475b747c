/*
 * Keeps bill, tendered amount and change consistent across two currencies, and converts amounts to
 * and from box text. pocni must run first, because the later steps divide by the rate and subtract
 * the bill it stores. Typing recomputes both change amounts; leaving a box recomputes only its
 * counterpart.
 */
#include "retail/till/KasaNaplata.h"

#include "platform/core/RoundHalfEven.h"

namespace vrk::retail::kasa {

namespace {

Money r2(double v)
{
    return Money::fromDouble(roundHalfEven(v, 2));
}

} // namespace

void IznosiNaplate::pocni(Money racun, double k)
{
    // A zero or negative rate becomes 1, so later divisions by kurs stay defined.
    kurs = k > 0 ? k : 1.0;
    B = racun;
    T = C = T2 = C2 = Money();
    B2 = r2(B.toDouble() * kurs);
}

void IznosiNaplate::unetoT(std::optional<Money> t)
{
    if (t) {
        T = *t;
        // Negative while the tendered sum is below the bill.
        C = (T - B) + r2(T2.toDouble() / kurs);
    } else {
        T = C = Money();
    }
    C2 = r2(C.toDouble() * kurs);
}

void IznosiNaplate::unetoT2(std::optional<Money> t2, Money racun2)
{
    if (t2) {
        T2 = *t2;
        B2 = racun2;
        C2 = (T2 - B2) + r2(T.toDouble() * kurs);
        C = r2(C2.toDouble() / kurs);
    } else {
        C2 = Money();
    }
}

void IznosiNaplate::napusteno(Polje p)
{
    switch (p) {
    case Polje::Kusur:
        // What is still to be given in the second currency after the home
        // change in the box.
        C2 = r2(((T + r2(T2.toDouble() / kurs)) - B - C).toDouble() * kurs);
        break;
    case Polje::Kusur2:
        C = (T + r2(T2.toDouble() / kurs)) - B - r2(C2.toDouble() / kurs);
        break;
    case Polje::Racun:
        B2 = r2(B.toDouble() * kurs);
        break;
    case Polje::Racun2:
        B = r2(B2.toDouble() / kurs);
        break;
    case Polje::Ostalo:
        break;
    }
}

QString tekstIznosa(Money m)
{
    QString t = m.rounded(2, Rounding::HalfEven).toString(2);
    // The sign comes off first so grouping counts digits only; otherwise -123 would become -.123.
    const bool minus = t.startsWith(u'-');
    if (minus)
        t.remove(0, 1);
    QString ceo = t.section(u'.', 0, 0);
    for (qsizetype i = ceo.size() - 3; i > 0; i -= 3)
        ceo.insert(i, u'.');
    return (minus ? QStringLiteral("-") : QString()) + ceo + u',' + t.section(u'.', 1, 1);
}

std::optional<Money> procitajIznos(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return Money::parse(t);
}

} // namespace vrk::retail::kasa
