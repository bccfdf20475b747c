#pragma once
// The item object: the one way the program reads an item.  An instance
// holds the active items of the working database in a client-side list,
// with an index by id, code and barcode beside the rows, and stands on one
// item after a lookup (setSifra, setArtikal, setBarkod, setKatBroj, setLot,
// setSifraKodDobavljaca); callers then test Sifra(): 0 means no such item.
//
// A caller sets the working location (setObjekat) and, for a dated
// document, mDod before it looks items up.  The location decides the price
// type, the stock account and the price list; while price lists are in use
// a list price replaces the item's stored price.
//
// The object works on the run's working connection and never closes it.
// Making it brings an older Artikli up to the current layout
// (ArtikalNadogradnje.h) and reads the whole list before it returns.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <memory>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::master {

class LineGrid;
class Objekat;

class clsArtikal : public QObject
{
    Q_OBJECT
public:
    // The error of an instance whose list could not be opened.
    static constexpr qint64 GreskaOtvaranja = 0x80040211;
    static QString tekstGreskeOtvaranja() { return QStringLiteral("Nemoguce otvaranje tabele artikala"); }

    // A new instance with its list read; nullptr when the list could not be
    // opened (*why then says why).  Without a working connection it fails.
    static std::unique_ptr<clsArtikal> napravi(QString* why = nullptr);
    ~clsArtikal() override;

    // ---- public values -------------------------------------------------------
    bool StatusRs = false;
    QString NazivArtikla;
    double Pakovanje = 0;
    double Zalihe = 0;
    double Rezervacija = 0;
    Money cena;
    Money PrCena;
    Money ZadnjaNabCena;
    Money FakCena;
    QDate mDod;
    Money MpCena;
    bool bAkciza = false;
    bool bLot = false;

    // ---- the list --------------------------------------------------------------
    // Reads the list again; the item is cleared.
    void Refresh();
    // A new list over all items (bSvi) or the active ones; the item is cleared.
    void Reopen(bool bSvi);
    // The list itself: grids bind to it and move in it.
    ado::Recordset* Recordset() const { return m_lista.get(); }
    void setRecordset(std::unique_ptr<ado::Recordset> lista);

    // ---- lookups ------------------------------------------------------------------
    void setArtikal(const QVariant& vData);
    // The code of the loaded item ("0" after a miss).
    QString Artikal();
    void setSifra(qint32 vData);
    // The same as setSifra: every lookup by a key reads the list again when
    // the table holds an item the list does not (added since it was read, by
    // a window with a list of its own or at another workstation).
    void setSifraIzBaze(qint32 vData);
    qint32 Sifra() const { return m_sifra; }
    void setBarkod(const QString& vData);
    QString Barkod() const { return m_barkod; }
    void setKatBroj(const QString& vData);
    QString KatBroj() const { return m_katBroj; }
    void setLot(const QString& vData);
    QString Lot() const { return m_lot; }
    void setSifraKodDobavljaca(const QString& vData);
    QString SifraKodDobavljaca() const { return m_sifraKodDobavljaca; }

    // ---- the loaded item ------------------------------------------------------------
    qint16 Grama() const;
    void setGrama(qint16 v) { m_grama = v; }
    QString JM() const { return m_jm; }
    void setJM(const QString& v) { m_jm = v; }
    // The picture path, read from the item's row on first need.
    QString slika();
    // Stores the path in the item's row (adding the column when missing).
    void setSlika(const QString& put);
    QString Dobavljac() const { return m_dobavljac; }
    // Writes the supplier into the loaded item's row, found by its id.
    void setDobavljac(const QString& v);

    // ---- working location ------------------------------------------------------------
    QString Objekat() const { return m_objekat; }
    void setObjekat(const QString& vData);
    qint32 TipCene() const { return m_tipCene; }
    void setTipCene(qint32 v) { m_tipCene = v; }
    QString KontoObjekta() const { return m_kontoObjekta; }
    void setKontoObjekta(const QString& v) { m_kontoObjekta = v; }
    bool Kartice() const { return m_kartice; }
    void setKartice(bool v) { m_kartice = v; }
    qint32 TipObjekta() const { return m_tipObjekta; }

    // ---- price lists ----------------------------------------------------------------------
    bool Cenovnik() const { return m_cenovnik; }
    bool CenovnikSaPdv() const { return m_cenovnikSaPdv; }
    bool CenaPostojiUCenovniku() const { return m_cenaPostoji; }
    void setCenaPostojiUCenovniku(bool b);
    QString CenovnikID() const { return m_cenovnikId; }
    void setCenovnikID(const QString& v);

    // ---- tariffs and rates ------------------------------------------------------------------
    // Sets the code and loads its rates; the same code again changes nothing.
    void setTarifa(const QString& mvTarifa);
    QString Tarifa() const { return m_tarifa; }
    bool TarifaIspravna() const { return m_tarifaIspravna; }
    // The one-off move of every item of tariff "0" to "P2" (year 2006 only).
    void Tarifa0Na7();
    float StopaZb() const { return float(m_stopaZb); }
    float StopaR() const { return m_stopaR; }
    float StopaS() const { return m_stopaS; }
    float StopaZ() const { return m_stopaZ; }
    float StopaO() const { return m_stopaO; }
    bool Fazni() const { return m_fazni; }
    float Taksa() const { return m_taksa; }
    Money Akciza() const { return m_akciza; }
    float Carina() const { return m_carina; }
    // Stores the rate and writes it into the loaded item's row when it
    // differs; false when no item is loaded or the write fails.
    bool setCarina(float v);
    float PrerStopa() const;
    float PrerRStopa() const;
    float PrerSStopa() const;
    float PrerOStopa() const;
    float PrerZStopa() const;

