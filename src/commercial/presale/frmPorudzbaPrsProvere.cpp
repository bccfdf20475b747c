// The presale form's checks of what is typed: the article code in the entry
// box over the lines, and the customer code of the header.
#include "commercial/presale/frmPorudzbaPrs.h"

#include "core/launch/RunControls.h"
#include "master/items/clsArtikal.h"
#include "master/partners/Partner.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/MaskedLineEdit.h"

#include <QtWidgets/QLineEdit>

namespace vrk::commercial {

bool frmPorudzbaPrs::txtArtikal_Validate()
{
    if (!master::cArtikal())
        master::napraviCArtikal();
    if (!txtArtikal->isVisible())
        return true;
    const bool prazno = txtArtikal->clipText().trimmed().isEmpty();
    const bool prihvacen = frmPorudzba::txtArtikal_Validate();
    // The quantity is next, also after a refusal.
    if (!prazno)
        grdStavke->setCurrentColumn(6);
    return prihvacen;
}

bool frmPorudzbaPrs::txtZagl_Validate(int index)
{
    if (index != 1 || !txtZagl.value(1))
        return true;
    const QString sifra = txtZagl[1]->text();
    if (sifra.trimmed().isEmpty())
        return true;
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (p)
        p->setPartner(sifra);
    if (p && !p->NazivPartnera().isEmpty()) {
        app::statusText(QString());
        return true;
    }
    app::statusText(QStringLiteral("Neispravna šifra kupca, za treženje pritisnite F4"));
    return false;
}

} // namespace vrk::commercial
