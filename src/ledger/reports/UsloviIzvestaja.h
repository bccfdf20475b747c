#pragma once
// The filter clauses the ledger reports share (trial balance, cards,
// breakdown): each appends its condition text with its values bound in
// order, and only when its value is set.  Every query appends them in its
// own order; the qualified forms name Promet's columns as "Promet.X", the
// unqualified ones (the trial balance, which reads one table) bare.
//
// A line without a due date counts as due on 1 January 2000 in every query
// and on both databases.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace vrk::ledger {

struct UslovSql
{
    QString tekst;
    QVariantList vrednosti;

    UslovSql& dodaj(const QString& deo, const QVariantList& v = {})
    {
        tekst += deo;
        vrednosti += v;
        return *this;
    }
    UslovSql& dodaj(const UslovSql& u) { return dodaj(u.tekst, u.vrednosti); }
};

namespace UsloviIzvestaja {

// "Promet.Datum BETWEEN ? AND ?" after the query's lead-in; the end covers its whole day.
void period(UslovSql& u, const QString& uvod, const QDate& od, const QDate& do_);
// Opening rows of a card: what was posted before the period.
void prePerioda(UslovSql& u, const QDate& od);
// Lines due on or before the limit; nothing when no limit was ever set.
void valuta(UslovSql& u, const QDate& doValute, bool postavljena);
// A profit centre (its own and its locations' codes, given as the quoted
// list the ledger object keeps), a range of units, or one unit; nothing
// without a unit.
void objekat(UslovSql& u, const QString& rj, const QString& rjDo, bool profitniCentar, const QString& objektiPC,
             bool kvalifikovan);
// The card form: lines of the rep, or of any partner with an invoice of the rep.
void putnikKartica(UslovSql& u, const QString& putnik);
// The plain form: lines posted with the rep.
void putnik(UslovSql& u, const QString& putnik);
void ruta(UslovSql& u, const QString& ruta);
void tipPartnera(UslovSql& u, int tip);
void kategorija(UslovSql& u, const QString& kategorija);
void kupacSifra(UslovSql& u, const QString& sifra, bool kvalifikovan);
void program(UslovSql& u, int programId, bool kvalifikovan);

// The codes of a quoted, comma-separated list ("'PC','01'"), apostrophes
// inside a code undoubled.
QStringList kodoviListe(const QString& lista);

} // namespace UsloviIzvestaja

} // namespace vrk::ledger
