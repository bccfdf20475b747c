#pragma once
// How many transactions the connections of this process hold open: a box
// shown while one is open keeps every other workstation waiting on its
// locks until the user answers, so the message service checks it.

namespace vrk::ado {

int openTransactionCount();

namespace detail {

// A connection's "transaction open" flag that keeps the count as it changes.
class OpenTransactionFlag
{
public:
    OpenTransactionFlag() = default;
    OpenTransactionFlag(const OpenTransactionFlag&) = delete;
    OpenTransactionFlag& operator=(const OpenTransactionFlag&) = delete;
    ~OpenTransactionFlag();
    OpenTransactionFlag& operator=(bool open);
    operator bool() const { return m_open; }

private:
    bool m_open = false;
};

} // namespace detail

} // namespace vrk::ado
