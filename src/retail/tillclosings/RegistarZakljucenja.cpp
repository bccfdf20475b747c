/*
 * Wires the till closings into the program: one call registers the routines, two upgrades for
 * working books and three windows, each window under its name. The upgrades and window openings
 * are lambdas handed to the registries, so this call itself neither changes a book nor opens a
 * window. Each upgrade reports failure by returning false with the reason in why.
 */
#include "retail/tillclosings/RegistarZakljucenja.h"

#include "core/registry/Forme.h"
#include "db/Ddl.h"
#include "db/TemplateUpgrade.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "retail/controls/NabCeneMaloprodaje.h"
#include "retail/takings/Pazari.h"
#include "retail/tillclosings/PazarKase.h"
#include "retail/tillclosings/PrenosPaketa.h"
#include "retail/tillclosings/frmPazariPrijem.h"
#include "retail/tillclosings/frmPazariSaKaseZakljicenja.h"
#include "retail/tillclosings/frmZak.h"

#include <QtCore/QPointer>

namespace vrk::retail {

// Builds one step out of two jobs: the missing tables first, then two columns on Izlaz0.
db::UpgradeStep nadogradnjaZakljucenja()
{
    // The definitions come from the retail templates, so an upgraded book gets the same tables as
    // a template describes. Letter case in the names does not matter.
    QList<db::TableDef> nove;
    for (const db::TableDef& t : db::templates::retailTables())
        for (const char* ime : {"ZakKasa", "KasaFP", "PazarKaseDan"})
            if (t.name().compare(QLatin1String(ime), Qt::CaseInsensitive) == 0)
                nove << t;
    db::UpgradeStep tabele = db::missingTablesStep(QStringLiteral("ZakljucenjaKase"), nove);
    // The table-making function is copied out before run is replaced; the new run calls the copy
    // first and adds no column when it fails.
    const auto napravi = tabele.run;
    tabele.run = [napravi](ado::Connection& con, QString& why) {
        if (!napravi(con, why))
            return false;
        for (const db::ColumnDef& k : {db::ColumnDef::text(QStringLiteral("Kartica"), 30),
                                       db::ColumnDef::money(QStringLiteral("Iznos2"))})
            if (!db::addColumnIfMissing(con, QStringLiteral("Izlaz0"), k)) {
                // The first column that fails ends the step, with a reason such as
                // "Izlaz0.Kartica: " followed by the connection's error.
                why = QStringLiteral("Izlaz0.") + k.name + QStringLiteral(": ") + con.lastErrorText();
                return false;
            }
        return true;
    };
    return tabele;
}

void registrujZakljucenjaKase()
{
    zakljucenja::registrujRutineKase();
    registrujPrenosPaketa();
    registrujNabCeneMaloprodaje();
    db::registerWorkingUpgrade(QStringLiteral("ZakljucenjaKase"),
                               [](const QString&) { return QList<db::UpgradeStep>{nadogradnjaZakljucenja()}; });
    // The takings view of an older book lost a whole discount on the
    // embedded database; it is made again with today's text.
    db::registerWorkingUpgrade(QStringLiteral("Pazari.PogledDana"), [](const QString&) {
        db::UpgradeStep s;
        s.name = QStringLiteral("Pazari.PogledDana");
        s.run = [](ado::Connection& con, QString& why) {
            if (ZameniPazarZaDan(con))
                return true;
            why = QStringLiteral("Pogled PazarZaDan11 nije moguće napraviti.");
            return false;
        };
        return QList<db::UpgradeStep>{s};
    });
    app::registrujFormu(QStringLiteral("frmPazariSaKaseZakljicenja"), [](const QVariantList&, bool) {
        auto* f = new frmPazariSaKaseZakljicenja;
        // Prikaz may let the window be closed, and so deleted, before it returns; p then turns
        // null and no dead pointer is handed back.
        QPointer<frmPazariSaKaseZakljicenja> p(f);
        if (!f->Prikaz() || !p)
            return app::Ishod::ok();
        app::Ishod i;
        i.forma = p.data();
        return i;
    });
    app::registrujFormu(QStringLiteral("frmPazariPrijem"), [](const QVariantList&, bool) {
        // This window is modal and lives on the stack, so it is gone on return and the result
        // carries no form.
        frmPazariPrijem f;
        f.Prikaz();
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmZak"), [](const QVariantList&, bool) {
        auto* f = new frmZak;
        QPointer<frmZak> p(f);
        if (!f->Prikaz() || !p)
            return app::Ishod::ok();
        app::Ishod i;
        i.forma = p.data();
        return i;
    });
}

} // namespace vrk::retail
