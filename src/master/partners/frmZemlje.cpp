#include "master/partners/frmZemlje.h"

#include "platform/ado/Recordset.h"

namespace vrk::master {

frmZemlje::frmZemlje(QWidget* parent)
    : SifarnikPartnera({QStringLiteral("Odaberi"), QString(), QStringLiteral("Izlaz (esc)")}, parent)
{
    setObjectName(QStringLiteral("frmZemlje"));
    setWindowTitle(QStringLiteral("Izbor zemlje"));
    dodajPretragu(QStringLiteral("txtZemlja"), QStringLiteral("CountryName"));
}

bool frmZemlje::otvori(ado::Recordset* zemlje)
{
    return otvoriListu(zemlje, {{QStringLiteral("Naziv Zemlje"), QStringLiteral("CountryName")},
                                {QStringLiteral("Code"), QStringLiteral("Code")},
                                {QStringLiteral("Id"), QStringLiteral("Id")}});
}

void frmZemlje::Prikaz(ado::Recordset* zemlje)
{
    if (otvori(zemlje))
        exec();
}

void frmZemlje::izabrano()
{
    sCountryCode = lista()->value(QStringLiteral("Code")).toString();
}

void frmZemlje::odustao()
{
    sCountryCode = QStringLiteral("-1");
}

} // namespace vrk::master
