#pragma once
// The open-items engine: one object works on one open-items account at a
// time, for one partner or a range of partners, on its own connection to
// the working database.  It registers the ledger's payments as payment
// records (UplateKup on a customers account, UplateDob on any other),
// closes the invoices they pay, checks and repairs the two against each
// other, and opens the open-item windows through the registry of forms.
//
// Each unit of work (a partner of the registration or of the balance
// repair, a check, a split) runs in one transaction: a failure is reported
// and leaves that unit as it was.

#include "core/registry/IosMotor.h"
#include "platform/ado/RecordsetTypes.h"
#include "platform/core/Money.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QVariant>
#include <functional>
#include <memory>

namespace vrk::ado {
class Connection;
class Recordset;
}
namespace vrk::ledger {
class Finansijsko;
}

namespace vrk::openitems {

class clsIOS : public QObject, public app::IosMotor
{
    Q_OBJECT
public:
    // Creation: the customers posting account, today and today plus four
    // months, the match lengths of the finance options, its own connection.
    clsIOS();
    ~clsIOS() override;

    // ---- public variables, in interface order --------------------------------
    ado::Connection* con = nullptr;          // owned unless a caller set another
    // Why the engine's own connection did not open (its words for a server
    // away); empty when it has one.
    QString greskaVeze() const;
    std::unique_ptr<ado::Recordset> rsUpl;   // the partner's payment records
    bool bKupci = false;
    app::TrakaNapretka* pbPuniIos = nullptr; // may stay unset
    Money Tolerancija_ = Money::fromUnits(100);
    QString Mesto;
    int iDo30 = 30, iDo60 = 60, iDo90 = 90, iDo120 = 120, iDo150 = 150, iDo180 = 180;

    // A caller's own open connection instead of the object's (not owned).
    void postaviKonekciju(ado::Connection* c) override;

    // ---- registration and closing --------------------------------------------
    void KreirajUpl(const QString& stKonto = QString(), const QString& sPart = QString());
    bool Zatvori1(const QString& spDok, Money cpIznos, ado::Recordset* rsRac, ado::Recordset* rsUpl1, int iZatv = 0);
    void KontrolaRacuna();
    qint64 DodajUplatu(const QString& spPartner, const QString& spDokument, Money spIznos, const QVariant& spDatum,
                       const QVariant& spValuta, qint64 lpDnevnik, int lbyStatus);
    // rsUpl2 null: a copy of rsUpl on its current record is made and kept
    // in *kopija when given.
    qint64 RazdvojUplatu(Money spIznos, ado::Recordset* rsUpl2 = nullptr, const QString& spDokument = QString(),
                         std::unique_ptr<ado::Recordset>* kopija = nullptr);
    bool KreirajStru();
    bool ModiStruUpl();
    void ProveriRnUplSve(bool bOpseg = false);
    void ProveriRnUpl(const QString& spDokum = QString());
    void ProveriUpl(qint64 lpDnevnik = 0);
    void RucnoZatvaranje(const QString& stKonto = QString(), const QString& sPart = QString()) override;
    void RucnoZatvaranjeKart(const QString& stKonto = QString(), const QString& sPart = QString(),
                             const QString& sDok00 = QString());
    void IzborStavke(const QString& stKonto = QString(), const QString& sPart = QString()) override;
    bool TestUplata();

    // ---- links by hand and in bulk ---------------------------------------------
    // The invoices (bookmarks of Recordset) and payments (of rsUpl) the user
    // marked, with the totals of their open amounts and of the payments:
    // one and one, one invoice and several payments, or one payment and
    // several invoices.  False always; the caller re-reads both lists.
    bool Povezi(const ado::Bookmarks& markeriRn, const ado::Bookmarks& markeriUpl, Money pcRacuni, Money pcUplate);
    // Every open payment of each partner of Partner..Partner2, oldest first,
    // over the partner's open invoices in due-date order.
    void ZatvoriSve();
    // Unlinks one document of Partner: its invoice and payment lines reopen.
    void BrisiVeze(const QString& sDok);
    // After a confirmation, deletes the payment records of an account (empty:
    // the customers account, written back) or of one partner on it, and
    // reopens its lines and the documents' paid flags.
    void BrisiUplate(QString& sKonto, const QString& sPart = QString());
    // The documents' paid flags from the linked records of the account
    // (empty: the object's, written back), all partners or one.
    void AzurirajVeze(QString& sKonto, const QString& sPart = QString());
    // Each payment line the records distribute over several invoices becomes
    // one line per record, after two confirmations.
    void PrepisIosaNaKartice();

    // ---- open-item lists (Recordset, rsUpl) -------------------------------------
    // A partner given sets both partner fields; empty keeps the object's.
    bool Ios1(const QString& sKonto = QString(), const QString& sPart = QString());
    // What Ios1 offers of the invoice line of the list (by its Dnevnik):
    // the invoice's rest with its payments counted once, those of orders
    // still being typed among them; 0 for a line no longer open.  A list
    // the caller opened itself has no rests: the line's own open amount
    // (bezOstataka) stands.
    Money otvorenoLinije(qint64 dnevnik, Money bezOstataka) const;
    bool Ios11(const QString& sKonto = QString(), const QString& sPart = QString());
    bool Ios11Otv();
    // The statement of the partner range; the recordset's fetchComplete
    // follows, for windows that fill their grid on it.
    bool Ios2(const QString& sKonto = QString(), const QString& sPart = QString()) override;
    // Editable card of one partner and editable list of payment records;
    // failures reach the caller (false, with the connection's errors).
    bool IosKart(const QString& sKonto = QString(), const QString& sPart = QString(), const QString& sPut = QString());
    bool IosUplate(const QString& sKonto = QString(), const QString& sPart = QString());

