#pragma once
// What the costing library installs at start: the window that shows a
// costing's recapitulation, and the dependent-costs dialog other documents
// open through the registry of forms.

namespace vrk::costing {

void registerServices();

} // namespace vrk::costing
