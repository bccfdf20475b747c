#pragma once
// The open-item dialogs and windows installed as the engine's forms.

namespace vrk::openitems {

// Installs the ageing-limit and letter-text dialogs and the breakdown
// window for the engine; called once at start-up.
void registrujForme();

} // namespace vrk::openitems
