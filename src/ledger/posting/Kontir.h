#pragma once
// The automatic posting object: turns one posted document into the journal
// lines of an automatic order (tPromet lines, tPrometBr headers), one order
// per journal kind and order date, each document's lines marked with its
// posting key so that posting it again replaces them.  Registered as the
// engine "Kontir" (core/registry/Kontir.h); documents below the ledger reach
// it only through that interface.
//
// Every member runs in one transaction on the connection handed in (joining
// the caller's) or on the working connection, with the order's line numbers
// taken under the numbering lock: a failed statement fails the member and
// nothing of the document stays.

#include "core/registry/KnjigePDV.h"
#include "core/registry/Kontir.h"
#include "ledger/posting/RazlikaZaliheMP.h"

#include <QtCore/QHash>

#include <functional>
#include <memory>
#include <optional>

namespace vrk::ado {
class Connection;
}
namespace vrk::master {
class Objekat;
class Partner;
class Promene;
}
namespace vrk::ledger {
class Finansijsko;
}

namespace vrk::ledger {

class Kontir final : public app::Kontir
{
public:
    Kontir();
    ~Kontir() override;

    // ---- state (the core interface) ------------------------------------------------
    QString Tabela0() const override { return m_tabela0; }
    void setTabela0(const QString& t) override;
    void setKonekcija(ado::Connection* con) override;
    ado::Connection* Konekcija() const override { return m_predata; }
    void setDatumNaloga(const QDate& d) override { m_datumNaloga = d; }
    QDate DatumNaloga() const override { return m_datumNaloga; }
    void setOpis(const QString& o) override { m_opis = o; }
    QString Opis() const override { return m_opis; }
    void setObjekat(const QString& sifra) override;
    QString Objekat() const override { return m_objekat; }
    void setPartner(const QString& p) override { m_partner = p; }
    QString Partner() const override { return m_partner; }
    void setConnectString(const QString& s) override;
    QString ConnectString() const override { return m_connectString; }
    qint32 RedBroj(bool bUpis = false) override;
    bool Zakljuci() override;
    void Prenumer(const QString& Tabela, const QString& mNalog, qint32 PocetniBroj) override;
    bool ZakljuciNaloge(ado::Connection& con, const QString& tabela, const QStringList& nalozi) override;
    QString Konto() const override { return m_konto; }

    // ---- posting members ---------------------------------------------------------------
    app::KontirIshod Knjizi(qint32 mProtokol, qint32 mPromena, const QDate& mDatum, const QString& mObjekat,
                            const QString& mPartner, const QString& mDokument, const QDate& mDospece,
                            const QString& mU_Objekat, const QString& mFaktura, Money cpIznosRac, Money cpIznosPdv,
                            const QString& cpPutnik, Money cpIznosPdvNs) override;
    app::KontirIshod KnjiziRac(qint32 mProtokol, qint32 mPromena, const QString& mvKontoK, const QDate& mDatum,
                               const QString& mObjekat, const QString& mPartner, const QString& mDokument,
                               const QDate& mDospece, const QString& mU_Objekat, const QString& mFaktura,
                               Money cpIznosRac, Money cpIznosPdv, const QString& cpPutnik) override;
    app::KontirIshod KnjiziKalk(qint32 mProtokol, qint32 mPromena, Money pProdVred, Money pNabVred, Money pPorez,
                                Money pRabat, Money pZTR, Money pMarza, Money pMarzaF, Money pPorezDob,
                                Money pPorezDob2, Money pPorezDob3, const QDate& mDatum, const QString& mObjekat,
                                const QString& mPartner, const QString& mDokument, const QDate& mDospece,
                                const QString& mFaktura, const QString& mU_Objekat, qint16 miTipkPDV,
                                const QDate& mDatumFakture) override;
    app::KontirIshod KnjiziNiv(qint32 mProtokol, qint32 mPromena, Money pProdVred, const QDate& mDatum,
                               const QString& mObjekat, const QString& mDokument) override;
    app::KontirIshod KnjiziIzlazPrenos(qint32 mProtokol, qint32 mPromena, const QDate& mDatum, const QString& mObjekat,
                                       const QString& mPartner, const QString& mDokument, const QDate& mDospece,
                                       Money mIznos, Money mIznosNabavna, const QString& sFaktura,
                                       const QString& sU_Objekat) override;
    app::KontirIshod KnjiziIzlMP(qint32 mProtokol, qint32 mPromena, const QDate& mDatum, const QString& mObjekat,
                                 const QString& mPartner, const QString& mDokument, const QDate& mDospece,
                                 const IznosiMP& iznosi) override;
    app::KontirIshod KnjiziIzlUslugeMP(qint32 mProtokol, qint32 mPromena, const QDate& mDatum,
                                       const QString& mObjekat, const QString& mPartner, const QString& mDokument,
                                       const QDate& mDospece, const IznosiMP& iznosi) override;
    app::KontirIshod KnjiziUlazPrenos(qint32 mProtokol, qint32 mPromena, const QDate& mDatum, const QString& mObjekat,
                                      const QString& mPartner, const QString& mDokument, const QDate& mDospece,
                                      Money mIznos, Money mIznosNabavna, const QString& sFaktura,
                                      const QString& sU_Objekat) override;
    void PitajUlazneFaktureTroskova(qint32 mProtokol, qint32 mPromena) override;

