// The credit check of the invoice form: when the partner box is left and
// before a header row is written.  A branch is judged by its head office;
// the level of the check is the program-wide setting.  A refused customer
// is told why in a box of its own.
#include "invoicing/documents/frmFaktura.h"

#include "core/launch/RunControls.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "invoicing/credit/KreditDozvoljen.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QLineEdit>

namespace vrk::invoicing {

bool frmFaktura::KreditDozvoljen(const QString& partner, const QDate& datum)
{
    return kreditDozvoljen(partner, datum, false);
}

bool frmFaktura::KontrolaKredita()
{
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (!p || !rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof())
        return false;
    p->setPartner(txtZagl[1]->text().trimmed());
    if (p->NazivPartnera().isEmpty()) {
        // The keyboard waits in the customer box, its code selected: what
        // the user types next replaces the code, not another box's value.
        // The box's own help goes to the status line as it gets the focus,
        // so the refusal is said after it.
        txtZagl[1]->setFocus(Qt::OtherFocusReason);
        txtZagl[1]->selectAll();
        app::statusText(QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje"));
        return false;
    }
    const QString sifra = p->partner();
    postaviPolje(QStringLiteral("Partner"), sifra);
    return KreditDozvoljen(sifra, MojModul::NzDatum(rs0->value(QStringLiteral("Datum"))));
}

} // namespace vrk::invoicing
