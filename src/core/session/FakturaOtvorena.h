#pragma once
// The run's flag that a goods or service invoice entry form is open
// (FakturaOtvorena): the automatic posting then writes the invoice's sales
// representative into its journal lines.  Set by the invoice forms.

namespace vrk::app {

bool& FakturaOtvorena();

} // namespace vrk::app
