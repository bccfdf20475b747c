#pragma once
// A firm-year as the year command makes it (the working tables and the
// standard bookkeeping) with a system database of its own, opened the way
// a tool outside the program opens it: the headless session with the
// program's services, then the checks and upgrades of every opening.

#include "../../core/tests/SettingsFixture.h"

#include "app/DomainServices.h"
#include "core/schema/RadnaBaza.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/StatusPanelZaTest.h"
#include "testsupport/TestDatabase.h"

#include <memory>

namespace vrk::test {

struct SesijaGodine
{
    std::unique_ptr<SettingsFixture> s;
    std::unique_ptr<TestDatabase> db;   // the firm-year
    std::unique_ptr<TestDatabase> sis;  // the system database
    ScriptedMessageService poruke;
    StatusPanelZaTest panel;

    // The session's connection once it is open.
    ado::Connection& c() { return *db::runState().conBaza; }

    // Over `db` (made by the test, so that it can skip a missing server):
    // the standard bookkeeping, the settings folders and the system database.
    bool pripremi(QString* why)
    {
        if (!db::upisiStandardnoKnjigovodstvo(db->connection(), false, why))
            return false;
        s = std::make_unique<SettingsFixture>();
        sis = TestDatabase::create(1);
        return sis && app::SystemSchema::create(sis->connection(), why);
    }

    // The year opened by user "ana" (a superuser) of firm "01".
    bool otvori(const QString& godina, QString* why)
    {
        app::postaviRegistracijuUsluga(vrk::registerDomainServices);
        app::PodaciSesije p;
        p.konekcija = db->spec();
        p.sistem = sis->spec();
        p.firma = QStringLiteral("01");
        p.godina = godina;
        p.korisnik = QStringLiteral("ana");
        p.korisnikId = 1;
        p.prava.PravoSuperuser = true;
        p.poruke = &poruke;
        p.status = &panel;
        if (!app::otvoriSesiju(p, why))
            return false;
        if (!app::nadogradiRadnuBazu(c(), godina, 1)) {
            if (why)
                *why = QStringLiteral("the opening's checks and upgrades failed");
            return false;
        }
        return true;
    }

    void zatvori()
    {
        app::zatvoriSesiju();
        app::postaviRegistracijuUsluga({});
        s.reset();
        sis.reset();
        db.reset();
        poruke.clear();
    }
};

} // namespace vrk::test
