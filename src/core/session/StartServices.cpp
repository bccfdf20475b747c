/*
 * Holds the run's installed service functions and a keyed list of option loaders, which run in the
 * order they were registered.
 */
#include "core/session/StartServices.h"

#include <QtCore/QList>

namespace vrk::app {

StartServices& startServices()
{
    static StartServices services;
    return services;
}

namespace {
QList<std::pair<QString, std::function<void()>>>& loaders()
{
    static QList<std::pair<QString, std::function<void()>>> list;
    return list;
}
} // namespace

void registerOptionsLoader(const QString& key, std::function<void()> loader)
{
    // Keeps keys unique; a loader registered again moves to the end of the order.
    unregisterOptionsLoader(key);
    loaders().append({key, std::move(loader)});
}

void unregisterOptionsLoader(const QString& key)
{
    loaders().removeIf([&](const auto& e) { return e.first == key; });
}

void runOptionsLoaders()
{
    // Iterates over a copy, so a loader may register or unregister others meanwhile.
    const auto list = loaders();
    for (const auto& e : list)
        e.second();
}

} // namespace vrk::app
