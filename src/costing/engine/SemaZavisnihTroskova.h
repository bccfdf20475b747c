#pragma once
// The template of dependent procurement costs (table Ztr0): per document
// type the cost rows the cost dialog offers, with the accounts the ledger
// posting of those rows uses.  A type gets the chart's default rows on its
// first use, and a template older than the lower-rate import VAT row gets
// that row as its third.

#include "db/SchemaUpgrade.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::costing {

struct RedSemeTroskova
{
    int RedBroj = 0;
    QString Opis;
    QString Konto;
    QString KontoTrosak;
    bool Aktivan = false;
    bool OsnovPDV = false;
    bool OsnovCarina = false;
    bool PDV = false;
};

// The default rows of a type: twelve on the new chart, eleven on the old
// one; the supplier rows take the supplier account given.
QList<RedSemeTroskova> podrazumevanaSema(bool noviKontniPlan, const QString& kontoDobavljaci);

// Creates Ztr0 when the database lacks it, and gives KalkZtr the debit
// account and VAT flag columns when it lacks them.
bool napraviTabeluSeme(ado::Connection& con, QString* why = nullptr);

// The template rows of the type in their order, made first where the
// table, the type's rows or the lower-rate VAT row are missing.
bool pripremiSemu(ado::Connection& con, int promena, bool noviKontniPlan, const QString& kontoDobavljaci,
                  QList<RedSemeTroskova>& sema, QString* why = nullptr);

// The upgrade step that gives an older firm-year the template table.
db::UpgradeStep semaTroskovaStep();

} // namespace vrk::costing
