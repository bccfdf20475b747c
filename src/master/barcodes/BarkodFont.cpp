/*
 * Turns a barcode into the text that the label font draws as bars. Both symbols take the same
 * path: strip to digits, let modBarKod::KontrolnaCifra supply the check digit, then take one glyph
 * per digit from the set a parity letter names, with guard characters in between. KodZaEtiketu
 * picks KodEAN8 or KodEAN13 by length; the functions share no state, so each encoder can also be
 * called alone.
 */
#include "master/barcodes/BarkodFont.h"

#include "master/barcodes/modBarKod.h"
#include "reports/engine/BarcodeEncoder.h"

namespace vrk::master::BarkodFont {

namespace {

using reports::BarcodeEncoder::FontSet;
using reports::BarcodeEncoder::eanFontChar;

// Parity of the twelve symbol digits of an EAN-13 by its leading digit.
const char* const kParitet13[10] = {"AAAAAACCCCCC", "AABABBCCCCCC", "AABBABCCCCCC", "AABBBACCCCCC",
                                    "ABAABBCCCCCC", "ABBAABCCCCCC", "ABBBAACCCCCC", "ABABABCCCCCC",
                                    "ABABBACCCCCC", "ABBABACCCCCC"};
// Parity of a 5-digit add-on by its check value.
const char* const kParitet5[10] = {"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                   "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};
// Parity of a 2-digit add-on by its value modulo 4.
const char* const kParitet2[4] = {"AA", "AB", "BA", "BB"};

QString samoCifre(const QString& s)
{
    // Only ASCII 0 to 9 pass, so a digit of another script is dropped like a dash.
    QString d;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

int cifra(const QString& s, int i)
{
    return s[i].digitValue();
}

QChar znak(char skup, int d)
{
    switch (skup) {
    case 'A': return eanFontChar(FontSet::A, d);
    case 'B': return eanFontChar(FontSet::B, d);
    default: return eanFontChar(FontSet::C, d);
    }
}

QChar znakDodatka(char skup, int d)
{
    return eanFontChar(skup == 'A' ? FontSet::AddOnA : FontSet::AddOnB, d);
}

QString dodatak(const QString& cifre)
{
    const char* paritet = nullptr;
    if (cifre.size() == 5) {
        // For the add-on 52495 this gives 3*(5+4+5) + 9*(2+9) = 141, whose last digit 1 picks
        // "BABAA".
        const int v = 3 * (cifra(cifre, 0) + cifra(cifre, 2) + cifra(cifre, 4)) + 9 * (cifra(cifre, 1) + cifra(cifre, 3));
        paritet = kParitet5[v % 10];
    } else {
        // The add-on 34 leaves 2 modulo 4 and takes "BA".
        paritet = kParitet2[cifre.toInt() % 4];
    }
    QString t = QStringLiteral(" +");
    for (int i = 0; i < cifre.size(); ++i) {
        if (i > 0)
            t += QLatin1Char('!');
        t += znakDodatka(paritet[i], cifra(cifre, i));
    }
    return t;
}

} // namespace

const char* const KodEAN8Poruka =
    "Cannot process; you MUST enter a 7 digit NUMBER for this type of barcode. Do not use any spaces or dashes.";

QString KodEAN13(const QString& barkod)
{
    QString cifre = samoCifre(barkod);
    switch (cifre.size()) {
    case 13: cifre = cifre.left(12); break;
    case 15:
    // Cutting out the 13th digit leaves 14 or 17: twelve data digits followed directly by the
    // add-on.
    case 18: cifre = cifre.left(12) + cifre.mid(13); break;
    default: break;
    }
    if (cifre.isEmpty())
        return {};
    QString cifreDodatka;
    if (cifre.size() == 17 || cifre.size() == 14)
        cifreDodatka = cifre.mid(12);
    const QString podaci = cifre.left(12);
    // The leading digit has no bars of its own: it stays out of the symbol and shows only in the
    // parity row and the Leading character. 4006381333931 gives the symbol 006381333931, drawn by
    // row 4, "ABAABBCCCCCC".
    const QString simbol = podaci.mid(1) + modBarKod::KontrolnaCifra(podaci);
    const char* paritet = kParitet13[cifra(podaci, 0)];
    QString t;
    for (int i = 0; i < simbol.size(); ++i) {
        t += znak(paritet[i], cifra(simbol, i));
        if (i == 0)
            t = eanFontChar(FontSet::Leading, cifra(podaci, 0)) + QLatin1Char('(') + t;
        if (i == 5)
            t += QLatin1Char('*');
        if (i == 11)
            t += QLatin1Char('(');
    }
    if (!cifreDodatka.isEmpty())
        t += dodatak(cifreDodatka);
    return t + QLatin1Char(' ');
}

QString KodEAN8(const QString& barkod)
{
    // The cut to 7 characters comes before the digits are picked, so a dash costs a digit:
    // "1234-567" becomes 123456 and is refused.
    const QString cifre = samoCifre(barkod.trimmed().left(7));
    if (cifre.size() != 7)
        return {};
    const QString s = cifre + modBarKod::KontrolnaCifra(cifre);
    QString t = QStringLiteral("(");
    for (int i = 0; i < 4; ++i)
        t += znak('A', cifra(s, i));
    t += QLatin1Char('*');
    for (int i = 4; i < 8; ++i)
        t += znak('C', cifra(s, i));
    return t + QStringLiteral("( ");
}

QString KodZaEtiketu(const QString& barkod, bool* ean8Odbijen)
{
    if (ean8Odbijen)
        *ean8Odbijen = false;
    if (barkod.size() == 8) {
        const QString t = KodEAN8(barkod);
        if (t.isEmpty() && ean8Odbijen)
            *ean8Odbijen = true;
        return t;
    }
    QString b = barkod;
    // Twelve characters gain one zero, ten gain three, and nine end at twelve characters.
    if (b.size() < 13)
        b = (QStringLiteral("000") + b).right(13);
    return KodEAN13(b);
}

} // namespace vrk::master::BarkodFont
