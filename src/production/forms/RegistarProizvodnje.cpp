#include "production/ProductionServices.h"

namespace vrk::production {

void registrujForme()
{
}

} // namespace vrk::production
