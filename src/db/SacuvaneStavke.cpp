#include "db/SacuvaneStavke.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <memory>

namespace vrk::db {

bool stavkeKaoSacuvane(ado::Connection& connection, const ado::Recordset& lines, const QString& table,
                       qint32 broj)
{
    if (table.isEmpty() || !lines.isOpen())
        return true;
    ado::Recordset sacuvano;
    if (!sacuvano.open(QStringLiteral("SELECT COUNT(*), SUM(Kolicina), SUM(Iznos) FROM %1 WHERE Broj = ?").arg(table),
                       connection, ado::CursorType::Static, ado::LockType::ReadOnly, {broj})
        || sacuvano.eof())
        return true;
    if (sacuvano.value(0).toLongLong() != lines.recordCount())
        return false;
    Money kolicina;
    Money iznos;
    const std::unique_ptr<ado::Recordset> red = lines.clone(ado::LockType::ReadOnly);
    if (!red)
        return true;
    for (bool ok = red->moveFirst(); ok && !red->eof(); ok = red->moveNext()) {
        kolicina += MojModul::NzIznos(red->value(QStringLiteral("Kolicina")));
        iznos += MojModul::NzIznos(red->value(QStringLiteral("Iznos")));
    }
    return kolicina == MojModul::NzIznos(sacuvano.value(1)) && iznos == MojModul::NzIznos(sacuvano.value(2));
}

} // namespace vrk::db