    // ---- purchase prices and stock ----------------------------------------------------------
    // Moving-average purchase price at mDod over a location (empty: all),
    // leaving out one document (0: none).
    Money NabCena(const QString& naObj = QString(), qint32 pProtokol = 0);
    Money UlaznaCena();
    Money PoslednjaCena(const QString& snaObj);
    Money PoslednjaNabCena(const QString& snaObj = QString());
    Money NabCenaSt();
    Money PlanskaCena();
    // Stock and prices at the location (empty: the working one); true when
    // the location has a stock row for the item.
    bool Stanje(const QString& naObjektu = QString());

    // ---- entry in document grids --------------------------------------------------------------
    // Finds the typed item as the configuration reads references, shows its
    // name (txtNaziv: any object with a "text" property, or nullptr) and
    // fills the current line of the grid (nullptr: no line grid).
    bool UnetArtikal(const QVariant& mArtikal, QObject* txtNaziv, LineGrid* mGrid, bool bBezStanja,
                     const QString& zaObjekat = QString());

    // ---- forms ---------------------------------------------------------------------------------
    // The item master form (the simplified one in Lite) on the code, through
    // the form registry; rsArt0, when given, is the list it works over.
    void Prikaz(const QString& spArtikal, QObject* rsArt0 = nullptr);

signals:
    // The list is being opened or has been read; listeners read StatusRs.
    void POtvoren();

private:
    explicit clsArtikal(QObject* parent = nullptr);
    ado::Connection* konekcija() const;
    bool otvoriListu(const QString& upit, QString* why);
    bool naRedu(qint64 pozicija);
    qint64 trazi(const QString& kolona, const QVariant& kljuc);
    // trazi, and on a miss the table itself: an item saved since the list
    // was read (in another window of the program) is found after the list
    // is read again.
    qint64 nadji(const QString& kolona, const QVariant& kljuc);
    bool uTabeli(const QString& kolona, const QVariant& kljuc);
    void osveziListu();
    void obnoviIndeks() const;
    QString tekucaVrednost(const QString& kolona) const;
    void UcitajArtikal();
    void IsprazniArtikal();
    void UcitajSaPdv();
    Money CenaIzCenovnika(qint32 sifra);
    void primeniCenovnik();
    void UcitajStope();
    QVariant poljeArtikla(const QString& kolona) const;
    // A column of the held item's row, found by its id (the list may stand
    // elsewhere); null when there is none.
    QVariant vrednostArtikla(const QString& kolona);
    bool otvoriKarticu(class ado::Recordset& rs, const QString& sql, const QVariantList& vrednosti);

    std::unique_ptr<ado::Recordset> m_lista;
    QString m_upit;
    // Index beside the rows: first position of each id, code and barcode.
    mutable QHash<qint32, qint64> m_poSifri;
    mutable QHash<QString, qint64> m_poArtiklu;
    mutable QHash<QString, qint64> m_poBarkodu;
    mutable bool m_indeksZastareo = true;

    bool m_imaCenu = false;
    bool m_cenovnik = false;
    bool m_cenovnikSaPdv = false;
    bool m_cenaPostoji = false;
    QString m_cenovnikId;
    // The last price-list row read: item id and price (id 0: none).
    bool m_cenaOtvorena = false;
    qint32 m_cenaSifra = 0;
    Money m_cenaIznos;

    QString m_objekat;
    std::unique_ptr<master::Objekat> m_objekatObj;
    qint32 m_tipObjekta = 0;
    qint32 m_tipCene = 0;
    bool m_kartice = true;
    QString m_kontoObjekta;

    qint32 m_sifra = 0;
    QString m_artikal;
    QString m_barkod;
    QString m_katBroj;
    QString m_dobavljac;
    QString m_sifraKodDobavljaca;
    QString m_lot;
    qint16 m_grama = 0;
    QString m_jm;
    QString m_slika;

    QString m_tarifa;
    bool m_tarifaIspravna = false;
    std::unique_ptr<ado::Recordset> m_tarife;
    qint16 m_stopaZb = 0;
    float m_stopaR = 0, m_stopaS = 0, m_stopaZ = 0, m_stopaO = 0;
    bool m_fazni = false;
    float m_taksa = 0;
    Money m_akciza;
    float m_carina = 0;

    // Kept answers per (code, location, day).
    QString m_ulaznaKljuc;
    Money m_ulaznaCena;
    QString m_nabStKljuc;
    Money m_nabCenaSt;
};

// The run's shared instance (cArtikal): nullptr until made.
clsArtikal* cArtikal();
// Makes it when missing; nullptr (reported) when its list cannot be opened.
clsArtikal* napraviCArtikal();
void oslobodiCArtikal();

} // namespace vrk::master
