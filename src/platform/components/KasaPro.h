#pragma once
// Fiscal-printer component "VRKPosKasa.KasaPro", used by the till form and
// the shift closing where the till program is not installed: Otvori, then
// one operation, then Zatvori.

#include "platform/components/Component.h"

namespace vrk::components {

class KasaPro : public Component
{
    Q_OBJECT
public:
    static inline const QString ProgId = QStringLiteral("VRKPosKasa.KasaPro");
    using Component::Component;

    QString nijeInstalirano() const override;

    // True when the component is ready to work with the fiscal printer.
    Q_INVOKABLE virtual bool Otvori(const QString& korisnikIme, const QString& konekcija);
    // Opens the cash drawer.
    Q_INVOKABLE virtual void OtvoriFioku();
    // Cash deposit.
    Q_INVOKABLE virtual void UlazGotovine(bool prvi, bool drugi);
    // Daily closing report (Z report).
    Q_INVOKABLE virtual void ZakljuciKasu();
    Q_INVOKABLE virtual void Zatvori();
};

} // namespace vrk::components
