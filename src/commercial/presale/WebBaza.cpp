/*
 * Opens the web database for the caller, who owns the connection returned, or tells the user why
 * it cannot be reached and returns nullptr. The connection text is built on first need and read
 * again afterwards, since it may still be empty.
 */
#include "commercial/presale/WebBaza.h"

#include "core/session/OpenConnection.h"
#include "core/session/modPrs.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::commercial {

std::unique_ptr<ado::Connection> OtvoriWebBazu()
{
    if (app::WebKonekcija().isEmpty())
        modPrs::DajBazuWeb();
    // Made before the test so that its errors can be read after it; with an empty connection text
    // nothing is opened and the list stays empty.
    auto con = std::make_unique<ado::Connection>();
    if (!app::WebKonekcija().isEmpty() && app::openSideBook(*con, app::WebKonekcija()))
        return con;
    // 08001 is the standard SQL state for a connection that could not be established; other
    // states, or none, get the general text.
    const bool odbijen = !con->errors().isEmpty() && con->errors().first().sqlState == QLatin1String("08001");
    MojModul::PrikaziPoruku(odbijen ? QStringLiteral("Nije moguće uspostaviti konekciju sa WebBazom podataka, server ne "
                                                     "dozvoljava pristup")
                                    : QStringLiteral("Nije moguće uspostaviti konekciju sa WebBazom podataka"),
                            MsgInformation);
    return nullptr;
}

} // namespace vrk::commercial
