#pragma once
// How long the program waits for a database server on its own side, beside
// the statement time the server keeps.  Read when a wait starts; the
// program sets them once from its settings, tests set short ones.

namespace vrk::ado {

struct WaitLimits
{
    // A server that answers nothing at all, not even whether it still works
    // on a statement that runs without a statement time, is given up on
    // after this long a wait.
    int silentServerSeconds = 180;
    // How often the server is asked whether it still works on a statement
    // that runs without a statement time.
    int lookSeconds = 15;
    // Waited beyond a statement time before the statement is cancelled, and
    // after the cancel before the wait is given up on.
    int graceSeconds = 5;
    // How long a session is tried again, after a COMMIT's answer was lost,
    // to ask the server what became of the transaction.
    int reopenSeconds = 5;
};

WaitLimits waitLimits();
void setWaitLimits(const WaitLimits& limits);

} // namespace vrk::ado
