/*
 * Reads and stores named settings as rows of one system-database table, with a global row and firm
 * rows for the same name. DajPodesavanje and SnimiPodesavanje each take a system connection and
 * pass their SQL as a step to withTable, which may create the table and run the step again. Both
 * clear the connection's errors at the end, so a failure reaches the caller only as the default
 * value or as *ok being false.
 */
#include "core/settings/VrkSettings.h"

#include "core/session/AppState.h"
#include "core/session/SystemConnection.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::app {

namespace {

using ado::Connection;

void createTable(Connection& c)
{
    // One row per name and owner is the rule behind the unique index. SQL does not treat NULLs as
    // equal there, so rows with a NULL ProviderKey could repeat; insert() therefore passes its
    // texts through text().
    static const auto table = vrk::db::TableDef(QStringLiteral("VrkSettings"))
                                  .counter(QStringLiteral("Id"))
                                  .text(QStringLiteral("Name"), 128).notNull()
                                  .text(QStringLiteral("Value"), 2048).notNull()
                                  .text(QStringLiteral("ProviderName"), 64)
                                  .text(QStringLiteral("ProviderKey"), 64)
                                  .unique({QStringLiteral("Name"), QStringLiteral("ProviderName"),
                                           QStringLiteral("ProviderKey")},
                                          QStringLiteral("IX_VrkSettings_Name_ProviderName_ProviderKey"));
    vrk::db::createTableIfMissing(c, table);
}

// Runs a step; when it fails because the table is missing, creates the
// table once and runs the step again.
template <typename Step>
bool withTable(Connection& c, Step step)
{
    // The step can run twice, so it must be repeatable from its beginning. Any error other than a
    // missing table ends at once, and the second result is final, so there is no endless retry.
    if (step())
        return true;
    if (c.lastErrorKind() != ado::ErrorKind::MissingTable)
        return false;
    createTable(c);
    return step();
}

// Texts are stored as text: a null string would bind as NULL.
QString text(const QString& s)
{
    return s.isNull() ? QString(QLatin1String("")) : s;
}

bool insert(Connection& c, const QString& name, const QString& providerName, const QString& providerKey,
            const QString& value)
{
    return c.execute(QStringLiteral("INSERT INTO VrkSettings (Name, ProviderName, ProviderKey, Value) "
                                    "VALUES (?, ?, ?, ?)"),
                     {text(name), text(providerName), text(providerKey), text(value)});
}

} // namespace

bool ensureVrkSettingsTable(Connection& c)
{
    if (MojModul::PostojiTabela(QStringLiteral("VrkSettings"), &c))
        return true;
    createTable(c);
    // createTable returns nothing, so a second look at the database tells whether it worked.
    return MojModul::PostojiTabela(QStringLiteral("VrkSettings"), &c);
}

} // namespace vrk::app

namespace Module1 {

using namespace vrk::app;

QString DajPodesavanje(const QString& name, const QString& providerName, const QString& providerKey,
                       const QString& defaultValue)
{
    SystemConnectionUse use;
    // Without a system connection the caller still gets a usable value, and nothing is stored.
    if (!use)
        return defaultValue;
    auto& c = *use.get();
    QString value;
    const bool ok = withTable(c, [&] {
        QSqlQuery q;
        // The firm's row is looked up by the open firm's code; providerName and providerKey play
        // no part in the search and serve only when the default is stored.
        if (!c.select(q, QStringLiteral("SELECT ProviderName, ProviderKey, Value FROM VrkSettings "
                                        "WHERE Name = ? AND (ProviderName = 'G' OR "
                                        "(ProviderName = 'K' AND ProviderKey = ?)) ORDER BY ProviderName"),
                      {text(name), text(appState().SifraFirme)}))
            return false;
        bool any = false;
        // Global rows first, then the firm's row, which therefore wins.
        while (q.next()) {
            // With "1" in the global row and "0" in the firm's row, the loop ends with "0".
            any = true;
            value = q.value(2).toString();
        }
        // Lets go of the finished result set before anything is written on the same connection.
        q = QSqlQuery();
        // A row with an empty value still counts as found, so the default is not inserted over it.
        if (any || defaultValue.isEmpty())
            return true;
        // Both inserts belong together: commit is reached only when the global row and, where
        // asked for, the provider's row went in.
        vrk::ado::Transaction t(c);
        if (!insert(c, name, QStringLiteral("G"), QString(), defaultValue))
            return false;
        if (!providerKey.isEmpty() && !insert(c, name, providerName, providerKey, defaultValue))
            return false;
        value = defaultValue;
        return t.commit();
    });
    // Must follow withTable, which needs the last error to recognise a missing table.
    c.clearErrors();
    // An empty stored value also gives the default, although its row stays as it is.
    if (!ok || value.isEmpty())
        return defaultValue;
    return value;
}

QString SnimiPodesavanje(const QString& name, const QString& providerName, const QString& providerKey,
                         const QString& value, bool* ok)
{
    // Set first, so the early return without a connection already reports failure.
    if (ok)
        *ok = false;
    SystemConnectionUse use;
    if (!use)
        return value;
    auto& c = *use.get();
    const bool global = providerName.isEmpty() || providerName == QLatin1String("G");
    const QString provider = global ? QStringLiteral("G") : providerName;
    const bool stored = withTable(c, [&] {
        QSqlQuery q;
        bool selected;
        // Without a key any global row of the name will do, whatever its ProviderKey holds, and
        // the lowest Id is taken.
        if (global && providerKey.isEmpty())
            selected = c.select(q, QStringLiteral("SELECT Id FROM VrkSettings WHERE Name = ? AND ProviderName = 'G' "
                                                  "ORDER BY Id LIMIT 1"),
                                {text(name)});
        else if (global)
            selected = c.select(q, QStringLiteral("SELECT Id FROM VrkSettings WHERE Name = ? AND ProviderName = 'G' "
                                                  "AND ProviderKey = ? ORDER BY Id LIMIT 1"),
                                {text(name), providerKey});
        else
            selected = c.select(q, QStringLiteral("SELECT Id FROM VrkSettings WHERE Name = ? AND ProviderName = ? "
                                                  "AND ProviderKey = ?"),
                                {text(name), provider, text(providerKey)});
        if (!selected)
            return false;
        QList<QVariant> ids;
        while (q.next())
            ids << q.value(0);
        q = QSqlQuery();
        // An empty value is written too: the row is kept but emptied, and DajPodesavanje then
        // answers with its caller's default.
        if (ids.size() == 1)
            return c.execute(QStringLiteral("UPDATE VrkSettings SET Value = ? WHERE Id = ?"), {text(value), ids.first()});
        // The global queries stop at one row, so only a provider's lookup can get here; with
        // several matches none is changed.
        if (ids.size() > 1)
            return false;
        // Nothing to store for a name without a row.
        if (value.isEmpty())
            return true;
        return insert(c, name, provider, providerKey, value);
    });
    c.clearErrors();
    // Also true when an empty value met no row and nothing had to be written.
    if (ok)
        *ok = stored;
    return value;
}

} // namespace Module1
