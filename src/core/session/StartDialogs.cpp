/*
 * Keeps the three registered start dialogs in one static object and calls them on request. Each
 * show function tests its slot first, because calling an empty std::function throws; an empty slot
 * gives nullptr or false instead.
 */
#include "core/session/StartDialogs.h"

namespace vrk::app {

namespace {
struct Registered
{
    FirmYearChooserFactory chooser;
    ServerDialog server;
    ServerLoginDialog login;
};

Registered& registered()
{
    static Registered r;
    return r;
}
} // namespace

void setFirmYearChooserFactory(FirmYearChooserFactory factory) { registered().chooser = std::move(factory); }
void setServerDialog(ServerDialog dialog) { registered().server = std::move(dialog); }
// Registering again replaces the earlier dialog, and an empty function unregisters it.
void setServerLoginDialog(ServerLoginDialog dialog) { registered().login = std::move(dialog); }

std::unique_ptr<FirmYearChooser> createFirmYearChooser()
{
    return registered().chooser ? registered().chooser() : nullptr;
}

bool showServerDialog()
{
    return registered().server ? registered().server() : false;
}

bool showServerLoginDialog(ServerLoginValues& values)
{
    return registered().login ? registered().login(values) : false;
}

} // namespace vrk::app
