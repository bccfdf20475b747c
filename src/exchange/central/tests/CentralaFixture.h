/*
 * Puts the process-wide run state, session, settings and status panel into a known condition for
 * one test and clears most of it again at the end. otvori has to succeed before the connections
 * are used; uloga then sets the role a form will read, and redovi turns query results into text
 * for comparison. The globals hold pointers into this object, so it must outlive whatever uses
 * them.
 */
#pragma once
// A working database (the run state's) and a second database standing for
// the web database with its retail costings, the shared settings and the
// exchange folders in a temporary home, the status bar recorded and every
// box answered by a script.  Locations "12" and "07" are in the list.

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/modPrs.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "db/Ddl.h"
#include "db/RunState.h"
#include "db/template/WebTables.h"
#include "master/items/clsArtikal.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/StatusPanelZaTest.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <memory>

namespace vrk::test {

struct CentralaFixture
{
    // Declared first so that it is destroyed last: the databases are released before the temporary
    // folder is removed.
    QTemporaryDir home;
    std::unique_ptr<TestDatabase> work;
    std::unique_ptr<TestDatabase> web;
    std::unique_ptr<ScriptedMessageService> poruke;
    StatusPanelZaTest panel;

    ado::Connection& c() { return work->connection(); }
    // Valid only after otvori with saWebom true; otherwise web is null.
    ado::Connection& w() { return web->connection(); }

    // False when the dialect is not available here.
    bool otvori(int dialect, bool saWebom = true)
    {
        // Set before the databases and settings are touched, so that folders looked up through
        // these variables fall inside the temporary home.
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", home.filePath(QStringLiteral("state")).toLocal8Bit());
        QDir().mkpath(home.filePath(QStringLiteral("data/vrk")));
        work = TestDatabase::createWorking(dialect);
        if (!work)
            return false;
        if (saWebom) {
            web = TestDatabase::create(dialect);
            for (const db::TableDef& t : db::templates::webKalkulacijeTables())
                if (!db::createTableIfMissing(w(), t))
                    return false;
            app::WebKonekcija() = web->spec();
        }
        // The whole state is replaced first, so nothing from an earlier test survives in fields
        // not set below.
        db::runState() = db::RunState{};
        db::runState().PutBaze = home.filePath(QStringLiteral("data/vrk"));
        db::runState().ProgramFolder = home.filePath(QStringLiteral("program"));
        db::runState().conBaza = &c();
        db::runState().TipBaze = dialect;
        db::runState().KonekcijaBaze = work->spec();
        app::appState() = app::AppState{};
        app::appState().KorisnikId = 5;
        app::appState().NazivFirme = QStringLiteral("Market d.o.o.");
        app::resetIniTableCache();
        app::konfiguracija() = app::Konfiguracija{};
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("12");
        app::prava() = app::PravaKorisnika{};
        app::statusPanel() = &panel;
        poruke = std::make_unique<ScriptedMessageService>();
        return c().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('12', 'Market 12'), "
                                          "('07', 'Market 07')"));
    }

    ~CentralaFixture()
    {
        // This body runs before the members are destroyed, so the globals let go of the panel and
        // the working connection while both still exist.
        master::oslobodiCArtikal();
        app::statusPanel() = nullptr;
        app::WebKonekcija().clear();
        db::runState() = db::RunState{};
        app::appState() = app::AppState{};
        app::resetIniTableCache();
    }

    // To be called after otvori and before the form is prepared, since the form reads its role
    // once, on loading.
    void uloga(const QString& vrednost)
    {
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("WebBaza"), QStringLiteral("Centar"), vrednost);
    }

    // One string per row with the columns joined by a bar: '07' and NULL give "07|-", so NULL
    // differs from an empty text. A failed query gives a single line starting with "? ", which
    // cannot be mistaken for an empty result.
    static QStringList redovi(ado::Connection& con, const QString& sql, const QVariantList& p = {})
    {
        QSqlQuery q;
        if (!con.select(q, sql, p))
            return {QStringLiteral("? ") + con.lastErrorText()};
        QStringList out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            out << r.join(u'|');
        }
        return out;
    }
};

} // namespace vrk::test
