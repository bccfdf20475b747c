#pragma once
// The costing engine: one object per open costing and its current line.  The
// costing editor and the line dialog set one value of the line at a time
// (quantity, supplier price, discount, dependent-cost percentage, selling
// price, margin, pieces) and read back what followed from it; the engine keeps
// the line consistent after every single change and touches the database only
// in Update, UpdateAll and ZavTrosakPr0.
//
// Binding order, as the editor does it: setTip, conKalk (its own connection),
// setObjekat, setU_Objekat, setBroj (opens the lines), setDatum, setKnjizeno.
// Types below 122 are retail costings (KalkMP0/KalkMP, prices with VAT), from
// 122 wholesale (Kalk0/Kalk, prices without VAT).
//
// Single values of the line are float, doubles double, amounts Money; every
// conversion of a computed double to an amount rounds half to even to 4
// decimals and every "rounded to n" is vrk::roundHalfEven.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <memory>
#include <optional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::master {
class clsArtikal;
class Objekat;
class Promene;
}

namespace vrk::app {
class Kontir;
}

namespace vrk::costing {

// A failure handed to the caller: number, source and text, as the editor
// shows them.
struct GreskaKalkulacije
{
    qint64 broj = 0;
    QString izvor;
    QString opis;
    bool postoji() const { return broj != 0; }
};

class Kalkulacija
{
public:
    static constexpr qint64 GreskaOtvaranja = 0x80040065;
    static constexpr qint64 GreskaStrukture = 0x800400C8;
    // Division by zero and overflow, numbered as the editor compares them.
    static constexpr qint64 GreskaDeljenjaNulom = 11;
    static constexpr qint64 GreskaPrekoracenja = 6;

    // A new engine with its creation defaults; nullptr when the program-wide
    // item object cannot be made (*greska then says so).
    static std::unique_ptr<Kalkulacija> napravi(GreskaKalkulacije* greska = nullptr);
    ~Kalkulacija();
    Kalkulacija(const Kalkulacija&) = delete;
    Kalkulacija& operator=(const Kalkulacija&) = delete;

    // The last failure of a member that reports one (false result).
    const GreskaKalkulacije& greska() const { return m_greska; }
    // After a posting that succeeded: why its automatic order does not
    // balance and waits (empty when it balances).
    const QString& neuravnotezen() const { return m_neuravnotezen; }

    // ---- public values --------------------------------------------------------
    bool bUnosNaziva = false;
    bool bNabCeneAlkohol = false;
    bool bStruktura06 = false;
    bool bStruktura25 = false;
    bool bUvoznaKalk = false;
    Money IznosFaktura;
    Money IznosFaktura0;
    Money IznosRabat;
    Money IznosNabavna;
    Money IznosMarza;
    Money IznosMarzaF;
    Money IznosZavTr;
    Money IznosPorez;
    Money IznosSaPdv;
    Money IznosPorezDob;
    Money IznosPorezDob2;
    Money IznosPorezDob3;
    Money IznosTakse;
    Money PrevozIznos;
    Money AkcizaIznos;
    Money CarinaIznos;
    Money Carina1Iznos;
    Money PrelevmanIznos;
    Money OstaliTrIznos;
    Money Iznos;
    Money IznosKom;
    Money UkKolicina;
    double Zalihe = 0;
    double U_Zalihe = 0;
    Money U_ProdCena;
    qint32 maxRedBroj = 0;
    // The connection of the lines and of every write.  One handed in belongs
    // to the caller (and to its transaction): the engine never closes it.
    ado::Connection* conKalk = nullptr;
    std::unique_ptr<master::Objekat> cObj;
    std::unique_ptr<master::Objekat> cObj1;

