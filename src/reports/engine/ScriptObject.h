#pragma once
// An object the expression and script language can reach by name: a report
// field, a section, the report itself, Err, or a component made with
// CreateObject.  Members are matched without regard to letter case.

#include "reports/engine/Value.h"

#include <vector>

namespace vrk::reports {

class ScriptObject
{
public:
    virtual ~ScriptObject() = default;
    // Throws ScriptError (438) for a member the object does not have.
    virtual Value property(const QString& name) = 0;
    virtual void setProperty(const QString& name, const Value& value) = 0;
    // A method call; the default has no methods.
    virtual Value call(const QString& name, const std::vector<Value>& args);
    // What the object gives where a plain value is needed.
    virtual Value defaultValue();
    virtual QString typeName() const = 0;
};

} // namespace vrk::reports
