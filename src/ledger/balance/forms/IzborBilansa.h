#pragma once
// The report list of the balance editors: one item per row of Bilansi, its
// description, " - " and its code, the code kept beside the item so that a
// code of one character stays itself; and the report-list editor opened
// modally from their "..." buttons.

class QComboBox;
class QWidget;

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

// False when the reports cannot be read; an empty list when none is defined.
bool napuniBilanse(ado::Connection& con, QComboBox& cbo);
// The report-list editor over the caller, until the user closes it.
void urediBilanse(QWidget* roditelj);

} // namespace vrk::ledger
