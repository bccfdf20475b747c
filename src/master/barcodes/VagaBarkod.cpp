#include "master/barcodes/VagaBarkod.h"

namespace vrk::master {

VagaBarkod citajVagaBarkod(const QString& tekst, const QStringList& prefiksi)
{
    VagaBarkod r;
    r.sifra = tekst;
    if (tekst.size() != 13)
        return r;
    bool prefiks = false;
    for (const QString& p : prefiksi)
        if (!p.isEmpty() && tekst.startsWith(p)) {
            prefiks = true;
            break;
        }
    if (!prefiks)
        return r;
    const QString grami = tekst.mid(7, 5);
    for (QChar c : grami)
        if (!c.isDigit() || c.unicode() > 127)
            return r;
    // Whole grams divided by 1000 are already three decimals: no rounding
    // can move them.
    r.vaga = true;
    r.sifra = tekst.left(7);
    r.kolicina = grami.toInt() / 1000.0;
    return r;
}

} // namespace vrk::master
