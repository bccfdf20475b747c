#pragma once
// What the till's invoice print reads, free of widgets: the view
// RacuniMpSviC3, one row per line of a till document with its customer and
// article, in the form that matches whether names are typed on the lines;
// the documents' lines read from it, the view made when the database
// lacks it (an existing view is never replaced); and when the fuel fee
// question is asked.

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::retail::kasa {

inline constexpr char kPogledRacuna[] = "RacuniMpSviC3";

// The view's SELECT: with names on lines the name, unit, barcode and item
// id come from the line, otherwise from the article, so a line whose
// article was deleted prints with empty article columns.
QString tekstPogledaRacuna(bool unosNaziva);

// The condition of the documents printed: the selected ones in the order of
// the selection, else the current one.
QString uslovRacuna(const QList<qint32>& oznaceni, qint32 tekuci);

// Opens the lines of the documents (ordered by Broj and RedBroj); when the
// view is missing it is made in the form unosNaziva asks and read again.
// False with the reason in the connection's errors.
bool otvoriRacune(ado::Connection& con, const QString& uslov, bool unosNaziva, ado::Recordset& out);

// The fuel fee is asked about for a pump's location "1" after 1 April 2015.
bool pitatiZaNaknadu(bool pumpa, const QString& objekat, const QDate& datum);

} // namespace vrk::retail::kasa
