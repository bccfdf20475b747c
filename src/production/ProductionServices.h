#pragma once
// What the production library adds to a run: the upgrade of an older
// book's norms and compositions, the routines of work orders and
// compositions, and its windows in the registry of forms.

namespace vrk::production {

void registerServices();
void registrujForme();

} // namespace vrk::production
