#pragma once
// The SOAP client the "Servis baze podataka" menu item uses for its test
// request (envelope and HTTP transport).  Its answer is used by nothing and
// its errors end the request silently, so the default only answers failure.

#include "platform/components/Component.h"

namespace vrk::components {

class SoapKlijent : public Component
{
    Q_OBJECT
public:
    static inline const QString ProgIdEnvelope = QStringLiteral("pocketSOAP.Envelope.11");
    static inline const QString ProgIdTransport = QStringLiteral("pocketSOAP.HTTPTransport");
    using Component::Component;

    // Sends a request of one method with one parameter; the first value of
    // the answer, or an empty text when nothing came back.
    Q_INVOKABLE virtual QString Posalji(const QString& adresa, const QString& akcija, const QString& metoda,
                                        const QString& parametar, const QString& vrednost);
};

} // namespace vrk::components
