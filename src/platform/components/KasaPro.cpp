/*
 * Default without a fiscal printer: Otvori() returning false is the only failure signal, since the
 * other operations return nothing and do nothing.
 */
#include "platform/components/KasaPro.h"

namespace vrk::components {

QString KasaPro::nijeInstalirano() const
{
    return QStringLiteral("Nije pravilno uspostavljena veza sa Fiskalnim printerom");
}

bool KasaPro::Otvori(const QString&, const QString&) { return false; }
void KasaPro::OtvoriFioku() {}
void KasaPro::UlazGotovine(bool, bool) {}
void KasaPro::ZakljuciKasu() {}
void KasaPro::Zatvori() {}

} // namespace vrk::components
