// The credit check of the invoice form: when the partner box is left and
// before a header row is written.  A branch is judged by its head office;
// the level of the check is the program-wide setting.  A refused customer
// is told why in a box of its own.
#include "invoicing/documents/frmFaktura.h"

#include "core/launch/RunControls.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "invoicing/credit/clsKreditKontrola.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QLineEdit>

namespace vrk::invoicing {

namespace {

QString iznos(Money m) { return VbFormat::money(m, QStringLiteral("0.00")); }

} // namespace

bool frmFaktura::KreditDozvoljen(const QString& partner, const QDate& datum)
{
    const VrstaProvere vrsta = vrstaProvere(app::prekidaci().KreditKontrola, false);
    if (vrsta == VrstaProvere::Nema)
        return true;
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    QString pitani = partner;
    if (p) {
        if (p->partner() != partner)
            p->setPartner(partner);
        if (const QString centrala = p->Partner2(); !centrala.isEmpty())
            pitani = centrala;
    }
    // The list may still stream on the form's connection: the check reads
    // over the working one.
    clsKreditKontrola k(db::runState().conBaza);
    // A header without a date cannot be asked about: refused with zeros.
    const bool odbij = !datum.isValid() || proveriKredit(k, pitani, datum, false);
    if (p && p->partner() != partner)
        p->setPartner(partner);
    if (!odbij)
        return true;
    const QString crlf = QStringLiteral("\r\n");
    QString tekst = vrsta == VrstaProvere::Stanje
                        ? QStringLiteral("Kupac Duguje u valuti: ") + iznos(k.Saldo) + crlf
                              + QStringLiteral("Kredit limit za kupca je: ") + iznos(k.Limit) + crlf
                              + QStringLiteral("Ako ipak želite da se roba izda kupac mora platiti dug ili mu se mora "
                                               "dati veći kredit limit!")
                        : QStringLiteral("Kupac je BLOKIRAN Duguje u valuti: ") + iznos(k.Saldo) + crlf
                              + QStringLiteral("Ako ipak želite da se roba izda kupac se mora odblokirati. Pozovite "
                                               "Kontrolora");
    // A check that could not run says why, so the refusal is not taken
    // for the customer's debt.
    if (!k.Greska.isEmpty())
        tekst += crlf + k.Greska;
    MojModul::PrikaziPoruku(tekst, MsgCritical, QStringLiteral("Kupac BLOKIRAN!"));
    return false;
}

bool frmFaktura::KontrolaKredita()
{
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (!p || !rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof())
        return false;
    p->setPartner(txtZagl[1]->text().trimmed());
    if (p->NazivPartnera().isEmpty()) {
        app::statusText(QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje"));
        return false;
    }
    const QString sifra = p->partner();
    postaviPolje(QStringLiteral("Partner"), sifra);
    return KreditDozvoljen(sifra, MojModul::NzDatum(rs0->value(QStringLiteral("Datum"))));
}

} // namespace vrk::invoicing
