#pragma once
// What the program installs before its start: the message boxes of the
// program, and for the engines below it the services only this level can
// give (closing forms, the main window, the status panel, the calculator).

namespace vrk::app {

void installProgramServices();

} // namespace vrk::app
