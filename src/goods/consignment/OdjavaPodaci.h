#pragma once
// The data side of consignment sales reports: the header and line tables
// (made where an older book lacks them, with the header 0), the next
// number, the reports of one consignment and consignor, the lines of one
// report, the item look-ups within an assortment, the fill from the posted
// till sales of the report's period and deleting a report with its lines.
// Widget-free.

#include "db/Money.h"

#include <QtCore/QString>
#include <optional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::goods::odjava {

bool PostojeTabele(ado::Connection& con);
// Makes Odjava0 and Odjava where they are missing and writes the header 0
// into a header table made now; all or nothing.
bool KreirajTabele(ado::Connection& con, QString& why);
// One above the highest report, 1 for none; -1 when it cannot be read.
int SledeciBroj(ado::Connection& con);

// The reports of the consignment and consignor, written to Odjava0 only.
bool OtvoriZaglavlja(ado::Connection& con, int komision, const QString& partner, ado::Recordset& rs, QString& why);
// The lines of one report with the item's code and name, written to Odjava only.
bool OtvoriStavke(ado::Connection& con, int broj, ado::Recordset& rs, QString& why);

// An assortment line as line entry takes it.
struct Artikal
{
    int sifra = 0;
    QString artikal;
    Money cena;
    Money nabCena;
    Money rabat;
};
// The first assortment line, of any consignment, of the item whose code is the text.
std::optional<Artikal> NadjiArtikal(ado::Connection& con, const QString& kod);
// Within the consignment's assortment: the item whose id is the number,
// else the one whose code is the number written out.
std::optional<Artikal> NadjiUKomisionu(ado::Connection& con, int komision, qint64 broj);

// Fills the report from its consignment's assortment and from the posted
// till sales of its period, every location: each assortment item the
// report lacks comes in with quantity 0 at the item's price; a line whose
// item sold takes the quantity and, when it is not 0, the average price
// (value over quantity, 4 decimals, half to even).  All or nothing.
bool UpisKomision(ado::Connection& con, int broj, QString& why);

// Deletes the report's lines and its header together; a failure deletes nothing.
bool Obrisi(ado::Connection& con, int broj, QString& why);

} // namespace vrk::goods::odjava
