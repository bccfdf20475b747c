// The receipt record of the costing shown: the record dialog edits what was
// received, the engine rewrites the stored record, the print follows on
// request.
#include "costing/documents/frmKalkMp.h"

#include "core/registry/Forme.h"
#include "costing/engine/ZapisnikKalkulacije.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QPointer>

namespace vrk::costing {

void frmKalkMp::Zapisnik()
{
    // Retail costings keep their record in KalkMPZ, the others in KalkZ.
    const bool maloprodaja = cPromene && cPromene->Tip() == 10;
    const QString kalkulacija = maloprodaja ? QStringLiteral("KalkMP") : QStringLiteral("Kalk");
    if (!rs1 || rs1->recordCount() < 1 || !rs0 || rs0->recordCount() < 1 || rs0->bof() || rs0->eof() || !conn1)
        return;
    const qint32 broj = MojModul::NzCeo(rs0->value(QStringLiteral("Broj")));

    const app::Ishod ishod = app::pokusajFormu(QStringLiteral("frmZapisnik.Prikaz"),
                                               {QString::number(broj), kalkulacija}, true);
    if (ishod.nijeRegistrovano) {
        MojModul::PrikaziPoruku(QStringLiteral("Opcija trenutno nije dostupna"), 64);
        return;
    }
    // The dialog hands its rows back and is let go here.
    QPointer<QObject> forma = ishod.forma;
    const bool kreirano = forma && forma->property("Kreirano").toBool();
    const QVariantList vraceno = forma ? forma->property("Redovi").toList() : QVariantList();
    delete forma.data();
    if (!kreirano)
        return;

    const QList<RedZapisnika> redovi = redoviZapisnika(vraceno);
    const int upisano = UpisiZapisnik(*conn1, kalkulacija + u'Z', broj, redovi);
    if (upisano < 0) {
        const QString opis = conn1->lastErrorText();
        conn1->clearErrors();
        MojModul::PrijaviGresku(QStringLiteral("frmKalkMp.Zapisnik"), -1,
                                QStringLiteral("Zapisnik o prijemu robe nije upisan.\n") + opis, true, true);
        return;
    }
    if (upisano == 0)
        return;
    StampaZapisnika(QStringLiteral("Kreiran je zapisnik o prijemu robe. Da li želite štampu zapisnika?"));
}

} // namespace vrk::costing
