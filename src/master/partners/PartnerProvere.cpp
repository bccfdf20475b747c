/*
 * Tidies and judges the text of a partner row with functions that keep no state, so a result
 * depends on the arguments alone. JeDomaci turns a country code into the kind of flag that
 * NormalizujPib, PibPrihvatljiv and pibTaster take. PibPrihvatljiv does not clean its input: a
 * domestic "12.345.678" is refused as it stands and passes only after NormalizujPib has made it
 * "12345678".
 */
#include "master/partners/PartnerProvere.h"

namespace vrk::master::provere {

namespace {

bool praznina(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0xA0);
}

// An empty string passes, so callers must test the length or emptiness themselves. Only 0 to 9
// count, not the digits of other scripts.
bool samoCifre(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString OcistiRazmake(const QString& tekst)
{
    qsizetype a = 0, b = tekst.size();
    while (a < b && praznina(tekst.at(a)))
        ++a;
    while (b > a && praznina(tekst.at(b - 1)))
        --b;
    return tekst.mid(a, b - a);
}

bool JeIspravanPib(const QString& pib)
{
    return (pib.size() == 8 || pib.size() == 13) && samoCifre(pib);
}

QString SkiniSeparatore(const QString& pib)
{
    QString s;
    for (QChar c : pib)
        if (c != u' ' && c != QChar(0xA0) && c != u'\t' && c != u'.' && c != u'-')
            s += c;
    // Falling back to the untouched input keeps a passport such as "PAS 12-3" as it was typed.
    return JeIspravanPib(s) ? s : pib;
}

bool JeDomaci(const QString& kodZemlje)
{
    const QString k = kodZemlje.trimmed().toUpper();
    return k.isEmpty() || k == QLatin1String("MNE");
}

QString NormalizujPib(const QString& pib, bool domaci)
{
    const QString s = OcistiRazmake(pib);
    return domaci ? SkiniSeparatore(s) : s;
}

bool JePasos(const QString& pib)
{
    return pib.size() > 3 && pib.startsWith(QLatin1String("PAS"));
}

bool PibPrihvatljiv(const QString& pib, bool domaci)
{
    return pib.isEmpty() || !domaci || JeIspravanPib(pib) || JePasos(pib);
}

QString tekstNeispravnogPib(const QString& pib, bool noviRed)
{
    QString t = QStringLiteral("PIB \"") + pib
                + QStringLiteral("\" nije ispravan: domaći partner ima 8 cifara (firma) ili 13 (JMBG fizičkog lica).\n"
                                 "Za stranog partnera upišite zemlju (dugme ... pored polja Kod zemlje); za lice sa "
                                 "pasošem upišite PAS pa broj pasoša.");
    t += noviRed ? QStringLiteral("\n\nIspravite PIB ili ga obrišite.") : QStringLiteral("\n\nSnimiti ipak?");
    return t;
}

QChar pibTaster(const QString& text, int caret, QChar znak, bool domaci)
{
    if (!domaci)
        return znak;
    // Codes below 32 are control keys such as backspace (8); dropping them would stop the user
    // from correcting the box.
    if ((znak >= u'0' && znak <= u'9') || znak.unicode() < 32)
        return znak;
    // Only the text before the caret counts: with "PA" there, a typed "s" completes "PAS" and goes
    // in as a capital, while "x" falls through.
    const QString pre = (text.left(caret) + znak).toUpper();
    if (pre.size() <= 3 && QStringLiteral("PAS").startsWith(pre))
        return znak.toUpper();
    if (text.left(3).toUpper() == QLatin1String("PAS") && caret >= 3)
        return znak;
    return QChar();
}

int bankaRacuna(const QString& racun)
{
    const QString p = racun.left(3);
    // The emptiness test is needed because samoCifre accepts an empty string. Leading zeros vanish
    // in the number, so "035" gives 35.
    if (p.isEmpty() || !samoCifre(p))
        return -1;
    return p.toInt();
}

QUrl adresaProvereRacuna(const QString& baza, const QString& pib)
{
    QString b = baza.trimmed();
    if (b.isEmpty())
        return {};
    // The path added below starts with its own slash, so those at the end of the base go first.
    while (b.endsWith(u'/'))
        b.chop(1);
    // Encoding keeps a slash or question mark in the PIB inside the last path segment.
    const QByteArray kod = QUrl::toPercentEncoding(pib.trimmed());
    return QUrl(b + QStringLiteral("/Racuni/hs/api/v1/racuni/") + QString::fromLatin1(kod), QUrl::StrictMode);
}

QList<QPair<QByteArray, QByteArray>> zaglavljaProvereRacuna(const QString& korisnik, const QString& lozinka)
{
    return {{"Content-Type", "application/json"},
            {"Accept", "application/json"},
            {"Authorization", "Basic " + (korisnik + u':' + lozinka).toUtf8().toBase64()}};
}

} // namespace vrk::master::provere
