#pragma once
// The columns the count and levelling tables of an older book lack: the
// count flag, amount and article group of a header, the book price and
// supplier of a count line, the book side, purchase price and percentage
// of a levelling line.  The optional name columns are not among them: they
// come only when the user asks for them in the editor.

#include "db/SchemaUpgrade.h"

namespace vrk::db {

UpgradeStep kolonePopisaStep();

// Adds the name columns (Naziv, Jm, Barkod, Artikal) that the line table
// lacks, one statement each; true when all four are there afterwards.
bool dodajKoloneNaziva(ado::Connection& con, const QString& tabela);

} // namespace vrk::db
