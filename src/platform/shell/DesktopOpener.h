#pragma once
// Opens a document, a folder, a web address or a new e-mail with the
// program the desktop chooses for it.  Tests replace the opener so that
// nothing real opens.

#include <functional>

class QUrl;

namespace vrk::shell {

using DesktopOpener = std::function<bool(const QUrl& url)>;

// False when the desktop has no program for it.
bool openWithDesktop(const QUrl& url);
// An empty opener restores the desktop's.
void setDesktopOpener(DesktopOpener opener);

} // namespace vrk::shell
