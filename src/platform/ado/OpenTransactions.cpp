/*
 * Keeps one process-wide atomic count of open transactions, which moves when a flag changes value
 * or is destroyed while still set.
 */
#include "platform/ado/OpenTransactions.h"

#include <atomic>

namespace vrk::ado {

namespace {
std::atomic<int> g_open{0};
}

int openTransactionCount()
{
    return g_open.load();
}

namespace detail {

OpenTransactionFlag::~OpenTransactionFlag()
{
    if (m_open)
        --g_open;
}

OpenTransactionFlag& OpenTransactionFlag::operator=(bool open)
{
    // Setting true twice adds one, not two.
    if (open != m_open) {
        m_open = open;
        g_open += open ? 1 : -1;
    }
    return *this;
}

} // namespace detail

} // namespace vrk::ado
