#pragma once
// What the invoicing library installs at start: the discount-policy editor
// and the customer blocking list under their design names, the commercial
// supervisor menu's dispatcher, and the customer balance routine.
namespace vrk::invoicing {
void registerServices();
} // namespace vrk::invoicing
