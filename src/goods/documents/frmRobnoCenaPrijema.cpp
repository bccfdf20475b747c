// The price an input (a transfer's or any other) brings its goods in at,
// against the price the receiving location keeps them at.  A location
// kept at selling prices holds all its pieces of an item at one price: an
// input that brings the item in at another one while the location holds
// some would reprice what it held with no levelling, and its stock's value
// and its lager list would part.  The input is refused with the levelling
// that changes the price; a location that holds none of the item takes the
// input's price for what it brings.
#include "goods/documents/CenaPrijemaPrenosa.h"
#include "goods/documents/frmRobno.h"

#include "db/Vrednosti.h"
#include "goods/posting/PrenosBezPosiljaoca.h"
#include "goods/posting/UlazKojiSkida.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

QString iznos(Money m)
{
    return VbFormat::money(m, QStringLiteral("#,##0.00"));
}

QString kolicina(double k)
{
    return k == qint64(k) ? VbFormat::number(qint64(k), QStringLiteral("#,##0"))
                          : VbFormat::number(k, QStringLiteral("#,##0.000"));
}

// The item's code and name, for a line whose grid did not give them.
QString artikalPoSifri(ado::Connection& c, qint32 sifra, const QString& dat)
{
    if (!dat.trimmed().isEmpty())
        return dat.trimmed();
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT Artikal, NazivArtikla FROM Artikli WHERE Sifra = ?"), {sifra}) || !q.next()) {
        c.clearErrors();
        return QString::number(sifra);
    }
    return (MojModul::NzTekst(q.value(0)).trimmed() + u' ' + MojModul::NzTekst(q.value(1)).trimmed()).trimmed();
}

} // namespace

QString frmRobno::razlikaCenePrijema(qint32 sifra, const QVariantMap& stavka, const QString& artikalStavke)
{
    if (!rs0 || rs0->bof() || rs0->eof() || !conRobno || sifra <= 0)
        return {};
    const qint32 promena = MojModul::NzCeo(rs0->value(QStringLiteral("Promena")));
    const QString objekat = MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))).trimmed();
    const QString uObjekat = MojModul::NzTekst(rs0->value(QStringLiteral("U_Objekat"))).trimmed();
    const qint32 protokol = MojModul::NzCeo(rs0->value(QStringLiteral("Protokol")));
    const QString dokument = MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))).trimmed();
    if (promena >= 200 && promena != 233)
        return {};
    master::Promene vrsta(conRobno.get());
    vrsta.setPromena(promena);
    const bool prenos = !uObjekat.isEmpty() && imaDrugiObjekat(promena) && vrsta.PromenaOK() && vrsta.Interni();
    if (!prenos) {
        // Any other input brings the goods its lines carry in at their
        // price; a write-off or a return takes them out at the location's.
        if (promena >= 200 || skidaSaZaliha(promena) || stavka.value(QStringLiteral("ulaz")).toDouble() <= 0)
            return {};
    }
    const QString artikal = artikalPoSifri(*conRobno, sifra, artikalStavke);
    if (promena == 233) {
        // The input the output makes at the receiving location.
        const CenaPrijemaPrenosa cene = cenaPrijemaPrenosa(*conRobno, objekat, uObjekat);
        if (!cene.poProdajnim)
            return {};
        const qint32 par = MojModul::NzCeo(
            conRobno->scalar(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {protokol}));
        conRobno->clearErrors();
        const Money nova = MojModul::NzIznos(cene.cenaUlaza(stavka));
        const ZalihaPoCeni z = zalihaPoCeni(*conRobno, uObjekat, sifra, protokol, par);
        if (!z.drugaCena(nova))
            return {};
        return QStringLiteral("Objekat %1 drži %2 kom artikla %3 po ceni %4, a izlaz %5 ga donosi po ceni %6: cena "
                              "zalihe menja se nivelacijom, ne prenosom. Robu po ceni objekta %1 prenosi kalkulacija "
                              "iz magacina (vrsta %7) upisana u objektu %1.")
            .arg(uObjekat, kolicina(z.drugih), artikal, iznos(z.cena), dokument,
                 iznos(nova), cene.uProdavnicu ? QStringLiteral("107") : QStringLiteral("127"));
    }
    // An input at this location, from another location or from outside.
    const CenaPrijemaPrenosa cene = cenaPrijemaPrenosa(*conRobno, prenos ? uObjekat : objekat, objekat);
    if (!cene.poProdajnim)
        return {};
    const Money nova = MojModul::NzIznos(stavka.value(QStringLiteral("cena")));
    // A line posted before a levelling of its item: as posted it stands, the
    // levelling having priced its pieces since; changed, it is refused by
    // the levelling's name.
    Money knjizena;
    const QString nivelacija =
        izmenaPosleNivelacije(sifra, stavka.value(QStringLiteral("ulaz")).toDouble(), nova, &knjizena);
    if (!nivelacija.isEmpty() || !knjizena.isZero())
        return nivelacija;
    const ZalihaPoCeni z = zalihaPoCeni(*conRobno, objekat, sifra, protokol);
    if (!z.drugaCena(nova))
        return {};
    const double sve = z.drugih + stavka.value(QStringLiteral("ulaz")).toDouble();
    return QStringLiteral("Dokument %1 unosi artikal %2 po ceni %3, a objekat %4 drži %5 kom tog artikla po ceni %6: "
                          "cena zalihe menja se nivelacijom. Vratite u dokumentu cenu %6, proknjižite ga, pa nivelišite "
                          "%7 kom na cenu %3 (nivelacija %8).")
        .arg(dokument, artikal, iznos(nova), objekat, kolicina(z.drugih), iznos(z.cena), kolicina(sve),
             iznos((nova - z.cena).multipliedBy(sve).rounded(2, Rounding::HalfEven)));
}

