#pragma once
// The stock-posting engine: every goods-affecting document reaches the goods
// ledger (Robno, RobnoStavke) and the stock (Stanje) through one of its
// members.  Callers create one for an operation (or keep one for the life
// of a document object) and hand it their open connection (Konekcija) or a
// connection text (ConnectString).  It holds no widgets: questions and
// reports go through the message service, texts into the status panel.

#include "db/PdvDokumenta.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::app {
class Kontir;
}

namespace vrk::master {
class Objekat;
class Promene;
}

namespace vrk::goods {

class clsRobno
{
public:
    clsRobno();
    ~clsRobno();
    clsRobno(const clsRobno&) = delete;
    clsRobno& operator=(const clsRobno&) = delete;

    // ---- public values ---------------------------------------------------------------------------
    Money mvProdVred() const { return m_prodVred; }
    void setMvProdVred(Money v) { m_prodVred = v; }
    Money mvNabVred() const { return m_nabVred; }
    void setMvNabVred(Money v) { m_nabVred = v; }
    Money mvRabat() const { return m_rabat; }
    void setMvRabat(Money v) { m_rabat = v; }
    Money mvPorez() const { return m_porez; }
    void setMvPorez(Money v) { m_porez = v; }
    // The taxed bases and their VAT by rate that mvPorez sums, as the last
    // Zbir valued the document's lines (empty where it took no VAT).
    const db::PdvDokumenta& mvPdvPoStopama() const { return m_pdvStopa; }
    // An output's value, rebate and VAT at the price it was sold at (its
    // lines' selling price), as the last Zbir found them: a location kept at
    // selling prices gives its goods at its own price (mvProdVred), which
    // need not be the one the buyer pays.  For other documents the same as
    // mvProdVred, mvRabat and mvPorez.
    Money mvProdajnaVred() const { return m_prodajnaVred; }
    Money mvProdajniRabat() const { return m_prodajniRabat; }
    Money mvProdajniPorez() const { return m_prodajniPorez; }
    // The bases and VAT by rate that mvProdajniPorez sums.
    const db::PdvDokumenta& mvProdajniPdvPoStopama() const { return m_prodajniPdvStopa; }
    Money mvProdVredFazno() const { return m_prodVredFazno; }
    void setMvProdVredFazno(Money v) { m_prodVredFazno = v; }
    Money mvZavTr() const { return m_zavTr; }
    void setMvZavTr(Money v) { m_zavTr = v; }
    qint32 Protokol() const { return m_protokol; }
    void setProtokol(qint32 v) { m_protokol = v; }
    // The database keeps Stanje itself (triggers on the ledger tables).  The
    // working databases here have no such triggers: both stay False.
    bool TrigerBris() const { return m_trigerBris; }
    void setTrigerBris(bool v) { m_trigerBris = v; }
    bool TrigerStavke() const { return m_trigerStavke; }
    void setTrigerStavke(bool v) { m_trigerStavke = v; }

    // ---- connection and parameters ---------------------------------------------------------------
    // The caller's open connection becomes the active one.  The engine never
    // closes it: the caller's transaction on it must survive the engine.
    void setKonekcija(ado::Connection* con);
    ado::Connection* Konekcija() const;
    // Opens the engine's own connection with the text; errors leave it closed.
    void setConnectString(const QString& spec);
    QString ConnectString() const { return m_connectString; }
    void setDoDat(const QDate& d) { m_doDat = d; }
    QDate DoDat() const { return m_doDat; }
    void setOdDat(const QDate& d) { m_odDat = d; }
    QDate odDat() const { return m_odDat; }
    void setArtikal(const QString& a) { m_artikal = a; }
    QString Artikal() const { return m_artikal; }
    void setPartner(const QString& p) { m_partnerFilter = p; }
    QString Partner() const { return m_partnerFilter; }
    // A posting key whose lines the card and the state leave out (0: none),
    // so a count's books read without the count's own earlier posting.
    void setBezProtokola(qint32 protokol) { m_bezProtokola = protokol; }
    qint32 BezProtokola() const { return m_bezProtokola; }
    // Loads the location into the engine's location object when it holds another.
    void setObjekat(const QString& objekat);
    // The current location; an empty one first becomes the default location.
    QString Objekat();
    void setRecordset(std::shared_ptr<ado::Recordset> rs) { m_recordset = std::move(rs); }
    std::shared_ptr<ado::Recordset> Recordset() const { return m_recordset; }

