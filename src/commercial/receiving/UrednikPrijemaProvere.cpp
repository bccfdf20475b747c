// The receiving editor's checks of what is typed: the partner of the
// header and the article taken from the entry box into a line.
#include "commercial/receiving/UrednikPrijema.h"

#include "core/launch/RunControls.h"
#include "core/settings/Konfiguracija.h"
#include "master/items/LineGrid.h"
#include "master/items/clsArtikal.h"
#include "master/partners/Partner.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/grid/UnosArtikla.h"

#include <QtWidgets/QLineEdit>

namespace vrk::commercial {

master::Partner* UrednikPrijema::proveriPartnera(const QString& sifra, bool* prihvacen)
{
    *prihvacen = true;
    if (sifra.trimmed().isEmpty())
        return nullptr;
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (p)
        p->setPartner(sifra);
    if (p && !p->NazivPartnera().isEmpty()) {
        app::statusText(QString());
        return p;
    }
    app::statusText(QStringLiteral("Neispravna šifra kupca, za treženje pritisnite F4"));
    *prihvacen = false;
    return nullptr;
}

int UrednikPrijema::uzmiArtikal(master::LineGrid& linija)
{
    master::clsArtikal* art = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (!txtArtikal->isVisible())
        return -1;
    // What was typed, without the mask's prompt characters.
    const QString kucano = txtArtikal->clipText().trimmed();
    if (kucano.isEmpty()) {
        Module1::SakrijUnosArtikla(this);
        return -1;
    }
    // Left with the line's own code: nothing to take again.
    if (Module1::ZadrziArtikalReda(this, -1, false))
        return -1;
    if (!art || !art->UnetArtikal(kucano, mskNaziv, &linija, false))
        return 0;
    if (app::konfiguracija().ArtikalBarkodSifra == 0)
        txtArtikal->setText(art->Artikal());
    Module1::UnosArtiklaPrihvacen(this);
    return 1;
}

} // namespace vrk::commercial
