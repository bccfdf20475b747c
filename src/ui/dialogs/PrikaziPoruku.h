#pragma once
// The questions every form asks: the program's message box with custom
// button captions and the input box, both through the message service (the
// program installs MsgBoxYuService; tests a scripted service).

#include <QtCore/QString>

namespace MojModul {

// Returns the answer code (6 Yes, 7 No, 1 OK, 2 Cancel ...).  captions: up to
// three button captions separated by ";", empty for the standard ones.
int PrikaziPoruku(const QString& prompt, int buttons = 0, const QString& title = QString(),
                  const QString& captions = QString());
// The text typed after "U redu"; defaultText when the box was cancelled.
QString UnesiTekst(const QString& prompt, const QString& title = QString(),
                   const QString& defaultText = QString());

} // namespace MojModul
