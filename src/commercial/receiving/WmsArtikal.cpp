/*
 * Looks an item up in the Artikli table of the presale database and copies one there from the
 * working book. The caller asks artikalUWms first, as the insert does not itself look for an
 * existing row. The copy draws on two sources, the loaded item object and the item's own row in
 * the book. A failed database call clears that connection's errors and comes back as false.
 */
#include "commercial/receiving/WmsArtikal.h"

#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::commercial::prijem {

bool artikalUWms(ado::Connection& presale, qint32 sifra)
{
    // A failed query gives an invalid value, which reads as 0, so the caller cannot tell it from
    // an item that is not there.
    const QVariant v = presale.scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Sifra = ?"), {sifra});
    if (!v.isValid())
        presale.clearErrors();
    return v.toLongLong() > 0;
}

bool dodajArtikalUWms(master::clsArtikal& art, ado::Connection& knjige, ado::Connection& presale)
{
    const qint32 sifra = art.Sifra();
    if (sifra <= 0)
        return false;
    ado::Recordset red;
    if (!red.open(QStringLiteral("SELECT * FROM Artikli WHERE Sifra = ?"), knjige, ado::CursorType::ForwardOnly,
                  ado::LockType::ReadOnly, {sifra})
        || red.eof()) {
        knjige.clearErrors();
        return false;
    }
    // The price at the item object's own location.
    art.Stanje(QString());
    if (!art.CenaPostojiUCenovniku()) {
        MojModul::PrikaziPoruku(QStringLiteral("Artikal ne postoji u cenovniku"), MsgCritical);
        return false;
    }
    auto prazno = [](const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); };
    const QVariant podgrupa = red.value(QStringLiteral("Podgrupa"));
    if (MojModul::NzCeo(red.value(QStringLiteral("Kategorija"))) == 0 || prazno(podgrupa)
        || prazno(red.value(QStringLiteral("NazivArtikla"))) || prazno(red.value(QStringLiteral("Jm"))))
        return false;
    // A book without cooling regimes sends none.
    const bool imaHlad = red.fields().indexOf(QStringLiteral("HladId")) >= 0;
    const QVariant hlad = imaHlad ? red.value(QStringLiteral("HladId")) : QVariant(0);
    // Null is refused here but 0 is accepted: a Paleta of 0 goes through, a null one does not.
    // hlad is null only when the book has the HladId column and it is empty for this item.
    for (const QVariant& v : {red.value(QStringLiteral("Tezina")), red.value(QStringLiteral("NetoTezina")),
                              red.value(QStringLiteral("Kategorija")), red.value(QStringLiteral("TrPak")),
                              red.value(QStringLiteral("Paleta")), red.value(QStringLiteral("MultiFaktor")), hlad})
        if (v.isNull())
            return false;
    // The 19 values fill the question marks in the order of the column list; status, the twentieth
    // column, is the fixed 0. A new column has to go into all three places at the same position.
    const bool ok = presale.execute(
        QStringLiteral("INSERT INTO Artikli (Sifra, NazivArtikla, JM, Tarifa, StopaPoreza, Kategorija, Pakovanje, "
                       "TrPak, Paleta, MultiFaktor, Podgrupa, Barkod, Tezina, NetoTezina, HladId, Cena, Proizvodjac, "
                       "Dobavljac, SifraKodDobavljaca, status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, 0)"),
        {sifra, art.NazivArtikla, art.JM(), art.Tarifa(), double(art.StopaZb()), MojModul::NzCeo(red.value(QStringLiteral("Kategorija"))),
         art.Pakovanje, red.value(QStringLiteral("TrPak")).toDouble(), red.value(QStringLiteral("Paleta")).toDouble(),
         MojModul::NzCeo(red.value(QStringLiteral("MultiFaktor"))), podgrupa.toString(), art.Barkod(),
         red.value(QStringLiteral("Tezina")).toDouble(), red.value(QStringLiteral("NetoTezina")).toDouble(), MojModul::NzCeo(hlad),
         QVariant::fromValue(art.cena), MojModul::NzTekst(red.value(QStringLiteral("Proizvodjac"))), art.Dobavljac(),
         art.SifraKodDobavljaca()});
    if (!ok)
        presale.clearErrors();
    return ok;
}

} // namespace vrk::commercial::prijem
