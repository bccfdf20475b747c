#pragma once
// The automatic posting to the ledger as the documents below the ledger see
// it: the ledger library registers its engine under the name "Kontir" (see
// Motori.h); goods, costing, invoicing, till and levelling code ask for one
// per posting (or per run) and never include the ledger.
//
// Every posting member is all or nothing: it runs in one transaction on the
// connection handed in through setKonekcija (joining the caller's open
// transaction), else on the working connection, and answers whether the
// document was posted, was not posted (key 0, journal kind 0, a type that
// is not journalled) or failed; after a failure nothing of the document
// stays in the automatic orders, the VAT books or the invoice head.

#include "core/registry/Motori.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <type_traits>

namespace vrk::ado {
class Connection;
}

namespace vrk::app {

// What a posting member answers.
struct [[nodiscard]] KontirIshod
{
    enum Stanje { NijeProknjizeno, Proknjizeno, Greska };

    Stanje stanje = NijeProknjizeno;
    qint64 broj = 0;     // error number of a failure
    QString tekst;       // what failed, in words the user reads
    QString sqlState;    // the database's SQL state of a failure, when it came from there
    // Posted, but the automatic order does not balance: what gave no
    // account, in words the user reads.  The order waits in the automatic
    // orders; the caller says so instead of reporting it as in the ledger.
    QString neuravnotezen;

    KontirIshod() = default;
    // Callers and stand-ins that only know "posted or not".
    template <class B, std::enable_if_t<std::is_same_v<B, bool>, int> = 0>
    KontirIshod(B proknjizen) : stanje(proknjizen ? Proknjizeno : NijeProknjizeno)
    {
    }
    static KontirIshod greska(qint64 broj, const QString& tekst, const QString& sqlState = QString())
    {
        KontirIshod i;
        i.stanje = Greska;
        i.broj = broj;
        i.tekst = tekst;
        i.sqlState = sqlState;
        return i;
    }

    bool proknjizeno() const { return stanje == Proknjizeno; }
    bool neuspeh() const { return stanje == Greska; }
    // A failure is never read as posted.
    operator bool() const { return stanje == Proknjizeno; }
};

// The document amounts the posting members fill and post.
struct KontirIznosi
{
    Money mvProdVred, mvNabVred, mvRabat, mvPorez, mvPorezDob, mvPorezDob2, mvZavTr, mvIznosNula, mvIznos7, mvPorez7,
        mvRUC, mvRUCf, mvZTR;
};

class Kontir : public Motor
{
public:
    // The name the engine is registered under.
    static QString ime() { return QStringLiteral("Kontir"); }
    // What a caller tells when no automatic posting is installed and the
    // document's type goes to the ledger; it then writes nothing at all.
    static QString porukaNedostupno()
    {
        return QStringLiteral("Dokument nije proknjižen: knjiženje u finansijsko nije dostupno.");
    }
    // The transit account of a transfer between locations: formed from the
    // stock account of the location on the other side.  The posting writes
    // the transit lines on it and the costing posting finds them by it.
    static QString prelazniKonto(const QString& kontoObjekta) { return kontoObjekta.left(4) + QStringLiteral("99"); }
    // A new posting object, nullptr when none is installed.
    static std::unique_ptr<Kontir> napravi() { return napraviMotor<Kontir>(ime()); }

    // ---- state ----------------------------------------------------------------
    virtual QString Tabela0() const { return QStringLiteral("tPromet"); }
    virtual void setTabela0(const QString&) {}
    // The public amounts (mvProdVred ... mvZTR).
    KontirIznosi& Iznosi() { return m_iznosi; }
    // The caller's connection: every statement then runs on it, inside its
    // open transaction when it has one.  nullptr: the working connection.
    virtual void setKonekcija(ado::Connection*) {}
    virtual ado::Connection* Konekcija() const { return nullptr; }
    virtual void setDatumNaloga(const QDate&) {}
    virtual QDate DatumNaloga() const { return QDate(); }
    virtual void setOpis(const QString&) {}
    virtual QString Opis() const { return QString(); }
    virtual void setObjekat(const QString&) {}
    virtual QString Objekat() const { return QString(); }
    virtual void setPartner(const QString&) {}
    virtual QString Partner() const { return QString(); }
    virtual void setConnectString(const QString&) {}
    virtual QString ConnectString() const { return QString(); }
    // The next line number of the current order.
    virtual qint32 RedBroj(bool /*bUpis*/ = false) { return 0; }
    // Totals the current order's header; renumbers an order's lines.
    virtual bool Zakljuci() { return false; }
    virtual void Prenumer(const QString& /*Tabela*/, const QString& /*mNalog*/, qint32 /*PocetniBroj*/) {}
    // After lines were taken out of orders of `tabela` ("tPromet", "Promet",
    // "Nalog"): each order's header totals and line count again from the
    // lines left, and a header left without lines removed, on the caller's
    // connection and transaction.  False when a header could not be written;
    // an engine that keeps no order headers has none to close.
    [[nodiscard]] virtual bool ZakljuciNaloge(ado::Connection& /*con*/, const QString& /*tabela*/, const QStringList& /*nalozi*/)
    {
        return true;
    }
    // The account last looked up by the line writer.
    virtual QString Konto() const { return QString(); }

