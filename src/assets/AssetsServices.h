#pragma once
// What the fixed-asset library adds to the program at start: its windows in
// the registry of forms and its upgrade of older books.

#include <QtCore/QList>

namespace vrk::db {
struct UpgradeStep;
}

namespace vrk::assets {

void registruj();
// The exact rate of the tax depreciation groups: an older book's whole
// number column becomes a money column on the server.
QList<db::UpgradeStep> upgradeSteps();

} // namespace vrk::assets
