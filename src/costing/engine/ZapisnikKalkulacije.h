#pragma once
// Writing the receipt record of a costing: what was received of each line
// and the surplus or shortage that follows, with a reason.

#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
}

namespace vrk::costing {

struct RedZapisnika
{
    qint32 sifra = 0;
    double kolicina = 0;
    double primljeno = 0;
    double visak = 0;
    double manjak = 0;
    Money cena;
    QString razlog;
};

// The rows the record dialog hands back (maps named by the record's
// columns), empty values read as 0 or empty text.
QList<RedZapisnika> redoviZapisnika(const QVariantList& vraceno);

// Replaces the record of costing broj in tabelaZ ("KalkMPZ", "KalkZ") by the
// rows that show a surplus, a shortage or a reason, numbered from 1 in the
// given order, in one transaction.  When no row shows any, nothing is
// written and the stored record stays.  The number of rows written, -1 on
// a database error (nothing changed; the error stays on the connection).
int UpisiZapisnik(ado::Connection& con, const QString& tabelaZ, qint32 broj, const QList<RedZapisnika>& redovi);

} // namespace vrk::costing
