/*
 * Opens a connection and, for a side book, prepares it in two steps afterwards. The result tells
 * whether the book opened; a failed preparation is reported apart from it.
 */
#include "core/session/OpenConnection.h"

#include "db/DecimalColumns.h"
#include "db/ErrorReport.h"
#include "db/SqlFunctions.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/dialogs/MessageService.h"

namespace vrk::app {

bool openWithCredentials(ado::Connection& connection, const QString& connectionText)
{
    // The password comes from the credentials file as for every connection.
    return connection.open(connectionText);
}

bool openSideBook(ado::Connection& connection, const QString& connectionText, QString* notReady)
{
    if (!openWithCredentials(connection, connectionText))
        return false;
    QString why;
    // The second step runs only if the first succeeds, so why comes from the step that failed.
    if (db::ensureSqlFunctions(connection, &why) && db::decimalColumnsAsReal(connection, &why))
        return true;
    // The caller gets true from here on, so the preparation's errors must not linger on the
    // connection.
    connection.clearErrors();
    if (notReady) {
        *notReady = why;
        return true;
    }
    const QString text = QStringLiteral("Baza %1 nije pripremljena za tačan obračun, iznosi iz nje mogu biti "
                                        "pogrešni. %2")
                             .arg(ado::ConnectionSpec::parse(connectionText).displayName(), why);
    MojModul::PrijaviGresku(QStringLiteral("OtvoriBazu"), 0, text, true, false);
    showMessage(text, MsgExclamation);
    return true;
}

} // namespace vrk::app
