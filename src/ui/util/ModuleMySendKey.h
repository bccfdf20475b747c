#pragma once
// Typing keys into the focus widget as if the user pressed them, with the
// lenient reading of the key text (it never refuses one).  Enter-as-Tab and
// the invoice form's item grid use it.

#include <QtCore/QString>

namespace ModuleMySendKey {

// keys: the key text ("{TAB}", "+(ab)", "%{F4}", "{DOWN 3}" ...); with wait
// each key is handled before the call returns, else the keys are queued.
void SendKeysInput(const QString& keys, bool wait);

} // namespace ModuleMySendKey
