#pragma once
// The invoice object behind the goods and service invoice forms.  A form
// binds it with Ini to its connection, head recordset (rs0), lines
// recordset (Rs1) and the roles of FakturaForma, and calls one member per
// document command: posting, deletion, storno, invoicing of delivery notes
// and proformas, copies of lines, totals.  The object works on the form's
// current head row; a command that makes a document leaves the head
// recordset on it (the form reloads its lines on every move).  Questions go
// through the message service, progress into the status panel.  No widgets.

#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <optional>

class QDate;

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::goods {
class clsRobno;
}

namespace vrk::reports {
class Report;
class frmIzvestaji;
}

namespace vrk::invoicing {

class FakturaForma;

// The totals of one invoice by the document VAT rule: per line, amount =
// Kolicina x Cena and discount = amount x Rabat / 100 (or IznosRabata), each
// to the cent; per rate, VAT = the rate of the summed bases, to the cent.
// Iznos and RabatIz are the sums of the lines', IznosPoreza of the rates'.
// Service lines priced with VAT give per rate VAT = the part of the summed
// gross the rate holds; Iznos is then the base plus the discount, so that
// Iznos - RabatIz + IznosPoreza is always the invoice's total.
struct ZbirFakture
{
    struct PoStopi
    {
        Money stopa;     // effective rate: Stopa x |Porez|
        Money osnovica;  // amount less discount
        Money porez;
    };
    qint32 Broj = 0;
    qint32 lRedBr = 0;
    Money Iznos;
    Money RabatIz;
    Money IznosPoreza;
    // By rate, highest first, for the print recap and the posting by tariff.
    QList<PoStopi> poStopama;
};

// The print options of the invoice print: one row of setupf.  The initial
// values are those the print takes when the row cannot be read.
struct OpcijeStampe
{
    QString TekstPre, TekstPosle;
    QString Potpis1 = QStringLiteral("Fakturisao"), Potpis2 = QStringLiteral("Robu izdao"),
            Potpis3 = QStringLiteral("Kupac"), Potpis4, Direktor;
    QString cUkupno = QStringLiteral("Ukupno:"), cRabat = QStringLiteral("- Rabat"),
            cPorez1 = QStringLiteral("+ Porez"), cSvega = QStringLiteral("Svega:");
    qint16 Kopija = 1;
};

class Faktura : public QObject
{
    Q_OBJECT
public:
    explicit Faktura(QObject* parent = nullptr);
    // Closes the bound lines and head recordsets (a pending edit cancelled
    // first) and the bound connection.
    ~Faktura() override;

    // ---- public values ---------------------------------------------------------------------------
    qint32 RacunBr() const { return m_racunBr; }
    void setRacunBr(qint32 v) { m_racunBr = v; }
    bool RacunUsluge() const { return m_racunUsluge; }
    void setRacunUsluge(bool v) { m_racunUsluge = v; }
    bool bRabatEx() const { return m_rabatEx; }
    void setBRabatEx(bool v) { m_rabatEx = v; }
    bool bRabatIznos() const { return m_rabatIznos; }
    void setBRabatIznos(bool v) { m_rabatIznos = v; }
    QString FaktureXml() const { return m_faktureXml; }
    void setFaktureXml(const QString& v) { m_faktureXml = v; }
    bool Fiskalizacija() const { return m_fiskalizacija; }
    void setFiskalizacija(bool v) { m_fiskalizacija = v; }
    // The invoice report ([Faktura] Report, "Faktura" written back when empty).
    QString report() const { return m_report; }

    // ---- binding ---------------------------------------------------------------------------------
    // pTabela0: the lines table ("Racun", "RacunU"); the head table is it with "0".
    void Ini(FakturaForma* fFormaFakt, ado::Connection* pconn1, ado::Recordset* prs0, ado::Recordset* prs1,
             const QString& pTabela0);
    qint32 mPromena() const { return m_promena; }
    QString mDokument() const { return m_dokument; }
    bool mImaNaslov() const { return m_imaNaslov; }
    bool mImaAmbalazu() const { return m_imaAmbalazu; }
    QString mTabela() const { return m_tabela; }
    QString mTabela0() const { return m_tabela0; }

