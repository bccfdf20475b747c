#include "platform/components/PrenosPodataka.h"

namespace vrk::components {

QString PrenosPodataka::nijeInstalirano() const
{
    return QStringLiteral("Komponenta za prenos podataka nije instalirana na ovaj kompjuter");
}

bool PrenosPodataka::PrimiProdajuPOS(const QString&) { return false; }
bool PrenosPodataka::PrimiSaFtp(bool, const QString&) { return false; }
void PrenosPodataka::PosaljiFajlFtp(const QString&) {}
bool PrenosPodataka::PrimiLagerExcel() { return false; }
void PrenosPodataka::PosaljiKalkulacijeUCentralu(const QString&, const QString&, const QString&, const QString&, bool) {}
void PrenosPodataka::PosaljiKalkulaciju(const QString&, const QString&, const QString&, const QString&, bool, bool) {}
bool PrenosPodataka::PrijemKalkulacija(const QString&, const QString&) { return false; }
void PrenosPodataka::SetujFtp() {}
void PrenosPodataka::Prijem() {}
void PrenosPodataka::Slanje() {}

} // namespace vrk::components
