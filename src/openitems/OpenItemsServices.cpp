/*
 * Hooks the open items into the database upgrades, the engine registry and the ledger, which
 * reaches its open-item members by name through the callback set here.
 */
#include "openitems/OpenItemsServices.h"
#include "openitems/engine/StrukturaIos.h"
#include "openitems/engine/IosUpiti.h"
#include "openitems/engine/clsIOS.h"

#include "core/registry/Motori.h"
#include "db/SchemaUpgrade.h"
#include "ledger/Finansijsko.h"

namespace vrk::openitems {

void registerServices()
{
    db::registerWorkingUpgrade(QStringLiteral("IOS"), [](const QString&) { return openItemsUpgradeSteps(); });
    app::registrujMotor(app::IosMotor::ime(), [] { return std::make_unique<clsIOS>(); });
    registrujProcedureIos();
    ledger::Finansijsko::postaviIosKuku([](ledger::Finansijsko& f, const QString& clan) {
        // Names match whole and by case, so "iosn" falls through to false.
        if (clan == QLatin1String("Ios2"))
            return finansijskoIos2(f);
        if (clan == QLatin1String("IOS"))
            return finansijskoIOS(f);
        if (clan == QLatin1String("IOSN"))
            return finansijskoIOSN(f);
        if (clan == QLatin1String("IOSPoveziUplate"))
            return finansijskoIOSPoveziUplate(f);
        // An unknown name is not told apart: IOS also returns false after splitting a payment into
        // invoice lines.
        return false;
    });
}

} // namespace vrk::openitems