    // ---- members ---------------------------------------------------------------------------------
    bool Kartica();
    // Recomputes Stanje of the current location from the ledger: every item
    // (jedanProtokol 0) or the items of that document; bpMenjaCene also
    // resets the stored prices from the latest input lines.
    [[nodiscard]] bool AzurirajLager(qint32 jedanProtokol, bool bpMenjaCene);
    void KnjiziUtrosakPoOtpremnici(qint32 broj);
    // Posts the source document Broj = RacunBr of the tables mTabela0 /
    // mTabela as type Promena; the posting key, or 0 when nothing was posted.
    [[nodiscard]] qint32 Knjizi(qint32 RacunBr, qint32 Promena, const QString& mTabela);
    [[nodiscard]] qint32 KnjiziZapisnik(qint32& lBroj, QString& pTabela0, qint32& poProtokolu);
    [[nodiscard]] qint32 KnjiziNivel(qint32 RacunBr, qint32 Promena, const QString& mTabela);
    [[nodiscard]] bool BrisiStanje(qint32 mProtokol, bool NeBrisi);
    // The next BrisiStanje takes the document out only to post it again at
    // once, its caller having weighed the levellings since (the lines it
    // writes take back the prices the old ones moved at): it is not refused
    // for them.
    void brisiZaPonovnoKnjizenje() { m_brisiZaPonovno = true; }
    void Zbir(qint32& mProtokol, qint32& mPromena);
    // The last Zbir found no header of the key or could not sum its lines
    // (the amounts are then 0, which a ledger posting must not take).
    bool ZbirNeuspeo() const { return m_zbirNeuspeo; }
    Money NabVrednostIzlaz(qint32 lProtokol);
    // Recomputes the moving-average purchase price of the output lines of
    // every item with lines at the location up to DoDat, item by item along
    // its stock card; false when the run stopped on an error.
    bool NabCeneDaj();
    // The same walk over one item's card (its text code) at the current
    // location; false when the card could not be read.
    bool NabCeneDajArtikla(const QString& artikal);
    // The same walk over the cards of every item of a document (posting
    // key), read at once; false when they could not be read or a walk failed.
    bool NabCeneDajDokumenta(qint32 protokol);
    // The cards of a document's items at the current location, item after item.
    std::shared_ptr<ado::Recordset> KarticeDokumenta(qint32 protokol);
    void UpisKnjige(qint32& mProtokol, qint32& mPromena);
    // The trade-book row of a document of the goods ledger at its own
    // location, where that location keeps the book: written once under
    // its key, refreshed when called again.  Joins the caller's transaction.
    void UpisKnjigeTrgovine(qint32 protokol);
    // Marks a document of the goods documents window posted to the general
    // ledger, once its automatic order is written; false when the mark
    // could not be written (a book without its column needs none).
    bool OznaciKnjizenoFin(qint32 protokol);
    bool RacunUKnjige(qint32& lProtokol, const QString& mPartner, Money mIznos, const QString& mDokument,
                      const QDate& mDatum, const QDate& mDospece, const QString& mOpis, qint32 mPromena,
                      qint16 mPlacanje, bool bDobavljaci);
    qint32 PrenesiDokument(qint32 parProtokol, const QString& parNaObjekat, qint32 parNaPromenu);
    qint32 NoviDokument(qint32 mPromena, const QDate& parDatum, const QString& parObjekat, qint32 mProtokol,
                        const QString& mPartner, const QString& parBrFakture, const QVariant& parDatumFakture,
                        const QVariant& parDospece, const QString& parU_Objekat, const QString& sDokFor);
    bool NovaStavka(qint32& parSifra, Money parKol, Money parCena, qint32 mPromena, Money parIzn, float parRabat,
                    float parStopa, bool parPorez, Money parNC, Money parProdC);

