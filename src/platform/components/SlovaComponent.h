#pragma once
// "VRKKonvert.Slova" as report scripts create it: the property ImeValute
// and the method Slovima over the amount-in-words converter.

#include "platform/components/Component.h"
#include "platform/components/Slova.h"

#include <QtCore/QVariant>

namespace vrk::components {

class SlovaComponent : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString ImeValute READ imeValute WRITE setImeValute)
public:
    static inline const QString ProgId = QStringLiteral("VRKKonvert.Slova");
    using Component::Component;

    bool installed() const override { return true; }
    QString imeValute() const { return m_slova.ImeValute; }
    void setImeValute(const QString& name) { m_slova.ImeValute = name; }
    // The amount as a script holds it: text, a number or Money.
    Q_INVOKABLE QString Slovima(const QVariant& amount) const;

private:
    Slova m_slova;
};

} // namespace vrk::components
