#pragma once
// The terminal-document window "Prijemnice robe od daobavljača": goods
// receipts (Tip "P") or requisitions ("T") that shop terminals leave in the
// web database, in their copies Prijem and PrijemSt of the working book.

#include "commercial/receiving/UrednikPrijema.h"

#include <QtCore/QString>

namespace vrk::ado {
class Transaction;
}

namespace vrk::commercial {

class frmPrijemTerm : public UrednikPrijema
{
    Q_OBJECT
public:
    explicit frmPrijemTerm(QWidget* parent = nullptr);
    ~frmPrijemTerm() override;

    // Opens the window for receipts (true) or requisitions; nullptr when the
    // list did not open (the reason has been shown).
    static frmPrijemTerm* Prikaz(bool bPrijem);

    bool OtvoriDB() override;
    void PrikaziUkupno() override;
    ado::Connection* konekcija() const override { return conLokal.get(); }
    qint32 DajSledeciBrojStavke();
    // The print or sheet of the document shown, and the sheet itself.
    void StampajDokument() override;
    void PunudaUExcel();

    // "&Primi iz marketa": the firm's documents waiting in the web database.
    void comPrenos_Click();
    // The retail costing of the current (approved) receipt.
    void Fakturisi();
    // Merges the current document's lines of one item.
    void SpojiDupleStavke();
    // Sends every listed document to the central web database.
    void PosaljiUCentralu();

    // The overviews of the third tab: today's documents received into the
    // working book, those in the web database, and the reconciliation.
    void PregledPrimljenih() override;
    void PregledWebBaze() override;
    void UporediSaWebBazom() override;
    // The web database for one piece of work; nullptr after the reason was
    // told.
    std::unique_ptr<ado::Connection> OtvoriWebBazu();

    // ---- controls of this window ----------------------------------------------
    QLineEdit* txtPrs = nullptr;
    QPushButton* cmdPosalji = nullptr;
    QPushButton* comPrenos = nullptr;
    QLabel* lblKupac = nullptr;

    // ---- state ----------------------------------------------------------------
    std::unique_ptr<ado::Connection> conLokal;
    QString Centar;
    qint32 TekuciPrijemID() const { return tekuciKljuc; }

    // The checks of the boxes as they are left; false keeps the focus.
    bool txtZagl_Validate(int index);

protected:
    void prikaziStatus(int status) override;
    void posleUcitavanja() override;
    void noviZaglavlje() override;
    QList<QWidget*> kontroleAkcija() const override;
    void Navigator_BeforeAction(int akcija) override;
    void posleAkcije() override;
    void labOvjera_DblClick() override;
    bool txtArtikal_Validate() override;
    void predUpisomStavke() override;
    void artikalPreuzet() override;
    void comOvera_Click(int index) override;

private:
    // Today's rows of a day view, the location box as its Putnik, on the
    // web side only this firm's of this centre; nullptr on failure.
    std::unique_ptr<ado::Recordset> dokumentiDana(ado::Connection& con, bool web);
    // The header's status saved, the list read again and the caption shown.
    bool upisiStatus(int status, const char* naslov);
    // Check, approval and cancel of the current document.
    void proveri();
    bool odobri();
    void ponisti();
    // Ends the numbering of a typed header's save.
    void zavrsiBrojenje();
    std::unique_ptr<ado::Transaction> m_brojenje;
};

} // namespace vrk::commercial
