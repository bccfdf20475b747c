#pragma once
// The program's run inside an application object already made: every
// library's services, the start sequence, the main window's event loop and
// the release of the run's objects.  The exit status of the program.

namespace vrk::app {

int pokreniProgram();

} // namespace vrk::app
