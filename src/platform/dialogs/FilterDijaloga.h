#pragma once
// File-type filters as the program's callers write them, pairs of caption
// and patterns ("Fajl izvoda (*.txt)|*.txt|Xml fajlovi (*.xml)|*.xml", a
// caption's patterns joined by ";"), in the form Qt's file dialog reads:
// one "Caption (*.a *.b)" per pair, joined by ";;".  A filter without "|"
// is already in Qt's form and stays as it is.

#include <QtCore/QString>

namespace vrk {

QString qtFilterDijaloga(const QString& filter);

} // namespace vrk
