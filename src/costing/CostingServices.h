#pragma once
// What the costing library installs at start: the window that shows a
// costing's recapitulation.

namespace vrk::costing {

void registerServices();

} // namespace vrk::costing
