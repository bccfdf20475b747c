#pragma once
// Base of the outside components the program creates by name (ProgID).
// Members are invokable and properties are Qt properties, so a report
// script can call them by name as well as C++ through the typed class.
// The classes here are the defaults for a workstation where the component
// is not installed: every member does nothing and answers failure, and
// nijeInstalirano() gives the text callers show for a missing component.
// An installed component derives from the same class and registers itself
// under the same ProgID (ComponentRegistry).

#include <QtCore/QObject>
#include <QtCore/QString>

namespace vrk::components {

class Component : public QObject
{
    Q_OBJECT
public:
    explicit Component(QObject* parent = nullptr) : QObject(parent) {}

    // False for the defaults; a script's CreateObject fails for such a one.
    virtual bool installed() const { return false; }
    // The message callers show when the component is missing.
    virtual QString nijeInstalirano() const { return QString(); }
};

} // namespace vrk::components
