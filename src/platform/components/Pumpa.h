#pragma once
// Fuel-pump component "VrkPumpa.Pumpa": meter readings and the daily
// journal of a petrol station, on a connection the caller opens.

#include "platform/components/Component.h"

namespace vrk::ado {
class Connection;
}

namespace vrk::components {

class Pumpa : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString PutBaze MEMBER PutBaze)
public:
    static inline const QString ProgId = QStringLiteral("VrkPumpa.Pumpa");
    // Title of the box that tells the component is missing.
    static inline const QString Naslov = QStringLiteral("Pumpa");
    using Component::Component;

    QString nijeInstalirano() const override;

    QString PutBaze;

    // Meter readings; false when nothing was shown.
    virtual bool PrikazBrojcanik(ado::Connection& konekcija);
    // Daily journal.
    virtual bool PrikazDnevnik(ado::Connection& konekcija);
};

} // namespace vrk::components
