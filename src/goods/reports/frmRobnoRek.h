#pragma once
// "Rekapitulacije robnog prometa": posted goods documents over a period in
// thirteen report kinds, filtered by location, document type, partner,
// item group and category and receiving location, with totals under the
// value columns and a print of each kind.  A new window per menu pick.

#include "goods/reports/OkvirIzvestaja.h"
#include "goods/reports/RekapitulacijaRobnog.h"

class QLabel;

namespace vrk::goods {

class frmRobnoRek : public OkvirIzvestaja
{
    Q_OBJECT
public:
    explicit frmRobnoRek(QWidget* parent = nullptr);
    ~frmRobnoRek() override;

    // Registers "frmRobnoRek".
    static void registruj();

    // Prepares and shows the window; false when it could not open (the
    // user has been told) and the window is gone.
    bool Prikaz();

    // ---- controls beyond the frame --------------------------------------------------------------
    QLineEdit* txtProm = nullptr;
    QComboBox* cboProm = nullptr;
    QLineEdit* txtKat[2] = {};
    QComboBox* cboKat[3] = {};
    QLineEdit* txtDobavljac[2] = {};
    QLabel* lblDobavljac = nullptr;
    QLineEdit* txt_uobjekat = nullptr;
    QComboBox* cbo_UObjekat = nullptr;
    QLineEdit* txtTop50 = nullptr;

    std::unique_ptr<master::Objekat> cUObjekat;
    std::unique_ptr<ado::Recordset> rsDobavljaci, rsKupci;

    // The filter as the controls stand.
    FilterRobnoRek Filter() const;
    // The condition of the view's queries; sets the price type.
    UslovSql UslovRobnoSve();
    UslovSql UslovRobno() const;

    void UcitajRekapitulaciju();
    void PostaviGrid(const QString& naslov);
    void cmdStampa_Click();
    // The filter description of the print.
    QString OpisUslova() const;

    void PuniPromene();
    void OtvoriPartnere();
    void PuniKategorije();
    void PuniKategorijeGrupe(const QString& sGrupa);
    void PuniPlacanja();
    void txtDobavljac_Change(int Index);
    void txtProm_Change();
    void cboProm_Click();
    void cboKat_Click(int Index);
    void txtKat_Validate(int Index);

protected:
    void Ucitaj() override { UcitajRekapitulaciju(); }
    void PreIzbora(int vrsta) override;
    QString NaslovVrste(int tab) const override;

private:
    // The run after the view was made on request; false ends it.
    bool otvoriRezultat(const UpitRekapitulacije& u);
    void prikaziZbirove(const UpitRekapitulacije& u);
    std::unique_ptr<UslovRobnoRek> m_uslov;
};

} // namespace vrk::goods
