// The discharge of a transfer in the sending location, made from the
// transfer the list stands on; the list then stands on the discharge.
#include "costing/documents/frmKalkMp.h"

#include "costing/engine/Razduzenje.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include <QtWidgets/QTabBar>

namespace vrk::costing {

qint32 frmKalkMp::KreirajRazduzenje()
{
    if (!rs0 || rs0->bof() || rs0->eof() || !conn1)
        return 0;
    const qint32 n = costing::KreirajRazduzenje(*conn1, Tabela0, rs0->value(QStringLiteral("Broj")).toInt());
    if (n == 0)
        return 0;
    if (OtvoriKalkulacije()
        && !rs0->find(QStringLiteral("Broj = %1").arg(n), 0, ado::SearchDirection::Forward, ado::FindStart::First))
        rs0->moveLast();
    tbsOpcije_Click(tbsOpcije->currentIndex());
    return n;
}

} // namespace vrk::costing
