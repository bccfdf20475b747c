#pragma once
// The item category table as its editor keeps it: the upgrade of an older
// flat table to levels, the tariff column, and what the editor shows for
// each level (visible columns, drop-down lists, caption of the code).
// No widgets: the editor and the tests call these on a connection.

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk::ado {
class Connection;
}

namespace vrk::master {

namespace Kategorije {

// Levels as the editor's tabs number them.
enum Nivo { NivoKlase = 1, NivoGrupe, NivoPodgrupe, NivoKategorije, NivoBrendovi, NivoSezone, NivoKolekcije };

// The editor's recordset and the three drop-down lists.
QString upitSvih();
QString upitKlasa();
QString upitGrupa();
QString upitPodgrupa();

// The columns of the levelled table, in their order.
QStringList kolone();

// Makes the table ready for the editor, as its opening does: a table without
// Nivo is upgraded to levels, one without Tarifa gains it, a missing table is
// made.  Errors are reported (logged and shown) under "Kategorije.OtvoriDB";
// false when the table is not ready.
bool PripremiTabelu(ado::Connection& con);

// Turns an older flat table into the levelled one in one transaction: its
// rows become categories of class 1, class 1 "Roba" is added, the rows of the
// flat group table Grupe (when there is one) become groups of class 1.  A
// prefix longer than four characters stops it, the categories named in the
// report.  Errors are reported under "DodajKlaseGrupe" and roll back.
bool DodajKlaseGrupe(ado::Connection& con);

// Adds the tariff column to a levelled table that lacks it.
bool DodajPoljeTarifa(ado::Connection& con);

// What the grid shows on a level.
struct KoloneNivoa
{
    // Visible besides Nivo, Kategorija and Ime.
    QStringList vidljive;
    // Grid column -> drop-down list (1 classes, 2 groups, 3 subgroups).
    QHash<QString, int> padajuce;
    // Caption of the code column; empty keeps the field name.
    QString natpisSifre;
};
KoloneNivoa PodesiKolone(int nivo);

// Widths of the columns in twips.
QHash<QString, int> sirineKolona();

} // namespace Kategorije

} // namespace vrk::master