    // The opening steps of a member for the type, the lines written by the
    // caller's function, the closing: a member of the caller's own making
    // (and the line writer's tests).
    app::KontirIshod KnjiziRucno(qint32 mProtokol, qint32 mPromena, const QDate& mDatum, const QString& mObjekat,
                                 const QString& mPartner, const QString& mDokument, const QDate& mDospece,
                                 const std::function<void(Kontir&)>& stavke);

    // ---- the line writer and its helpers (used by every member) ------------------------
    // One journal line of the current order; nothing for an empty account or
    // two zero amounts.  Throws on a failed insert (the member then fails).
    void UpisStavke(const QString& konto, Money duguje, Money potrazuje, const QString& rj = QString());
    // The rounding line of a document: what its written lines leave between
    // debit and credit, less what its lines without an account would have
    // written, so that a missing account never balances through it.
    void UpisZaokruzenja(const QString& konto, const QString& naziv);
    // The setting or location field an empty account passed to UpisStavke
    // came from, in words.
    QString odakleKonto(const QString* konto) const;
    void PostaviKonto(const QString& konto);
    // The numeric form of a location code, appended to tax and revenue accounts.
    QString BrojcanaSifra(const QString& sifra);
    // Every account the tax lines of a costing into the location can form,
    // tariff by tariff as the costing's posting forms them: the input VAT,
    // the VAT in retail prices and the VAT in wholesale prices, each under
    // the location's suffix; for a chart that must hold them all before any
    // costing is made.  Empty when the tariffs cannot be read.
    QStringList KontaPorezaKalkulacije(const QString& objekat);
    // Makes tPromet and tPrometBr from the template when they are missing.
    bool KreirajTabele();

    // The order currently open and the sums of the member's lines (for tests
    // and the closing of costings).
    QString BrojNaloga() const { return m_brojNaloga; }
    qint16 VrstaNaloga() const { return m_vrstaNaloga; }
    Money SumaDuguje() const { return m_sumaDuguje; }
    Money SumaPotrazuje() const { return m_sumaPotrazuje; }

    // A failure inside a member: carried to the member's end, which rolls
    // the document back and answers it.
    struct Neuspeh
    {
        qint64 broj = 0;
        QString tekst;
        QString sqlState;
    };
    // The input book asks a question first: the member is undone, the
    // question asked and the member run again with the answer.
    struct Pitanje
    {
    };

private:
    // The accounts of one location, or of the general settings.
    struct Racuni
    {
        QString KontoObj, KontoRuc, KontoRealizac, KontoRealizacNs, KontoRealizacSs, KontoRealizac0, KontoRabat,
            KontoRabatNs, KontoRabatSs, KontoRabat0, KontoRabatEx, KontoRabatExNs, KontoRabatEx0, KontoRealizacF,
            KontoTrosak, Konto9, AnalitikaP, Racunopolagac;
        qint32 TipCeneObj = 0;
        qint32 Tip = 2;
    };
    struct Zastavice
    {
        bool analitika = false;
        bool objekti = false;
    };
    // The arguments common to the opening steps.
    struct Otvaranje
    {
        qint32 protokol = 0;
        qint32 promena = 0;
        QDate datum, dospece;
        QString objekat, uObjekat, partner, dokument;
        bool trazeKFinansijsko = true;
        // Costings and levellings number a counter kind's order by the
        // document number: the type is given it and the kind set again.
        bool brojPoDokumentu = false;
    };

    ado::Connection& con();
    // Runs a member: one transaction (or the caller's), the book question
    // asked before it and the member run again with the answer, the values
    // a call must not leave behind put back.
    app::KontirIshod izvrsiClan(const QString& ime, const std::function<app::KontirIshod()>& telo);
    // Statements that fail the member.
    void izvrsi(const QString& sql, const QVariantList& params = {});
    QVariant skalar(const QString& sql, const QVariantList& params = {});
    [[noreturn]] void neuspeh(const QString& tekst);
    [[noreturn]] void neuspehBaze(const QString& tekst);

    // Opening steps: false when nothing is to be posted (key 0, kind 0, type
    // not journalled).  Lines of an earlier posting of the key are removed,
    // the header made, the line number taken under the numbering lock.
    bool otvori(const Otvaranje& o);
    void ucitajObjekat(const QString& sifra);
    void procitajKontniPlan();
    master::Partner& partnerObjekat(const QString& sifra);

