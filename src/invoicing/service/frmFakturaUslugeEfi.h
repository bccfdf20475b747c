#pragma once
// The service-invoice form of a fiscalising book (one whose database holds
// the table Fiskalizacija): the service-invoice form with the fiscal state
// of the document on screen, the VAT lock of the posting button, the
// hand-over to the fiscalisation program ("Fiskal", also the retry of a
// run that failed), the proforma turned into an invoice, the numbering by
// location of the client databases that number without a prefix, the
// advance copied into the new year and one discount for all lines.
//
// The fiscal state is read from the database for every head shown: only
// the fiscalisation program writes Jikr, and it never touches the form's
// copy of the list.  A fiscalised head keeps its number, partner, type,
// date and the registered content of its lines.  Every write of the head
// or its lines holds the head inside its own transaction and reads Jikr
// there, so a head fiscalised while it was on screen refuses as one shown
// fiscalised does, and the fiscalisation waits for a write in progress.
// A credit note not yet fiscalised asks after its save for the invoices
// it corrects.

#include "invoicing/service/frmFakturaUsluge.h"

namespace vrk::ado {
struct RowWrite;
}

namespace vrk::invoicing {

class frmFakturaUslugeEfi : public frmFakturaUsluge
{
    Q_OBJECT
public:
    explicit frmFakturaUslugeEfi(QWidget* parent = nullptr);

    // As the plain form's; lProm reads the type the form works for
    // afterwards (239 under the client option).
    bool Prikaz(qint32& lProm, const QString& mTabela = QStringLiteral("RacunU"), const QString& BrojDok = {},
                qint32 Protokol0 = 0);
    static void registruj();

    bool OtvoriTabele() override;
    void rs0_MoveComplete() override;
    void cboPromena_Click() override;
    void cboObjekat_Validate() override;
    bool mskDatum_Validate(int Index) override;
    void cmdUpis_Click() override;
    void mnuRac_Click(int Index) override;
    void StampajRacun() override;
    void cFaktura_OtvoriBazu() override;
    bool Form_KeyDown(QWidget* kontrola, QKeyEvent* e) override;
    void RabatZaSveStavke();

    // ---- saving and deleting under the fiscal lock ---------------------------------
    // The save checks the head's year itself, with its own message.
    void Navigator_PreUpisa(bool* odbij) override;
    void Navigator_PreAkcije(int akcija) override;
    void Navigator_PosleAkcije(int akcija) override;
    void txtZagl_GotFocus(int Index) override;
    // The picker of the invoices a credit note not yet fiscalised refers to.
    void OtvoriIkofReference();
    // True when the book holds the head on screen as fiscalised now; the
    // status bar then says so.
    bool fiskalnaBrava();
    static const QString& tekstBrave();
    void Navigator_Greska(const QString& kod, const QString& opis, const QString& uzrok) override;

    // Moments of a guarded write a test may act in: before the transaction
    // of a write the form has already decided on (a delete the engine
    // allowed, the discount once entered), and inside a write with the head
    // held.  No user action reaches either moment.
    enum class TrenutakUpisa { PreTransakcije, PodBravom };
    static inline std::function<void(TrenutakUpisa)> probaUpisa;

    // ---- line entry ------------------------------------------------------------------
    void grdStavke_BeforeColUpdate(int k, const QVariant& nova, bool* cancel) override;
    bool grdStavke_KeyDown(QKeyEvent* e) override;
    void OtkaziIzmenuStavke();
    void ObradiDupluStavku();

    bool bImaJikr = false;
    // The head table's name, checked against the catalog once an opening:
    // the fiscal state is read at every showing and before every write.
    QString m_glavaEfi;
    bool bFiskalizovan = false;
    bool bZakljucan = false;
    QString sObjekatFakturisanja;

    QLabel* lblFiskal = nullptr;
    QAction* mnuKopijaAvansa = nullptr;
    QAction* mnuRabati = nullptr;

protected:
    void dugmadPoStanju() override;
    QString brojNovogDokumenta() override { return brojPoObjektu(); }
    void popuniStavku() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool brisiDokument() override;

private:
    // The engine bound to the form and told that the book fiscalises.
    Faktura* fiskalnaFaktura();
    void procitajFiskalnoStanje();
    void zakljucajPoPdvDatumu();
    QString brojPoObjektu();
    bool rabatDozvoljen() const;
    bool m_prikazuje = false;
    void otvoriStavkeFiskalno();
    // Whether a column of the line grid is locked by the design.
    QList<bool> m_zakljucanaPoDizajnu;
    // The guards of the head's and the lines' writes: a write that would
    // change what the fiscalisation registered holds the head and is
    // refused when it is fiscalised.
    void postaviBravuUpisa();
    bool upisDozvoljen(const QList<ado::RowWrite>& redovi, bool glava, QString& razlog);
    // Inside the caller's transaction: the head held until it ends and its
    // Jikr read.  False when the head could not be held.
    bool glavaPodBravom(bool& fiskalizovana);
    // The same for a write of every line at once (one discount for all):
    // the head's existence, posted flag and Jikr read with it held.
    // Empty when the write may go on; else why not, for the status bar or
    // a box once the transaction is over.  *greska: the head could not be read.
    QString glavaZaSveStavke(bool* greska);
};

} // namespace vrk::invoicing
