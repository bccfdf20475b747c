#pragma once

namespace vrk::goods {

// "frmAmbal", "frmAmbal0" and "frmAmbal0.Sifarnik".
void registrujAmbalazu();

} // namespace vrk::goods
