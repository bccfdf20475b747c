/*
 * Passes each open request to a replaceable function held in one static, or to QDesktopServices
 * while that function is empty.
 */
#include "platform/shell/DesktopOpener.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace vrk::shell {

namespace {
DesktopOpener& opener()
{
    static DesktopOpener o;
    return o;
}
} // namespace

bool openWithDesktop(const QUrl& url)
{
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void setDesktopOpener(DesktopOpener o)
{
    opener() = std::move(o);
}

} // namespace vrk::shell
