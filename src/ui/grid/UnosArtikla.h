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

} // namespace Module1
