#pragma once
// What the costing wizard writes: the selling prices of the chosen lines
// from a store's stock, the header sums it proposes, the new or extended
// costing (header and lines in one transaction), the till document made
// from a retail costing, and the un-posting of the delivery notes the
// lines came from.  No widgets: questions and reports go through the
// message service, answers through return values.

#include "costing/engine/KalkWizardIzvori.h"
#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
}

namespace vrk::costing {

using RedoviStavki = QList<QVariantList>;

// The selling prices of the lines from the stock of the store: its Cena
// (both price columns of a retail line); without a stock row a retail line
// gets the supplier price with its tax and a wholesale line keeps its own.
// All rounded to the cent, half to even.  Rows that cannot be read keep
// their prices.
void ceneSaStanja(ado::Connection& c, RedoviStavki& redovi, const RasporedStavki& r, const QString& objekat);

// The amounts the header proposes.
struct ZbirWizarda
{
    Money faktura;   // quantity x supplier price
    Money prodajna;  // quantity x selling price
    Money rabat;     // discount on the selling price
    Money pdvOpsti;  // input VAT of the general rate (rate above 10)
    Money pdvNizi;   // input VAT of the lower rate
};
// kolonaPdv: the column whose rate decides general or lower; interni: an
// own location as supplier (no general-rate VAT).  VAT per rate on the sum
// of that rate's bases, as every document's VAT.
ZbirWizarda saberiStavke(const RedoviStavki& redovi, const RasporedStavki& r, int kolonaPdv, bool interni);

// A partner code of one of the firm's own locations.
bool interniPartner(const QString& partner);

// The header the wizard writes, as typed in its boxes.
struct ZaglavljeKalk
{
    QString dokument, objekat, uObjekat;
    QString datum, dospece, partner, brFakture, datumFakture;
    QString iznos, iznosPdv, iznosPdv2;
    bool ceneFazno = false;
    Money stopaPdv, stopaPdv2, stopaPdv3;
    int tipUPdv = 0, tipKPdv = 0;
};

struct IshodKalk
{
    bool upisano = false;
    qint32 broj = 0;
    // Lines refused, one text each ("Dupliran artikal ..."), for "Artikli sa greskom".
    QStringList greske;
    // Why nothing was written (empty after success).
    QString greska;
};

class KreiranjeKalk
{
public:
    KreiranjeKalk(ado::Connection& c, bool mp, qint32 promena);

    // Broj of the costing of the type carrying the number; 0 when none,
    // -1 when the table cannot be read.
    qint32 postojeca(const QString& dokument);

    // Options of the run.
    bool sorvinaj = false;
    qint16 operater = 0;
    QString kontoDobavljaci;
    QString godina;
    // A costing made from another document: its reference in the header's
    // Opis (written when not empty), the operator in the header too, the
    // total rate also in the lines' Republicki, and a refused line failing
    // the whole costing instead of being dropped.
    QString opis;
    bool operaterUZaglavlju = false;
    bool republicki = false;
    bool odbijenaStavkaObara = false;
    // The lines carry a dependent-cost percentage of 0: the costing engine
    // recomputes only a line that has one, so a costing recomputed right
    // after it is written needs it.
    bool zavisniTrosakNula = false;
    // The header's way of payment (null: not written); the goods posting
    // refuses a header without one.
    QVariant placanje;

    // A new costing (postojeciBroj 0) or lines added to an existing one: the
    // header (when new) and every line in one transaction under the
    // numbering lock.  A line the table refuses as a second line of its item
    // is listed and dropped; any other refusal is listed with the database's
    // text and dropped.
    IshodKalk upisi(const ZaglavljeKalk& z, const RedoviStavki& redovi, int kolonaPdv, qint32 postojeciBroj);

private:
    bool upisiZaglavlje(const ZaglavljeKalk& z, qint32 broj, QString* greska);
    ado::Connection& m_con;
    bool m_mp;
    qint32 m_promena;
    RasporedStavki m_r;
};

struct IshodParagona
{
    bool upisano = false;
    qint32 broj = 0;
    QString dokument;
};

// The till document of a retail costing: header "Prenos iz VP" to partner
// "0000" of type 206 (pluva) or 205, one line per costing line with its
// amount to the cent and OKup -1; numbered under the numbering lock and
// rolled back as a whole on any failure.
IshodParagona napraviParagonBlok(ado::Connection& c, qint32 brojKalk, bool pluva, const QString& datum,
                                 const QString& objekat);

struct IshodBrisanja
{
    bool uspeh = false;
    int obrisano = 0;
    // Notes already in the general ledger, by number: nothing was deleted.
    QStringList uFinansijskom;
    QString greska;
};

// Un-posts the goods-ledger delivery notes (type 222) the lines were taken
// from (the same number condition as their source, and the supplier when
// given): ledger lines, stock and books, all in one transaction.  Refused
// as a whole when one of them is in the general ledger.
IshodBrisanja brisiOtpremnice(ado::Connection& c, const KriterijumStavki& k);

} // namespace vrk::costing