bool frmRobno::odbijCenuPrijema()
{
    if (!rs0 || rs0->bof() || rs0->eof() || !conRobno)
        return false;
    const qint32 protokol = MojModul::NzCeo(rs0->value(QStringLiteral("Protokol")));
    if (protokol == 0)
        return false;
    QSqlQuery q;
    if (!conRobno->select(q,
                          QStringLiteral("SELECT l.Sifra, l.Cena, l.NabCena, l.Ulaz, l.Izlaz, a.Artikal, a.NazivArtikla "
                                         "FROM RobnoStavke l LEFT JOIN Artikli a ON a.Sifra = l.Sifra WHERE l.Protokol = ? "
                                         "AND round_he(COALESCE(l.Ulaz, 0) + COALESCE(l.Izlaz, 0), 4) <> 0 "
                                         "ORDER BY l.RedBroj"),
                          {protokol})) {
        conRobno->clearErrors();
        return false;
    }
    QList<std::pair<qint32, QVariantMap>> stavke;
    while (q.next())
        stavke.append({q.value(0).toInt(),
                       {{QStringLiteral("cena"), q.value(1)},
                        {QStringLiteral("nabcena"), q.value(2)},
                        {QStringLiteral("ulaz"), q.value(3)},
                        {QStringLiteral("izlaz"), q.value(4)},
                        {QStringLiteral("artikal"), MojModul::NzTekst(q.value(5)).trimmed() + u' '
                                                        + MojModul::NzTekst(q.value(6)).trimmed()}}});
    q.finish();
    for (const auto& [sifra, s] : stavke) {
        const QString razlog = razlikaCenePrijema(sifra, s, s.value(QStringLiteral("artikal")).toString().trimmed());
        if (razlog.isEmpty())
            continue;
        MojModul::PrikaziPoruku(razlog, MsgOkOnly | MsgExclamation);
        return true;
    }
    return false;
}

} // namespace vrk::goods
