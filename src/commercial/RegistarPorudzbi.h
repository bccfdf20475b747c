#pragma once
// The order forms this library registers with the registry of forms.

namespace vrk::commercial {

void registrujForme();

} // namespace vrk::commercial
