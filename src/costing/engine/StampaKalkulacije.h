#pragma once
// What a costing print prints: the report layout of the costing and of its
// receipt or delivery note, their titles, the "jeUvoz" mark and the query
// the reports read.  Pure decisions over what the editor knows, so that the
// choice is the same wherever a costing is printed.

#include "platform/ado/Dialect.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::costing {

// The conditions of one print that decide the costing's layout.
struct UsloviStampe
{
    qint32 tip = 0;              // the engine's type: above 121 a wholesale costing
    qint32 promena = 0;          // the editor's document type
    bool landscape = false;      // "Štampa po širini papira (Landscape)"
    bool zavisniTroskovi = false;  // the costing has dependent-cost rows
    bool ambalaza = false;       // packaging module
    bool pumpa = false;          // fuel-pump module
    QString objekat;             // the engine's location
    qint32 tipkPdv = 0;          // the header's input-VAT book type
    qint32 tipObjekta = 0;       // the receiving location's type
    qint32 tipCeneObj = 0;       // and its price type
    bool hotel = false;          // and its hotel flag
};

// A report to show: its name in the goods definitions, its title and
// whether "jeUvoz" = "1" goes with it.
struct IzvestajStampe
{
    QString naziv;
    QString naslov;
    bool jeUvoz = false;
};

// The costing document's report.  pitajPumpu is asked only where the
// fuel-pump layout is possible, and answers whether to use it.
IzvestajStampe izvestajKalkulacije(const UsloviStampe& u, const std::function<bool()>& pitajPumpu);

// The title every costing document prints: the type's name and " br.".
QString naslovKalkulacije(const QString& nazivPromene);

// The receipt (type 110) or delivery note of a costing, by the working year.
IzvestajStampe izvestajOtpremnice(qint32 promena, int godina, bool ceneNaOtpremnici);

// The condition of the report query: one costing or those of a selection.
QString uslovStampe(const QList<qint32>& brojevi);

// The report query of costings under a condition.
struct UpitStampe
{
    QString tabela0;            // "KalkMP" or "Kalk"
    bool unosNaziva = false;    // article names typed into the lines (form A)
    bool struktura06 = true;    // the tables have the second VAT amount
    bool struktura25 = false;   // and the third (the rates of 2025)
    qint32 promena = 0;         // the editor's document type
    int redosled = 0;           // wholesale line order: 0 line, 1 id, 2 code, 3 barcode
    QString uslov;              // from uslovStampe
    ado::Dialect dialect = ado::Dialect::Sqlite;
    bool paketi = false;        // whole packages per line (server database, some clients)
};
QString upitStampeKalkulacije(const UpitStampe& u);

// Whether the costing numbered broj has a receipt record (the table
// tabela0 + "Z" may be missing: no record then).
bool PostojiZapisnik(ado::Connection& con, const QString& tabela0, qint32 broj);
// The rows the receipt record prints: each record line with its costing's
// header and its article's barcode and name.
QString upitZapisnika(const QString& tabela0, qint32 broj);

} // namespace vrk::costing
