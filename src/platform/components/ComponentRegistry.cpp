/*
 * Holds one factory per ProgID behind a mutex and builds components from them. registry() makes
 * the table on first use with the defaults already in it, so a later registerFactory() under the
 * same name overwrites them. create() looks a factory up and runs it, and createInstalled()
 * filters its result by installed().
 */
#include "platform/components/ComponentRegistry.h"

#include "platform/components/BackOffice.h"
#include "platform/components/CompactMdb.h"
#include "platform/components/KasaPro.h"
#include "platform/components/PrenosPodataka.h"
#include "platform/components/Pumpa.h"
#include "platform/components/SlovaComponent.h"
#include "platform/components/SoapKlijent.h"
#include "platform/components/TelImenik.h"
#include "platform/components/Unitech.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>

namespace vrk::components {

namespace {

struct Registry
{
    QMutex mutex;
    QHash<QString, std::pair<QString, ComponentRegistry::Factory>> factories;  // folded -> (ProgID, factory)

    // The caller holds the mutex, except for the constructor, which runs before another thread can
    // reach the table. Registering "vrkkonvert.slova" replaces "VRKKonvert.Slova" along with the
    // spelling progIds() lists.
    void add(const QString& progId, ComponentRegistry::Factory f)
    {
        factories.insert(progId.trimmed().toCaseFolded(), {progId.trimmed(), std::move(f)});
    }

    template <class T>
    void addDefault()
    {
        add(T::ProgId, [] { return std::make_unique<T>(); });
    }

    Registry()
    {
        addDefault<SlovaComponent>();
        addDefault<KasaPro>();
        addDefault<BackOffice>();
        addDefault<PrenosPodataka>();
        addDefault<Pumpa>();
        addDefault<TelImenik>();
        addDefault<CompactMdb>();
        addDefault<Unitech>();
        // One class answers to both ProgIDs, so addDefault(), which needs a single T::ProgId, does
        // not fit.
        add(SoapKlijent::ProgIdEnvelope, [] { return std::make_unique<SoapKlijent>(); });
        add(SoapKlijent::ProgIdTransport, [] { return std::make_unique<SoapKlijent>(); });
    }
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

void ComponentRegistry::registerFactory(const QString& progId, Factory factory)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.add(progId, std::move(factory));
}

bool ComponentRegistry::isRegistered(const QString& progId)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.factories.contains(progId.trimmed().toCaseFolded());
}

QStringList ComponentRegistry::progIds()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    QStringList out;
    for (const auto& entry : r.factories)
        out << entry.first;
    // QHash has no fixed order; sorting gives a stable list.
    out.sort(Qt::CaseInsensitive);
    return out;
}

std::unique_ptr<Component> ComponentRegistry::create(const QString& progId)
{
    // The factory is copied out and called after the lock is released: QMutex is not recursive, so
    // a factory that used the registry would otherwise deadlock.
    Factory f;
    {
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        const auto it = r.factories.constFind(progId.trimmed().toCaseFolded());
        if (it == r.factories.cend())
            return nullptr;
        f = it->second;
    }
    // Calling an empty std::function would throw, so it counts as no component.
    return f ? f() : nullptr;
}

std::unique_ptr<Component> ComponentRegistry::createInstalled(const QString& progId)
{
    auto c = create(progId);
    return c && c->installed() ? std::move(c) : nullptr;
}

} // namespace vrk::components
