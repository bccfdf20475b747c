#pragma once
// An outgoing goods document (invoice 225 or delivery note 226) made from
// the lines of costings: the line table gathered from one costing or summed
// over several, completed with the items' names and tariffs, and the writer
// that creates the document or adds the lines to the one already carrying
// the number.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
}

namespace vrk::costing {

// One row of the line table handed to the invoice writer.
struct StavkaRacuna
{
    qint32 sifra = 0;
    // Travels with the table; always empty.
    QString prazno;
    QString naziv;
    double kolicina = 0;
    Money cena;
    QString tarifa;
    // The tariff's rate; 21 for an item that is not found, null when the
    // item's tariff has no row of its own.
    QVariant stopa = 21.0;
    Money nabCena;
};
using StavkeRacuna = QList<StavkaRacuna>;

// The lines of costing broj (line table tabela0) in line order.  False on a
// database error.
bool StavkeKalkulacije(ado::Connection& con, const QString& tabela0, qint32 broj, StavkeRacuna& out);

// The selection of costings summed into one invoice, from the texts of the
// range dialog; empty when no part of it was filled.
struct UslovKalkulacija
{
    QString sql;
    QVariantList params;
    bool prazan() const { return sql.isEmpty(); }
};
// datum: a date in the program's format (text that is no date selects
// nothing); objekat: the leading characters of the locations; od/doBroja:
// one document number or a range of them (doBroja alone is ignored).
UslovKalkulacija UslovZbirnihKalkulacija(const QString& datum, const QString& objekat, const QString& odBroja,
                                         const QString& doBroja);

// The lines of the selected costings grouped by item and supplier price,
// quantities summed; each group carries the quantity-weighted selling and
// purchase price of its lines.
bool ZbirneStavke(ado::Connection& con, const QString& tabela0, const UslovKalkulacija& uslov, StavkeRacuna& out);

// Names, tariffs and rates of the rows' items.
bool DopuniArtikle(ado::Connection& con, StavkeRacuna& stavke);

enum class IshodRacuna { Kreiran, Dopisan, Odustao, Greska };

// Writes document dokument of type promena (225 invoice, 226 delivery note)
// for partner and objekat dated datum, or, when a document already carries
// the number (any type or location), offers to add the rows to it merged by
// item.  A new document takes its internal and document-number counters in
// the transaction that writes it; the extension is one transaction and
// moves no counter.  Every outcome is told to the user.
IshodRacuna KreirajRacun(ado::Connection& con, const StavkeRacuna& stavke, const QString& dokument, qint32 promena,
                         const QString& partner, const QString& objekat, const QDate& datum);

} // namespace vrk::costing
