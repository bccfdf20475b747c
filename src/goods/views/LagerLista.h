#pragma once
// The lager list's query, without widgets: the options of the window turned
// into one statement over Artikli, Stanje, Tarife and the category views,
// the list as of a date in a work table private to the connection, its
// values replaced by the goods ledger up to that day, and the totals of
// the list's footers.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <memory>

namespace vrk::ado {
class Connection;
class Recordset;
} // namespace vrk::ado

namespace vrk::goods {

// The columns a lager list can carry (the window's "chkKolone" boxes).
enum LagerKolona {
    KolZalihe = 0,
    KolNabCena = 1,
    KolCena = 2,
    KolVrednost = 3,
    KolMPCena = 4,
    KolCenaPDV = 5,
    KolRezervacija = 6,
    KolSlobodno = 7,
};

struct LagerOpcije
{
    // 0 stock not 0, 1 stock exactly 0, 2 at or below the minimum, 3 every item.
    int NivoZaliha = 0;
    bool kolone[8] = {true, false, true, true, false, false, false, false};
    bool Zbirno = false;
    bool LagerKategorije = false;
    bool LagerGrupe = false;
    bool Dan = false;
    QDate datum;
    // The location text and the chosen entry of the location list: 0 every
    // location, 1 the warehouses, 2 the shops, another (or -1) one code.
    QString objekat;
    int indeksObjekta = -1;
    QString dobavljac;
    QString proizvodjac;
    qint32 grupa = 0;
    qint32 kategorija = 0;
    QString odArtikla;
    QString doArtikla;
    bool omra = false;
    bool sorvinaj = false;
};

struct LagerRezultat
{
    std::shared_ptr<ado::Recordset> rs;
    bool imaZbir = false;
    qint64 broj = 0;
    Money iznos;
    Money iznosNab;
};

class LagerLista
{
public:
    explicit LagerLista(ado::Connection& c) : m_con(c) {}
    ~LagerLista();

    // The warehouses' and shops' codes of the location list.
    void postaviObjekte(const QStringList& magacini, const QStringList& prodavnice);

    // "Lager", the location text reduced to letters and digits, the day and month.
    static QString imeRadneTabele(const QString& objekat, const QDate& datum);

    // Runs the selection; false when the statement failed (nothing is
    // reported).  An empty list comes back open and empty.
    bool Selektuj(const LagerOpcije& o, LagerRezultat& r);

    // Drops the last work table (date change, closing); never fails.
    void odbaciRadnuTabelu();
    QString RadnaTabela() const { return m_radnaTabela; }

    // The pieces of the last selection, for the print's conditions.
    QString UslovArtikla, UslovObjekta;
    QVariantList parametriArtikla, parametriObjekta;
    // The statement the last selection opened.
    QString naredba;

    // The location type (2 warehouse, 3 shop, 0 none or failure).
    static int TipObjekta(ado::Connection& c, const QString& sObjekat);

private:
    void pripremiUslove(const LagerOpcije& o, bool& cenaSaPdv);
    QString fragmenti(const LagerOpcije& o, bool zbirno, bool cenaSaPdv) const;
    QString paket(const LagerOpcije& o) const;
    bool napraviRadnuTabelu(const LagerOpcije& o, const QString& fragm);
    bool vrednostiNaDan(const LagerOpcije& o);
    bool zbirovi(const LagerOpcije& o, LagerRezultat& r);
    QString radnaTabelaSql() const;
    // Runs once more after making the category views when a statement
    // missed a relation.
    template<typename F>
    bool uzPoglede(F korak);

    ado::Connection& m_con;
    QStringList m_magacini, m_prodavnice;
    QString m_radnaTabela;
};

} // namespace vrk::goods
