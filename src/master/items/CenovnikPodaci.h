#pragma once
// The data side of the price-list form: the two price-list tables made on
// first use in an older database, the lists for the chooser, the prices of
// one list joined with the items (written back to Cenovnik only and read
// again through the join, so a row typed with only an id and a price shows
// the item's code and name) and the saving of one price.

#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::master::cenovnik {

// The list every database gets with the tables.
inline const QString kOsnovni = QStringLiteral("VP");

struct Lista
{
    QString id;
    QString opis;
};

// Makes Cenovnici with the list "VP" when the database has neither a table
// nor a view of that name: an existing Cenovnik gets the column CenovnikID
// with "VP" in every row (its prices become the prices of "VP"), otherwise
// Cenovnik is made; locations without CenovnikID get it, warehouses set to
// "VP".  All of it or nothing.  False with why on a failure.
bool PripremiTabele(ado::Connection& con, QString& why);

// The lists in the order they were made (by id where the table has no date).
bool UcitajListe(ado::Connection& con, QList<Lista>& liste, QString& why);

// The chooser's text of a list: id, " | " and the description.
QString StavkaBiraca(const Lista& l);
// The list id a chooser text names: the text before its first "|", less the
// blank before it; a text without "|" names no list.
QString IdIzBiraca(const QString& tekst);

// Opens rs over the prices of the list, ordered by item code, with the
// columns Artikal, Sifra, Barkod, NazivArtikla, Jm, Cena, CenovnikID, SifraA.
bool OtvoriCenovnik(ado::Connection& con, const QString& listaId, ado::Recordset& rs, QString& why);

// Stands rs on the row whose Artikal equals the code exactly; false (rs
// where it was) when there is none.
bool NadjiArtikal(ado::Recordset& rs, const QString& artikal);

// Writes the price of the item (id sifra, code artikal) into the list open
// in rs: changes the item's row, or adds one and stands on it.
bool UpisiCenu(ado::Recordset& rs, const QString& listaId, const QString& artikal, qint32 sifra,
               const Money& cena, QString& why);

} // namespace vrk::master::cenovnik