    // ---- posting members ---------------------------------------------------------
    // A goods document posted to stock under mProtokol: its journal lines and,
    // where the type asks, its VAT-book row; earlier lines of the key replaced.
    virtual KontirIshod Knjizi(qint32 mProtokol, qint32 mPromena, const QDate& mDatum, const QString& mObjekat,
                               const QString& mPartner, const QString& mDokument, const QDate& mDospece,
                               const QString& mU_Objekat, const QString& mFaktura, Money cpIznosRac, Money cpIznosPdv,
                               const QString& cpPutnik, Money cpIznosPdvNs) = 0;
    // A service invoice.
    virtual KontirIshod KnjiziRac(qint32 mProtokol, qint32 mPromena, const QString& mvKontoK, const QDate& mDatum,
                                  const QString& mObjekat, const QString& mPartner, const QString& mDokument,
                                  const QDate& mDospece, const QString& mU_Objekat, const QString& mFaktura,
                                  Money cpIznosRac, Money cpIznosPdv, const QString& cpPutnik) = 0;
    // A costing.
    virtual KontirIshod KnjiziKalk(qint32 /*mProtokol*/, qint32 /*mPromena*/, Money /*pProdVred*/, Money /*pNabVred*/,
                                   Money /*pPorez*/, Money /*pRabat*/, Money /*pZTR*/, Money /*pMarza*/,
                                   Money /*pMarzaF*/, Money /*pPorezDob*/, Money /*pPorezDob2*/, Money /*pPorezDob3*/,
                                   const QDate& /*mDatum*/, const QString& /*mObjekat*/, const QString& /*mPartner*/,
                                   const QString& /*mDokument*/, const QDate& /*mDospece*/,
                                   const QString& /*mFaktura*/, const QString& /*mU_Objekat*/, qint16 /*miTipkPDV*/,
                                   const QDate& /*mDatumFakture*/)
    {
        return nijeNapravljeno(QStringLiteral("KnjiziKalk"));
    }
    // A price levelling.
    virtual KontirIshod KnjiziNiv(qint32 /*mProtokol*/, qint32 /*mPromena*/, Money /*pProdVred*/,
                                  const QDate& /*mDatum*/, const QString& /*mObjekat*/, const QString& /*mDokument*/)
    {
        return nijeNapravljeno(QStringLiteral("KnjiziNiv"));
    }
    // The two sides of a transfer posted apart.
    virtual KontirIshod KnjiziIzlazPrenos(qint32 /*mProtokol*/, qint32 /*mPromena*/, const QDate& /*mDatum*/,
                                          const QString& /*mObjekat*/, const QString& /*mPartner*/,
                                          const QString& /*mDokument*/, const QDate& /*mDospece*/, Money /*mIznos*/,
                                          Money /*mIznosNabavna*/, const QString& /*sFaktura*/,
                                          const QString& /*sU_Objekat*/)
    {
        return nijeNapravljeno(QStringLiteral("KnjiziIzlazPrenos"));
    }
    virtual KontirIshod KnjiziUlazPrenos(qint32 /*mProtokol*/, qint32 /*mPromena*/, const QDate& /*mDatum*/,
                                         const QString& /*mObjekat*/, const QString& /*mPartner*/,
                                         const QString& /*mDokument*/, const QDate& /*mDospece*/, Money /*mIznos*/,
                                         Money /*mIznosNabavna*/, const QString& /*sFaktura*/,
                                         const QString& /*sU_Objekat*/)
    {
        return nijeNapravljeno(QStringLiteral("KnjiziUlazPrenos"));
    }
    // The input book's question about an invoice it already holds ("Postoji
    // ulazna faktura ..."), for the dependent costs of the document of key
    // mProtokol, asked now: a caller whose transaction the posting joins
    // asks it before opening that.  The next posting member on this object
    // takes the answers; a document whose rows are not in the book is asked
    // nothing.
    virtual void PitajUlazneFaktureTroskova(qint32 /*mProtokol*/, qint32 /*mPromena*/) {}
    // The amounts of a till sale by rate.
    struct IznosiMP
    {
        Money mIznos, mPorez, mRabat, mIznosNula, mRabatNula, mIznos7, mRabat7, mPorez7, mIznos15, mRabat15, mPorez15;
    };
    // A till sale, and then its service part on the same object.
    virtual KontirIshod KnjiziIzlMP(qint32 /*mProtokol*/, qint32 /*mPromena*/, const QDate& /*mDatum*/,
                                    const QString& /*mObjekat*/, const QString& /*mPartner*/,
                                    const QString& /*mDokument*/, const QDate& /*mDospece*/, const IznosiMP&)
    {
        return nijeNapravljeno(QStringLiteral("KnjiziIzlMP"));
    }
    virtual KontirIshod KnjiziIzlUslugeMP(qint32 /*mProtokol*/, qint32 /*mPromena*/, const QDate& /*mDatum*/,
                                          const QString& /*mObjekat*/, const QString& /*mPartner*/,
                                          const QString& /*mDokument*/, const QDate& /*mDospece*/, const IznosiMP&)
    {
        return nijeNapravljeno(QStringLiteral("KnjiziIzlUslugeMP"));
    }

protected:
    KontirIznosi m_iznosi;

    static KontirIshod nijeNapravljeno(const QString& clan)
    {
        return KontirIshod::greska(-1, QStringLiteral("Automatsko knjiženje (%1) još nije dostupno: dokument nije "
                                                      "proknjižen.")
                                           .arg(clan));
    }
};

} // namespace vrk::app
