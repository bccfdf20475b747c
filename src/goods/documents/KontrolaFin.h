#pragma once
// The control of the goods ledger against the general ledger: goods
// documents missing in the ledger, ledger lines on the stock account with no
// goods document, and documents whose value differs from the ledger's by
// more than a tolerance (the routine spUporediRobnoGK over the view
// SumaRobnihDok).  The rows are made here; the form prints them.

#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace vrk::ado {
class Connection;
}
namespace vrk::reports {
class TableDocument;
}

namespace vrk::goods {

struct KontrolaFinUslovi
{
    QString objekat;    // empty: every location
    QString konto;      // the stock account of the ledger lines
    QString odDatuma;   // texts as typed; empty from-date: no date limit
    QString doDatuma;
    Money tolerancija;
    int po = 0;         // 0 by document number, 1 by posting key
};

struct KontrolaFinNalaz
{
    QList<QStringList> tabela1;   // sections 1 and 2
    QList<QStringList> tabela2;   // section 3
    Money ukupnoUlaz, ukupnoIzlaz;
};

// False when a query failed; the control then ends without a report.
bool KontrolaFin(ado::Connection& c, const KontrolaFinUslovi& u, KontrolaFinNalaz& n);

// The report on the print surface: both tables and the total difference.
void StampajKontroluFin(reports::TableDocument& d, const KontrolaFinNalaz& n, const QString& objekat,
                        const QString& konto);

// Registers the routine spUporediRobnoGK (parameters pKonto, pObjekat,
// pmToler), which makes the view SumaRobnihDok where it is missing.
void registrujSpUporediRobnoGK();

} // namespace vrk::goods
