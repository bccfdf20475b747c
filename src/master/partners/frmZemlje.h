#pragma once
// The country picker over the caller's country list; the caller reads
// sCountryCode ("-1" after leaving) and finds the list on the chosen row.

#include "master/partners/SifarnikPartnera.h"

namespace vrk::master {

class frmZemlje : public SifarnikPartnera
{
    Q_OBJECT
public:
    explicit frmZemlje(QWidget* parent = nullptr);

    void Prikaz(ado::Recordset* zemlje);
    bool otvori(ado::Recordset* zemlje);
    QString sCountryCode;

protected:
    void izabrano() override;
    void odustao() override;
};

} // namespace vrk::master
