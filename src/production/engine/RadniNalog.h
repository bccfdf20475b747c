#pragma once
// One work order as the work-order windows handle it: the explosion of its
// product's norm into material and cost lines, its totals and its cost
// price, its posting through the routine "RNalogKnjizi" and its removal
// through "RNalogBrisi".  Works on the connection given; holds no widgets:
// texts for the status bar come back through poruka().

#include "platform/core/Money.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::production {

// The material of an order as its books carry it.  A warehouse whose
// requisition holds lines counts what it issued, at the prices it issued
// at: that is what left the warehouse's stock and what the receipt takes
// in, also when the made quantity (and with it the lines) changed after
// the requisition, or the issued quantity was typed over.  A warehouse
// without one counts the order's lines (Kolicina × Cena), which its
// requisition will issue.  Each line's value is kept to 4 decimals, as the
// stock cards take it, so the window's amounts, "Obračunaj" and the
// posting give one and the same cost price.
struct MaterijalNaloga
{
    QHash<QString, Money> poStavci;  // by kljuc(material, warehouse)
    Money ukupno;
    static QString kljuc(qint32 sifra, const QString& magacin);
};

struct ZbiroviNaloga
{
    Money materijal;  // MaterijalNaloga::ukupno
    Money troskovi;   // Σ round2(Iznos) of the cost lines
    Money ukupno() const { return materijal + troskovi; }
};

// The amount of a cost line: its price times its quantity, to the cent.
// Every writer of a priced cost line stores it, so the order's cost price
// counts the cost and not the materials alone.
Money iznosTroska(Money kolicina, Money cena);

// What an order's explosion writes, worked out before any write: the
// product's selling price and the material lines priced at the materials'
// average purchase prices.
struct PlanNaloga
{
    struct Linija
    {
        qint32 sifra;
        QString magacin;
        Money norma;
        Money cena;
    };
    qint32 proizvod = 0;
    QString objekat, magacin;
    Money naruceno, ostvareno, prodCena;
    QList<Linija> linije;
    qint32 normativ = 0;  // the norm whose cost lines the order takes
};

// What an order's lines are made from, as its header holds it: the
// product and the ordered and made quantities.
struct OsnovStavki
{
    qint32 proizvod = 0;
    Money naruceno, ostvareno;
    bool operator==(const OsnovStavki&) const = default;
};

class RadniNalog
{
public:
    enum class Knjizenje { NemaProcedure, Proknjizeno, Greska };

    explicit RadniNalog(ado::Connection& con) : m_con(con) {}

    // True when the product has a norm whose material list is not empty
    // (the first norm the database gives).
    bool VidiNormu(qint32 proizvod);
    // Writes the selling price, the material and cost lines and the cost
    // price of order broj in one transaction.  False with the reason in
    // poruka(): no norm with materials ("Nije ispravan normativ", the
    // selling price is kept), or a failure (nothing is kept).
    bool KreirajStavkeIzNormativa(qint32 broj);
    // The two halves of it: the item lookups (none may run inside a
    // transaction, where a lookup the database refuses would spoil it), and
    // the writes, inside the caller's transaction.
    bool PripremiStavke(PlanNaloga& p);
    bool UpisiStavke(qint32 broj, const PlanNaloga& p);
    // The order's product and quantities as stored (all 0 for no such
    // order); false when they could not be read.
    bool CitajOsnov(qint32 broj, OsnovStavki& k);
    // Whether order broj may name another product than `ranije`'s: not once
    // a goods document (requisition, receipt) names it, whose material or
    // product would stay the old one's.  False with the refusal in poruka().
    bool SmeDrugiProizvod(qint32 broj, const OsnovStavki& ranije, qint32 proizvod);
    // After the header's product changed from `ranije`'s: its lines made
    // anew from the norm of the product it now names, as at its first save
    // (a product without a norm leaves none, with "Nije ispravan normativ"
    // in poruka() and true).
    // After the header's quantities went from `ranije` to what it now holds:
    // each material line of the product's norm at norm × ordered (Norma) and
    // norm × made (Kolicina), each cost line of the norm whose quantity is
    // what the norm gave the earlier made quantity at cost norm × made, its
    // amount price × quantity where the amount was that of its quantity (a
    // lump sum typed stays), and the cost price; lines the norm does not
    // give keep what they hold.  Nothing happens for a collective order, an
    // order without lines or quantities that did not change.  One
    // transaction; false with the reason in poruka().
    bool StavkePremaZaglavlju(qint32 broj, const OsnovStavki& ranije);
    // The order's material, line by line; false when it could not be read.
    bool CitajMaterijal(qint32 broj, MaterijalNaloga& m);
    // The totals of the order: its material as the books carry it and its
    // costs; false when they could not be read.  The posting values the
    // receipt by the same totals.
    bool IzracunajZbirove(qint32 broj, ZbiroviNaloga& z);
    // Cost price = (material + cost totals) ÷ made quantity, half to even
    // to 4 decimals; a made quantity of 0 leaves it.  False on a failure.
    bool ObracunajNalog(qint32 broj);
    // Runs "dbo.RNalogKnjizi" with @Broj; a failure is reported under
    // "RNalogKnjizi".
    Knjizenje KnjiziNalog(qint32 broj);
    // The same with the named routine; a failure is reported under its name.
    Knjizenje KnjiziProcedurom(const QString& procedura, qint32 broj);

    QString poruka() const { return m_poruka; }

    static QString porukaKnjizenja()
    {
        return QStringLiteral("Završeno knjiženje naloga, materijal je skinut sa stanja i proizvod zadužen u magacin");
    }

private:
    bool obracunaj(qint32 broj);
    // The norm's material lines of the product, one per material and
    // warehouse, and the norm whose cost lines the order takes.
    bool citajNormu(PlanNaloga& p);
    bool noviProizvod(qint32 broj, const OsnovStavki& ranije);
    bool neuspeh();

    ado::Connection& m_con;
    QString m_poruka;
};

} // namespace vrk::production
