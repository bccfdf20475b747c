#pragma once
// A tariff at one VAT rate on every date a test uses: the tariff made when
// the database has none of that name, its rates replaced by the one rate
// from 2000 on.

#include "platform/ado/Connection.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace vrk::test {

inline bool postaviTarifu(ado::Connection& c, const QString& tarifa, int stopa)
{
    if (!c.scalar(QStringLiteral("SELECT COUNT(*) FROM Tarife WHERE Tarifa = ?"), {tarifa}).toInt()
        && !c.execute(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife) VALUES (?, ?)"), {tarifa, tarifa}))
        return false;
    return c.execute(QStringLiteral("DELETE FROM TarifeStope WHERE Tarifa = ?"), {tarifa})
           && c.execute(QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd) VALUES (?, ?, ?)"),
                        {tarifa, stopa, QDateTime(QDate(2000, 1, 1), QTime(0, 0))});
}

} // namespace vrk::test
