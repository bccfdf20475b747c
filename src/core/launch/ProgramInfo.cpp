/*
 * Supplies the program's title, version and comments text, taken from the run's state, the
 * database layer and a constant.
 */
#include "core/launch/ProgramInfo.h"

#include "core/session/AppState.h"
#include "db/DbInfo.h"

namespace vrk::app {

QString programTitle()
{
    return appState().NaslovAplikacije;
}

QString programVersion()
{
    return QString::fromLatin1(db::programVersion());
}

QString programComments()
{
    return QStringLiteral("Programski paket za Finansijsko i Robno knjigovodstvo");
}

} // namespace vrk::app