    // ---- prints, ageing, offset ------------------------------------------------
    void Stampa(const QString& strFilt = QString()) override;
    void StampaOpomene();
    void Specifikacija(const QString& odPart = QString(), const QString& doPart = QString());
    void CeshFlow(const QString& odPart = QString(), const QString& doPart = QString());
    void Kompenzacija(const QString& odPart);
    void Prikaz() override;
    void RavnotezaKarticaUplate();

    // ---- properties ----------------------------------------------------------
    void setRecordset(std::unique_ptr<ado::Recordset> rs);
    ado::Recordset* Recordset() const override { return m_rs.get(); }
    void setKonto(const QString& sKto) override;
    QString Konto() const override { return m_konto; }
    void setDatum(const QString& sDatum) override;
    QString Datum() const override { return m_datum; }
    void setValuta(const QString& sDatum) override;
    QString Valuta() const override { return m_valuta; }
    void setDokument(const QString& s) override { m_dokument = s; }
    QString Dokument() const override { return m_dokument; }
    void setIznos(Money m) override { m_iznos = m; }
    Money Iznos() const override { return m_iznos; }
    void setZatvaraNa(int n) override { m_zatvaraNa = n; }
    int ZatvaraNa() const override { return m_zatvaraNa; }
    void setPartner(const QString& sPart) override;
    QString Partner() const override { return m_partner; }
    void setPartner2(const QString& s) override { m_partner2 = s; }
    QString Partner2() const override { return m_partner2; }
    void setPutnik(const QString& sPut) override;
    QString Putnik() const override { return m_putnik; }
    QString PutnikIme() const override { return m_putnikIme; }
    void setTolerancija(Money t) override { Tolerancija_ = t; }
    Money Tolerancija() const override { return Tolerancija_; }
    bool Kupci() const override { return bKupci; }

    int duzinaDokumenta() const { return m_duzinaDok; }

    // The texts of the event as said by the side.
    QString tabelaUplata() const;
    QString kolonaRacuna() const;
    QString kolonaUplate() const;

    // One ledger line as the registration matches it.
    struct Red;

signals:
    void Poruka(const QString& sText);

private:
    bool ProveriRnUplZa(const QString& spDokum);
    bool povezi(const ado::Bookmarks& markeriRn, const ado::Bookmarks& markeriUpl, Money pcRacuni, Money pcUplate);
    // The document a link of one invoice is stored under, or empty with
    // the reason in m_odbijenaVeza when no view would find it there.
    QString kljucVeze(const QString& dokument);
    bool prijaviOdbijenuVezu();
    bool vratiUplatu(qint64 ios, const QVariant& dnevnik);
    bool TestUplataZa();
    bool otvoriRsUpl(const QString& partner);
    bool kreirajZaPartnera(const QString& partner);
    void pokaziNapredak(int max);
    void korakNapretka();
    void sakrijNapredak();
    bool PostaviStatusUplata(const QString& dokument, int status);
    void primeniPartnera(const QString& sPart);
    bool greskaUpita(const QString& izvor, const QString& tekst);
    bool otvoriIzUpita(const QString& sql, const QVariantList& params);
    // The listed invoices' rests; the list opened over their lines.
    bool otvoriOstatke();
    bool procitajOstatke(QVariantList* linije);
    void specifikacija(bool cf, const QString& odPart, const QString& doPart);

    std::unique_ptr<ado::Connection> m_vlastita;
    std::unique_ptr<ado::Recordset> m_rs;
    QHash<qint64, Money> m_otvorenoLinije;
    bool m_ostaciUcitani = false;
    QString m_konto, m_partner, m_partner2, m_datum, m_valuta, m_putnik, m_putnikIme, m_dokument;
    Money m_iznos;
    int m_zatvaraNa = 5;
    int m_duzinaDok = 20;
    bool m_uplataProverena = false;
    QString m_odbijenaVeza;
};

// What a print of the open items hands to the report window; tests put
// their own printer in place of the window.
struct StampaIos
{
    QString izvestaj;
    std::shared_ptr<ado::Recordset> rs;
    QString filter, naslov, uslov;
    QList<QPair<QString, QVariant>> parametri;
};
using StampacIos = std::function<void(const StampaIos&)>;
// nullptr puts the report window back.
void postaviStampacIos(StampacIos s);

// The ledger object's statement (Finansijsko::Ios2): installed as the
// ledger's open-item hook by the open-items library.
bool finansijskoIos2(ledger::Finansijsko& f);
// The ledger object's matching of the payment line under rsPromet (the
// older way and the one that keeps links in UplateK) and the posting link
// of order BrojNaloga.
bool finansijskoIOS(ledger::Finansijsko& f);
bool finansijskoIOSN(ledger::Finansijsko& f);
bool finansijskoIOSPoveziUplate(ledger::Finansijsko& f);

} // namespace vrk::openitems
