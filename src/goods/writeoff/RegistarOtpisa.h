#pragma once
// Puts the write-off window into the registry of forms.

namespace vrk::goods {

void registrujOtpis();

} // namespace vrk::goods
