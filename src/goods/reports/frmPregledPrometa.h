#pragma once
// "Pregled prometa": per item, group or category, the stock before a
// range, the purchases, sales and internal moves in it and the closing
// stock, with their values, summed or by period and optionally per
// location; the sales-and-stock table and its preset; prints of each kind.
// The window works on a connection of its own, on which each selection
// makes its source anew.

#include "goods/reports/OkvirIzvestaja.h"
#include "goods/reports/UpitPregledPrometa.h"

class QCheckBox;

namespace vrk::goods {

class frmPregledPrometa : public OkvirIzvestaja
{
    Q_OBJECT
public:
    explicit frmPregledPrometa(QWidget* parent = nullptr);
    ~frmPregledPrometa() override;

    static void registruj();
    bool Prikaz();

    // ---- controls beyond the frame --------------------------------------------------------------
    QLineEdit* txtObj = nullptr;
    QLineEdit* txtKupac = nullptr;
    QLineEdit* txtDobavljac = nullptr;
    QLineEdit* txtKat[2] = {};
    QComboBox* cboKat[2] = {};
    QCheckBox* chkPromet = nullptr;
    QCheckBox* chkBezProdaje = nullptr;
    QCheckBox* chkInterni = nullptr;
    QCheckBox* chkTezina = nullptr;
    QCheckBox* chkPoObj = nullptr;
    QRadioButton* Opt[5] = {};
    QCheckBox* chkRedosled = nullptr;
    QLineEdit* txtKatStt = nullptr;
    QPushButton* cmdSTT = nullptr;

    std::unique_ptr<ado::Connection> conPregled;
    int iPeriod = 0;
    bool bSamoIzvor = false;

    FilterPregleda Filter() const;
    void UcitajPregled();
    void ZaDorvin();
    void PostaviKolone(const QString& naslov);
    void PuniKategorije();
    void cmdSTT_Click();
    void cmdStampa_Click();
    QString opisUslova() const;
    QString izvestaj() const;

protected:
    void Ucitaj() override;
    void PreIzbora(int vrsta) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_izTaba = false;
};

} // namespace vrk::goods
