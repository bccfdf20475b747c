#pragma once
// The category editor, the goods-group explorers and dialogs and the item
// picture, registered by their design names.

namespace vrk::master {

void registrujFormeGrupa();

} // namespace vrk::master
