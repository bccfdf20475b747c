#pragma once
// The system database (VRKSys): firms, their fiscal years, which users may
// open which firm, the settings rows, configuration records and their
// template, and the security component's tables.  There is no installer and
// no template file here, so the administration program creates it, and the
// choice of firm and year brings an older one up to date.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}
namespace vrk::db {
class TableDef;
}

namespace vrk::app::SystemSchema {

// Firma as the system database holds it; withConfiguration false gives the
// one-row copy a working database keeps (no Konfiguracija).
db::TableDef firma(bool withConfiguration = true);
db::TableDef godine();
db::TableDef usersFirma();
db::TableDef ini();
// OpcijeVrk (configurations) and Opcije (their template) share the columns.
db::TableDef configurations(const QString& tableName);

// What the bank-statement import learns, kept for every firm and year:
// posting rules by counter-party name and purpose, accounts per
// counter-party giro account, and the journal type of each own account.
db::TableDef eBankaPravila();
db::TableDef eBankaKontaPoRacunu();
db::TableDef eBankaRacuni();
// Makes each of the three that is missing, with the columns an older one
// lacks; true when all are there afterwards.
bool ensureBankStatementTables(ado::Connection& connection);

// Creates every table that is missing (and the columns an older one lacks)
// and the template row of Opcije; true when all are there afterwards,
// otherwise *error says what failed.
bool create(ado::Connection& connection, QString* error = nullptr);

// The upgrade of Firma and Godine the choice runs on every start: each
// missing group of columns is added, in order, in one transaction with its
// follow-up update.  False on the first group that fails (the connection's
// errors say why); *added counts the groups added.
bool upgradeFirmaGodine(ado::Connection& connection, int* added = nullptr);

} // namespace vrk::app::SystemSchema
