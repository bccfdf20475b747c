/*
 * Finds a bank by the first three characters of an account in a constant table. The other
 * functions all go through PodaciBanke, so an unknown prefix is dealt with in one place.
 */
#include "banking/engine/Banke.h"

namespace vrk::banking {

namespace {

struct Banka
{
    const char* sifra;
    const char16_t* naziv;
    const char* kljuc;
    const char* oznaka;
};

// The names are UTF-16 because of letters such as the one in "Lovćen"; the other columns must stay
// plain ASCII, since they are read as Latin-1.
constexpr Banka kBanke[] = {
    {"510", u"CKB", "CKB", "CKB"},
    {"520", u"Hipotekarna banka", "HIPOTEKARNA", "HB"},
    {"530", u"NLB banka", "NLB", "NLB"},
    {"535", u"Prva banka", "PRVA", "PB"},
    {"540", u"Erste banka", "ERSTE", "EB"},
    {"555", u"Addiko banka", "ADDIKO", "AD"},
    {"560", u"Universal Capital banka", "UNIVERSAL", "UCB"},
    {"565", u"Lovćen banka", "LOVCEN", "LB"},
    {"570", u"Zapad banka", "ZAPAD", "ZB"},
    {"575", u"Ziraat banka", "ZIRAAT", "ZRB"},
    {"580", u"Adriatic banka", "ADRIATIC", "ADR"},
};

} // namespace

PodaciBankeRed PodaciBanke(const QString& racun)
{
    // Blanks go first, or they would count among the three characters: " 520-1" gives "520".
    // Shorter text matches no row.
    const QString sifra = racun.trimmed().left(3);
    for (const Banka& b : kBanke)
        if (sifra == QLatin1String(b.sifra))
            return {QString::fromUtf16(b.naziv), QLatin1String(b.kljuc), QLatin1String(b.oznaka)};
    return {QString(), QString(), QStringLiteral("IZ")};
}

QString NazivBanke(const QString& racun)
{
    return PodaciBanke(racun).naziv;
}

QString KljucBanke(const QString& racun)
{
    return PodaciBanke(racun).kljuc;
}

QString OznakaBanke(const QString& racun)
{
    return PodaciBanke(racun).oznaka;
}

QString NazivBankeUZagradi(const QString& racun)
{
    // The blank before the bracket belongs to the result, so a caller can append it without a
    // test.
    const QString naziv = NazivBanke(racun);
    return naziv.isEmpty() ? QString() : QStringLiteral(" (") + naziv + QLatin1Char(')');
}

} // namespace vrk::banking
