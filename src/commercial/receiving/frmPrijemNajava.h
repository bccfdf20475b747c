#pragma once
// The announcement window "Najava robe od daobavljača": goods-receipt and
// return announcements for the warehouse system, kept in Najava0 and
// NajavaSt of the presale database.

#include "commercial/receiving/UrednikPrijema.h"

#include "platform/core/Money.h"

class QComboBox;
class QPushButton;

namespace vrk::commercial {

class frmPrijemNajava : public UrednikPrijema
{
    Q_OBJECT
public:
    explicit frmPrijemNajava(QWidget* parent = nullptr);
    ~frmPrijemNajava() override;

    // Asks the centre once per workstation, opens the list and shows the
    // window; nullptr when the list did not open (the reason has been shown).
    static frmPrijemNajava* Prikaz(bool bPrijem = true);

    bool OtvoriDB() override;
    void PuniTipPovrata();
    void PrikaziUkupno() override;
    ado::Connection* konekcija() const override { return conPrs.get(); }
    // Today's announcements, of the location in txtObj1 when it holds one.
    void PregledPrimljenih() override;
    // The item loaded for the line into the warehouse system's list.
    bool DodajArtikalUWms();
    qint32 DajSledeciBrojStavke();
    // The print or sheet of the announcement shown, and the sheet itself.
    void StampajDokument() override;
    void PunudaUExcel();

    // ---- controls of this window ----------------------------------------------
    QLineEdit* txtCentar = nullptr;
    QLineEdit* txtFirmaId = nullptr;
    QLineEdit* txtObj1 = nullptr;
    QComboBox* cboTipPovrata = nullptr;
    QLabel* lblObjekat = nullptr;

    // ---- state ----------------------------------------------------------------
    std::unique_ptr<ado::Connection> conPrs;
    std::unique_ptr<ado::Recordset> rsMagacini;
    Money UkupnaKolicina;
    Money UkupnoNajavljeno;
    QString mCentar;
    QString mFirmaId;
    qint32 BrojNajave() const { return tekuciKljuc; }

    // ---- the actions on the current announcement -----------------------------
    QPushButton* cmdLager = nullptr;
    // The stock comparison of a location with the warehouse system's.
    void cmdLager_Click();
    // The costing or the return made from the current announcement.
    void KalkulacijaProc();
    void Fakturisi();

    // The checks of the boxes as they are left; false keeps the focus.
    bool txtZagl_Validate(int index);
    bool txtCentar_Validate();
    bool txtFirmaId_Validate();

protected:
    void prikaziStatus(int status) override;
    void posleUcitavanja() override;
    void noviZaglavlje() override;
    QList<QWidget*> kontroleAkcija() const override;
    void Navigator_BeforeAction(int akcija) override;
    void posleAkcije() override;
    bool txtArtikal_Validate() override;
    void predUpisomStavke() override;
    void artikalPreuzet() override;
    void closeEvent(QCloseEvent* event) override;
    void comOvera_Click(int index) override;

private:
    void napraviRadnje();
    // The status written and the row read again; false after the report.
    bool upisiStatusNajave(int status, const char* naslov);
    // The checks before a costing (true) or a return; false after the message.
    bool proveriZaDokument(bool kalkulacija);
    // The warehouse of the code in rsMagacini, positioned on it; false when
    // no such warehouse.
    bool nadjiMagacin(const QString& sifra);
    bool urediZaglavlje() const;
};

} // namespace vrk::commercial
