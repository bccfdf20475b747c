#pragma once
// The control list of invoice posting: the posted invoices of a period (and
// location) whose posting is incomplete (no ledger lines, no goods-ledger
// document, no row in the book of issued invoices), and the amounts that
// disagree with that book.  The search is apart from the dialog and the
// report window, so that it runs without a screen.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk::ado {
class Connection;
}

namespace vrk::invoicing {

struct ParametriKontrole
{
    QString objekat;     // empty: every location
    QString odDatuma;    // empty: no period at all
    QString doDatuma;    // empty: up to today
    QString odstupanje;  // the allowed difference; a decimal comma is read as a point
};

struct NalaziKontrole
{
    // Nine columns each: table 1 Objekat, Dokument, Datum, Partner,
    // Protokol, Fin, " ", Robno, Ira; table 2 Objekat, Dokument, Datum,
    // Partner, Protokol, Iznos, Iznos2, Razlika, Ira.
    QList<QStringList> nedostaje;
    QList<QStringList> razlike;
};

namespace kontrola {
inline const QString kFormat1 = QStringLiteral("<1240|<2000|<1240|<1240|<1240|^850|^850|^850|^850");
inline const QString kZaglavlje1 = QStringLiteral("Objekat|Dokument|Datum|Partner|Protokol|Fin| |Robno|Ira");
inline const QString kFormat2 = QStringLiteral("<800|<1100|<1240|<1240|<1240|>1200|>1200|>1200|>850");
inline const QString kZaglavlje2 = QStringLiteral("Objekat|Dokument|Datum|Partner|Protokol|Iznos| Iznos2|Razlika|Ira");
} // namespace kontrola

// usluge: the service invoices (RacunU0) instead of the goods invoices.
// False with the reason in *greska when a value does not parse or a query
// fails; the findings are then incomplete.
bool kontrolisiFakture(ado::Connection& c, bool usluge, const ParametriKontrole& p, NalaziKontrole& out,
                       QString* greska);

} // namespace vrk::invoicing
