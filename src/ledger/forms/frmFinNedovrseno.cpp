// The automatic orders' window names, when it opens, the goods invoices
// whose posting stopped after its goods step (posted to goods, nothing in
// the automatic orders or the ledger), and offers to post their ledger
// step now, so that a posting cut short by a lost connection or a dead
// workstation is not forgotten.
#include "ledger/forms/frmFin.h"

#include "core/launch/RunControls.h"
#include "core/registry/Kontir.h"
#include "db/RunState.h"
#include "goods/NedovrsenoKnjizenje.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QStringList>

namespace vrk::ledger {

QString frmFin::porukaNedovrsenih(const QStringList& dokumenti)
{
    return QStringLiteral("Računi proknjiženi u robno knjigovodstvo, a NE u finansijsko (knjiženje je prekinuto): %1. "
                          "Da li da ih sada proknjižim u finansijsko?")
        .arg(dokumenti.join(QStringLiteral(", ")));
}

void frmFin::ponudiNedovrsenaKnjizenja()
{
    ado::Connection* c = db::runState().conBaza;
    if (!c)
        return;
    const QList<goods::RacunBezFinansijskog> racuni = goods::racuniBezFinansijskog(*c);
    if (racuni.isEmpty())
        return;
    QStringList dokumenti;
    for (const goods::RacunBezFinansijskog& r : racuni)
        dokumenti << r.dokument;
    app::statusText(QStringLiteral("NISU proknjiženi u finansijsko: ") + dokumenti.join(QStringLiteral(", ")));
    if (MojModul::PrikaziPoruku(porukaNedovrsenih(dokumenti), MsgYesNo | MsgQuestion, QStringLiteral("Automatski nalozi"),
                                QStringLiteral("Proknjiži;Kasnije"))
        != MsgYes)
        return;
    std::unique_ptr<app::Kontir> kontir = app::napraviMotor<app::Kontir>(app::Kontir::ime());
    if (!kontir) {
        MojModul::PrikaziPoruku(app::Kontir::porukaNedostupno(), MsgExclamation);
        return;
    }
    QStringList proknjizeni, neuspeli;
    for (const goods::RacunBezFinansijskog& r : racuni) {
        // Another workstation may have posted it since the question.
        if (!goods::robnoBezFinansijskog(*c, r.protokol, r.promena))
            continue;
        const app::KontirIshod ishod = kontir->Knjizi(r.protokol, r.promena, r.datum, r.objekat, r.partner, r.dokument,
                                                      r.valuta, QString(), QString(), Money(), Money(), r.putnik, Money());
        if (ishod.proknjizeno())
            proknjizeni << r.dokument;
        else
            neuspeli << r.dokument + (ishod.tekst.isEmpty() ? QString() : QStringLiteral(" (") + ishod.tekst + u')');
    }
    QString tekst;
    if (!proknjizeni.isEmpty())
        tekst = QStringLiteral("Proknjiženo u finansijsko: ") + proknjizeni.join(QStringLiteral(", ")) + u'.';
    if (!neuspeli.isEmpty())
        tekst += (tekst.isEmpty() ? QString() : QStringLiteral(" "))
                 + QStringLiteral("NIJE proknjiženo u finansijsko: ") + neuspeli.join(QStringLiteral(", ")) + u'.';
    app::statusText(tekst);
    if (!neuspeli.isEmpty())
        MojModul::PrikaziPoruku(tekst, MsgExclamation, QStringLiteral("Automatski nalozi"));
}

} // namespace vrk::ledger
