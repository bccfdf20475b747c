#pragma once
// A firm-year made as `vrkadmin year` makes it (the whole working template),
// the run state pointing at it, the working year 2024, every box answered by
// a script and the status bar kept; helpers to add assets, documents and
// movements.

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/StatusPanelZaTest.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <memory>

namespace vrk::test {

// An amount as the books hold it, to the cent: money from either database
// (SQLite's REAL or the server's exact numeric).
inline QString iznos(const QVariant& v)
{
    return v.userType() == qMetaTypeId<Money>() ? v.value<Money>().toString(2) : Money::fromDouble(v.toDouble()).toString(2);
}

// Runs f on the next modal dialog of type D once it shows (a modal
// window's own loop runs the test's steps).
template <typename D, typename F>
void kadSePojavi(F f)
{
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, f] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            f(d);
        }
    });
    t->start();
}

class AssetsFixture
{
public:
    AssetsFixture()
    {
        QDir().mkpath(home.filePath(QStringLiteral("data/vrk")));
        aktiviraj();
    }
    // Points the run state, the settings folders and the session at this
    // fixture again (a class that keeps one fixture per database switches
    // between them).
    void aktiviraj()
    {
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", home.filePath(QStringLiteral("state")).toLocal8Bit());
        db::runState() = db::RunState{};
        db::runState().PutBaze = home.filePath(QStringLiteral("data/vrk"));
        db::runState().ProgramFolder = home.path();
        app::appState() = app::AppState{};
        app::appState().Godina = QStringLiteral("2024");
        app::opcije() = app::Opcije{};
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::statusPanel() = &panel;
        if (database) {
            db::runState().conBaza = &database->connection();
            db::runState().KonekcijaBaze = database->spec();
            db::runState().TipBaze = int(database->connection().dialect());
        }
    }
    ~AssetsFixture()
    {
        master::oslobodiCPartner();
        app::statusPanel() = nullptr;
        app::postaviProveruPrava({});
        db::runState() = db::RunState{};
        app::appState() = app::AppState{};
        app::prava() = app::PravaKorisnika{};
    }

    // A fresh database of the dialect; with template the whole new firm-year.
    bool open(int dialect, bool templateTables = true)
    {
        database = templateTables ? TestDatabase::createWorking(dialect) : TestDatabase::create(dialect);
        if (!database)
            return false;
        db::runState().conBaza = &database->connection();
        db::runState().KonekcijaBaze = database->spec();
        db::runState().TipBaze = dialect;
        return true;
    }
    ado::Connection& con() { return database->connection(); }
    bool izvrsi(const QStringList& naredbe)
    {
        for (const QString& sql : naredbe)
            if (!con().execute(sql)) {
                qWarning("%s: %s", qPrintable(sql), qPrintable(con().lastErrorText()));
                return false;
            }
        return true;
    }
    QString jedan(const QString& sql, const QVariantList& p = {})
    {
        return con().scalar(sql, p).toString();
    }
    // An asset with its purchase price and value; other columns by SQL afterwards.
    bool sredstvo(const QString& inv, const QString& naziv, const QString& datum = QStringLiteral("2024-02-10"),
                  int kolicina = 1, const QString& cena = QStringLiteral("100"))
    {
        return con().execute(QStringLiteral("INSERT INTO Osn (InvBroj, Naziv, Datum, Kolicina, NabCena, NabavnaVr, "
                                            "GrupaKom) VALUES (?, ?, ?, ?, ?, ?, '000')"),
                             {inv, naziv, datum, kolicina, cena, cena});
    }

    QTemporaryDir home;
    ScriptedMessageService messages;
    StatusPanelZaTest panel;
    std::unique_ptr<TestDatabase> database;
};

} // namespace vrk::test
