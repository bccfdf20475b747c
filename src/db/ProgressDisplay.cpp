/*
 * Keeps one program-wide pointer, nullptr until installProgressDisplay() sets it;
 * progressDisplay() reads it back and nothing is deleted.
 */
#include "db/ProgressDisplay.h"

namespace vrk::db {

namespace {
ProgressDisplay*& installed()
{
    static ProgressDisplay* display = nullptr;
    return display;
}
} // namespace

void installProgressDisplay(ProgressDisplay* display)
{
    installed() = display;
}

ProgressDisplay* progressDisplay()
{
    return installed();
}

} // namespace vrk::db
