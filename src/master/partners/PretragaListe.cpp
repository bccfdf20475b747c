/*
 * Finds the row by a linear scan that reads rows by index, so the cursor moves once, at the end.
 */
#include "master/partners/PretragaListe.h"

#include "platform/ado/Recordset.h"

namespace vrk::master {

void traziPocetak(ado::Recordset* rs, const QString& kolona, const QString& tekst)
{
    if (!rs || !rs->isOpen() || rs->recordCount() == 0)
        return;
    const int k = rs->field(kolona).index();
    if (k < 0)
        return;
    if (!tekst.isEmpty())
        for (qint64 p = 0; p < rs->recordCount(); ++p)
            if (rs->valueAt(p, k).toString().startsWith(tekst, Qt::CaseInsensitive)) {
                // Rows are indexed from 0 here, while absolute positions count from 1.
                rs->setAbsolutePosition(p + 1);
                return;
            }
    rs->moveFirst();
}

} // namespace vrk::master
