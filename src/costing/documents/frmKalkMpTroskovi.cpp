// Dependent costs of the costing shown: the costs dialog over its totals,
// and the percentage it returns applied by the engine to every line.
#include "costing/documents/frmKalkMp.h"

#include "core/registry/Forme.h"
#include "costing/dialogs/frmKalkMPUvoz.h"
#include "costing/engine/Kalkulacija.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"

#include <QtCore/QCoreApplication>

namespace vrk::costing {

void frmKalkMp::ZavisniTroskovi()
{
    if (!cKalk || !rs0 || rs0->bof() || rs0->eof())
        return;
    // The totals the dialog measures the costs against.
    cKalk->Zbir();
    frmKalkMPUvoz d(this);
    d.FakturniIznos = cKalk->IznosFaktura;
    d.PrevozIznos = cKalk->PrevozIznos;
    d.AkcizaIznos = cKalk->AkcizaIznos;
    d.CarinaIznos = cKalk->CarinaIznos;
    d.Carina1Iznos = cKalk->Carina1Iznos;
    d.PrelevmanIznos = cKalk->PrelevmanIznos;
    d.OstaliTrIznos = cKalk->OstaliTrIznos;
    d.Prikaz(cKalk->broj(), qint16(cKalk->Tip()), MojModul::NzTekst(rs0->value(QStringLiteral("Partner"))),
             MojModul::NzTekst(rs0->value(QStringLiteral("BrFakture"))));
    grdStavke->setModel(nullptr);
    update();
    QCoreApplication::processEvents();
    // The dialog's percentage is of the invoice it was given (with its VAT):
    // the engine spreads the typed amount itself, on the lines' net value.
    if (d.ztrProcenat != 0)
        cKalk->RasporediZavisneTroskove(d.ztrIznos, d.OstaliTrIznos);
    // The row change binds the lines again and refills the totals.
    rs0_MoveComplete(0);
}

void frmKalkMp::registrujOperacije()
{
    registrujMaleOperacije();
    app::registrujFormu(QStringLiteral("frmKalkMp.ZavisniTroskovi"), [](const QVariantList& a, bool) {
        auto* f = qobject_cast<frmKalkMp*>(a.value(0).value<QObject*>());
        if (!f)
            return app::Ishod::greska(0, QStringLiteral("Zavisni troškovi: nema kalkulacije"));
        f->ZavisniTroskovi();
        return app::Ishod::ok();
    });
}

} // namespace vrk::costing
