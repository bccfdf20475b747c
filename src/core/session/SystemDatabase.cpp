/*
 * Works out where the system database is, keeps this module's own connection to it and reads the
 * user list through that connection. The location and provider from the settings become the
 * connection text in SisKonekcija, which OtvoriSistemskuBazu then opens. The run state's
 * conSisBaza is a plain pointer, often to the connection owned here, so the two have to be changed
 * together.
 */
#include "core/session/SystemDatabase.h"

#include "core/session/AppState.h"
#include "core/session/ConnectionTexts.h"
#include "core/settings/IniVrednost.h"
#include "core/session/OpenConnection.h"
#include "db/ConnectionHelpers.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/grid/ArrayModel.h"

#include <QtSql/QSqlQuery>

#include <QtCore/QCoreApplication>

namespace vrk::app {

namespace {

// The system connection this module opened; conSisBaza points to it while open.
std::unique_ptr<ado::Connection>& ownSystemConnection()
{
    static std::unique_ptr<ado::Connection> c;
    return c;
}

// Closed before the application object goes, while the database drivers
// still exist: a connection left to the end of the process outlives them.
void releaseOwnSystemConnection()
{
    auto& state = db::runState();
    // Only a pointer to this module's connection is cleared; another owner's is left in place.
    if (state.conSisBaza == ownSystemConnection().get())
        state.conSisBaza = nullptr;
    ownSystemConnection().reset();
}

void newOwnSystemConnection()
{
    // The routine is added only while the holder is empty, so replacing a connection does not
    // queue it again.
    if (!ownSystemConnection())
        qAddPostRoutine(releaseOwnSystemConnection);
    ownSystemConnection() = std::make_unique<ado::Connection>();
}

std::unique_ptr<ArrayModel>& userList()
{
    static std::unique_ptr<ArrayModel> list;
    return list;
}

} // namespace

QString sharedTitle()
{
    const QString title = appState().NaslovAplikacije;
    // These two titles share the settings of a third, so they all read the section "Vrk ProBaza"
    // and reach the same system database.
    if (title == QLatin1String("Vrk Gax") || title == QLatin1String("Vrk Fin"))
        return QStringLiteral("Vrk Pro");
    return title;
}

QString sharedDatabaseSection()
{
    return sharedTitle() + QStringLiteral("Baza");
}

QString workstationDatabaseSection()
{
    return MojModul::DajPrefiksSekcije() + QStringLiteral("Baza");
}

QString systemDatabaseLocation()
{
    const QString section = sharedDatabaseSection();
    QString location = MojModul::IniVrednost(QStringLiteral("GET"), section, QStringLiteral("SisBaza"));
    if (location.isEmpty()) {
        location = defaultSystemLocation(appState().ImeSQLServera, db::runState().PutBaze);
        // The derived location is stored, so later calls read it back instead of deriving it again
        // from the server name and folder.
        MojModul::IniVrednost(QStringLiteral("WRITE"), section, QStringLiteral("SisBaza"), location);
    }
    return location;
}

QString sistemskaKonekcija()
{
    const QString provider =
        MojModul::IniVrednost(QStringLiteral("GET"), sharedDatabaseSection(), QStringLiteral("KonekcijaSql"));
    db::runState().SisKonekcija = systemConnectionText(systemDatabaseLocation(), provider);
    return db::runState().SisKonekcija;
}

QString fixedYear(const QString& year)
{
    // Cuts or pads to exactly four characters: "2024/1" gives "2024", "99" gives "99" and two
    // spaces, and an empty year gives four spaces.
    return year.left(4).leftJustified(4, u' ');
}

ado::Connection& freshSystemConnection()
{
    auto& state = db::runState();
    // The old connection is closed while its object still exists, because the next call destroys
    // it if it is this module's own. The connection returned is not opened yet.
    MojModul::ZatvoriKonekciju(state.conSisBaza);
    newOwnSystemConnection();
    state.conSisBaza = ownSystemConnection().get();
    return *state.conSisBaza;
}

void resetUserList()
{
    userList().reset();
}

} // namespace vrk::app

namespace MojModul {

using namespace vrk;

void OtvoriSistemskuBazu()
{
    auto& state = db::runState();
    if (state.conSisBaza && state.conSisBaza->ensureOpen())
        return;
    // An existing but closed connection is reopened in place; a new object is made only when there
    // is none.
    if (!state.conSisBaza) {
        app::newOwnSystemConnection();
        state.conSisBaza = app::ownSystemConnection().get();
    }
    // On failure the pointer becomes null, which is how callers such as DajListuKorisnika learn
    // that there is no connection.
    if (!app::openWithCredentials(*state.conSisBaza, state.SisKonekcija))
        state.conSisBaza = nullptr;
}

ArrayModel& DajListuKorisnika()
{
    auto& list = app::userList();
    // The list is read once and then reused, even if it came out empty, until resetUserList drops
    // it.
    if (list)
        return *list;
    list = std::make_unique<ArrayModel>();
    list->setColumnNames({QStringLiteral("ID"), QStringLiteral("Name")});
    // Upper row bound -1 means no rows yet; columns 0 and 1 hold ID and Name. The first appended
    // row is then row 0.
    list->redim(0, -1, 0, 1);
    OtvoriSistemskuBazu();
    auto& state = db::runState();
    if (state.conSisBaza) {
        QSqlQuery q;
        if (state.conSisBaza->select(q, QStringLiteral("SELECT ID, Name FROM secUsers ORDER BY ID"))) {
            while (q.next()) {
                list->appendRows(1);
                const int row = list->upperBound(1);
                list->setValue(row, 0, q.value(0));
                list->setValue(row, 1, q.value(1));
            }
        } else {
            state.conSisBaza->clearErrors();
        }
        // Drops the query's hold on the connection before that is closed. The closing also applies
        // to a connection that was already open on entry.
        q = QSqlQuery();
        ZatvoriKonekciju(state.conSisBaza);
    }
    return *list;
}

} // namespace MojModul
