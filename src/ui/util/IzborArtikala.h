#pragma once
// What the item pickers share: the group and category boxes filled from
// the category table, and the narrowing of an in-memory item list by a
// category or group and a search text.

#include "platform/ado/RecordsetTypes.h"

#include <QtCore/QString>

class QComboBox;

namespace vrk::ado {
class Connection;
class Recordset;
} // namespace vrk::ado

namespace vrk::ui {

// Fills `box` with the categories of a level (2 groups, 4 categories) as
// "code name" with the code as item data, or with the categories of the
// group `grupa` (codes that begin with it and are two digits longer); puts
// `sve` with data 0 on top and selects it.  A table that cannot be read
// leaves only the top entry.
void puniKategorije(QComboBox* box, ado::Connection& c, int nivo, const QString& sve, const QString& grupa = {});

// The rows of `lista` (fields Sifra, Naziv, Barkod, Kategorija, Grupa) that
// a category (else a group, 0 for none) and a search text let through,
// read left to right without grouping: in the category or group and with
// the text in the name, or with the trimmed text as the barcode, or with it
// as the id when it is a positive whole number.  The text is plain text.
ado::Bookmarks izaberiArtikle(const ado::Recordset& lista, qint32 kategorija, qint32 grupa, const QString& tekst);

} // namespace vrk::ui
