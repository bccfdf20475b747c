/*
 * Connects the ledger to the application's registries and holds its finance options in one shared
 * object. registerServices only hands over callbacks; the options change when the registered
 * loader runs UcitajOpcijeIos, and until then opcijeIos() gives the struct's defaults.
 */
#include "ledger/modFinansijsko.h"
#include "core/settings/OptionReader.h"
#include "core/session/StartServices.h"
#include "core/registry/DeljeniObjekti.h"
#include "ledger/Konto.h"
#include "ledger/UpgradeFinansijsko.h"
#include "ledger/posting/Kontir.h"
#include "ledger/reports/KarticaProcedure.h"
#include "core/registry/Motori.h"

namespace vrk::ledger {

OpcijeIos& opcijeIos()
{
    // Built on the first call and returned by reference, so a later reload shows through
    // references already held.
    static OpcijeIos o;
    return o;
}

void registerServices()
{
    app::registerOptionsLoader(QStringLiteral("modFinansijsko.UcitajOpcijeIos"), &modFinansijsko::UcitajOpcijeIos);
    app::DeljeniObjekat& konto = app::cKontoVeza();
    konto.napravi = [] { napraviCKonto(); };
    konto.oslobodi = [] { oslobodiCKonto(); };
    konto.StatusRs = [] { return true; };
    db::registerWorkingUpgrade(QStringLiteral("Finansijsko"), [](const QString&) { return ledgerUpgradeSteps(); });
    // Goods, costing and invoicing post to the ledger through this engine.
    app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<Kontir>(); });
    // The card of a customers or suppliers account up to a due date.
    KarticaProcedure::registruj();
}

} // namespace vrk::ledger

namespace modFinansijsko {

void UcitajOpcijeIos()
{
    const vrk::app::OptionReader r(QStringLiteral("modFinansijsko.UcitajOpcijeIos"));
    auto& o = vrk::ledger::opcijeIos();
    const QString section = QStringLiteral("Finansijsko");
    auto days = [&](const char* key, qint16 def) -> qint16 {
        const QString stored = r.get(section, QLatin1String(key));
        if (stored.isEmpty()) {
            r.write(section, QLatin1String(key), QString::number(def));
            return def;
        }
        bool ok = false;
        const int v = stored.trimmed().toInt(&ok);
        // Checked before narrowing to qint16: a stored 40000 would otherwise wrap to -25536.
        if (!ok || v < -32768 || v > 32767) {
            r.unreadable(section, QLatin1String(key), stored);
            return def;
        }
        // Negative values pass: "-3" stays -3, while "0" for ZatvaraKupci gives 5 and this lambda
        // leaves the stored text as it is.
        return v == 0 ? def : qint16(v);
    };
    o.IosZatvaraKupci = days("ZatvaraKupci", 5);
    o.IosZatvaraDobav = days("ZatvaraDobavljaci", 10);
    const QString novi = r.get(section, QStringLiteral("NoviIOS"));
    if (novi.isEmpty())
        r.write(section, QStringLiteral("NoviIOS"), QStringLiteral("0"));
    // novi is still empty after the default was written, so without the first test a missing
    // setting would read as true. Any other text than "0" turns it on, even "00".
    o.IosNovi = !novi.isEmpty() && novi.trimmed() != QLatin1String("0");
}

} // namespace modFinansijsko
