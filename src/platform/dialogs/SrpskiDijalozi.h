#pragma once
// The standard dialogs (files, fonts, printing, the buttons of message and
// input boxes) in Serbian: Qt's own translation of its dialogs where the
// system has one for the program's language, otherwise the texts the
// program supplies here.  Installed once at start.

class QCoreApplication;
class QTranslator;

namespace vrk {

// Installs the translation on the application; answers whether Qt's own
// was found (false: the program's texts are in use).
bool postaviSrpskeDijaloge(QCoreApplication* app);

// The program's own texts, for a caller (or a test) that installs them itself.
QTranslator* noviPrevodilacDijaloga(QCoreApplication* parent);

} // namespace vrk
