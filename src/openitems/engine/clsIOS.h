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
#include "platform/core/Money.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <memory>

namespace vrk::ado {
class Connection;
class Recordset;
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
    std::unique_ptr<ado::Recordset> rsUpl;   // the partner's payment records
    bool bKupci = false;
    app::TrakaNapretka* pbPuniIos = nullptr; // may stay unset
    Money Tolerancija_ = Money::fromUnits(100);
    QString Mesto;
    int iDo30 = 30, iDo60 = 60, iDo90 = 90, iDo120 = 120, iDo150 = 150, iDo180 = 180;

    // A caller's own open connection instead of the object's (not owned).
    void postaviKonekciju(ado::Connection* c);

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
    bool Ios2(const QString& sKonto = QString(), const QString& sPart = QString()) override;
    void Stampa(const QString& strFilt = QString()) override;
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
    bool TestUplataZa();
    bool otvoriRsUpl(const QString& partner);
    bool kreirajZaPartnera(const QString& partner);
    void pokaziNapredak(int max);
    void korakNapretka();
    void sakrijNapredak();
    bool PostaviStatusUplata(const QString& dokument, int status);

    std::unique_ptr<ado::Connection> m_vlastita;
    std::unique_ptr<ado::Recordset> m_rs;
    QString m_konto, m_partner, m_partner2, m_datum, m_valuta, m_putnik, m_putnikIme, m_dokument;
    Money m_iznos;
    int m_zatvaraNa = 5;
    int m_duzinaDok = 20;
    bool m_uplataProverena = false;
};

} // namespace vrk::openitems
