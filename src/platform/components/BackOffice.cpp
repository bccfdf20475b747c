/*
 * Stands in for the absent component: each action ignores its arguments and returns false, and two
 * texts tell the user what is missing.
 */
#include "platform/components/BackOffice.h"

namespace vrk::components {

QString BackOffice::nijeInstalirano() const
{
    return QStringLiteral("Komponenta za vezu sa POS kasom nije instalirana na sistemu");
}

// Static, so the label text can be had without creating a component.
QString BackOffice::etiketeNijeInstalirano()
{
    return QStringLiteral("Nije moguće otvoriti formu za štampu barkod etiketa, potrebni Dll nije pravilno instaliran");
}

bool BackOffice::zaPOSDokument(int, const QString&) { return false; }
bool BackOffice::zaPOSKasu(const QDate&, const QString&, bool, bool) { return false; }
bool BackOffice::Etikete(const QString&) { return false; }
bool BackOffice::CitajSaUnitecha(const QString&, int) { return false; }

} // namespace vrk::components
