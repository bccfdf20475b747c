// A stored line of a goods document whose item a levelling posted after the
// document repriced at the document's location.  The window's lines are the
// document's goods-ledger lines, and closing them rebuilds the stock from
// them: a line written again at another quantity (or, for goods brought in,
// another price) would give back or take pieces at a price the location no
// longer keeps, and the stock's value, its lager list and its account would
// part.  Written as it was, it keeps the price it moved the item at; any
// other change is refused where it is typed, with the levelling named.
#include "goods/documents/frmRobno.h"

#include "db/Vrednosti.h"
#include "goods/posting/PosleNivelacije.h"
#include "goods/posting/UlazKojiSkida.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

QString frmRobno::izmenaPosleNivelacije(qint32 sifra, double kolicina, Money cena, Money* knjizena)
{
    *knjizena = Money();
    if (!rs0 || rs0->bof() || rs0->eof() || !conRobno || sifra <= 0)
        return {};
    const qint32 protokol = protokolDokumenta();
    if (protokol <= 0)
        return {};
    bool ok = false;
    const auto stavke = stavkePreNivelacije(*conRobno, protokol, objekatDokumenta(), sifra, &ok);
    conRobno->clearErrors();
    if (!ok || stavke.isEmpty())
        return {};
    const StavkaPreNivelacije& n = stavke.first().second;
    const qint32 promena = cPromena ? cPromena->Promena() : mPromena;
    IzmenaPosleNivelacije izmena;
    izmena.kolicina = Money::fromDouble(bUlaz ? kolicina : -kolicina);
    izmena.cena = cena;
    izmena.uvoz = bUlaz && !skidaSaZaliha(promena) && n.kolicina > Money();
    izmena.izlaz = !bUlaz;
    if (kaoProknjizeno(n, izmena.kolicina, cena, izmena.uvoz)) {
        *knjizena = n.cena;
        return {};
    }
    return porukaPosleNivelacije(MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))).trimmed(),
                                 objekatDokumenta(), n, izmena);
}

QString frmRobno::parPosleNivelacije(qint32 protokol, qint32 sifra, double kolicina)
{
    // A transfer's pair, which closing the lines writes again from them,
    // moves the item at the other location: the same rule holds there.
    if (!conRobno || protokol <= 0 || sifra <= 0)
        return {};
    QSqlQuery q;
    if (!conRobno->select(q,
                          QStringLiteral("SELECT p.Protokol, p.Objekat FROM Robno r INNER JOIN Robno p ON p.Protokol = "
                                         "r.Protokol1 WHERE r.Protokol = ? AND p.Protokol <> r.Protokol"),
                          {protokol})
        || !q.next()) {
        conRobno->clearErrors();
        return {};
    }
    const qint32 par = MojModul::NzCeo(q.value(0));
    const QString objekat = MojModul::NzTekst(q.value(1)).trimmed();
    q.finish();
    bool ok = false;
    const auto stavke = stavkePreNivelacije(*conRobno, par, objekat, sifra, &ok);
    conRobno->clearErrors();
    if (!ok || stavke.isEmpty())
        return {};
    const StavkaPreNivelacije& n = stavke.first().second;
    // The pair moves what the document's line moves the other way, at the
    // other location's own price; the words give the quantity as typed.
    IzmenaPosleNivelacije izmena;
    izmena.kolicina = Money::fromDouble(bUlaz ? -kolicina : kolicina);
    izmena.izlaz = bUlaz;
    return porukaPosleNivelacije(MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))).trimmed(), objekat, n,
                                 izmena);
}

} // namespace vrk::goods
