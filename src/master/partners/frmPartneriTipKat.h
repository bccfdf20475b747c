#pragma once
// One list form for partner types, categories and ratings: the caller
// gives the table key, the user picks a row (or leaves), and the caller
// reads Tip (types, ratings) or sTip (categories).

#include "master/partners/SifarnikPartnera.h"

namespace vrk::master {

class frmPartneriTipKat : public SifarnikPartnera
{
    Q_OBJECT
public:
    explicit frmPartneriTipKat(QWidget* parent = nullptr);
    ~frmPartneriTipKat() override;

    // Opens the list of the key ("PARTNERITIPOVI", "PARTKATEG",
    // "PARTBONITET", any case) and shows it modally.
    void Prikaz(const QString& tabela);
    // The same without showing: false when the list cannot be opened.
    bool otvori(const QString& tabela);

    int Tip = 0;
    QString sTip;

protected:
    void izabrano() override;
    void odustao() override;
    void treceDugme() override;

private:
    std::unique_ptr<ado::Recordset> m_lista;
    bool m_kategorije = false;
};

} // namespace vrk::master
