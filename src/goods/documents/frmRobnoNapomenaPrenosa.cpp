// A delivery note typed alone in the goods documents sends goods to
// another location without taking them in there: the receiving side of a
// transfer is the costing typed at the receiving location, which takes its
// goods off this one itself.  The user is told where the other side is
// made, so that it is neither missing nor made twice.
#include "goods/documents/frmRobno.h"

#include "db/Vrednosti.h"
#include "goods/posting/ParniDokument.h"
#include "master/doctypes/Promene.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::goods {

namespace {

// A shop takes goods from a warehouse in by the retail costing 107, a
// warehouse by the wholesale one 127, whichever delivery note sent them.
struct DrugaStrana
{
    qint32 promena;      // the document typed here
    qint32 prijem;       // the document that makes the other side in a warehouse
    qint32 uProdavnicu;  // ... and in a shop
    bool izlaz;          // the document typed here is the sending side
};
constexpr DrugaStrana kStrane[] = {
    {207, 127, 107, true},
    {210, 110, 110, true},
    {227, 127, 107, true},
};
constexpr qint32 kTipProdavnice = 3;

} // namespace

QString frmRobno::napomenaDrugeStrane() const
{
    if (!rs0 || rs0->bof() || rs0->eof() || !conRobno)
        return {};
    const qint32 promena = MojModul::NzCeo(rs0->value(QStringLiteral("Promena")));
    const QString objekat = MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))).trimmed();
    const QString drugi = MojModul::NzTekst(rs0->value(QStringLiteral("U_Objekat"))).trimmed();
    const QString broj = MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))).trimmed();
    const QString dokument = broj.isEmpty() ? QStringLiteral("Dokument") : QStringLiteral("Dokument ") + broj;
    if (drugi.isEmpty())
        return {};
    for (const DrugaStrana& d : kStrane) {
        if (d.promena != promena)
            continue;
        // A pair the posting made for its costing is that costing's side.
        if (izvorPara(*conRobno, MojModul::NzCeo(rs0->value(QStringLiteral("Protokol")))))
            return {};
        master::Objekat prijemni(conRobno.get());
        prijemni.setObjekat(drugi);
        const qint32 prijem = prijemni.ObjekatOk && prijemni.Tip() == kTipProdavnice ? d.uProdavnicu : d.prijem;
        master::Promene vrsta(conRobno.get());
        vrsta.setPromena(prijem);
        const QString naziv = vrsta.PromenaOK() ? vrsta.Naziv().trimmed() : QString();
        const QString koja = naziv.isEmpty() ? QStringLiteral("vrsta %1").arg(prijem)
                                             : QStringLiteral("vrsta %1, \"%2\"").arg(prijem).arg(naziv);
        if (d.izlaz)
            return QStringLiteral("%1 izdaje robu iz objekta %2, a u objekat %3 je ne unosi. Robu u objekat %3 "
                                  "unosi kalkulacija (%4) upisana u objektu %3, koja sama izdaje robu iz objekta %2: "
                                  "robu koju primate tom kalkulacijom ne izdajte i ovim dokumentom.")
                .arg(dokument, objekat, drugi, koja);
        return QStringLiteral("%1 unosi robu u objekat %2, a iz objekta %3 je ne izdaje. Robu iz objekta %3 "
                              "izdaje dokument (%4) upisan u objektu %3, koji sam pravi svoj ulaz u objektu %2: "
                              "robu koju primate tim dokumentom ne unosite i ovim.")
            .arg(dokument, objekat, drugi, koja);
    }
    return {};
}

} // namespace vrk::goods
