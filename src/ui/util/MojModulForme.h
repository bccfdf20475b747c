#pragma once
// Small helpers the forms call from their load and key events: the numeric
// key filter, the program font, Enter as Tab and key sending.

#include <QtCore/QString>

class QWidget;

namespace MojModul {

// Control characters and "0123456789/*-.," pass (true); any other character
// is cancelled (keyAscii set to 0, false).
bool FiltrirajBrojeve(int& keyAscii);
// The program font: empty on Serbian, Croatian, Bosnian and Latvian
// workstations (forms keep their own faces), "Tahoma" elsewhere.  Decided
// once per run.
QString ImeFontaPrograma();
// Same, with the workstation's language given (for the decision itself).
QString ImeFontaZaJezik(int qlocaleLanguage);
// Applies the program font to the form and its text boxes, labels, grids,
// list and combo boxes and check boxes.
void PostaviFontForme(QWidget* form);
// Moves the focus to the next control in tab order, as the Tab key would.
void PosaljiTab();
// Enter in the form's entry boxes, lists and check boxes moves on to the next
// control, as Tab does; buttons, grids and multi-line texts keep their Enter.
void EnterKaoTab(QWidget* form);
// Enter in the grid, on a cell or in the editor of the cell being typed,
// takes the cell's value and moves on to the next cell, as Tab does: one
// key per cell.  The grid's editors come and go, so the key is taken at
// the window, before them.
void EnterKaoTabUGridu(QWidget* form, QWidget* grid);
// Sends keys ("{END}", "{TAB}" ...) to the focused control; false when
// they could not be sent.
bool PosaljiTastereShell(const QString& keys, bool wait);

} // namespace MojModul
