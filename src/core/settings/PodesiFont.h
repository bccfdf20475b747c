#pragma once
// The program font (FontIme, FontVelicina, FontBold of the run state) in a
// shared-settings section: "Opsti" for the program, "Font <control>" for
// single controls.  Writing stores the three values; reading loads them, and
// a section without a font starts out with the font that was current.

#include <QtCore/QString>

namespace MojModul {

void PodesiFont(bool upis, const QString& sekcija = QString());

} // namespace MojModul
