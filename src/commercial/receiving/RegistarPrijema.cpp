#include "commercial/receiving/RegistarPrijema.h"

#include "commercial/receiving/frmPrijemNajava.h"
#include "commercial/receiving/frmPrijemTerm.h"
#include "db/SchemaUpgrade.h"
#include "db/TemplateUpgrade.h"
#include "db/template/ReceivingTables.h"

namespace vrk::commercial {

void registrujPrijem()
{
    frmPrijemTerm::registruj();
    frmPrijemNajava::registruj();
    db::registerWorkingUpgrade(QStringLiteral("TabelePrijema"), [](const QString&) {
        return QList<db::UpgradeStep>{db::missingTablesStep(QStringLiteral("TabelePrijema"), db::templates::receivingTables())};
    });
}

} // namespace vrk::commercial
