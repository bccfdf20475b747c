#pragma once
// The list of sales representatives: kept in place and picked from; the
// caller reads strPutnik ("0" after leaving).

#include "master/partners/SifarnikPartnera.h"

namespace vrk::master {

class frmPutnici : public SifarnikPartnera
{
    Q_OBJECT
public:
    explicit frmPutnici(QWidget* parent = nullptr);
    ~frmPutnici() override;

    // Opens the list; false when it cannot be opened.
    bool otvori();
    QString strPutnik;

protected:
    void izabrano() override;
    void odustao() override;
    void treceDugme() override;

private:
    std::unique_ptr<ado::Recordset> m_lista;
};

} // namespace vrk::master