    // ---- binding and the current line, in interface order ------------------
    void setJM(const QString& v) { m_jm = v; }
    QString JM() const { return m_jm; }
    void setDokument(const QString& v) { m_dokument = v; }
    QString Dokument() const { return m_dokument; }
    void setDatum(const QDate& d);
    QDate Datum() const { return m_datum; }
    void setKnjizeno(bool v) { m_knjizeno = v; }
    bool Knjizeno() const { return m_knjizeno; }
    void setZaokr(qint32 v) { m_zaokr = v; }
    qint32 Zaokr() const { return m_zaokr; }
    void setObjekat(const QString& c);
    QString Objekat() const { return m_objekat; }
    void setU_Objekat(const QString& c);
    QString U_Objekat() const { return m_uObjekat; }
    void setNazivArtikla(const QString& v) { m_naziv = v; }
    QString NazivArtikla() const { return m_naziv; }
    void setArtikal(const QString& a);
    QString Artikal() const { return m_artikal; }
    void setSifra(qint32 n);
    qint32 Sifra() const { return m_sifra; }
    void setTarifa(const QString& t);
    QString Tarifa() const { return m_tarifa; }
    void setStopa(float v) { m_stopa = v; }
    float stopa() const { return m_stopa; }
    void setStopaPDV(float v) { m_stopaPdv = v; }
    float StopaPDV() const { return m_stopaPdv; }
    void setTaksa(float v) { m_taksa = v; }
    float Taksa() const { return m_taksa; }
    qint32 Tip() const { return m_tip; }
    // False (overflow) for a type outside 16 bits; nothing changes then.
    bool setTip(qint32 v);
    // Printing goes through the costing editor.
    bool Stampa(qint32 iBroj);
    void Refresh() {}
    // Reads the current stored line; false (conversion) on a null column.
    bool LoadRow();
    // Rewrites every line (bSve) or those without a purchase price; false
    // when the rewrite failed and nothing was written.  odgovor is the
    // answer PitanjePreracuna took (0: asked here, when a posted line is met).
    bool UpdateAll(bool bSve, int odgovor = 0);
    // The question UpdateAll(bSve) asks about posted lines, asked now: a
    // caller whose transaction the rewrite joins asks it before opening
    // that, and hands the answer to UpdateAll.
    int PitanjePreracuna(bool bSve);
    // Recomputes and writes the current row of pRec (nullptr: the lines).
    bool Update(ado::Recordset* pRec = nullptr);
    bool setKolicina(float q);
    float Kolicina() const { return m_kolicina; }
    void setKArtikal(master::clsArtikal* a);
    master::clsArtikal* kArtikal() const;
    // False on a division by zero (a purchase price of 0 against a selling
    // price without margin); the values stored before it stay.
    bool setFakCena(Money v);
    Money FakCena() const { return m_fakCena; }
    // Stores the costing's dependent-cost percentage and, with the lines
    // open, gives it to every line (an import costing derives each line's
    // from its own costs and a share of the other costs), writes it into the
    // header and recomputes the lines: all of it or nothing.  False when
    // nothing was written.
    bool setZavTrosakPr0(float p);
    // The costing's dependent costs typed as one amount (the costs dialog's
    // total, of which ostali are the other costs): spread over the lines at
    // the percentage the amount makes of the lines' own net value, so that
    // the whole amount reaches them, whatever base the dialog measured its
    // percentage against.  Reads the lines' totals itself.
    bool RasporediZavisneTroskove(Money iznos, Money ostali);
    float ZavTrosakPr0() const { return m_zavTrosakPr0; }
    void setZavTrosakPr(float p);
    // Import costs: percentages (and the levy per unit) and amounts.
    Money PrevozPr() const;
    bool setPrevozPr(Money p);
    Money AkcizaPr() const;
    bool setAkcizaPr(Money p);
    Money CarinaPr() const;
    // Writes the rate into the item too, 0 as well; false when that failed.
    bool setCarinaPr(Money p);
    Money Carina1Pr() const;
    bool setCarina1Pr(Money p);
    Money OstaliTrPr() const;
    bool setOstaliTrPr(Money p);
    Money Prelevman1() const;
    bool setPrelevman1(Money u);
    Money Prevoz() const { return m_prevoz; }
    bool setPrevoz(Money v);
    Money Akciza() const { return m_akciza; }
    bool setAkciza(Money v);
    Money Carina() const { return m_carina; }
    bool setCarina(Money v);
    Money Carina1() const { return m_carina1; }
    bool setCarina1(Money v);
    Money Prelevman() const { return m_prelevman; }
    bool setPrelevman(Money v);
    // The other-costs amount the percentage gave, as the line dialog writes it.
    Money OstaliTr() const { return m_ostaliTr; }
    float ZavTrosakPr() const;
    bool setRabat(float r);
    float Rabat() const { return m_rabat; }
    void setGrama(qint16 g);
    qint16 Grama() const { return m_grama; }
    float Komada() const { return m_komada; }
    void setKomada(float k);
    void setPrCenaKom(Money p);
    Money PrCenaKom() const;
    void setRecordset(std::unique_ptr<ado::Recordset> rs);
    ado::Recordset* Recordset() const { return m_rs.get(); }
    void setCena(Money v);
    Money cena() const { return m_cena; }
    // The stored value only; the next setFakCena or NabCena() replaces it.
    void setNabCena(Money v) { m_nabCena = v; }
    // Derives the purchase price again and answers it to 3 decimals.
    Money NabCena();
    void setMarzaPr0(float v) { m_marzaPr0 = v; }
    float MarzaPr0() const { return m_marzaPr0; }
    void setMarzaPr(float m);
    float MarzaPr();
    // The margin % a line's write stores for these values of its cells:
    // from the line's amounts in cents (purchase value, VAT, dependent
    // cost), not from the unit prices MarzaPr() compares; 0 without a
    // quantity or a selling price.  The rates are the engine's tariff's.
    // A transfer's line (item sifra) is taken at the purchase price its write
    // takes from the sending location, not at the typed one.
    float MarzaPrStavke(double kolicina, Money fakCena, double rabat, double zavPr, Money cena, double taksa,
                        qint32 sifra = 0);
    // The same for the line as the engine holds it; while it has no
    // quantity or no selling price yet, the margin from the prices
    // (MarzaPr), which the engine keeps either way.
    float MarzaPrZaUpis();
    // "Broj kalkulacije (stvarni ID broj ne broj dokumenta)": binds the
    // costing and opens its lines; false with GreskaStrukture when they
    // cannot be opened.
    bool setBroj(qint32 n);
    qint32 broj() const { return m_broj; }
    void OpcijeUnosaNaziva();

