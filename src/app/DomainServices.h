#pragma once
// The services the domain libraries lend to the layers below them (schema
// upgrades of the working database, option loaders), installed once at start.

namespace vrk {

void registerDomainServices();

} // namespace vrk
