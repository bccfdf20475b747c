#pragma once
// A shared data folder, a workstation and a system database for the tests
// of the firm and year choice: firms 01 "Mesara" (Bar), 02 "Pekara" and the
// inactive 03, each of 01 and 02 with a year 2025 whose working database
// exists (01 through a year template with "{imebaze}").  Everything points
// at temporary folders through XDG_CONFIG_HOME and XDG_DATA_HOME.

#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/schema/SystemSchema.h"
#include "db/RunState.h"
#include "platform/ado/ConnectionSpec.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

namespace vrk::test {

class SystemFixture
{
public:
    std::unique_ptr<TestDatabase> sys;
    std::unique_ptr<TestDatabase> work01;
    std::unique_ptr<TestDatabase> work02;
    std::unique_ptr<QTemporaryDir> dir;
    QString homePath() const { return dir->path(); }

    // nullptr databases when the dialect is not available.  With
    // `radneKnjige` the two working databases are copies of a new firm-year.
    bool setUp(int dialect, bool radneKnjige = false)
    {
        dir = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", dir->filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", dir->filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_STATE_HOME", dir->filePath(QStringLiteral("state")).toUtf8());
        app::appState() = app::AppState();
        auto& run = db::runState();
        run = db::RunState();
        sys = TestDatabase::createFrom(dialect, QStringLiteral("system"), [](ado::Connection& c, QString* why) {
            return app::SystemSchema::create(c, why);
        });
        work01 = radneKnjige ? TestDatabase::createWorking(dialect) : TestDatabase::create(dialect);
        work02 = radneKnjige ? TestDatabase::createWorking(dialect) : TestDatabase::create(dialect);
        if (!sys || !work01 || !work02)
            return false;
        QDir().mkpath(shared());
        run.PutBaze = shared();
        run.Mreza = dialect == 3;
        writeShared(QStringLiteral("SisBaza"), location(*sys));
        if (dialect == 3)
            writeShared(QStringLiteral("KonekcijaSQL"), serverProvider());
        auto& c = sys->connection();
        exec("INSERT INTO Firma (Id, Sifra, Firma, Mesto, PIB, MaticniBroj, Aktivno) "
             "VALUES (1, '01', 'Mesara', 'Bar', '02001', '111', 1)");
        exec("INSERT INTO Firma (Id, Sifra, Firma, Aktivno) VALUES (2, '02', 'Pekara', 1)");
        exec("INSERT INTO Firma (Id, Sifra, Firma, Aktivno) VALUES (3, '03', 'Stara', 0)");
        const QString template01 = dialect == 3 ? serverProvider() + QStringLiteral("Database={imebaze};") : QString();
        if (!c.execute(QStringLiteral("INSERT INTO Godine (FirmaId, Sifra, Godina, Baza, Konekcija, Aktivno) "
                                 "VALUES (1, '01', '2025', ?, ?, 1)"),
                  {baza(*work01), template01.isEmpty() ? QVariant() : QVariant(template01)}))
            qFatal("%s", qPrintable(c.lastErrorText()));
        if (!c.execute(QStringLiteral("INSERT INTO Godine (FirmaId, Sifra, Godina, Baza, Aktivno) VALUES (2, '02', '2025', ?, 1)"),
                  {baza(*work02)}))
            qFatal("%s", qPrintable(c.lastErrorText()));
        return true;
    }

    QString shared() const { return dir->filePath(QStringLiteral("shared")); }

    void exec(const char* sql)
    {
        if (!sys->connection().execute(QString::fromUtf8(sql)))
            qFatal("%s: %s", sql, qPrintable(sys->connection().lastErrorText()));
    }

    static ado::ConnectionSpec spec(const TestDatabase& t) { return ado::ConnectionSpec::parse(t.spec()); }

    QString serverProvider() const
    {
        const auto s = spec(*sys);
        return QStringLiteral("Provider=PG;Host=%1;Port=%2;User ID=%3;").arg(s.host).arg(s.port).arg(s.user);
    }

    // Where the settings say the system database is.
    static QString location(const TestDatabase& t)
    {
        const auto s = spec(t);
        if (t.dialect() == ado::Dialect::Sqlite)
            return s.database;
        return s.host + QStringLiteral(";Initial Catalog=") + s.database;
    }

    // What a Godine row names as the year's database.
    static QString baza(const TestDatabase& t) { return spec(t).database; }

    static void writeShared(const QString& key, const QString& value)
    {
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Vrk ProBaza"), key, value);
    }
    static void writeLocal(const QString& key, const QString& value)
    {
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), QStringLiteral("Vrk ProBaza"), key, value);
    }
    static QString local(const QString& key)
    {
        return MojModul::LokalniIniVrednost(QStringLiteral("GET"), QStringLiteral("Vrk ProBaza"), key);
    }
};

} // namespace vrk::test
