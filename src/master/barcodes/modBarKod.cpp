/*
 * Completes, judges and corrects barcodes as text and draws a QR symbol into a bitmap. Both
 * completions end by appending KontrolnaCifra to a body of digits, except for in-store codes. The
 * validity test compares a code with its own completion, so changing a completion also changes
 * which codes pass. No state is kept between calls.
 */
#include "master/barcodes/modBarKod.h"

#include "reports/engine/BarcodeEncoder.h"

#include <QtGui/QImage>

#include <stdexcept>

namespace modBarKod {

namespace {

// Accepts ASCII digits only, because KontrolnaCifra subtracts '0' from each character.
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

// "1234567" gives 21+6+15+4+9+2+3 = 60, remainder 0, so the digit is "0" and not "10".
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
        // The old digit must go before the padding: "036000291452" becomes "03600029145", then
        // "003600029145", and ends as "0036000291452".
        if (c.size() == 12)
            c.truncate(11);
        c = c.rightJustified(12, u'0');
    }
    return c + KontrolnaCifra(c);
}

QString DodajKontrolnuCifruEAN8(const QString& kod)
{
    const QString t = kod.trimmed();
    // In-store codes carry a weight or price, not a check digit of ours.
    if (t.startsWith(u"27") || t.startsWith(u"28") || t.startsWith(u"29"))
        return t;
    const QString c = samoCifre(t).left(7);
    if (c.size() < 7)
        return QString();
    return c + KontrolnaCifra(c);
}

bool JeIspravanBarkod(const QString& kod)
{
    if (kod.isEmpty())
        return true;
    // Length is measured on the trimmed code but the comparison uses the code as given, so
    // surrounding blanks or separators make it fail.
    const QString dopuna = kod.trimmed().size() <= 8 ? DodajKontrolnuCifruEAN8(kod) : DodajKontrolnuCifruEAN13(kod);
    if (kod.size() == 12 && dopuna.startsWith(u"00"))
        return dopuna.right(12) == kod;
    return dopuna == kod;
}

QString PredlozeniBarkod(const QString& kod)
{
    // The limit differs from the one in JeIspravanBarkod: a failing code of 9 to 11 characters
    // gets an EAN-8 proposal. The proposal can be empty.
    return kod.trimmed().size() > 11 ? DodajKontrolnuCifruEAN13(kod) : DodajKontrolnuCifruEAN8(kod);
}

void KreirajQRKod(const QString& tekst, const QString& fajl)
{
    constexpr int margina = 3;
    constexpr int modul = 5;
    const auto p = vrk::reports::BarcodeEncoder::qr(tekst);
    if (!p.isValid())
        throw std::runtime_error("QR kod se ne može napraviti od ovog teksta");
    // The pattern brings its own quiet zone; the bitmap has one of three
    // modules, so the symbol is cut out by its first dark module (the
    // corner of the top-left finder pattern) and placed again.
    const int kolona = p.columns;
    const int redova = int(p.modules.size()) / kolona;
    int okvir = kolona;
    for (int i = 0; i < p.modules.size(); ++i)
        if (p.modules.at(i)) {
            // With 29 columns and a first dark module at index 120, row and column are both 4; the
            // symbol is then 21 modules wide and the picture (21+6)*5 = 135 pixels.
            okvir = qMin(i / kolona, i % kolona);
            break;
        }
    const int strana = kolona - 2 * okvir;
    const int piksela = (strana + 2 * margina) * modul;
    QImage slika(piksela, piksela, QImage::Format_RGB32);
    slika.fill(Qt::white);
    for (int r = 0; r < strana && r + okvir < redova; ++r)
        for (int k = 0; k < strana; ++k) {
            if (!p.modules.at((r + okvir) * kolona + k + okvir))
                continue;
            for (int y = 0; y < modul; ++y)
                for (int x = 0; x < modul; ++x)
                    slika.setPixel((k + margina) * modul + x, (r + margina) * modul + y, qRgb(0, 0, 0));
        }
    if (!slika.save(fajl, "BMP"))
        throw std::runtime_error(("Ne mogu da upišem fajl " + fajl).toStdString());
}

} // namespace modBarKod
