#pragma once
// Searches in combo and list boxes whose items begin with a code.

#include <QtCore/QString>

class QWidget;
class QComboBox;

namespace SearchModule {

// Index of the first item after startIndex (-1: from the top) whose text
// equals text (exact) or begins with it, ignoring letter case; the search
// wraps to the top up to startIndex.  -1 when none matches.  The control's
// selection is not changed.  control: a QComboBox or a QListWidget.
int TraziUListi(QWidget* control, const QString& text, int startIndex, bool exact);
// Selects the first item whose item data equals the number in text and
// returns its index; selects nothing and returns -1 when text is not a
// number or no item carries it.
int IzaberiPoItemData(QComboBox* combo, const QString& text);

} // namespace SearchModule
