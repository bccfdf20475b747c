#pragma once
// The ledger object: every form and engine that needs the general ledger
// makes one and drops it when done.  It holds the context of one journal
// order (number, date, journal type) and of one line (account, partner,
// business unit) with the lookups behind them, the period and report
// filters, the balances of an account, the line numbers and header totals
// of an order, the copy of an order and the finance settings (SetupFin).
//
// Each instance has a connection of its own to the working database for its
// reads; Zakljuci and Prenumer take the caller's connection when given one,
// so that they join the caller's transaction (a second SQLite connection
// would wait on the caller's own write lock).

#include "platform/core/Money.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <functional>
#include <optional>
#include <memory>

namespace vrk::ado {
class Connection;
class Recordset;
}
namespace vrk::master {
class Partner;
}

namespace vrk::ledger {

class Konto;

class Finansijsko : public QObject
{
    Q_OBJECT
public:
    static QString tekstGreskeOtvaranja() { return QStringLiteral("Greska kod otvaranja finansijskog"); }
    static constexpr qint64 GreskaOtvaranja = -2147221503;

    // A new object with its own connection and the finance settings loaded;
    // nullptr when the connection cannot be opened (*why then says
    // "Greska kod otvaranja finansijskog").  A caller in the middle of its
    // own write transaction passes its connection as `radna`: the settings
    // row a book without one gets is then written inside that transaction,
    // where a second connection would wait for the caller's write lock.
    static std::unique_ptr<Finansijsko> napravi(QString* why = nullptr, ado::Connection* radna = nullptr);
    ~Finansijsko() override;

    // ---- public variables --------------------------------------------------
    qint32 Promena = 0;
    ado::Recordset* rsPrometBr = nullptr;   // the caller's header rows (not owned)
    ado::Recordset* rsPromet = nullptr;     // the caller's line rows (not owned)
    Money cDuguje, cPotrazuje, cDugujeUValuti;
    ado::Recordset* rsObjekat();            // locations, read once
    std::unique_ptr<ado::Recordset> rsIzvestaj;
    QString Tabela0 = QStringLiteral("Promet");
    QString RJNaziv, RJProfitniCentar;
    bool bjeProfitniCentar = false;
    bool bRjPrikaz = false, bIos = true, bIosNovi = true, bIzvod = false, bPazar = false, bPazarSamoUplate = false;
    QString jePazar = QStringLiteral("40"), jeIzvod = QStringLiteral("10");
    qint16 ZatvaraKupci = 5, ZatvaraDobav = 10;
    Konto* cKonto() const { return m_konto.get(); }
    master::Partner* cPartner() const { return m_partner.get(); }

    // ---- order -------------------------------------------------------------
    QDate DatumNaloga() const { return m_datumNaloga; }
    void setDatumNaloga(const QDate& d) { m_datumNaloga = d; }
    qint16 VrstaNaloga() const { return m_vrstaNaloga; }
    void setVrstaNaloga(qint16 v) { m_vrstaNaloga = v; }
    QString BrojNaloga() const { return m_brojNaloga; }
    void setBrojNaloga(const QString& v) { m_brojNaloga = v; }

    // The item dialog on rsPromet (through the registry of forms).
    void Stavka(bool Nova);
    // Prepares order, account and partner for the caller's item dialog.
    void StavkaIni(bool Nova);
    // Account name, or the partner's name on an analytic account; "?" on error.
    QString Naziv();
    ado::Recordset* Recordset() const { return m_recordset.get(); }
    void setRecordset(std::unique_ptr<ado::Recordset> rs);

    QString konto() const { return m_kontoSifra; }
    void setKonto(const QString& v);
    QString KontoFilt() const { return m_kontoFilt; }
    void setKontoFilt(const QString& v) { m_kontoFilt = v; }
    QString partner() const;
    void setPartner(const QString& v);

