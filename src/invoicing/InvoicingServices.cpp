#include "invoicing/InvoicingServices.h"

#include "core/launch/PrateciProgrami.h"
#include "core/registry/Forme.h"
#include "core/settings/Opcije.h"
#include "db/PoglediRacuna.h"
#include "db/PoglediUsluga.h"
#include "db/SchemaUpgrade.h"
#include "invoicing/credit/StanjeKupaca.h"
#include "invoicing/credit/frmKupciBlokada.h"
#include "invoicing/discounts/frmRabati.h"
#include "invoicing/engine/FakturisiOtpremnice.h"
#include "invoicing/print/frmFakturaPodloga.h"
#include "invoicing/print/widgets/frmFakturaDet.h"
#include "invoicing/wizard/frmFaktWizard.h"

namespace vrk::invoicing {

void registerServices()
{
    registrujStanjeKupaca();
    registrujFaktWizard();
    registrujFakturaPodloga();
    registrujFakturaDet();
    registrujFakturisanjeOtpremnica();
    // A view that exists is never made again, so the print of an older
    // database would lack the columns its narrower views do not carry.
    db::registerWorkingUpgrade(QStringLiteral("Faktura.PoglediStampe"), [](const QString&) {
        db::UpgradeStep s;
        s.name = QStringLiteral("Faktura.PoglediStampe");
        s.run = [](ado::Connection& con, QString& why) {
            QString pogled;
            if (db::zameniUskePoglede(con, &pogled))
                return true;
            why = QStringLiteral("Pogled %1 nije moguće napraviti.").arg(pogled);
            return false;
        };
        return QList<db::UpgradeStep>{s};
    });
    // The VAT of the print views became the document's rule per rate; an
    // older database keeps the per-line texts until they are made anew.
    db::registerWorkingUpgrade(QStringLiteral("Faktura.PdvPoStopi"), [](const QString&) {
        db::UpgradeStep s;
        s.name = QStringLiteral("Faktura.PdvPoStopi");
        s.run = [](ado::Connection& con, QString& why) {
            QString pogled;
            if (db::zameniPogledePdv(con, &pogled))
                return true;
            why = QStringLiteral("Pogled %1 nije moguće napraviti.").arg(pogled);
            return false;
        };
        return QList<db::UpgradeStep>{s};
    });
    // The service invoices' VAT views took the same rule; an older database
    // keeps the per-line texts until they are made anew.
    db::registerWorkingUpgrade(QStringLiteral("Faktura.PdvUsluga"), [](const QString&) {
        db::UpgradeStep s;
        s.name = QStringLiteral("Faktura.PdvUsluga");
        s.run = [](ado::Connection& con, QString& why) {
            QString pogled;
            if (db::zameniPoglediPorezaUsluga(con, &pogled))
                return true;
            why = QStringLiteral("Pogled %1 nije moguće napraviti.").arg(pogled);
            return false;
        };
        return QList<db::UpgradeStep>{s};
    });
    app::registrujFormu(QStringLiteral("frmRabati"), [](const QVariantList& a, bool) {
        auto* f = new frmRabati();
        if (!f->Prikaz(a.value(0).toString())) {
            delete f;
            return app::Ishod::ok();
        }
        app::Ishod i;
        i.forma = f;
        return i;
    });
    app::registrujFormu(QStringLiteral("frmKupciBlokada"), [](const QVariantList&, bool) {
        auto* f = new frmKupciBlokada();
        if (!f->Prikaz()) {
            delete f;
            return app::Ishod::ok();
        }
        app::Ishod i;
        i.forma = f;
        return i;
    });
    // The discount display of the supervisor menu: the companion program,
    // or the message that it is not installed.
    app::registrujFormu(QStringLiteral("MojModul.PrikaziAkcije"), [](const QVariantList&, bool) {
        MojModul::PrikaziAkcije();
        return app::Ishod::ok();
    });
    // The commercial supervisor menu: its items open their forms by name.
    app::registrujFormu(QStringLiteral("modRobno.OtvoriSupervizor"), [](const QVariantList& a, bool) {
        switch (a.value(0).toInt()) {
        case 0: return app::otvoriFormu(QStringLiteral("frmRabati"));
        case 1: return app::otvoriFormu(QStringLiteral("frmRutnaMapa"));
        case 2: return app::otvoriFormu(QStringLiteral("frmPutniciArt"));
        case 3:
            if (app::opcije().OpcijaOmra)
                return app::otvoriFormu(QStringLiteral("MojModul.PrikaziAkcije"));
            break;
        default: break;
        }
        return app::Ishod::ok();
    });
}

} // namespace vrk::invoicing
