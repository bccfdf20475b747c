/*
 * Makes the receiving part known to the program in one call: its two windows by name, the routines
 * for sending and for announcements, and the upgrade step for missing tables. Registration only
 * stores functions, so no window or upgrade step is created here.
 */
#include "commercial/receiving/RegistarPrijema.h"

#include "commercial/receiving/NajavaPresale.h"
#include "commercial/receiving/frmPrijemNajava.h"
#include "commercial/receiving/SlanjePrijema.h"
#include "commercial/receiving/frmPrijemTerm.h"
#include "core/registry/Forme.h"
#include "db/SchemaUpgrade.h"
#include "db/TemplateUpgrade.h"
#include "db/template/ReceivingTables.h"

namespace vrk::commercial {

namespace registar_prijema {

// The menus open each window anew; the first argument, when given, is the
// kind of document (receipts true, requisitions false).
template <typename Forma>
void registrujFormu(const QString& ime)
{
    app::registrujFormu(ime, [](const QVariantList& argumenti, bool) {
        // With no argument the window opens for receipts, since the default is true. The second
        // parameter is unused.
        app::Ishod i;
        i.forma = Forma::Prikaz(argumenti.value(0, true).toBool());
        return i;
    });
}

} // namespace registar_prijema

void registrujPrijem()
{
    registar_prijema::registrujFormu<frmPrijemTerm>(QStringLiteral("frmPrijemTerm"));
    registar_prijema::registrujFormu<frmPrijemNajava>(QStringLiteral("frmPrijemNajava"));
    registrujRutinePrijema();
    najava::registrujRutineNajave();
    // The step is built only when the upgrade runs, and the book's argument plays no part in it.
    db::registerWorkingUpgrade(QStringLiteral("TabelePrijema"), [](const QString&) {
        return QList<db::UpgradeStep>{db::missingTablesStep(QStringLiteral("TabelePrijema"), db::templates::receivingTables())};
    });
}

} // namespace vrk::commercial