    // Member bodies.
    app::KontirIshod knjiziRobu(qint32 mPromena, const QString& mObjekat, const QString& mU_Objekat,
                                const QString& mFaktura, Money cpIznosRac, Money cpIznosPdv, Money cpIznosPdvNs);
    // The output-book row of this posting's document with one base and VAT.
    app::UpisIraPodaci redIra(quint8 tip, Money osnovica, Money porez) const;
    // Writes the input-VAT book row; true when it was written (not skipped).
    bool upisUra(const app::UpisUraPodaci& p);
    void datumiUra(qint32 protokol, const QDate& prijem);
    // The key an answer to the input-book question is kept under.
    static QString kljucUra(const app::UpisUraPodaci& p);
    bool ZavisniTroskovi();
    bool PoreziRacuni();
    // The suffix the tax lines of a costing put after their accounts.
    QString sufiksPorezaKalkulacije();
    // uvoz: an import costing, whose input VAT its dependent-cost rows post.
    bool PoreziKalkMP(Money PorezDob, Money PorezDob2, Money PorezDob3, bool uvoz);
    bool PoreziKalk(Money PorezDob, Money PorezDob2, Money PorezDob3, bool uvoz);
    bool PoreziNivelacije();
    bool PoreziRacuniUsluge();
    app::KontirIshod knjiziMP(bool usluge, qint32 mProtokol, qint32 mPromena, const QDate& mDatum,
                              const QString& mObjekat, const QString& mPartner, const QString& mDokument,
                              const QDate& mDospece, const IznosiMP& iznosi);
    void upisIra(const app::UpisIraPodaci& p);
    // A till sale's goods as the shop's stock took them off: their value at
    // the shop's price by the receipt's rate groups; ima is false where it
    // has no lines.
    struct VrednostZaliheMP
    {
        bool ima = false;
        IznosiPoStopama vrednost;
    };
    VrednostZaliheMP vrednostZaliheMP(qint32 protokol);
    // What a till sale's goods left the stock at above the receipt's
    // amounts, by rate group, with the VAT share of each.
    using Razlika = RazlikaZaliheMP;
    Razlika razlikaZalihe(qint32 protokol, const IznosiMP& a, bool bezRabata);
    // What the paired document of a posted transfer takes off its location's
    // stock, by the value its lines carry there (none: no paired lines).
    std::optional<Money> vrednostParnog(qint32 protokol);
    // The value a posted document's lines carry at their location (none: no lines).
    std::optional<Money> vrednostLinija(qint32 protokol);
    app::KontirIshod knjiziPrenos(bool ulaz, qint32 mProtokol, qint32 mPromena, const QDate& mDatum,
                                  const QString& mObjekat, const QString& mPartner, const QString& mDokument,
                                  const QDate& mDospece, Money mIznos, Money mIznosNabavna);

    // Connection.
    ado::Connection* m_predata = nullptr;
    std::unique_ptr<ado::Connection> m_sopstvena;
    QString m_connectString;

    // Public state.
    QString m_tabela0 = QStringLiteral("tPromet");
    QDate m_datumNaloga;
    QString m_opis;
    QString m_objekat;
    QString m_partner;
    QString m_dokument;
    QDate m_valuta;
    QDate m_datumFakture;
    QString m_putnik;   // empty: NULL
    QString m_konto;
    Zastavice m_zastavice;

    // The current document.
    QString m_brojNaloga;
    qint16 m_vrstaNaloga = 0;
    qint32 m_promena = 0;
    qint32 m_protokol = 0;
    qint32 m_zadnjiRb = 0;
    // The orders this member's document had lines in before it and the one
    // it posts into: their headers follow their lines when it ends.
    QStringList m_naloziDokumenta;
    void uskladiNaloge();
    bool m_ulaz = false;
    bool m_kontaPoObjektima = true;
    bool m_knjiziVrednostZaliha = true;
    Money m_sumaDuguje, m_sumaPotrazuje;
    Money m_porezDob3;       // the costing's third-rate input VAT
    Money m_nivelacijaPdv;   // the VAT lines of the last levelling
    QString m_kontoKupca;    // the service invoice's customer account
    // A message the member shows once its transaction has ended.
    QString m_porukaPosle;
    // Lines of the running member that had an amount but no account, named,
    // and what they leave the order out of balance by.
    QStringList m_bezKonta;
    Money m_razlikaBezKonta;
    // The same for the document being written, reset with its sums.
    Money m_bezKontaDokumenta;
    std::unique_ptr<master::Promene> m_vrsta;

    // Locations.
    Racuni m_racuni;
    QString m_uObjekat;
    Racuni m_uRacuni;
    // m_racuni holds m_objekat's accounts as read for this document.
    bool m_objekatUcitan = false;

    // The chart of accounts, read once per document.
    std::optional<QHash<QString, Zastavice>> m_kontniPlan;
    // The document's partner as read for it (partnerObjekat).
    std::unique_ptr<master::Partner> m_sopstveniPartner;
    bool m_partnerProcitan = false;
    QString m_sifraProcitanog;
    std::unique_ptr<Finansijsko> m_finansijsko;

    // Answers to the input-book question of the running member, by key.
    QHash<QString, app::OdgovorUra> m_odgovoriUra;
    // Answers PitajUlazneFaktureTroskova took, for the next member.
    QHash<QString, app::OdgovorUra> m_odgovoriUnapred;
    QString m_pitanjeUra;
    QString m_kljucPitanja;
};

} // namespace vrk::ledger
