#pragma once
// Leaving the lines of a costing: once every line has been recomputed, the
// header's invoice amount and input VAT are filled from the lines when the
// header has none, or compared with them, and a difference beyond the
// tolerance is shown as a warning.  An internal transfer always takes the
// value of its lines at supplier prices and no VAT.  Nothing here refuses
// anything: the header and the lines stay as they are.  The posting checks
// the invoice amount the same way and refuses a costing whose amount differs.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace vrk::ado {
class Recordset;
}

namespace vrk::costing {

class Kalkulacija;

// The header values leaving reads.
struct ZaglavljeStavki
{
    QVariant Iznos;  // a null amount is neither filled nor compared
    Money IznosPDV, IznosPDV2, IznosPDV3;
    bool CeneFazno = false;
    QString Objekat;
    QDate Datum;
};

ZaglavljeStavki ProcitajZaglavljeStavki(const ado::Recordset& rs0);

struct IshodIzlaza
{
    // Header columns to write, in order; empty when nothing is written.
    QList<QPair<QString, QVariant>> izmene;
    // Warnings, each shown in its own box.
    QStringList poruke;
};

// The engine holds the totals of the recomputed lines.
IshodIzlaza IzlazIzStavki(const ZaglavljeStavki& z, const Kalkulacija& k, bool interni);

// The header's invoice amount against the lines' totals, as the posting
// checks it: the message leaving the lines shows for it (the amount "cannot
// be posted until this is corrected"), or empty when the amount agrees, is
// empty or 0 (filled from the lines), or the document is internal.
QString RazlikaIznosaFakture(const ZaglavljeStavki& z, const Kalkulacija& k, bool interni);

// Writes the changes into the current header row at once; false when the
// row refused them (they are then cancelled).
bool UpisiZaglavljeStavki(ado::Recordset& rs0, const IshodIzlaza& ishod);

} // namespace vrk::costing
