/*
 * Adds up twelve money columns over the rows the recordset walks, pairing each column name with a
 * member of the result through a table.
 */
#include "retail/tillclosings/ZbirZakljucenja.h"

#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"

namespace vrk::retail::zakljucenja {

bool saberiZakljucenja(ado::Recordset& rs, ZbirZakljucenja& z)
{
    // Sums left from an earlier call are cleared, so an empty recordset gives zeros and true.
    z = {};
    if (rs.recordCount() == 0)
        return true;
    const std::pair<const char*, Money ZbirZakljucenja::*> polja[] = {
        {"Total", &ZbirZakljucenja::total},     {"IznosA", &ZbirZakljucenja::iznosA},
        {"IznosB", &ZbirZakljucenja::iznosB},   {"IznosC", &ZbirZakljucenja::iznosC},
        {"PorezA", &ZbirZakljucenja::porezA},   {"PorezB", &ZbirZakljucenja::porezB},
        {"PorezC", &ZbirZakljucenja::porezC},   {"Popusti", &ZbirZakljucenja::popusti},
        {"Gotovina", &ZbirZakljucenja::gotovina}, {"Kartice", &ZbirZakljucenja::kartice},
        {"Cek", &ZbirZakljucenja::cek},         {"Kredit", &ZbirZakljucenja::kredit},
    };
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        for (const auto& [ime, clan] : polja) {
            const QVariant v = rs.value(QLatin1String(ime));
            // The walk stops here: if IznosB is null in row 2, total and iznosA already include
            // row 2 while the others hold row 1 only.
            if (v.isNull())
                return false;
            z.*clan += MojModul::NzIznos(v);
        }
    return true;
}

} // namespace vrk::retail::zakljucenja
