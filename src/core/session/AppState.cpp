/*
 * Keeps the run's single AppState, created on the first call of appState(), and derives the
 * program's name from it.
 */
#include "core/session/AppState.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

namespace vrk::app {

AppState& appState()
{
    static AppState state;
    return state;
}

QString imePrograma()
{
    const QString& name = appState().ImePrograma;
    if (!name.isEmpty())
        return name;
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace vrk::app
