// The line grid of the fiscalised service-invoice form: prices that are
// never negative, the tariff by its code's kind, the VAT modes without a
// rate and the only line written by Down or Ctrl+S.  The fiscal lock on
// every line written or deleted is the write's own.
#include "invoicing/service/frmFakturaUslugeEfi.h"
#include "db/ErrorReport.h"

#include "core/launch/RunControls.h"
#include "core/settings/Opcije.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "invoicing/service/StavkaUsluge.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"

#include <QtGui/QKeyEvent>

namespace vrk::invoicing {

namespace frmFakturaUslugeEfiUnos_detail {

constexpr int kCena = 5, kTarifa = 6, kStopa = 8, kCenaSaPdv = 9, kSifraArtikla = 17;

// A price as typed: none when it is not a number.
std::optional<Money> cenaIzTeksta(const QVariant& v)
{
    if (v.typeId() == qMetaTypeId<Money>())
        return v.value<Money>();
    return Money::parse(v.toString().trimmed().replace(u',', u'.'));
}

} // namespace frmFakturaUslugeEfiUnos_detail

using namespace frmFakturaUslugeEfiUnos_detail;

void frmFakturaUslugeEfi::grdStavke_BeforeColUpdate(int k, const QVariant& nova, bool* cancel)
{
    if (k == kCena || k == kCenaSaPdv) {
        const std::optional<Money> cena = cenaIzTeksta(nova);
        if (!cena || *cena < Money()) {
            app::statusText(QStringLiteral("Cijena NE MOŽE BITI NEGATIVNA!!!"));
            *cancel = true;
            return;
        }
    }
    if (k != kTarifa) {
        frmFakturaUsluge::grdStavke_BeforeColUpdate(k, nova, cancel);
        return;
    }
    // A tariff of the zero rate, the general rate, or one of the book's.
    const QString t = nova.toString().trimmed();
    if (t.startsWith(u'0')) {
        stopaPromenjena(0.0);
        return;
    }
    if (t.startsWith(QLatin1String("P1"))) {
        stopaPromenjena(app::opcije().Stopa.toDouble());
        return;
    }
    master::clsArtikal* a = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (!a) {
        *cancel = true;
        return;
    }
    a->setTarifa(t);
    if (!a->TarifaIspravna()) {
        *cancel = true;
        return;
    }
    stopaPromenjena(double(a->StopaZb()));
}

void frmFakturaUslugeEfi::popuniStavku()
{
    frmFakturaUsluge::popuniStavku();
    // Not subject to VAT, or exempt at the zero rate: no rate whatever the
    // item's tariff.
    const int rezim = MojModul::NzCeo(polje(QStringLiteral("TipuPDV")));
    if ((rezim != 3 && rezim != 4) || MojModul::NzCeo(celija(kSifraArtikla)) <= 0)
        return;
    postaviCeliju(kTarifa, QStringLiteral("0"));
    postaviCeliju(kStopa, 0.0);
    const std::optional<Money> cena = cenaIzTeksta(celija(kCena));
    if (cena && !cena->isZero())
        postaviCeliju(kCenaSaPdv, QVariant::fromValue(*cena));
}

bool frmFakturaUslugeEfi::grdStavke_KeyDown(QKeyEvent* e)
{
    const bool ctrlS = e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier);
    if ((e->key() == Qt::Key_Down && !grdStavke->allowAddNew()) || ctrlS) {
        // The only line of a document has no other line to move to: it is
        // written where it stands, with what its cell's editor holds.
        const bool izmena = grdStavke->isEditing() || grdStavke->isRowChanged()
                            || (rs1 && rs1->isOpen() && rs1->editMode() != ado::EditMode::None);
        if (rs1 && rs1->isOpen() && rs1->recordCount() == 1 && izmena && grdStavke->allowUpdate()) {
            if (!grdStavke->commitPendingEdit())
                return true;
            if (rs1->editMode() != ado::EditMode::None)
                if (!rs1->update())
                    MojModul::PrijaviGresku(QStringLiteral("frmFakturaUslugeEfiUnos"), rs1->lastError().number, rs1->lastError().description, true, true);
        }
        // The key goes on to the grid.
        return false;
    }
    return frmFakturaUsluge::grdStavke_KeyDown(e);
}

void frmFakturaUslugeEfi::OtkaziIzmenuStavke()
{
    PonistiIzmeneStavke();
}

void frmFakturaUslugeEfi::ObradiDupluStavku()
{
    ProveriDupliArtikal();
}

} // namespace vrk::invoicing