    // The one stock rule every posting and un-posting uses: the lines of the
    // ledger document change the stock of their own location, by sign (+1
    // apply, -1 take back) and the stock-effect code of the document's type
    // (1 quantity and values, 2 reservation, 0 nothing).  Missing Stanje rows
    // are made first.  Runs on the active connection; false on a database error.
    bool PrimeniUticaj(qint32 protokol, int znak, int zalihe);
    // The stock-effect code of a document type as the rebuild counts it: a
    // type missing from VrstePromena counts as 1.
    int UticajPromene(qint32 promena);
    // The three sums of one location's and item's lines (q quantity, v value
    // at the stock price, nv purchase value) as the stock rule counts them.
    // a: the line table's alias with its dot ("rs."), or empty; uslov, when
    // given, a condition only the lines counted meet (the others add nothing,
    // so one grouping pass may read lines the sums leave out).
    // nabavne: where the line's location keeps its stock at purchase prices
    // ("1 = 1" for all, "1 = 0" or empty for none, or a condition on the
    // line): there its value-only amounts are purchase value too.
    static QString effectSums(const QString& a = QString(), const QString& uslov = QString(),
                              const QString& nabavne = QString());
    // One line's share of those sums (q, v, nv), for a pass that works the
    // lines out before it groups them.
    static QString effectTerms(const QString& a, const QString& uslov, const QString& nabavne = QString());
    // The condition, on the line alias a ("rs." or "RobnoStavke."), that
    // picks the lines of one document at locations kept at purchase prices.
    QString objektiNabavnihCena(const QString& a, qint32 protokol);

    // The engine's flags of the type last loaded (UcitajPromenu).
    bool ulaz() const { return m_ulaz; }
    int zaliheKod() const { return m_zalihe; }

    // One row of an item's stock card as the purchase-price walk keeps it.
    struct RedKartice
    {
        QDate Datum;
        QString Dokument, u_obj, Partner;
        Money Ulaz, Izlaz, Stanje, NabCena, VrUlazaNab, VrIzlazaNab, SaldoNab, ProdCena, PVrUlaza, PVrIzlaza, PSaldo;
        qint32 Protokol = 0;
        qint32 RedBroj = 0;
    };
    // The card of the item last walked by NabCeneDaj, with the walk's prices.
    const std::vector<RedKartice>& KarticaNiz() const { return m_kartNiz; }

    // What a walk over one card comes to: the purchase value of all inputs
    // and of all outputs, the balance after the last line and the average
    // purchase price after it.
    struct IshodKartice
    {
        Money vrUlaza, vrIzlaza, saldo, prosecna;
    };
    // How the stock card window walks a card: its own opening prices, a
    // negative average falling back (with a beep) to what the inputs give,
    // a negative input (a return) keeping the price, and the selling price
    // written into the outputs that have none.
    struct PravilaProzora
    {
        Money pocetnaNabavna, pocetnaProdajna;
        // The window's beep.
        std::function<void()> zvuk;
    };
    // The moving-average walk over the card rows given (card order): the
    // outputs' purchase prices are rewritten in the rows and in the ledger
    // on the active connection, the location's stock values moving with
    // them, in one transaction.  A failure rolls it back and leaves the
    // rows as they were; false then.  prozor: the card window's rules.
    bool PreracunajNabCene(std::vector<RedKartice>& karta, const PravilaProzora* prozor = nullptr,
                           IshodKartice* ishod = nullptr);

    // What one posting knows while it runs (the posting's own files share it).
    struct Posting;

