#pragma once
// Phone-book component "Imenik.TelImenik".

#include "platform/components/Component.h"

namespace vrk::components {

class TelImenik : public Component
{
    Q_OBJECT
public:
    static inline const QString ProgId = QStringLiteral("Imenik.TelImenik");
    using Component::Component;

    QString nijeInstalirano() const override;
    // Shows the phone book; false when it could not be shown.
    Q_INVOKABLE virtual bool Prikaz();
};

} // namespace vrk::components
