#pragma once
// What CreateObject("Program.Class") makes in report scripts: a registry of
// factories by class name (compared without regard to case).  The engine
// fills in the components it ships with; tests may add their own.

#include <QtCore/QString>
#include <functional>
#include <memory>

namespace vrk::reports {

class ScriptObject;

class ScriptObjectRegistry
{
public:
    using Factory = std::function<std::shared_ptr<ScriptObject>()>;

    static ScriptObjectRegistry& instance();

    // Adds or replaces the factory of a class.
    void add(const QString& className, Factory factory);
    void remove(const QString& className);
    bool contains(const QString& className) const;
    // nullptr when the class is unknown.
    std::shared_ptr<ScriptObject> create(const QString& className) const;

private:
    ScriptObjectRegistry();
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vrk::reports