    // ---- a posting inside the caller's transaction ----------------------------------------------
    // A posting that joins the caller's transaction shows no box while it is
    // open: every other workstation would wait on its locks until the user
    // answered.  It keeps the boxes it would have shown and the caller shows
    // them once its transaction has ended (rolled back); the engine shows
    // whatever is left when it goes, should the caller not have.
    bool imaOdlozenihPoruka() const { return !m_odlozene.empty(); }
    // The last posting was refused with a reason that says all the user
    // needs (which document, why, what to do): its caller adds no box of
    // its own that the document is not posted.
    bool odbijenoSaRazlogom() const { return m_odbijenoSaRazlogom; }
    void prikaziOdlozenePoruke();
    // For a caller that reports refusals in its own list: the kept texts,
    // taken so that none is shown.
    QStringList uzmiOdlozenePoruke();
    // The count's price question, asked before the caller opens its
    // transaction; the posting of count Broj then takes this answer.
    void pitajCenePopisa(qint32 Broj);
    // The repeat question of a posted input document ("Ponavljate knjiženje
    // ulaznog dokumenta...") or of a posted levelling (mTabela Nivel or
    // NivelMP), asked before the caller opens the transaction its posting
    // joins; the next posting of that document on this engine takes the
    // answer.  A document not posted yet is asked nothing.
    void pitajPonovnoKnjizenje(qint32 RacunBr, qint32 Promena, const QString& mTabela);

private:
    bool UcitajPromenu(qint32& Promena);
    bool PreracunajNabCeneArtikla();
    [[nodiscard]] bool KnjiziPopis(qint32 Broj, qint32 Promena);
    // The trade-book row of a posting; its header is the source window's
    // (mTabela + "0", row broj), or, with mTabela empty, the posting's own
    // Robno header (a document made by the engine, such as a transfer copy).
    void UpisTrgKnjige(const QString& objekat, qint32 broj, qint32 protokol, bool ulaz, ado::Connection& con,
                       const QString& mTabela);
    ado::Connection& con();
    bool knjiziKorake(Posting& p);
    bool upisiZaglavlje(Posting& p);
    bool azurirajZaglavlje(Posting& p);
    bool upisiStavke(Posting& p);
    bool upisiParneStavke(Posting& p);
    // The prices a pair's goods bring into a location that keeps none for
    // the item yet.
    bool ceneParaUPrijemu(const Posting& p);
    // The paired document of the posting a storno reverses (its header's
    // link), or, for an original posted again, that of its posted storno;
    // 0 when there is none, -1 when it could not be read.
    qint32 parniDokumentOriginala(const Posting& p);
    bool napraviParniDokument(Posting& p);
    bool upisiCene(Posting& p);
    bool upisiCeneStanja(Posting& p);
    // A storno's location gets back the purchase price its original set.
    bool vratiNabavnuPosleStorna(Posting& p);
    bool bezNivelacije(Posting& p);
    bool zapamtiZatecenuZalihu(Posting& p);
    // A re-post's items whose price at the location a later levelling
    // changed: read before the old lines go, weighed once the new ones are
    // written.
    bool zapamtiNivelisano(Posting& p);
    bool stavkePosleNivelacije(Posting& p);
    bool parPosleNivelacije(Posting& p);
    // Why document mProtokol (with its pair) may not be deleted after a
    // levelling of an item it moved; empty when it may, nothing read (*ok
    // false) when the read fails.
    QString brisanjePosleNivelacije(qint32 mProtokol, qint32 protokol1, bool* ok);
    bool poProdajnimCenama() const;
    bool cenovnikPonovo(Posting& p);
    bool izracunajZbir(Posting& p);
    bool pitajZaCene();
    // Whether pitajZaCene would show its box: a batch that has its answer,
    // or a user without the price right, is asked nothing.
    bool pitanjeZaCeneJeKutija() const;
    // The repeat question's answer for this posting: the one given before
    // the caller's transaction, else asked now; none is asked inside a
    // transaction (the prices stay).
    bool ceneZaPonovno(const Posting& p);
    // The levelling's repeat question itself.
    bool pitajZaCeneNivelacije();
    // The answer pitajPonovnoKnjizenje took for this document, taken once.
    std::optional<bool> uzmiOdgovorUnapred(qint32 RacunBr, qint32 Promena, const QString& mTabela);
    void neuspeh(Posting& p);
    bool proveriArtikle(Posting& p);
    bool brisiDokument(qint32 protokol, qint32 promena, qint32 broj, bool prvi, bool NeBrisi);
    // The count or levelling whose goods document went with protokol marked
    // not posted again; a table the firm lacks is passed over.
    bool oslobodiIzvor(qint32 protokol);
    // A posted levelling's effect taken back: the value change off the
    // stock and the selling prices it set back to the old ones its lines
    // record, where nothing has changed them since.
    bool vratiNivelaciju(qint32 protokol);
    // Whether the item master's selling price follows the location's (the
    // default location, or under the client option the two main warehouses).
    static bool artikliPrateObjekat(const QString& objekat);
    bool zakljuciNaloge(const QString& tabela, const QStringList& nalozi);

    Money m_prodVred, m_nabVred, m_rabat, m_porez, m_prodVredFazno, m_zavTr;
    Money m_prodajnaVred, m_prodajniRabat, m_prodajniPorez;
    db::PdvDokumenta m_pdvStopa, m_prodajniPdvStopa;
    bool m_zbirNeuspeo = false;
    qint32 m_protokol = 0;
    bool m_trigerBris = false;
    bool m_brisiZaPonovno = false;
    bool m_trigerStavke = false;

    ado::Connection* m_active = nullptr;
    std::unique_ptr<ado::Connection> m_own;
    bool m_handedIn = false;
    QString m_connectString;
    QDate m_doDat, m_odDat;
    QString m_artikal, m_partnerFilter;
    qint32 m_bezProtokola = 0;
    std::shared_ptr<ado::Recordset> m_recordset;

    QString m_objekat;
    std::unique_ptr<master::Objekat> m_obj;
    std::unique_ptr<master::Promene> m_promene;
    // The ledger's engine that closes the order headers an un-posting touched.
    std::unique_ptr<app::Kontir> m_kontirNaloga;
    qint32 m_promena = 0;
    bool m_ulaz = false;
    qint16 m_vrstaNaloga = 0;
    bool m_knjigaTk = false;
    bool m_knjigaPdv = false;
    int m_zalihe = 0;

