#include "master/barcodes/modBarKod.h"

namespace modBarKod {

namespace {

QString samoCifre(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

} // namespace

QString KontrolnaCifra(const QString& telo)
{
    int zbir = 0;
    int tezina = 3;
    for (qsizetype i = telo.size() - 1; i >= 0; --i) {
        zbir += (telo.at(i).unicode() - u'0') * tezina;
        tezina = tezina == 3 ? 1 : 3;
    }
    const int ostatak = zbir % 10;
    return QString::number(ostatak == 0 ? 0 : 10 - ostatak);
}

QString DodajKontrolnuCifruEAN13(const QString& kod)
{
    QString c = samoCifre(kod.trimmed());
    if (c.size() == 13) {
        c.truncate(12);
    } else if (c.size() < 13 && c.startsWith(u'0')) {
        if (c.size() == 12)
            c.truncate(11);
        c = c.rightJustified(12, u'0');
    }
    return c + KontrolnaCifra(c);
}

} // namespace modBarKod
