#pragma once
// The VAT rate a tariff has on a date, from the dated rates of the working
// database (TarifeStope).  Years before 2013 had fixed rates.

#include "platform/core/Money.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace Module1 {

// The rate in percent; 0 when no rate of the tariff covers the date (or the
// date is empty).  A lookup that fails is reported (error log and box) and
// answers 0 with *ok false: a failure never passes for a rate of 0.
vrk::Money DajStopuPdv(const QString& tarifa, const QDateTime& datum, bool* ok = nullptr);

} // namespace Module1
