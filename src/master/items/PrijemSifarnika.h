#pragma once
// The item master received from the file the export saved, as both item
// forms offer it: the file and the right checked, the questions asked, the
// table replaced all or nothing, the outcome told.

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::master {

// pusti lets the form go of its lists before the table changes.  True when
// the item master was received.
bool PrimiSifarnikIzFajla(ado::Connection& con, const std::function<void()>& pusti);

} // namespace vrk::master