    QString m_hdrPartner;
    QString m_uObjekat;
    qint16 m_placanje = 0;
    qint16 m_placanjeKes = 1;

    std::vector<RedKartice> m_kartNiz;

    bool m_pitano = false;
    bool m_odgovor = false;
    // The answer of pitajCenePopisa, for count m_cenePopisaBroj.
    qint32 m_cenePopisaBroj = 0;
    bool m_cenePopisa = false;
    bool m_cenePopisaPitano = false;
    // The answer of pitajPonovnoKnjizenje and the document it is for.
    struct OdgovorUnapred
    {
        QString tabela;
        qint32 broj = 0;
        qint32 promena = 0;
        bool cene = false;
    };
    std::optional<OdgovorUnapred> m_odgovorUnapred;
    struct OdlozenaPoruka
    {
        QString izvor;  // set: an error report of that source
        QString tekst;
        int flags = 0;
        QString naslov;
    };
    std::vector<OdlozenaPoruka> m_odlozene;
    bool m_odbijenoSaRazlogom = false;
    // A box now, or kept while the connection's transaction is open.
    void poruka(const QString& tekst, int flags, const QString& naslov = QString());
    // An error report: logged now, its box kept while a transaction is open.
    void prijavi(const QString& izvor, const QString& opis);
    // An error report already logged: its box kept for the next one shown.
    void odlozi(const QString& izvor, const QString& opis);
    // The count's price question itself.
    bool ceneAktuelnePopisa(qint32 tipCene);
    // The last NovaStavka failed on the database, not on an unknown item.
    bool m_greskaStavke = false;
};

// A transfer whose other location is its own location moves nothing and
// would still take the goods off its stock: both codes given and the same
// (blanks and letter case aside).
bool prenosUSvojObjekat(const QString& objekat, const QString& uObjekat);
// The refusal the user reads for such a transfer, naming the two boxes the
// window shows: "Objekat" and the other location's box, "Iz Objekta" where
// the goods come from that location (izObjekta), else "U Objekat".  The
// other box is the one to correct: the document's own location is usually
// where the user works.
// `prima`: the other box names where the goods go (a 111 typed at the shop
// that gives them names there the warehouse, under "Iz Objekta").
QString porukaPrenosUSvojObjekat(const QString& objekat, bool izObjekta);
QString porukaPrenosUSvojObjekat(const QString& objekat, bool izObjekta, bool prima);
// The purchase price at which a transfer's pair takes an item off the
// sending location: its stock's purchase value over its quantity, its
// last purchase price while nothing is on stock, 0 where it holds none.
// The transfer brings the item in at the same price, so that the purchase
// value one location gives up is what the other takes.
Money cenaPrenosa(ado::Connection& c, const QString& posiljalac, qint32 sifra);
// The selling price a location keeps an item's stock at, where it holds
// some of it besides what the document under `protokol` (0: none) brought:
// a transfer into a location kept at selling prices brings the item in at
// that price, so that what the location held is not repriced with no
// levelling.  0 where it holds none or keeps no price.
Money cenaZalihePrijema(ado::Connection& c, const QString& objekat, qint32 sifra, qint32 protokol = 0);
// The price at which a location kept at selling prices holds an item, the
// one every piece of its stock stands at (a shop's with its VAT, a
// warehouse's without): whatever takes goods off its stock takes them off
// at that price, whatever the document sells them at, so that what is left
// is still its quantity at the location's price.  As an SQL expression:
// the location is its first parameter, the item the expression `sifra`,
// and `bezCene` where the location has never priced the item.
QString cenaZalihe(const QString& sifra, const QString& bezCene);
// The same price for one item, 0 where the location keeps no price for it.
Money cenaZaliheIzlaza(ado::Connection& c, const QString& objekat, qint32 sifra);
// A shop's transfer into a warehouse (111) has a shop at one end: between
// two locations neither of which is a shop the goods move by the warehouse
// costing (127), whose pair gives them at the sender's own prices and
// takes its margin along.  Reads both locations' kinds.
bool prenosIzmedjuMagacina(ado::Connection& c, qint32 promena, const QString& objekat, const QString& uObjekat);
QString porukaPrenosIzmedjuMagacina(const QString& objekat, const QString& uObjekat);

} // namespace vrk::goods
