#pragma once
// The fixed-asset overviews without a window: the movement view OSKartice,
// the filters of the report window as a bound condition (and as the count
// sheets' filter text), and the statements of the overview and of the
// eight recapitulations.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::assets {

// One row per asset movement with the asset, its document and supplier,
// and an acquisition row from the register for an asset without an
// opening or acquisition line; an asset's rows sum to its register values.
// Made when missing.
bool PripremiOSKartice(ado::Connection& con);

struct FilterPregledaOS
{
    QString objekatOd, objekatDo;
    QDate od, doDatuma;  // no period without od
    QString invOd, invDo;
    QString partner;
    bool otudjenja = false;
    std::optional<int> promena;
    QString konto;
};

// " where ..." over the view under the alias osn, its values bound in
// *parametri; empty without any filter.
QString UslovPregledaOS(const FilterPregledaOS& f, QVariantList* parametri);
// The count sheets' filter (location, inventory numbers, supplier,
// account) as the report filters its own rows, values quoted.
QString FilterBlankoListe(const FilterPregledaOS& f);

QString UpitPregledaOS(const QString& uslov);
// The working table ObrAm of a recapitulation, a temporary table of the
// connection: made empty, then filled through the condition.
QStringList NaredbeRadneTabeleOS(const QString& uslov);

struct RekapitulacijaOS
{
    QString sql;
    // The grid columns rebound: column 0 and, for some, column 2.
    QString polje0, natpis0, polje2, natpis2;
};
// Options 0 to 7; 7 reads the view with the condition (with locations
// also their names).
RekapitulacijaOS RekapitulacijaPregledaOS(int opcija, bool poLokaciji, const QString& uslov);

} // namespace vrk::assets
