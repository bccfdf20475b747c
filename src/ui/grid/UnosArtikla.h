#pragma once
// The article-code entry over a document form's line grid: the form's box
// txtArtikal (and, where wished, mskNaziv) is laid exactly over the current
// row's code (and name) cell of grdStavke while the user types a code.
// Controls are found by name, so any form with them can use it.

class QLineEdit;
class QString;
class QWidget;

namespace Module1 {

// The code typed into an article box: the typed characters alone, without
// the prompts a code mask shows in the places not typed yet (nor its
// literals); empty when nothing is typed.
QString KodUnosaArtikla(const QLineEdit* code);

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

// The boxes stand over their line, that line has its article, and the code
// box still holds that article's code: the cell's code when the boxes were
// opened over it, or the code a form's accepted lookup left in the box
// (UnosArtiklaPrihvacen).  Leaving the box then is no new entry: looking
// the code up again would fill the line anew and lose what was typed on it
// after the code (its quantity, discount and prices).
bool UnosArtiklaNepromenjen(QWidget* form);
// A form's check of the code box calls this first: when the box still holds
// its line's own code (UnosArtiklaNepromenjen) nothing is looked up; the
// boxes stay over the line (or go, with sakrij), the keyboard goes back to
// the grid on `kolona` (the column the form's lookup goes on to; -1 keeps
// the current one) and the answer is true.  Otherwise false, and the form
// looks the code up as usual.
bool ZadrziArtikalReda(QWidget* form, int kolona, bool sakrij);
// The form's lookup took what the code box holds and filled the line with
// it: from now on the box holds that line's own code.
void UnosArtiklaPrihvacen(QWidget* form);

} // namespace Module1
