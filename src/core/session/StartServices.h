#pragma once
// What the working-database opener and the option loaders need of parts
// built above them (the main window) or beside them (the domain libraries'
// option loaders).  Those parts install their function here at start-up; a
// service nobody installed counts as "not available" and the caller takes
// its fallback.

#include <QtCore/QString>
#include <functional>

namespace vrk::app {

struct StartServices
{
    // Shows the main window (creating it when needed).
    std::function<void()> PrikaziGlavnuFormu;
    // Ends the program.
    std::function<void()> ZavrsiProgram;
    // A line in the first panel of the main window's status bar.
    std::function<void(const QString&)> StatusPoruka;
    // The main window follows freshly loaded options (menu captions and items).
    std::function<void()> PrimeniOpcije;
    // The main window shows its barcode toolbar button or hides it.
    std::function<void(bool)> PrikaziDugmeBarkod;
};

StartServices& startServices();

// Loaders of options kept by the domain libraries (the open-item options of
// the ledger ...), run at their place near the end of every options load.
void registerOptionsLoader(const QString& key, std::function<void()> loader);
void unregisterOptionsLoader(const QString& key);
void runOptionsLoaders();

} // namespace vrk::app