    // ---- totals and posting ----------------------------------------------------
    // Totals a stored costing (0: the bound one) into the public amounts from
    // its lines as they are written; with Prikaz the recapitulation follows.
    // A costing without lines leaves the amounts at 0.  False, with the
    // reason in greska(), when the totals could not be read.
    bool Zbir(qint32 iBroj = 0, bool Prikaz = false);
    // Posts a costing whose goods side is posted under plProtokol (0: the
    // header's key, else a new one) into the automatic journal order, the
    // input-VAT book and the trade book, transfers with their counterpart.
    // One transaction on conKalk: false leaves every table as it was and
    // greska() says why.
    [[nodiscard]] bool Knjizi(qint32 iBroj, qint32 plProtokol);
    // The ledger's question about input invoices the book already holds
    // for the dependent costs of costing iBroj posted under key lProtokol,
    // asked before the caller opens the transaction Knjizi joins; Knjizi
    // then takes the answers.
    void PitajUlazneFakture(qint32 iBroj, qint32 lProtokol);
    // The number of the transfer's counterpart found by the last posting.
    qint32 BrojPrenosa() const { return mBrojPrenosa; }
    // Sets bStruktura06 and bStruktura25 from the costing's own book: its
    // year and the VAT columns its header table has, so a posting reads
    // every rate whoever calls it.
    void odrediStrukturu();

