#pragma once
// The operator stamp (Operater) and the time of entry (SysDatum) that the
// documents, books and ledgers of an older working database may lack: one
// upgrade step adds what is missing and fills the stamp of posted costing,
// invoice and ledger rows from their goods-ledger lines.

#include "db/SchemaUpgrade.h"

#include <QtCore/QStringList>

namespace vrk::db {

// The tables that carry Operater, and those that also carry SysDatum.
QStringList tabeleSaOperaterom();
QStringList tabeleSaSysDatumom();

// Adds the columns where a table that exists lacks them (tables the
// database does not have are passed over), then fills Operater and SysDatum
// where they are empty from the goods-ledger lines of the same posting key
// (line tables also by item).  All in the frame's one transaction.
UpgradeStep operaterSysDatumStep();

} // namespace vrk::db
