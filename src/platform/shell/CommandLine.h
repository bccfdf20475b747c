#pragma once
// A command line given as one text, cut into arguments the way the
// programs it was written for read it: blanks separate arguments, double
// quotes keep blanks inside one argument and are themselves dropped
// ("/O /\"Ana Kos\" /FIOKA" gives "/O", "/Ana Kos", "/FIOKA").

#include <QtCore/QStringList>

namespace vrk::shell {

QStringList splitCommandLine(const QString& commandLine);

} // namespace vrk::shell
