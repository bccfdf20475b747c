#pragma once
// A recordset's own re-read command takes, in order, the values of the key
// its writer identifies the row by and then the recordset's extra values.
// A command written for another key (more or fewer '?' than that) cannot
// read the row: the connection does not send it, and keeps it here, so
// that a test that saves through such a recordset sees the fault by name.

#include <QtCore/QStringList>

namespace vrk::ado {

// "Tabela: naredba (N parametara, ključ A, B)" for each such command seen
// in this process, each once.
QStringList rereadCommandsThatDoNotFit();
void forgetRereadCommandsThatDoNotFit();

namespace detail {
void keepRereadCommandThatDoesNotFit(const QString& text);
}

} // namespace vrk::ado
