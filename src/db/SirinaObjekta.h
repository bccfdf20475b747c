#pragma once
// Location codes: their width in every column that holds one, and the
// upgrade that widens those columns in a book made when they were narrower.

#include "db/SchemaUpgrade.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::db {

// Most characters of a location code ("1001", "40410" are ordinary codes).
inline constexpr int kSirinaObjekta = 10;

struct KolonaObjekta
{
    QString table;
    QString column;
};

// Every column of the working database that holds a location code.
QList<KolonaObjekta> koloneObjekta();

// Widens every location column an existing book has narrower than
// kSirinaObjekta, all or nothing; a book already wide is left as it is.
// On the embedded database the tables are rebuilt with their rows, their
// references and the rows of the tables that refer to them; on the server
// the columns change in place and the views that read them are made again
// from their own definitions.  Progress goes to the status bar.
bool prosiriKoloneObjekta(ado::Connection& con, QString* why = nullptr);

// The upgrade step of an opening that runs prosiriKoloneObjekta.
UpgradeStep sirinaObjektaStep();

} // namespace vrk::db
