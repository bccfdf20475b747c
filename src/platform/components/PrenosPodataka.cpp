/*
 * Default for a workstation without the transfer component: each transfer ignores its arguments
 * and returns false, so no package, file or costing moves.
 */
#include "platform/components/PrenosPodataka.h"

namespace vrk::components {

QString PrenosPodataka::nijeInstalirano() const
{
    return QStringLiteral("Komponenta za prenos podataka nije instalirana na ovaj kompjuter");
}

// The properties stay as the caller set them: LokalniDir names no fetched folder and ProgresBar is
// not advanced.
bool PrenosPodataka::PrimiProdajuPOS(const QString&) { return false; }
bool PrenosPodataka::PrimiSaFtp(bool, const QString&) { return false; }
bool PrenosPodataka::PosaljiFajlFtp(const QString&) { return false; }
bool PrenosPodataka::PrimiLagerExcel() { return false; }
bool PrenosPodataka::PosaljiKalkulacijeUCentralu(const QString&, const QString&, const QString&, const QString&, bool)
{
    return false;
}
bool PrenosPodataka::PosaljiKalkulaciju(const QString&, const QString&, const QString&, const QString&, bool, bool)
{
    return false;
}
bool PrenosPodataka::PrijemKalkulacija(const QString&, const QString&) { return false; }
bool PrenosPodataka::SetujFtp() { return false; }
bool PrenosPodataka::Prijem() { return false; }
bool PrenosPodataka::Slanje() { return false; }

} // namespace vrk::components
