#pragma once
// Back-office component "GaxKasa.BackOffice": articles and documents to the
// tills, label printing, counts read from a handheld terminal.

#include "platform/components/Component.h"

#include <QtCore/QDate>

namespace vrk::components {

class BackOffice : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString ConnString MEMBER ConnString)
    Q_PROPERTY(QString Objekat MEMBER Objekat)
public:
    static inline const QString ProgId = QStringLiteral("GaxKasa.BackOffice");
    using Component::Component;

    QString nijeInstalirano() const override;
    // What the stock view shows when labels cannot be printed.
    static QString etiketeNijeInstalirano();

    // Connection text of the working database; set before any call.
    QString ConnString;
    // Location whose articles zaPOSKasu sends.
    QString Objekat;

    // Copies the articles of a posted document ("KALKMP", "NIVELMP",
    // "POPIS") to the till; false when nothing was sent.
    Q_INVOKABLE virtual bool zaPOSDokument(int protokol, const QString& vrsta);
    // Sends the articles of Objekat to the till.
    Q_INVOKABLE virtual bool zaPOSKasu(const QDate& odDatuma, const QString& tekst, bool prvi, bool drugi);
    // Opens the label window for the barcode.
    Q_INVOKABLE virtual bool Etikete(const QString& barkod);
    // Reads the handheld terminal's count into the count document.
    Q_INVOKABLE virtual bool CitajSaUnitecha(const QString& dokument, int promena);
};

} // namespace vrk::components
