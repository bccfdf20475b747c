/*
 * Changes an order's status by compare and set: the expected status is part of the UPDATE's
 * condition, so check and write are one statement.
 */
#include "commercial/wms/StatusPorudzbe.h"

#include "platform/ado/Connection.h"

namespace vrk::commercial::wms {

IshodStatusa upisiStatus(ado::Connection& c, qint32 orderId, const QVariant& prikazan, const QVariant& novi)
{
    // In SQL "Status = NULL" matches no row, hence the separate statement with IS NULL.
    const bool bezStatusa = !prikazan.isValid() || prikazan.isNull();
    // An empty new status is bound as a null of type int.
    const QVariant vrednost = novi.isValid() && !novi.isNull() ? QVariant(novi.toInt()) : QVariant(QMetaType::fromType<int>());
    qint64 upisano = 0;
    const bool ok = bezStatusa
                        ? c.execute(QStringLiteral("UPDATE Porudzbe0 SET Status = ? WHERE OrderID = ? AND Status IS NULL"),
                                    {vrednost, orderId}, &upisano)
                        : c.execute(QStringLiteral("UPDATE Porudzbe0 SET Status = ? WHERE OrderID = ? AND Status = ?"),
                                    {vrednost, orderId, prikazan.toInt()}, &upisano);
    if (!ok)
        return IshodStatusa::Greska;
    // No row touched means the order has gone or holds another status.
    return upisano > 0 ? IshodStatusa::Upisan : IshodStatusa::Promenjen;
}

QString porukaPromenjene()
{
    return QStringLiteral("Porudžba je u međuvremenu promenjena, prikaz je osvežen.");
}

} // namespace vrk::commercial::wms
