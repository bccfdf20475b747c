#pragma once
// The code-list dialog of the asset register: one of its six lists in an
// editable grid (rows are added and deleted freely, changed after
// "Iz&mene"), printed with "Štampa", and one row's code handed back with
// "&Prenesi".  "Izlaz (esc)" hands back nothing.

#include "master/partners/SifarnikPartnera.h"

#include <memory>

namespace vrk::assets {

class frmOSGrupe : public master::SifarnikPartnera
{
    Q_OBJECT
public:
    explicit frmOSGrupe(QWidget* parent = nullptr);
    ~frmOSGrupe() override;

    // The chosen code: Tip for the tax groups, sTip for the other lists;
    // Tip -1 and sTip empty when nothing was chosen.
    int Tip = -1;
    QString sTip;
    // True when a row was handed back with "&Prenesi".
    bool bIzabrano = false;

    // Opens the list (the name in any case; sObj the count place whose
    // locations "OSLOKACIJE" lists) without showing it; false when the
    // name is unknown or the list cannot be read.
    bool Otvori(const QString& sTabela, const QString& sObj = QString());
    // Opens and shows the list modally; the answer is read afterwards.
    void Prikaz(const QString& sTabela, const QString& sObj = QString());
    ado::Recordset* rs0() const { return lista(); }

protected:
    void izabrano() override;
    void odustao() override;
    void treceDugme() override;

private:
    std::unique_ptr<ado::Recordset> m_rs0;
    bool m_porez = false;
};

} // namespace vrk::assets
