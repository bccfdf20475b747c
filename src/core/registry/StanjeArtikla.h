#pragma once
// The stock browser of the whole program, reached from every library: the
// main menu, the toolbar and every form that lets the user look an item up
// in the stock open it here, by its registered name "frmStanje".

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace Module1 {

// Opens the one stock window, or brings it back, for the item and the
// location (both may be empty).  The window shown last is handed back to
// the opener, which shows it again with the new arguments; an opening that
// fails forgets it, so that the next call makes a new one.  modalno: an
// item picker that returns when the user has chosen.
void PrikaziStanjeArtikla(const QVariant& artikal = QVariant(), const QString& objekat = QString(),
                          bool modalno = false);

} // namespace Module1