    // ---- report filters ----------------------------------------------------
    QString Putnik() const { return m_putnik; }
    void setPutnik(const QString& v) { m_putnik = v; }
    QString Ruta() const { return m_ruta; }
    void setRuta(const QString& v) { m_ruta = v; }
    qint32 TipPart() const { return m_tipPart; }
    void setTipPart(qint32 v) { m_tipPart = v; }
    QString KategPart() const { return m_kategPart; }
    void setKategPart(const QString& v) { m_kategPart = v; }
    QString KupacSifra() const { return m_kupacSifra; }
    void setKupacSifra(const QString& v) { m_kupacSifra = v; }
    qint32 ProgramId() const { return m_programId; }
    void setProgramId(qint32 v) { m_programId = v; }
    QString RjDo() const { return m_rjDo; }
    void setRjDo(const QString& v) { m_rjDo = v; }
    QString Rj();
    void setRj(const QString& v);
    QString ObjektiPC() const { return m_objektiPC; }
    void setObjektiPC(const QString& v) { m_objektiPC = v; }
    QDate odDat() const { return m_odDat; }
    void setOdDat(const QDateTime& v);
    QDate DoDat() const { return m_doDat; }
    void setDoDat(const QDateTime& v);
    QDate DoValute() const { return m_doValute; }
    void setDoValute(const QDateTime& v);
    QString strDoValute() const { return m_strDoValute; }
    QString strOdd() const;
    QString strDod() const;
    QString ConnectString() const { return m_connectString; }
    void setConnectString(const QString& v) { m_connectString = v; }

    // ---- balances and order members -------------------------------------------
    bool SaldoK(const QString& sKonto, const QString& sPartner, bool bPocSt, const QString& mvRJ = QString(),
                const QString& mvRjDo = QString());
    bool SaldoK1(const QString& sKonto, const QString& sPartner, bool bPocSt);
    // The next line number of order BrojNaloga in Tabela0 (nothing reserved).
    qint32 RedBroj(bool bUpis = false);
    qint32 PoslednjiRedBroj() const { return m_poslednjiRedBroj; }
    // Header totals of order BrojNaloga from its lines, written by key; True
    // when the order balances (difference below 0.1).  con: the caller's
    // connection (its transaction), else the own one.  upisano, when given,
    // tells whether the header row was written at all (a posting must not
    // go on without it; the answer alone cannot tell).
    bool Zakljuci(ado::Connection* con = nullptr, bool* upisano = nullptr);
    // Renumbers one order's lines from PocetniBroj + 1 (sRedosled set: asks
    // the order and numbers from 1), in one transaction.  The order's
    // payment links in UplateK follow the lines of the table being entered
    // (Nalog), and of any table with pomeriVeze.
    void Prenumer(const QString& Tabela, const QString& mNalog, qint32 PocetniBroj, ado::Connection* mConn1 = nullptr,
                  const QString& sRedosled = QString(), bool pomeriVeze = false);
    // Copies ledger order stariBroj into Tabela0 as noviBroj dated Datum,
    // replacing an order of that number there; lines whose account is not
    // in the chart are skipped with a message.  One transaction on the
    // working connection; the header totals are those of the lines copied.
    void KopirajNalog(const QString& stariBroj, const QString& noviBroj, const QDate& Datum);
    // Shows Recordset() in the browser (through the registry of forms).
    void PrikazKartice();

    // ---- open-item members: filled by the open-items library ------------------
    bool Ios2();
    bool IOS();
    bool IOSN();
    bool IOSPoveziUplate();
    // Matching of the current line as a payment of dug/pot: the amounts (and
    // the caller's bIos) wait in IosDuguje, IosPotrazuje, IosbIos for the hook.
    // The statement of an account's open items for a partner range into
    // Recordset(); the arguments wait in Ios2Argumenti for the hook.  A
    // null date keeps the object's; Zatvara 0 takes the side's match length.
    struct Ios2Arg
    {
        QString konto, odPartnera, doPartnera;
        QDate odd, dod, val;
        int zatvara = 0;
    };
    bool Ios2(const QString& sKonto, const QString& sOdPartnera, const QString& sDoPartnera, const QDate& dOdd = {},
              const QDate& dDod = {}, const QDate& dVal = {}, int Zatvara = 0);
    Ios2Arg Ios2Argumenti;
    bool IOS(const Money& dug, const Money& pot);
    bool IOSN(const Money& dug, const Money& pot, bool bIos);
    Money IosDuguje, IosPotrazuje;
    bool IosbIos = false;

    // The prepared links of orders being entered: made where missing, made
    // again over an empty table of the old layout; a table holding links is
    // never dropped.
    void KreirajUplateK();

    // ---- settings ------------------------------------------------------------
    void OpcijeFinUcitaj();
    void OpcijeFinSnimi();

    ado::Connection& conFin() { return *m_con; }

