#pragma once
// A box that names a target bookkeeping offers, as it is typed, only the
// firms the user may open (the chooser's limit), never the others.

#include <QtCore/QString>

class QLineEdit;

namespace MojModul {

// Sets the box's completer to the user's firms; `osim` (a code) is left out.
void PonudiKnjigovodstva(QLineEdit* box, const QString& osim = QString());

} // namespace MojModul