    // ---- print options, print views --------------------------------------------------------------
    bool bEngleski() const { return m_engleski; }
    void setBEngleski(bool v) { m_engleski = v; }
    QString Instrukcija() const { return m_instrukcija; }
    void setInstrukcija(const QString& v) { m_instrukcija = v; }
    const OpcijeStampe& opcije() const { return m_opcije; }
    // Loads the row of the current language from setupf: the table is made
    // when missing (the system database's row copied into it), a missing
    // row is added.  A failure is logged, never shown.
    void UcitajOpcije();
    // Loads the options and sets them into the fields of the invoice report
    // being rendered; a field the report lacks is passed over.
    void UcitajOpcijeuVsr(reports::Report* vsr);
    // The service-invoice print views of the working year's generation; the
    // 2013 ones, the marker and the titles of untitled heads.
    void KreirajUpitRacuniSviUsluge();
    void KreirajUpitRacuniSviUsluge2();
    // The invoice RacunBr (the current head) written into a new workbook:
    // opened for the user, or with bSnimi kept as vrkizv/Faktura<Dokument>.xlsx
    // under the program folder.
    void ExportUExcel(bool bSnimi);
    // The delivery notes billed by the invoice sDok, printed or browsed.
    void SpecifikacijaOtpremnica(const QString& sDok);

    // ---- the print run ----------------------------------------------------------------------------
    // Prints the document on screen (after the pre-print dialog) or every
    // document selected in the list grid, then posts and fiscalises it as
    // chosen.  Needs a bound object standing on the document RacunBr.
    void Stampa();
    // The amount-in-words script the report's total section runs.
    static QString FormirajSlovimaSkript();
    // The run's document condition without a table prefix (" Broj = 12").
    QString UslovBroj() const { return m_uslovBroj; }
    void setUslovBroj(const QString& v) { m_uslovBroj = v; }
    void setReport(const QString& v) { m_report = v; }
    // The report of the last report window; its events reach this object
    // whenever it renders, a preview's fresh rendering included.
    reports::Report* vsr() const;
    void setVsr(reports::Report* r);
    // The report window of the last run, while it lives.
    reports::frmIzvestaji* prozorStampe() const;
    // Stock per printed line (server database, goods): Broj, RedBroj,
    // Kolicina, Zalihe in line order.
    ado::Recordset* rsZalihe() const { return m_rsZalihe.get(); }
    void setRsZalihe(std::unique_ptr<ado::Recordset> rs);
    // The report events: the start of a rendering and the format of a section.
    void vsrPocetak();
    void vsrFormatSekcije(int sekcija);
    // Before a document's footer is worked out: its totals are the VAT
    // rule's figures of the printed document, not sums of the lines' own VAT.
    void vsrZbirDokumenta(int sekcija);

    // ---- print variants: other layouts of the list's documents, print only -----------------------
    // Delivery notes in the client layout, split by article code into two printouts.
    void StampaOtprOmra();
    // Delivery notes as a retail-price costing.
    void StampaOtprKalkMPOmra();
    // The certificate of soundness of meat products ([Opsti] Ddr, PotvrdaMeso).
    void StampaPotvrdeMeso();
    // The documents as a credit note.
    void KnjiznoOdobrenje();
    // The HACCP record of goods of one date.
    void StampaZapisHasap(const QDate& datum);

    // ---- dialogs of other subsystems, through the form registry ----------------------------------
    void Ambalaza();
    void FaktureDet();
    void FaktureSetup();

    // ---- document commands -----------------------------------------------------------------------
    // How a line is valued whose item has no purchase price up to the date.
    enum class BezNabavne {
        CenaReda,    // the line's own price
        PoZalihama,  // the line's price while its item is in stock at the invoice's location, else the
                     // first price above zero of the item's last purchase price, its invoice price and
                     // the line's price (the last taken as it is)
    };
    // NabCena of every line of the current invoice: the item's average
    // purchase price over all locations up to the invoice date, else as
    // `bez` says.  All lines are written in one transaction: false, and no
    // line changed, when any of them could not be written.
    bool AzurirajNabCene(BezNabavne bez = BezNabavne::CenaReda);
    // Every line whose tariff differs from its item's takes the item's
    // tariff and that tariff's rate on the invoice date.  Lines the bound
    // lines recordset does not hold (written since it was read) are passed
    // over.  One transaction: false, and no line changed, on any failure.
    bool ProveriTarife();
    [[nodiscard]] bool BrisiRacun();
    void Storno();
    void FakturisiOtp();
    void KopijaFakt();
    // Posts the current invoice, or the numbers of serObr in order.
    void Knjizi(const QList<qint32>& serObr = {});
    std::optional<ZbirFakture> ZbirFakt(qint32& lBroj);

    // ---- the steps the print member and the invoicing call ---------------------------------------
    [[nodiscard]] bool KnjiziRobno();
    [[nodiscard]] bool KnjiziFinansijsko(qint32& mProtokol);
    // The next invoice number of the prefix in Racun0; empty when none can
    // be given.  The prefix comes back cut, upper-cased, moved on after a
    // rollover.  prazna (when given) learns whether the series had no number
    // yet; sviTipovi passes over numbers stored for any type, not only this.
    QString NoviBroj(QString& prefiks, qint32& promena, bool* prazna = nullptr, bool sviTipovi = false);
    // Copies the lines of the document `izvor` into `cilj` ("NOVI": a new
    // document, whose number comes back in cilj).  True when the copy was
    // stored; the target's Broj is left in RacunBr.
    bool KopirajStavke(QString& izvor, QString& cilj);
    qint32 mProtokol() const { return m_protokolStampe; }
    qint32 Protokol() const { return m_protokolStampe; }

