#pragma once
// Small operations of the costing editor that read or write outside the
// costing's own lines: the day's remainder list of a location, the list of
// costings with unposted lines, the selling prices copied into the
// location's price list and the lines of a reclassification made from a
// bill of materials.  No widgets: the editor shows what these answer.

#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace vrk::ado {
class Connection;
}

namespace vrk::costing {

struct UpitSaVrednostima
{
    QString sql;
    QVariantList vrednosti;
};

// What entered the location on the day less what left it, per item and
// ledger price; items whose balance of the day is 0 are left out.  datum
// is the text the user typed: text that is no date matches nothing.
UpitSaVrednostima UpitPopisOstatka(const QString& objekat, const QString& datum);

// The headers of the editor's type that have at least one line not yet
// posted (posting key 0), with the partner's code, name and tax number,
// ordered by document number.  tabela0 is the editor's own line table.
QString UpitNeproknjizenihKalkulacija(const QString& tabela0, qint32 promena);

// ---- prices into the price list ---------------------------------------------------

struct PrepisCena
{
    bool uspeh = false;
    qint64 izmenjeno = 0;
    qint64 novo = 0;
};

// Writes the selling prices of costing broj (lines of tabela0) into price
// list cenovnikId: a differing price is updated, a missing item added, in
// one transaction, so a failure leaves the list as it was (the reason in
// the connection's errors).  With saPdv the price carries the line's VAT
// rate, rounded half to even to 2 decimals.  An item on several lines takes
// the price of its last line.
PrepisCena PrepisiCeneUCenovnik(ado::Connection& con, const QString& tabela0, qint32 broj, const QString& cenovnikId,
                               bool saPdv);

// True when the price list is kept with VAT (Cenovnici.SaPdv).
bool CenovnikSaPdv(ado::Connection& con, const QString& cenovnikId);

// ---- reclassification from a bill of materials --------------------------------------

struct StavkaReklasacije
{
    qint32 sifra = 0;
    double kolicina = 0;
    Money cena;      // the price the line is written at
    Money fakCena;   // the supplier price (the picker's)
    QString tarifa;
    double stopa = 0;
    QString artikal;
};

// Writes the lines of a new reclassification costing broj into tabela0:
// the composite first (its quantity as given, negative), then the
// components of non-zero quantity, numbered 1, 2, ... without gaps; in one
// transaction.  False, nothing written, when a line failed.
bool UpisiReklasaciju(ado::Connection& con, const QString& tabela0, qint32 broj, const StavkaReklasacije& sastav,
                      const QList<StavkaReklasacije>& delovi);

} // namespace vrk::costing
