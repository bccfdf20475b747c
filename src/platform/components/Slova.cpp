/*
 * Spells a money amount in Serbian words. The text overload parses to Money; the Money overload
 * rounds to cents and hands the whole part to celiBroj(), which takes off the groups from billions
 * down to thousands and leaves the last three digits to doHiljadu(). oblikZa() picks the ending of
 * a group word from its count. 1234.56 with ImeValute "EUR" gives "hiljadudvestatridesetčetiri EUR
 * i 56/100".
 */
#include "platform/components/Slova.h"

#include "platform/core/Money.h"

#include <array>

namespace vrk::components {

namespace {

const std::array<const char*, 20> kDoDvadeset = {
    "",          "jedan",      "dva",       "tri",        "četiri",    "pet",      "šest",
    "sedam",     "osam",       "devet",     "deset",      "jedanaest", "dvanaest", "trinaest",
    "četrnaest", "petnaest",   "šesnaest",  "sedamnaest", "osamnaest", "devetnaest"};

const std::array<const char*, 10> kDesetice = {
    "", "", "dvadeset", "trideset", "četrdeset", "pedeset", "šezdeset", "sedamdeset",
    "osamdeset", "devedeset"};

const std::array<const char*, 10> kStotine = {
    "", "sto", "dvesta", "trista", "četiristo", "petsto", "šeststo", "sedamsto", "osamsto",
    "devetsto"};

// Grammatical form of a group word after a count: "jedna hiljada",
// "dve hiljade", "pet hiljada"; 11 to 14 take the plural like 5.
enum class Oblik { Jednina, Dvojina, Mnozina };

Oblik oblikZa(int n)
{
    // The last two digits are tested first: 112 ends in 2 yet takes the plural, while 22 goes on
    // to the Dvojina case.
    const int poslednjeDve = n % 100;
    if (poslednjeDve >= 11 && poslednjeDve <= 14)
        return Oblik::Mnozina;
    switch (n % 10) {
    case 1: return Oblik::Jednina;
    case 2: case 3: case 4: return Oblik::Dvojina;
    default: return Oblik::Mnozina;
    }
}

// Words of 1..999; "zenski" gives the feminine "jedna"/"dve" that counts
// thousands and milliards.
QString doHiljadu(int n, bool zenski)
{
    // n must stay within 0..999, since n / 100 indexes a table of ten.
    QString s = QString::fromUtf8(kStotine[n / 100]);
    const int ostatak = n % 100;
    int jedinice = ostatak;
    // Below 20 the remainder has a word of its own, so 15 is looked up whole, while 45 splits into
    // "četrdeset" and "pet".
    if (ostatak >= 20) {
        s += QString::fromUtf8(kDesetice[ostatak / 10]);
        jedinice = ostatak % 10;
    }
    if (zenski && jedinice == 1)
        s += QStringLiteral("jedna");
    else if (zenski && jedinice == 2)
        s += QStringLiteral("dve");
    else
        s += QString::fromUtf8(kDoDvadeset[jedinice]);
    return s;
}

struct Grupa
{
    quint64 vrednost;
    bool zenski;
    const char* jednina;   // after 1, 21, 31 ...
    const char* dvojina;   // after 2-4, 22-24 ...
    const char* mnozina;   // after 5-20, 25-30 ...
    const char* samo;      // the group alone, count 1 ("hiljadu", "milion")
};

// Largest first: celiBroj() carries on with the remainder of each group, which keeps the counts
// below the billions under 1000.
const std::array<Grupa, 4> kGrupe = {{
    {1000000000000ULL, false, "bilion", "biliona", "biliona", "bilion"},
    {1000000000ULL, true, "milijarda", "milijarde", "milijardi", "milijardu"},
    {1000000ULL, false, "milion", "miliona", "miliona", "milion"},
    {1000ULL, true, "hiljada", "hiljade", "hiljada", "hiljadu"},
}};

} // namespace

QString Slova::celiBroj(quint64 value)
{
    if (value == 0)
        return QStringLiteral("nula");
    QString s;
    for (const Grupa& g : kGrupe) {
        // Counts of a thousand billions and more do not occur in money
        // amounts; they are spelled as a count of billions.
        const quint64 broj = value / g.vrednost;
        if (broj == 0)
            continue;
        value %= g.vrednost;
        // Exactly 1000 gives "hiljadu" with no count; 21000 goes on below and gives
        // "dvadesetjednahiljada".
        if (broj == 1) {
            s += QString::fromUtf8(g.samo);
            continue;
        }
        const int n = int(broj % 1000);
        // Only a count of billions can reach 1000; the recursion spells it, and its last three
        // digits in n still choose the ending.
        s += broj >= 1000 ? celiBroj(broj) : doHiljadu(n, g.zenski);
        switch (oblikZa(n)) {
        case Oblik::Jednina: s += QString::fromUtf8(g.jednina); break;
        case Oblik::Dvojina: s += QString::fromUtf8(g.dvojina); break;
        case Oblik::Mnozina: s += QString::fromUtf8(g.mnozina); break;
        }
    }
    if (value > 0)
        s += doHiljadu(int(value), false);
    return s;
}

QString Slova::Slovima(const Money& amount) const
{
    // Rounding comes before the sign test, so -0.004 gives "nula" without "minus".
    const Money naCente = amount.rounded(2, Rounding::HalfAwayFromZero);
    const int64_t jedinice = naCente.units();
    // Adding 1 before negating avoids overflow for the lowest int64_t, which has no positive
    // counterpart.
    const quint64 apsolutno = jedinice < 0 ? quint64(-(jedinice + 1)) + 1 : quint64(jedinice);
    const quint64 centi = apsolutno / (Money::Scale / 100);
    QString s;
    if (jedinice < 0)
        s += QStringLiteral("minus ");
    s += celiBroj(centi / 100);
    if (!ImeValute.trimmed().isEmpty())
        s += QLatin1Char(' ') + ImeValute.trimmed();
    // Padded to two digits, so 5 cents read "05/100".
    s += QStringLiteral(" i %1/100").arg(int(centi % 100), 2, 10, QLatin1Char('0'));
    return s;
}

QString Slova::Slovima(const QString& amount) const
{
    const auto iznos = Money::parse(amount);
    if (!iznos)
        return QString();
    return Slovima(*iznos);
}

} // namespace vrk::components
