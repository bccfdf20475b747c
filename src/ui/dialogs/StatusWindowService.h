#pragma once
// The status windows of the schema checks are status forms (frmStatus):
// installed once at start so that the database helpers, which show no
// windows themselves, get one.

namespace vrk::ui {

void installStatusWindowService();

} // namespace vrk::ui
