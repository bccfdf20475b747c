#pragma once
// What the main window shows of the program options: after every options
// load the menu items that follow an option are set from it.

class QMainWindow;

namespace Module1 {

// The customer-order item of the commercial reports takes its warehouse-
// system caption, the service-invoicing item of the ledger menu is shown
// for the F7 key's service invoices, and the two start-up cache items get
// their check marks.  A caption or item set once stays until the window
// is built again: the options never take them back.
void PrimeniOpcije(QMainWindow& glavna);

} // namespace Module1
