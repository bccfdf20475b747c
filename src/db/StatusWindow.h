#pragma once
// The status window of a schema check as the database helpers see it: a
// list of lines the user follows while a long check runs.  The program
// installs a factory over its status form; without one the lines go to the
// main window's status text (the installed progress display), and nothing
// is shown modally.

#include <QtCore/QString>
#include <functional>
#include <memory>

namespace vrk::db {

class StatusWindow
{
public:
    virtual ~StatusWindow() = default;
    // Appends a line, shows the window when hidden and lets it paint.
    virtual void addLine(const QString& text) = 0;
    // Hides the window and unloads it.
    virtual void close() = 0;
    // Shows the window modally and returns once the user has closed it.
    virtual void showModal() = 0;
};

using StatusWindowFactory = std::function<std::unique_ptr<StatusWindow>()>;

// Installs the factory; an empty one removes it.
void installStatusWindowFactory(StatusWindowFactory factory);
// A new window, or nullptr when no factory is installed.
std::unique_ptr<StatusWindow> createStatusWindow();

} // namespace vrk::db
