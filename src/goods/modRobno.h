#pragma once
// Services of the goods module that the document forms share: the lock of a
// document already in the general ledger, and the document numbers of the
// rows a user selected in a list (which starts a batch run).

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
}
} // namespace vrk

namespace modRobno {

// A document whose posting key has lines in the general ledger is closed.
// Key 0 is never locked (no query runs).  When the ledger cannot be read,
// *greska is set and the answer is true: a document is never taken for
// open because the test could not be made.
bool PostojiUFinansijskom(int protokol, bool* greska = nullptr);

// The Broj values of the grid's selected rows, in the order the user
// selected them; the list's own current row does not move.  Starts the
// batch run (SerijskaObrada), which it never ends itself.
QVariantList DajOznaceneBrojeve(vrk::ado::Recordset& lista, vrk::DataGrid& grid);

// Recomputes the moving-average purchase price of the outputs on the
// database side (routine robno_preracun_pnc, or robno_preracun_pncSviMagacini
// for every location); an empty location is asked for first and the
// answer is left in it.
void AzururajNabCeneMagacina(QString& objekat);

// Asks for a month and a location and posts the purchase value of the
// location's goods for that month into the general ledger on the database
// side (routine KnjiziNabVrMagacina, or KnjiziNabVrMagacinaMesec for every
// location: an empty location or "VP").
void KnjiziNabVrMagacina();

} // namespace modRobno
