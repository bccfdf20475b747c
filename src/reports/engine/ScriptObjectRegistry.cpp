/*
 * Maps lower-cased class names to factories for one process-wide registry. The constructor
 * registers the shipped component, so it is available as soon as instance() first returns, and
 * later calls to add can replace it.
 */
#include "reports/engine/ScriptObjectRegistry.h"
#include "reports/engine/ScriptObject.h"
#include "reports/engine/SlovaObject.h"

#include <QtCore/QHash>

namespace vrk::reports {

struct ScriptObjectRegistry::Private
{
    QHash<QString, Factory> factories;
};

ScriptObjectRegistry::ScriptObjectRegistry() : d(std::make_unique<Private>())
{
    // The components that ship with the program.
    add(QLatin1String(SlovaObject::className), [] { return std::make_shared<SlovaObject>(); });
}

ScriptObjectRegistry& ScriptObjectRegistry::instance()
{
    // Built on the first call; that construction is thread-safe, but access to the hash afterwards
    // takes no lock.
    static ScriptObjectRegistry registry;
    return registry;
}

void ScriptObjectRegistry::add(const QString& className, Factory factory)
{
    d->factories.insert(className.toLower(), std::move(factory));
}

void ScriptObjectRegistry::remove(const QString& className)
{
    d->factories.remove(className.toLower());
}

bool ScriptObjectRegistry::contains(const QString& className) const
{
    return d->factories.contains(className.toLower());
}

std::shared_ptr<ScriptObject> ScriptObjectRegistry::create(const QString& className) const
{
    // The factory runs on each call, and an unknown name yields nullptr.
    const auto it = d->factories.constFind(className.toLower());
    return it == d->factories.constEnd() ? nullptr : (*it)();
}

} // namespace vrk::reports