    // ---- documents made from others --------------------------------------------------------------
    // Fills the invoice on screen with the lines of an approved order of its
    // customer, picked in the order picker.
    void KreirajIzPorudzbe();
    // The delivery note on screen sent to retail or to consignment through
    // the costing wizard (retail also by the routine "KreirajKalkDiskont").
    void NapraviKalkMp();
    void NapraviKonsignaciju();
    // The copy form of the data exchange preset for goods, or for service
    // and advance invoices, on the invoice number given.
    void KopirajNaKnjF(const QString& sOdFakture);
    void KopirajNaKnjFakturaUsl(const QString& sOdFakture);
    // The control list of invoice posting, drawn in a report window.
    void KontrolaFaktura();
    QObject* kontrolaProzor() const { return m_kontrolaProzor; }
    // The invoice wizard on the bound form: a customer return, or lines
    // from an assortment.
    void FPovrat();
    void FAsort();

    // ---- what the bound form handed in, for the wizard -------------------------------------------
    ado::Connection* konekcija() const { return m_konekcija; }
    ado::Recordset* rs0() const { return m_rs0; }
    // The invoice form's FakturaPostaviBroj and FakturaOtvoriBazu: the form
    // hears them as the object's own events.
    void postaviBrojForme(qint32 broj)
    {
        if (broj > 0)
            emit PostaviBroj(broj);
    }
    void otvoriBazuForme() { emit OtvoriBazu(); }

signals:
    // Reopen your tables and bind the object again.
    void OtvoriBazu();
    // The invoice to show once the tables are reopened (0: stay).
    void PostaviBroj(qint32& lPoz);

private:
    struct Kopija;
    struct Varijanta;
    void stampajVarijantu(const Varijanta& v);
    // Fiscalised goods invoices from 2021 read their VAT recapitulation from
    // a view of their own: a book without it gets one before a print.
    void napraviRekapitulacijuPdv21(ado::Connection& c);
    bool vezan() const;
    bool naRedu() const;
    QVariant glava(const QString& kolona) const;
    bool osveziGlavu();
    QVariant jikrGlave();
    void staniNa(qint32 broj);
    bool pdvZakljucan(const QVariant& datum) const;
    QString pdvDatumTekst() const;
    goods::clsRobno& robno(bool sopstvena);
    bool kopiraj(Kopija& k);
    bool kopirajGlavu(Kopija& k);
    bool kopirajRedove(Kopija& k);
    qint32 noviBrojGlave();
    bool oznaciOtpremnicu(const QVariant& opis, const QString& izvor);
    void otvoriWizard(int tip);

    ado::Connection* veza() const;
    std::optional<Money> rabatExIznos(qint32 broj);
    // Runs `izmena` over a clone of the lines inside one transaction; on
    // failure nothing is kept and the lines are read again.
    bool izmeniStavke(const std::function<bool(ado::Recordset&)>& izmena);

    qint32 m_racunBr = 0;
    bool m_engleski = false;
    QString m_instrukcija;
    OpcijeStampe m_opcije;
    bool m_racunUsluge = false;
    bool m_rabatEx = false;
    bool m_rabatIznos = false;
    QString m_faktureXml = QStringLiteral("Fakture.xml");
    // The layout's own expressions of the footer totals, put back for a
    // document whose lines cannot be read.
    QList<std::pair<QString, QString>> m_izrazZbira;
    bool m_fiskalizacija = false;
    QString m_report;

    FakturaForma* m_forma = nullptr;
    ado::Connection* m_konekcija = nullptr;
    ado::Recordset* m_rs0 = nullptr;
    ado::Recordset* m_rs1 = nullptr;
    QString m_tabela;
    QString m_tabela0;
    qint32 m_promena = 0;
    QString m_dokument;
    bool m_imaNaslov = false;
    bool m_imaAmbalazu = false;
    std::unique_ptr<goods::clsRobno> m_robno;
    qint32 m_protokolStampe = 0;
    QPointer<QObject> m_kontrolaProzor;
    // print run
    QString m_uslovBroj;
    std::unique_ptr<ado::Recordset> m_rsZalihe;
    QPointer<reports::Report> m_vsr;
    QPointer<reports::frmIzvestaji> m_prozorStampe;
};

} // namespace vrk::invoicing
