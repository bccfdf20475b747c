#pragma once
// Handheld-terminal link "UnitecDll.Unitech": sends a file to the terminal.
// Status is false while the terminal is not ready and after a failed send.

#include "platform/components/Component.h"

namespace vrk::components {

class Unitech : public Component
{
    Q_OBJECT
    Q_PROPERTY(bool Status READ Status)
    Q_PROPERTY(QString HostFajl MEMBER HostFajl)
    Q_PROPERTY(QString UnitechFajl MEMBER UnitechFajl)
public:
    static inline const QString ProgId = QStringLiteral("UnitecDll.Unitech");
    using Component::Component;

    QString nijeInstalirano() const override;

    virtual bool Status() const { return false; }
    // File on this computer, and its name on the terminal (after a send:
    // the file the terminal got).
    QString HostFajl;
    QString UnitechFajl;
    Q_INVOKABLE virtual void Posalji(bool sve = true);
};

} // namespace vrk::components
