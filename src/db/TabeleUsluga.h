#pragma once
// The service-invoice heads and lines (RacunU0, RacunU) in an older book.
// Before they had tables of their own, service invoices were goods invoices
// of location '40': a book without the tables gets them with those
// documents copied over by the columns both shapes have.  A book that has
// them gets the columns it lacks.  The unique index on the document number
// is made only where no number repeats: the repeats are named in the status
// window and the log, and the index waits for the next opening.

#include "db/SchemaUpgrade.h"

#include <QtCore/QStringList>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

// Runs in the caller's transaction (or its own).  *ponovljeni receives the
// document numbers that keep the unique index from being made.
bool pripremiTabeleUsluga(ado::Connection& con, QString& why, QStringList* ponovljeni = nullptr);

UpgradeStep tabeleUslugaStep();

} // namespace vrk::db
