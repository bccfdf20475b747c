#pragma once
// What the open items add at start: their upgrade of older working
// databases and the engine under the name "clsIOS" for the libraries below.

namespace vrk::openitems {

void registerServices();

} // namespace vrk::openitems
