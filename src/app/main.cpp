// The program reads no arguments: everything it needs comes from its
// settings, found through XDG_DATA_HOME and XDG_CONFIG_HOME.
#include "app/Program.h"
#include "platform/core/ProcessHeap.h"
#include "platform/shell/PrivateFiles.h"

#include <QtWidgets/QApplication>

int main(int argc, char* argv[])
{
    vrk::shell::setPrivateFileCreationMask();
    vrk::keepFreedHeapMemory();
    QApplication app(argc, argv);
    return vrk::app::pokreniProgram();
}