    // ---- the current line's helpers, public for the line dialog --------------
    void OcistiStavku();
    void UcitajArtikal();
    // The price a transfer's pair takes the current article off the
    // sending location at (0 where it holds none).
    Money cenaPrenosa() const;
    // The selling price a warehouse kept at selling prices (the costing's
    // location) keeps the article's stock at, where it holds some besides
    // what this costing brought: a transfer into it takes that price, so
    // that what it held is not repriced.  0 elsewhere.
    Money cenaZalihePrijema(qint32 sifra) const;
    // The selling price a warehouse kept at purchase prices (the costing's
    // location) sells the article at, its stock price; 0 elsewhere or where
    // it has none yet.
    Money prodajnaPrijemaPoNabavnim(qint32 sifra) const;
    // The selling price the costing's location keeps the article's stock at
    // where it keeps its stock at selling prices (a shop, a warehouse kept
    // at selling prices) and holds some besides what the costing numbered
    // broj posted: a storno moves its goods there at that price.  0
    // elsewhere.
    Money cenaZaliheStorna(qint32 broj, qint32 sifra) const;
    bool PreracunajNabCenu();

    // The line table ("KalkMP" or "Kalk"); the header is its name and "0".
    QString tabelaStavki() const { return m_tabela; }
    // The line query without its ordering.
    QString sqlStavki() const { return m_sqlStavki; }
    // Reads the lines again after the caller rolled back what they showed.
    bool osveziPrikazStavki() { return osveziStavke(); }

private:
    struct Knjizenje;
    enum class IshodZbira { Uredu, NemaObjekta, Greska };

    Kalkulacija();
    IshodZbira citajZbir(qint32 n, bool Prikaz);
    // The input VAT by supplier rate under the document VAT rule.
    bool porezDobavljaca(qint32 n, int stopa);
    bool napraviZbir();
    QString imeZbira() const;
    bool knjiziUnutar(qint32 iBroj, qint32 plProtokol, Knjizenje& k);
    bool procitajZaglavlje(qint32 iBroj, qint32 plProtokol, Knjizenje& k);
    bool osnoviceStavki(qint32 iBroj, Knjizenje& k);
    bool odrediProtokol(qint32 iBroj, qint32 plProtokol, Knjizenje& k);
    bool knjiziFinansijsko(qint32 iBroj, Knjizenje& k);
    bool upisiUra(Knjizenje& k);
    bool upisiTrgKnjigu(Knjizenje& k);
    bool upisiTrgKnjiguPrenosa(qint32 iBroj, Knjizenje& k);
    qint32 PoveziProtokolPrenosa(qint32 lProtokol, const QString& sDokument, bool* ok);
    bool greskaBaze(const QString& opis);
    bool greskaKnjizenja(const QString& opis);
    bool maloprodaja() const { return m_tip < 122; }
    void postaviGresku(qint64 broj, const QString& izvor, const QString& opis);
    double osnovaFakture() const;
    bool UpdateAllSaOdgovorom(bool bSve, int odgovor);
    // What became of one line's rewrite: written; passed over, as a line
    // not typed through (no quantity or supplier price) is, with nothing
    // written; or failed, nothing of it written and razlog saying why.
    enum class IshodReda { Upisan, Preskocen, Neuspeh };
    // Steps of a line's write from its quantity, net unit price, selling
    // value and dependent-cost percentage: the VAT, purchase value,
    // dependent cost and margin it stores.
    struct MarzaReda
    {
        Money izlazniPdv, nabVred, zavisni, ulazniPdv, marza;
        double marzaPr = 0;
        bool osnovaNula = false;       // a purchase value whose base is 0
        bool cenaKomadaRadna = false;  // the fuel pump's piece price is the working price
    };
    MarzaReda marzaReda(Money kol, Money neto, Money prodVred, double zavPr, double taksaIznos) const;
    // The types whose lines take their purchase price from the location the
    // goods come from, and that price for item sifra at the typed net price
    // neto and selling price radna: the sender's stock price for a retail
    // line priced at or below its purchase price (izZalihe), then the
    // sender's own purchase price (posiljaoca), each where it applies.
    bool izDrugogObjekta() const;
    struct NabavnaPrenosa
    {
        std::optional<Money> izZalihe, posiljaoca;
        // The location whose price posiljaoca is.
        QString objekat;
        // The net purchase price the write takes in the end.
        Money neto(Money kucana) const { return posiljaoca ? *posiljaoca : izZalihe ? *izZalihe : kucana; }
    };
    NabavnaPrenosa nabavnaPrenosa(qint32 sifra, Money neto, Money radna);
    // The status line's word that a typed purchase price was replaced by
    // the rule's (pravilo names the location as %1).
    static void javiNabavnu(const QString& pravilo, const QString& objekat, Money uzeta, Money otkucana);
    IshodReda azurirajRed(ado::Recordset& rs, QString& razlog);
    // Whether the costing numbered broj is a storno (its header names the
    // posting it reverses): its lines keep the prices they were copied
    // with.  Read once per costing.
    bool storno(qint32 broj);
    // Whether the costing's type moves goods inside the firm (the document
    // types' Interni), read once per type.
    bool interni();
    IshodReda prepisiRed(ado::Recordset& rs, QString& razlog);
    bool osveziStavke();
    int pitanjePreracuna(ado::Recordset& rs, bool bSve);

