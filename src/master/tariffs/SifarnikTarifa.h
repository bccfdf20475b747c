#pragma once
// The data side of the tax-tariff code list: the rows of table Tarife as
// the list edits them, the dated rates of one tariff (TarifeStope, made
// with its rates when an older database lacks it), the share of VAT in a
// price that includes it, and the rule applied before a tariff is saved.
// No widgets.

#include <QtCore/QString>

class QVariant;

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::master::SifarnikTarifa {

// The dated rates when the working database lacks them: the table with the
// rates of every tariff.  False when it is still missing.
bool PripremiStope(ado::Connection& con);

// Opens rs on the columns the list edits of every row of Tarife, editable
// (optimistic, every row re-read after its save).
bool OtvoriTarife(ado::Connection& con, ado::Recordset& rs);

// The dated rates of the tariff, oldest first.
bool OtvoriStope(ado::Connection& con, ado::Recordset& rs, const QString& tarifa);

// Whether the working year has dated rates (2013 and later).
bool ImaStope(const QString& godina);

// The share of VAT in a price that includes it, r × 100 / (100 + r), to
// three decimals rounded half to even ("17,355" for 21); empty for 0.
QString PreracunataStopa(const QVariant& stopa);

// Before a save: the republic rate is the total rate.
void PreUpisa(ado::Recordset& rs);

} // namespace vrk::master::SifarnikTarifa
