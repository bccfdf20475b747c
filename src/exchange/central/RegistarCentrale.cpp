/*
 * Makes the exchange form available by name and registers an upgrade of the working database, so
 * registrujRazmenuCentrale has to run before the form is opened by name or the registered upgrades
 * are carried out.
 */
#include "exchange/central/RegistarCentrale.h"

#include "db/Ddl.h"
#include "db/SchemaUpgrade.h"
#include "exchange/central/frmWebSync.h"
#include "platform/ado/Connection.h"

namespace vrk::exchange::central {

namespace registarcentrale_detail {

// Retail costings received from the web database name the supplier of
// their dependent costs.
db::UpgradeStep dobavljacZavisnihTroskova()
{
    db::UpgradeStep s;
    s.name = QStringLiteral("KalkMP0.DobavljacZtr");
    s.run = [](ado::Connection& con, QString& why) {
        if (db::addColumnIfMissing(con, QStringLiteral("KalkMP0"), db::ColumnDef::text(QStringLiteral("DobavljacZtr"), 6)))
            return true;
        // Read at once, before another statement on the same connection can replace the error
        // text.
        why = con.lastErrorText();
        return false;
    };
    return s;
}

} // namespace registarcentrale_detail

void registrujRazmenuCentrale()
{
    frmWebSync::registruj();
    db::registerWorkingUpgrade(QStringLiteral("KalkMP0.DobavljacZtr"), [](const QString&) {
        return QList<db::UpgradeStep>{registarcentrale_detail::dobavljacZavisnihTroskova()};
    });
}

} // namespace vrk::exchange::central