    // A hook the open-items library installs; without it the members answer False.
    using IosKuka = std::function<bool(Finansijsko&, const QString& clan)>;
    static void postaviIosKuku(IosKuka k);

    // Title of the card PrikazKartice shows.
    QString NaslovKartice;

    // ---- ledger reports ---------------------------------------------------------
    // The trial balance (gross balance with bBilans) of the period, summed by
    // the database and walked once into an in-memory result left in
    // Recordset(); False (Recordset() untouched) when nothing was selected or
    // the query failed.  sKlasa: the class of iTip 3, "2" when given empty.
    // Zero (invalid) dates keep the object's period.
    bool ZakljucniList(int Nivo, bool bBilans, int iTip, QString& sKlasa, const QDate& dOdd = {},
                       const QDate& dDod = {}, bool bPStanje = true, bool bZakKnj = true, int iGrupe = 4,
                       const QString& sRJ = {}, bool bPoRj = false, bool bPoRjPosebno = false,
                       const QString& sRjDo = {}, bool bPoKupcima = false, bool bPoProgramina = false);
    // The card of an account (and partner) or of a range of them; the first
    // rows are there on return, the rest arrive while the event loop runs.
    // nullptr on failure.  Sets konto(), partner() and NaslovKartice.
    std::unique_ptr<ado::Recordset> Kartica(const QString& sKonto, const QString& sPartner,
                                            const QString& SKONTO1 = {}, const QString& SPARTNER1 = {},
                                            const QDate& dOdd = {}, const QDate& dDod = {});
    // The customer or supplier card of a partner (or a range) over the
    // accounts kept by partner, with an opening row per account and partner
    // ahead of the period's lines on request.  nullptr on failure.
    std::unique_ptr<ado::Recordset> KarticaKD(const QString& sPartner, const QString& SPARTNER1 = {},
                                              bool bKupci = false, bool bDobavljaci = false,
                                              const QDate& dOdd = {}, const QDate& dDod = {},
                                              bool bPrethodnoStanje = false);
    // The ledger filtered to the customers account, in the browser "Glavna knjiga".
    void Kartice();
    // Debit, credit and balance per partner, account or unit and account of
    // the period, read whole on the working connection.  nullptr when there
    // is nothing or the query failed; the reason is then in Greska.
    std::unique_ptr<ado::Recordset> Specifikacija(const QString& Konto, const QDate& dOdd = {},
                                                  const QDate& dDod = {}, const QDate& dDoValute = {},
                                                  const QString& RjOd = {}, bool bSaSaldom = false,
                                                  bool bPoRj = false, const QString& RjDo = {});
    // The error a report member recorded instead of raising it; Broj 0 when none.
    struct GreskaIzvestaja
    {
        qint64 Broj = 0;
        QString Izvor, Opis;
    };
    GreskaIzvestaja Greska;
    static constexpr qint64 GreskaSpecifikacije = 0x80040004;
    // Whether the ledger table has an optional column (KupacSifra,
    // ProgramId), asked of the catalog once per object and connection.
    bool PrometImaKolonu(const QString& kolona);

signals:
    void PromenjenPartner();
    void PromenjenKonto();

private:
    Finansijsko();
    void OpcijeFinIzRegistra();
    void OpcijeFinUcitaj(ado::Connection& c);
    bool ucitajRed(ado::Connection& c);
    bool ioskuka(const QString& clan);

    std::unique_ptr<ado::Connection> m_con;
    std::unique_ptr<Konto> m_konto;
    std::unique_ptr<master::Partner> m_partner;
    QPointer<master::Partner> m_lokPartner;
    std::unique_ptr<ado::Recordset> m_objekat;
    std::unique_ptr<ado::Recordset> m_recordset;
    QString m_brojNaloga;
    qint16 m_vrstaNaloga = 0;
    QDate m_datumNaloga;
    QString m_naziv, m_kontoSifra, m_kontoFilt, m_partnerSifra, m_rj, m_connectString;
    QString m_putnik, m_ruta, m_kategPart, m_kupacSifra, m_rjDo, m_objektiPC;
    qint32 m_tipPart = 0, m_programId = 0;
    QDate m_odDat{1991, 1, 1}, m_doDat{2090, 12, 31}, m_doValute;
    QString m_strDoValute;
    qint32 m_poslednjiRedBroj = 0;
    std::optional<QStringList> m_kolonePrometa;
};

} // namespace vrk::ledger
