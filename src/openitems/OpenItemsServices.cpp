#include "openitems/OpenItemsServices.h"
#include "openitems/engine/StrukturaIos.h"
#include "openitems/engine/clsIOS.h"

#include "core/registry/Motori.h"
#include "db/SchemaUpgrade.h"

namespace vrk::openitems {

void registerServices()
{
    db::registerWorkingUpgrade(QStringLiteral("IOS"), [](const QString&) { return openItemsUpgradeSteps(); });
    app::registrujMotor(app::IosMotor::ime(), [] { return std::make_unique<clsIOS>(); });
}

} // namespace vrk::openitems