    GreskaKalkulacije m_greska;
    QString m_neuravnotezen;
    std::unique_ptr<master::Promene> cPromene;
    std::unique_ptr<app::Kontir> cKontir;
    qint32 mBrojPrenosa = 0;
    int m_imaIkof = -1;  // the header has the column Ikof (-1: not looked up yet)
    // The program's shared item object, which goes when its connection is
    // made again or the database changes: held weakly, so that the costing
    // takes the new one rather than writing into the one gone.
    QPointer<master::clsArtikal> m_kArtikal;
    std::unique_ptr<ado::Connection> m_vlastitaKonekcija;
    std::unique_ptr<ado::Recordset> m_rs;

    qint16 m_tip = 0;
    QString m_tabela = QStringLiteral("KalkMP");
    QString m_objekat;
    QString m_uObjekat;
    QDate m_datum;
    qint32 m_broj = 0;
    std::optional<std::pair<qint32, bool>> m_storno;  // the costing last asked about, and whether it is a storno
    std::optional<std::pair<qint32, bool>> m_interni;  // the type last asked about, and whether it is internal
    QString m_dokument;
    bool m_knjizeno = false;
    qint32 m_zaokr = 2;
    QString m_sqlStavki;
    bool m_strukturaProverena = false;

    QString m_artikal;
    qint32 m_sifra = 0;
    QString m_naziv;
    QString m_jm;
    QString m_tarifa;
    float m_stopa = 0;
    float m_stopaPdv = 0;
    float m_taksa = 0;
    bool m_fazni = false;
    float m_stopaTarife = 0;
    float m_prerStopa = 0;
    float m_prerRStopa = 0;
    float m_stopaR = 0;

    float m_kolicina = 0;
    Money m_fakCena;
    float m_rabat = 0;
    float m_zavTrosakPr = 0;
    float m_zavTrosakPr0 = 0;
    Money m_zavTrosak;
    Money m_nabCena;
    float m_marzaPr = 0;
    float m_marzaPr0 = 0;
    Money m_cena;
    qint16 m_grama = 0;
    float m_komada = 0;
    Money m_prCenaKom;
    float m_taksaIznos = 0;

    Money m_prevozPr, m_prevoz, m_akcizaPr, m_akciza, m_carinaPr, m_carina, m_carina1Pr, m_carina1;
    Money m_prelevman1, m_prelevman, m_ostaliTrPr, m_ostaliTr;
};

} // namespace vrk::costing
