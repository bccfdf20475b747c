#pragma once
// The period's date pickers of the sales windows: named, with their tooltip,
// shown as "dd.MM.yyyy" with a calendar to pick from.

class QDateEdit;
class QWidget;

namespace vrk::retail {

QDateEdit* poljeDatuma(QWidget* roditelj, const char* ime, const char* savet);

} // namespace vrk::retail
