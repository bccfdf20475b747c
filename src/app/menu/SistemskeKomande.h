#pragma once
// The commands of the main window's System, help and exit menus that the
// window leaves to the registry ("frmMain.<item>"): printing and font,
// start options, administration, the SQL console, compaction, backup and
// the local copy, help, the updater, restart, shutdown and a new login.

#include <functional>

class QFont;
class QString;

namespace vrk::app {

void registrujSistemskeKomande();

// The system dialogs the commands show; tests put their own in place.
struct SistemskiDijalozi
{
    // The printer dialog under the title; false when the user cancelled.
    std::function<bool(const QString& naslov)> stampac;
    // The font dialog offering fixed-pitch fonts; false when cancelled.
    std::function<bool(QFont& font)> font;
    // Opens the help file with the desktop's program; false when it cannot.
    std::function<bool(const QString& fajl)> pomoc;
};
SistemskiDijalozi& sistemskiDijalozi();

// The new login of the exit menu: false when it was refused, or when the
// new user may not open the firm open now and chooses none of his own (the
// program then ends through its normal end, without the exit question).
// A child window that does not close stops it before the login, with the
// user before still at work (true).
bool NovaPrijava();

} // namespace vrk::app
