#pragma once
// " Rekapitulacija izlaznih računa": outgoing goods invoices and dispatch
// notes, or service invoices, summed per document, location, customer,
// place, sales representative or customer head code, optionally by day,
// week, month or quarter, with totals under the amounts and a print of
// each kind.  A new window per opening.

#include "goods/reports/OkvirIzvestaja.h"
#include "goods/reports/UpitIzvRekF.h"

class QCheckBox;

namespace vrk::goods {

class frmIzvRekF : public OkvirIzvestaja
{
    Q_OBJECT
public:
    explicit frmIzvRekF(QWidget* parent = nullptr);
    ~frmIzvRekF() override;

    // Registers "frmIzvRekF"; its argument, when given, is a map of bVp and
    // bUsluge (or bUsluge alone).
    static void registruj();

    bool bVp = false;
    bool bUsluge = false;

    // Prepares and shows the window; false when it could not open (the
    // user has been told) and the window is gone.
    bool Prikaz();
    bool Kalk();
    QString opis_uslova() const;

    // ---- controls beyond the frame --------------------------------------------------------------
    QRadioButton* Opt[5] = {};
    QCheckBox* chkRedosled = nullptr;
    QCheckBox* chkZbir = nullptr;
    QCheckBox* chkNabavne = nullptr;
    QCheckBox* chkTezina = nullptr;
    QCheckBox* chkKnjizeni = nullptr;
    QPushButton* cmdRep = nullptr;
    QLineEdit* txtKupac = nullptr;
    QLineEdit* txtPutnik = nullptr;
    QComboBox* cboPutnik = nullptr;
    QComboBox* cmbMesto = nullptr;
    QLineEdit* txtTip = nullptr;
    QComboBox* cboTip = nullptr;
    QLineEdit* txtPKat = nullptr;
    QComboBox* cboPKat = nullptr;
    QLineEdit* txtBon = nullptr;
    QComboBox* cboBon = nullptr;
    QComboBox* cboDok = nullptr;
    QLineEdit* txtKategArt = nullptr;
    QComboBox* cboPlaceno = nullptr;
    QComboBox* cboPlacanje = nullptr;
    QComboBox* cboTipPovrata = nullptr;

    // ---- state ----------------------------------------------------------------------------------
    QString sTabelaZaglavlja, sTabelaStavki;
    UslovIzvRekF sUslov;
    bool bNabavne = false;
    int iPeriod = 0;

    FilterIzvRekF Filter() const;
    UlazIzvRekF Ulaz() const;
    void NapraviUslov();
    void UcitajRekapitulaciju();
    void PostaviGrid(const QString& naslov);
    void PuniListe();
    void PuniPromene();
    void txtPutnik_Change();
    void cmdRep_Click();
    void cmdStampa_Click();

protected:
    void Ucitaj() override { UcitajRekapitulaciju(); }
    void PreIzbora(int vrsta) override;

private:
    void postaviTabele();
    bool m_uPrograma = false;
};

} // namespace vrk::goods
