/*
 * Builds the name by rules applied in order: a later rule extends or replaces what an earlier one
 * chose, so their order matters.
 */
#include "invoicing/print/FakturaStampaNazivi.h"

namespace vrk::invoicing {

NazivIzvestaja nazivIzvestaja(const QString& report, const UslovNaziva& u)
{
    // The type's own report name wins; the built-in name serves only when it is empty.
    auto vrstaIli = [&u](const char* inace) {
        return u.izvestajVrste.isEmpty() ? QString::fromUtf8(inace) : u.izvestajVrste;
    };
    NazivIzvestaja n;
    n.ime = report;
    if (u.otpremnica) {
        if (u.ambalaza)
            n.ime = vrstaIli("OtpremnicaVPamb");
        else if (u.omra)
            n.ime = report;
        else if (u.pekar)
            n.ime = vrstaIli("OtpremnicaVPPek");
        else if (u.delmir)
            n.ime = vrstaIli("OtpremnicaVPDe");
        else
            n.ime = vrstaIli("OtpremnicaVP");
    }
    // For example OtpremnicaVP becomes OtpremnicaVP_Inv.
    if (u.engleski)
        n.ime += QStringLiteral("_Inv");
    if (u.objekat == QLatin1String("09") && u.omra) {
        n.ime += QStringLiteral(" Izvoz");
        n.subreport = false;
    }
    // A type name of a single character counts as none here.
    if (u.promena == 234 && u.omra && u.promo) {
        n.ime = u.izvestajVrste.length() > 1 ? u.izvestajVrste : QStringLiteral("Faktura 1 OmraPromo");
        n.subreport = false;
    }
    // Comes last and replaces the whole name, suffixes included, but leaves subreport as set
    // above.
    if (u.promena == 226)
        n.ime = u.ambalaza ? vrstaIli("Otpremnica za DiskontAmb") : vrstaIli("Otpremnica za Diskont");
    return n;
}

} // namespace vrk::invoicing
