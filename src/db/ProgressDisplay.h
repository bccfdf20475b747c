#pragma once
// The main window's status text and progress bar as the database helpers
// see them.  The main window installs its own display; without one nothing
// is shown, and the helpers work all the same.

#include <QtCore/QString>

namespace vrk::db {

class ProgressDisplay
{
public:
    virtual ~ProgressDisplay() = default;
    virtual void setStatusText(const QString& text) = 0;
    virtual void setProgressVisible(bool visible) = 0;
    virtual void setProgressMaximum(int maximum) = 0;
    virtual void setProgressValue(int value) = 0;
};

// Installs a display (not owned); nullptr removes it.
void installProgressDisplay(ProgressDisplay* display);
// The installed display, or nullptr.
ProgressDisplay* progressDisplay();

} // namespace vrk::db
