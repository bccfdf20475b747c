#pragma once
// Tables of the security component in the system database: users
// (secUsers, whose ID and Name other parts of the program read), their
// rights by key and level (secRights) and the audit trail (secAudit).

namespace vrk::ado {
class Connection;
}

namespace vrk::security::SecuritySchema {

// Creates the tables that are missing; true when all exist afterwards.
bool ensure(ado::Connection& connection);

} // namespace vrk::security::SecuritySchema
