#pragma once
// The salesmen's web database, opened for one piece of work: the windows
// that read or mark its orders and documents ask here and close what they
// get.  When it cannot be reached the user is told why and nothing comes
// back; the caller then stops.

#include <memory>

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial {

// Opens WebKonekcija (built by modPrs::DajBazuWeb while it is empty).
std::unique_ptr<ado::Connection> OtvoriWebBazu();

} // namespace vrk::commercial
