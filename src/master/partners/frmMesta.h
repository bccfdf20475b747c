#pragma once
// The place picker over the caller's place list, with the update that
// copies the places' post and area codes into their partners; the caller
// reads sMesto ("-1" after leaving) and the list's current row.

#include "master/partners/SifarnikPartnera.h"

namespace vrk::master {

class frmMesta : public SifarnikPartnera
{
    Q_OBJECT
public:
    explicit frmMesta(QWidget* parent = nullptr);

    void Prikaz(ado::Recordset* mesta);
    bool otvori(ado::Recordset* mesta);
    QString sMesto;

    // "&Ažuriraj": post and area codes of every place that has a post code
    // into its partners; false (nothing said) when the database refused.
    bool Azuriraj();

protected:
    void izabrano() override;
    void odustao() override;
    void treceDugme() override;
};

} // namespace vrk::master
