#pragma once
// One location of the firm (warehouse, shop, production, cost or profit
// centre) as documents and posting engines use it: writing a code loads the
// row of table Objekat into the public values below, and every posting
// account the row leaves empty falls back to the chart's account followed
// by the location suffix, so each location posts to its own analytical
// account without any set-up.  Writing the code that is already loaded
// costs a string comparison and no query.
//
// The same object fills the location pickers of the forms (a combo box of
// codes and names beside a short code box) for a location type, and gives
// the quoted codes of the listed locations for IN filters.  The controls
// themselves are held by a widget-side helper (ObjekatKontrole), so that
// the object stays usable in engines without a screen.

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <memory>

class QComboBox;
class QLineEdit;

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::master {

// The bound controls of a picker as the object fills them; made by
// ObjekatIni (ObjekatKontrole.cpp), so this file needs no widgets.
class ListaObjekata
{
public:
    virtual ~ListaObjekata() = default;
    // A combo box is bound.
    virtual bool imaListu() const = 0;
    virtual int brojStavki() const = 0;
    // Fills the list from the open rows (columns Objekat, Naziv); nothing selected.
    virtual void napuni(ado::Recordset& rs) = 0;
    virtual void isprazni() = 0;
    virtual void izaberi(int indeks) = 0;
};

class Objekat
{
public:
    // con: the connection to read (nullptr: the working connection of the
    // run, looked up on every load).
    explicit Objekat(ado::Connection* con = nullptr);
    ~Objekat();
    Objekat(const Objekat&) = delete;
    Objekat& operator=(const Objekat&) = delete;

    // ---- the loaded row; before a load the chart's accounts ----------------
    bool ObjekatOk = false;
    QString KontoObj;
    QString KontoRuc;
    QString KontoRucF;
    QString KontoRealizacF;
    QString KontoRealizac;
    QString KontoRealizacNs;
    QString KontoRealizacSs;
    QString KontoRealizac0;
    QString KontoRabat;
    QString KontoRabatNs;
    QString KontoRabatSs;
    QString KontoRabat0;
    QString KontoRabatEx;
    QString KontoRabatExNs;
    QString KontoRabatEx0;
    QString KontoPrelazniGotovina;
    QString KontoPrelazniCek;
    QString KontoPrelazniKartica;
    QString KontoPrelazniKredit;
    QString KontoTrosak;
    QString Konto9;
    QString AnalitikaP;
    qint32 TipCeneObj = 0;
    bool KnjigaTK = true;
    bool KnjigaPrihoda = false;
    bool KnjigaRashoda = false;
    bool Hotel = false;
    bool KnjigaPK = false;
    bool Kartice = true;
    bool Komision = false;
    // The quoted codes of the loaded location's profit centre and its
    // members ('000','01','02'); empty without a profit centre.
    QString ObjektiPC;

    // ---- loading -------------------------------------------------------------
    // Loads the location.  The code is upper-cased when it has letters and
    // an empty code stands for the default location; the row is found
    // without regard to letter case.
    void setObjekat(const QString& sifra);
    QString objekat() const { return m_sifra; }
    // Every posting account of the loaded location by its variable's name,
    // each its own column or, where that is empty, the setting it falls
    // back to (with the location's suffix where the accounts take one).
    QList<QPair<QString, QString>> kontaObjekta() const;

    QString Prefiks() const { return m_prefiks; }
    void setPrefiks(const QString& prefiks) { m_prefiks = prefiks; }
    bool BrojacObjekat() const { return m_brojacObjekat; }
    void setBrojacObjekat(bool poseban) { m_brojacObjekat = poseban; }
    qint32 Tip() const { return m_tip; }
    // Also the filter of the picker: a type above 1 refills a filled list.
    void setTip(qint32 tip);
    QString Naziv() const { return m_naziv; }
    void setNaziv(const QString& naziv) { m_naziv = naziv; }
    QString CenovnikID() const { return m_cenovnikId; }
    void setCenovnikID(const QString& id) { m_cenovnikId = id; }
    QString Racunopolagac() const { return m_racunopolagac; }
    void setRacunopolagac(const QString& ime) { m_racunopolagac = ime; }
    QString PrCentar() const { return m_prCentar; }
    void setPrCentar(const QString& sifra) { m_prCentar = sifra; }

    // True when more than one location has the type of the current one.
    bool ViseObjekata();

    // ---- pickers ---------------------------------------------------------------
    // The quoted codes of the listed locations; fills the list first when empty.
    QString ListaObjekataIN();
    // Fills the bound list and ListaObjekataIN for the current Tip.
    void PuniListuObjekata();
    // Binds the combo box and the code box (either may be nullptr) and fills
    // the list; false, after telling the user, when no location of the type
    // exists.  The type argument is not used: the list follows Tip.
    bool ObjekatIni(QComboBox* cboObjekat, QLineEdit* txtObjekat, int tip = 0);

    // The location suffix of a code (the default location has none).
    static QString sufiks(const QString& sifra, const QString& podrazumevani);
    // The code an entry of a location list stands for ("40410 Prodavnica"):
    // its text up to the first blank, whatever the code's length.
    static QString sifraStavke(const QString& stavka);

private:
    ado::Connection* konekcija() const;
    void postaviPodrazumevane(const QString& s);
    enum class Citanje { Gotovo, Ponovo, Greska };
    Citanje citajRed(ado::Recordset& rs, const QString& s);
    void popuniObjektePC();
    bool nadogradi(int koja);

    ado::Connection* m_con = nullptr;
    QString m_sifra;
    qint32 m_tip = 2;
    QString m_naziv;
    QString m_cenovnikId;
    QString m_racunopolagac;
    QString m_prCentar;
    QString m_prefiks;
    bool m_brojacObjekat = false;
    bool m_viseObjekata = false;
    QString m_listaIn;
    // Upgrades already tried in the running load (each at most once).
    int m_pokusaneNadogradnje = 0;
    std::unique_ptr<ListaObjekata> m_lista;
};

} // namespace vrk::master
