#pragma once
// Registers the generic dialogs that other libraries open by name (the
// browse window, the find dialog) in the registry of forms.

namespace vrk::ui {

void registrujForme();

} // namespace vrk::ui
