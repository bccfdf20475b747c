#pragma once
// Printing a rendered document.  Only printing needs a printer: preview and
// file outputs work on a computer without one.

#include <QtCore/QString>

class QPrinter;

namespace vrk::reports {

class Document;

// True when the system has at least one printer installed.
bool hasPrinter();
// Prints the pages the printer's range asks for (all by default), each on
// paper of its own size; copies as the printer is set.  An incomplete
// document is refused.
bool printDocument(const Document& document, QPrinter& printer, QString* error);

} // namespace vrk::reports
