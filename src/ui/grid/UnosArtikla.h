#pragma once
// The article-code entry over a document form's line grid: the form's box
// txtArtikal (and, where wished, mskNaziv) is laid exactly over the current
// row's code (and name) cell of grdStavke while the user types a code.
// Controls are found by name, so any form with them can use it.

class QWidget;

namespace Module1 {

// Shows the entry over the current row.  keyCode: the character that
// opened it (0 for none); codeOnly: only the code box.
void PrikaziUnosArtikla(QWidget* form, int keyCode, bool codeOnly);
// Moves a shown entry onto the current row (row 0 when there is none),
// each box keeping its left edge: the code box over the code cell, the name
// box over the next two cells.
void PomeriUnosArtikla(QWidget* form);
// Empties and hides both boxes and gives the focus back to grdStavke.
void SakrijUnosArtikla(QWidget* form);
// Empties and hides both boxes where the focus is; nothing typed in them
// is taken any more.
void OdbaciUnosArtikla(QWidget* form);
// The entry belongs to the line it was shown for: the boxes are shown, the
// grid still holds that document's lines open for entry and its cursor is
// on that line.  A form takes what the boxes hold only then; otherwise it
// drops the boxes (OdbaciUnosArtikla) and writes nothing.  The boxes also
// go by themselves when the grid's lines are read anew, when the form's
// navigator acts (the lines closed, another document), and on Esc in the
// grid or one of its cells.
bool UnosArtiklaNaSvomRedu(QWidget* form);

} // namespace Module1
