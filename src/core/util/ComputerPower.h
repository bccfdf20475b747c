#pragma once
// Shutting down or restarting the computer on the user's request, after a
// question.  The request goes to the system's service manager without
// force, so running programs and the system's policy may refuse it.

namespace MojModul {

void IskljuciRacunar();
void RestartujRacunar();

} // namespace MojModul
