#pragma once
// Creation of outside components by their ProgID ("VRKKonvert.Slova"),
// compared without regard to letter case.  Every ProgID the program uses
// is registered from the start with its default; an installed component
// replaces the default by registering under the same ProgID.

#include "platform/components/Component.h"

#include <QtCore/QStringList>
#include <functional>
#include <memory>

namespace vrk::components {

class ComponentRegistry
{
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static void registerFactory(const QString& progId, Factory factory);
    static bool isRegistered(const QString& progId);
    static QStringList progIds();

    // A new component; nullptr for an unknown ProgID.  The default of a
    // component that is not installed is returned too: its members answer
    // failure and it names the missing component.
    static std::unique_ptr<Component> create(const QString& progId);
    // What a script's CreateObject gets: nullptr also when the component is
    // not installed.
    static std::unique_ptr<Component> createInstalled(const QString& progId);

    template <class T>
    static std::unique_ptr<T> createAs(const QString& progId)
    {
        auto c = create(progId);
        if (auto* t = qobject_cast<T*>(c.get())) {
            c.release();
            return std::unique_ptr<T>(t);
        }
        return nullptr;
    }
};

} // namespace vrk::components
