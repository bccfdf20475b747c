/*
 * Registers the production library's upgrade steps under the name "Proizvodnja", then the routines
 * of its three engine parts, so that they can be found by name.
 */
#include "production/ProductionServices.h"

#include "db/SchemaUpgrade.h"
#include "production/engine/DnevniNalozi.h"
#include "production/engine/KnjizenjeNaloga.h"
#include "production/engine/ProizvodnjaTabele.h"
#include "production/engine/ReklasacijaCene.h"

namespace vrk::production {

void registerServices()
{
    db::registerWorkingUpgrade(QStringLiteral("Proizvodnja"), [](const QString&) { return proizvodnjaUpgradeSteps(); });
    registrujProcedureNaloga();
    registrujProcedureDana();
    registrujProcedureReklasacije();
}

} // namespace vrk::production
