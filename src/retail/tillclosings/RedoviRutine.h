#pragma once
// A till routine called with one day, its rows held in a client-side
// recordset that grids bind to and that can be walked and filtered.

#include <QtCore/QDate>
#include <QtCore/QString>

#include <memory>

class QSqlQuery;

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::retail::zakljucenja {

// The routine's rows, or nothing (the reason in the connection's errors).
std::unique_ptr<ado::Recordset> RedoviRutine(ado::Connection& con, const QString& rutina, const QDate& dan,
                                             int vremeCekanja);

// Rows read once into an in-memory recordset: amounts as money, the
// payment kind and counts whole, days as dates, the rest as text.
std::unique_ptr<ado::Recordset> UcitajRedove(QSqlQuery& q);

} // namespace vrk::retail::zakljucenja
