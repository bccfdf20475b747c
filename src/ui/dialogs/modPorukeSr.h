#pragma once
// The standard message box with Serbian captions on its buttons ("U redu",
// "Odustani", "Prekini", "Ponovi", "Zanemari", "&Da", "&Ne"); same styles
// and answer codes as the standard box.

#include <QtCore/QString>

namespace modPorukeSr {

int PrikaziPorukuSr(const QString& prompt, int buttons = 0, const QString& title = QString());
// The captions of the style's buttons, joined by ";" in button order.
QString NatpisiDugmadi(int buttons);

} // namespace modPorukeSr
