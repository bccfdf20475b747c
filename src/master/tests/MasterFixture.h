#pragma once
// A working database for the location and document-type objects: the run
// state points at it, the shared settings live in a temporary home, the
// chart's accounts are the new chart's, and every box is answered by a
// script.

#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "master/items/clsArtikal.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <memory>

namespace vrk::test {

class MasterFixture
{
public:
    MasterFixture()
    {
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", home.filePath(QStringLiteral("state")).toLocal8Bit());
        QDir().mkpath(home.filePath(QStringLiteral("data/vrk")));
        db::runState() = db::RunState{};
        db::runState().PutBaze = home.filePath(QStringLiteral("data/vrk"));
        db::runState().ProgramFolder = home.path();
        app::appState() = app::AppState{};
        app::appState().Godina = QStringLiteral("2024");
        app::resetIniTableCache();
        app::konfiguracija() = app::Konfiguracija{};
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        app::opcije() = app::Opcije{};
        app::Konta& k = app::konta();
        k = app::Konta{};
        k.KontoMagacin = QStringLiteral("1320");
        k.KontoProdavnica = QStringLiteral("1340");
        k.KontoMarzaVP = QStringLiteral("1329");
        k.KontoMarzaMP = QStringLiteral("1349");
        k.KontoMarzaVPF = QStringLiteral("1329");
        k.KontoRealizacija = QStringLiteral("6020");
        k.KontoRealizacijaF = QStringLiteral("6020");
        k.KontoRealizacijaNs = QStringLiteral("60207");
        k.KontoRealizacijaSs = QStringLiteral("602015");
        k.KontoRealizacija0 = QStringLiteral("60200");
        k.KontoRabat = QStringLiteral("6021");
        k.KontoRabatNs = QStringLiteral("60217");
        k.KontoRabatSs = QStringLiteral("602115");
        k.KontoRabat0 = QStringLiteral("60210");
        k.KontoRabatEx = QStringLiteral("6029");
        k.KontoRabatExNs = QStringLiteral("60297");
        k.KontoRabatEx0 = QStringLiteral("60290");
        k.KontoTrosak = QStringLiteral("5012");
        k.KontoPazariGotovina = QStringLiteral("24191");
        k.KontoPazariKartica = QStringLiteral("24192");
        k.KontoPazariKredit = QStringLiteral("24193");
        k.KontoPazariCek = QStringLiteral("24194");
    }
    ~MasterFixture()
    {
        // The shared item object reads through this database's connection.
        master::oslobodiCArtikal();
        db::runState() = db::RunState{};
        app::appState() = app::AppState{};
        app::resetIniTableCache();
    }

    // Opens a fresh database of the dialect as the working one; false when
    // the dialect is not available here.
    bool open(int dialect) { return open(TestDatabase::create(dialect), dialect); }
    // The same with the tables and rows of a new firm-year already in it.
    bool openWorking(int dialect) { return open(TestDatabase::createWorking(dialect), dialect); }
    bool open(std::unique_ptr<TestDatabase> baza, int dialect)
    {
        database = std::move(baza);
        if (!database)
            return false;
        db::runState().conBaza = &database->connection();
        db::runState().KonekcijaBaze = database->spec();
        db::runState().TipBaze = dialect;
        return true;
    }
    // A headless session opened over this database works through its own
    // connection (`sesija`): the helpers then use it too, so the test and
    // the engines read and write through one connection.
    ado::Connection& con() { return sesija ? *sesija : database->connection(); }
    bool postgres() const { return database->dialect() == ado::Dialect::Postgres; }

    // Template tables by name, as a new firm-year has them.
    bool napravi(const QStringList& imena)
    {
        for (const db::TableDef& t : db::workingTemplateTables())
            if (imena.contains(t.name()) && !db::createTableIfMissing(con(), t))
                return false;
        return true;
    }
    // Runs statements; false at the first that fails.
    bool izvrsi(const QStringList& naredbe)
    {
        for (const QString& sql : naredbe)
            if (!con().execute(sql)) {
                qWarning("%s: %s", qPrintable(sql), qPrintable(con().lastErrorText()));
                return false;
            }
        return true;
    }
    QStringList kolone(const QString& tabela) { return db::catalogColumns(con(), tabela); }
    // The number of boxes titled as the error report.
    int izvestajaOGresci() const { return int(messages.titles().count(QStringLiteral("Izvestaj o gresci"))); }

    QTemporaryDir home;
    ScriptedMessageService messages;
    std::unique_ptr<TestDatabase> database;
    ado::Connection* sesija = nullptr;
};

} // namespace vrk::test
