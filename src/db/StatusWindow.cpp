/*
 * Holds one process-wide factory in a function-local static, built on first use, and makes status
 * windows from it.
 */
#include "db/StatusWindow.h"

namespace vrk::db {

namespace {
StatusWindowFactory& installed()
{
    static StatusWindowFactory factory;
    return factory;
}
} // namespace

void installStatusWindowFactory(StatusWindowFactory factory)
{
    installed() = std::move(factory);
}

std::unique_ptr<StatusWindow> createStatusWindow()
{
    return installed() ? installed()() : nullptr;
}

} // namespace vrk::db
