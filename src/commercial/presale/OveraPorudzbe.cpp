/*
 * Gathers the message boxes around checking, approving and cancelling an order under one caption,
 * and loads the customer an approval needs into the shared partner object.
 */
#include "commercial/presale/OveraPorudzbe.h"

#include "master/partners/Partner.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::commercial {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const QString& naslovOvere()
{
    static const QString naslov = QStringLiteral("Porudžba");
    return naslov;
}

bool pitajZaOveru(const QString& pitanje)
{
    return MojModul::PrikaziPoruku(pitanje, MsgYesNo, naslovOvere()) == MsgYes;
}

master::Partner* kupacZaOdobrenje(const QString& sifra)
{
    // The shared object is created when there is none yet. Setting the code changes the partner
    // for everyone who uses that object, and the caller gets a borrowed pointer it must not
    // delete.
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (p)
        p->setPartner(sifra);
    // An empty name after the code was set is taken as an unknown customer.
    if (p && !p->NazivPartnera().isEmpty())
        return p;
    MojModul::PrikaziPoruku(QStringLiteral("Nije ispravna šifra kupca"), MsgCritical, naslovOvere());
    return nullptr;
}

void javiProveru(const QString& napomene)
{
    if (!napomene.isEmpty())
        MojModul::UnesiTekst(QStringLiteral("Postoje nepravilnosti u porudžbi"), naslovOvere(), napomene);
    else
        MojModul::PrikaziPoruku(QStringLiteral("Porudžba provjerena. Za kontrolu partnera pritisnite dugme Odobri."),
                                MsgInformation, naslovOvere());
}

void javiOdobrenje()
{
    MojModul::PrikaziPoruku(
        QStringLiteral("Porudžba Odobrena. Za kreiranje fakture po porudžbi pritisnite dugme Faktura ili taster F9."),
        MsgInformation, naslovOvere());
}

void javiPonistenje()
{
    MojModul::PrikaziPoruku(QStringLiteral("Porudžba Poništena. Po ovoj porudžbi nije moguće praviti fakturu."),
                            MsgInformation, naslovOvere());
}

void javiPonistenjeBezStavki()
{
    MojModul::PrikaziPoruku(QStringLiteral("Porudžba je poništena jer nema ni jedan artikal u stavkama"), MsgInformation,
                            naslovOvere());
}

} // namespace vrk::commercial
