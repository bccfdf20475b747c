#pragma once
// What forms and tools of the lower libraries need of the main window,
// which lives in the program above them: the main window installs each
// hook when it is made and removes it when it goes.  Without a main window
// (an engine test, a companion) every helper takes the quiet fallback.

#include <QtCore/QString>

#include <functional>

class QMenu;
class QWidget;

namespace vrk::app {

struct GlavniProzorVeze
{
    // The next tick of the main timer comes at once (after a VAT book list
    // or the bank statements closed), then the timer runs at its minute.
    std::function<void()> Tajmer100;
    // Shows or hides the side bar; editors hide it to gain room.
    std::function<void(bool)> PrikaziLogo;
    // The check mark of "Pregled pre stampe": preview before printing.
    std::function<bool()> PregledPreStampe;
    // The image key of the toolbar button "tabela": "tabela" while the grid
    // tool is bound to a grid, "note" otherwise.
    std::function<void(const QString&)> DugmeTabela;
    // The table menu, shown by the main window as the context menu of
    // every grid in its forms; a grid elsewhere may show it too.
    std::function<QMenu*()> mnuTabela0;
    // The child form that has the focus; nullptr when none.
    std::function<QWidget*()> AktivnaForma;
    // Shows a list or document form as a maximised child of the main window.
    std::function<void(QWidget*)> PrikaziFormu;
};

GlavniProzorVeze& glavniProzor();

// The helpers callers use: each does nothing (or answers its default)
// while no main window installed the hook.
void Tajmer100();
void prikaziLogo(bool vidljiv);
bool pregledPreStampe();          // True without a main window
void dugmeTabela(const QString& kljucSlike);
QMenu* mnuTabela0();
QWidget* aktivnaForma();
// Without a main window the form shows as a window of its own, maximised.
void prikaziFormu(QWidget* forma);

} // namespace vrk::app
