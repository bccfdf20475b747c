#pragma once
// The filters several stock and sales windows offer alike: a list of the
// item categories of one level with an entry for all in front, the
// partners that supply at least one item, by which a typed supplier code
// is named, and the customer, place and salesman lists.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QSqlQuery;

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace MojModul {

// Runs a list's source on the working connection and hands each row over;
// false (the error cleared) when it cannot be read.
bool CitajListu(const QString& sql, const std::function<void(QSqlQuery&)>& red);

// Fills the list with the categories of the level (2 the groups, 4 the
// categories) in code order, each entry made of `polja` with the code as
// its data, and puts `sve` (data 0) in front, chosen.
void PuniNivoKategorija(QComboBox* box, int nivo, const QString& sve, const QStringList& polja);

// Opens (or reopens) the suppliers of the items, static and read-only.
void OtvoriDobavljace(std::unique_ptr<vrk::ado::Recordset>& rs, vrk::ado::Connection& con);

// What a supplier box shows for its text: "Svi dobavljači" when empty,
// else the supplier's name, or the message for a code that is no supplier.
QString NazivDobavljaca(const vrk::ado::Recordset* rs, const QString& sifra);

// The customer filters' lists: "Svi" (data 0) and the partner types, the
// partner categories as "name - code", the ratings; each from its table, and
// at the first table that cannot be read the rest stay empty.  False then.
bool PuniListeKupaca(QComboBox* tip, QComboBox* kanal, QComboBox* bonitet);
// "[SVA MESTA]" and the partners' places; "[SVI KOMERCIJALISTI]" and the
// salesmen as code, blank, name.  A table that cannot be read leaves its
// list with the first entry only.
void PuniMestaIPutnike(QComboBox* mesto, QComboBox* putnik);

} // namespace MojModul
