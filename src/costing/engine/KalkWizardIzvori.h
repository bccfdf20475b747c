#pragma once
// Where the costing wizard takes its lines from: costings of a supplier,
// invoices by date or number (also of another bookkeeping), goods-ledger
// documents, till documents and one delivery note.  Each source is one
// statement with its bound values; its rows are positional, in the layout
// of the costing table the lines go to, so that whoever reads them finds
// the item id and the tax rate at the same place whatever the source.
//
//   index  retail (KalkMP)        wholesale (Kalk)
//   0      Artikal                Artikal
//   1      NazivArtikla           NazivArtikla
//   2      Kolicina               Kolicina
//   3      FakCena                FakCena
//   4      Rabat                  Rabat
//   5      Cena                   Cena
//   6      PrCenaKom              Sifra
//   7      Sifra                  Tarifa
//   8      Tarifa                 Stopa / ZbirnaStopa
//   9      Stopa / ZbirnaStopa    MarzaPr
//   10     MarzaPr                Komada (StopaPDV of a copied costing)
//   11     Komada                 Grama
//   12     Grama / Gramaza        -
//   13     StopaPDV (copy only)   -

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace vrk::ado {
class Connection;
}

namespace vrk::costing {

// The column indexes of one layout.
struct RasporedStavki
{
    bool mp = true;
    int kolicina() const { return 2; }
    int fakCena() const { return 3; }
    int rabat() const { return 4; }
    int cena() const { return 5; }
    int prCenaKom() const { return mp ? 6 : -1; }
    int sifra() const { return mp ? 7 : 6; }
    int tarifa() const { return mp ? 8 : 7; }
    int stopa() const { return mp ? 9 : 8; }
    int komada() const { return mp ? 11 : -1; }
    int gramaza() const { return mp ? 12 : -1; }
    // The input-VAT column of a copied costing's lines.
    int stopaPdvKopije() const { return mp ? 13 : 10; }
};

// A statement and its values, in the order of its '?' marks.
struct UpitStavki
{
    QString sql;
    QVariantList vrednosti;
    // The column a line's input-VAT rate is read from: the copied line's
    // StopaPDV for the copy source, the line's tax rate for every other.
    int kolonaPdv = 0;
};

// The step-1 criteria as typed.
struct KriterijumStavki
{
    QString dobavljac;
    QString odBroja, doBroja;
    QDate odDatuma, doDatuma;
    // Only the second date typed: no line qualifies.
    bool samoDrugiDatum = false;
};

// Options the sources read.
struct OpcijeIzvora
{
    bool ceneAlkoholMpKalk = false;
    bool sorvinaj = false;
    // [Diskont] CenaSaStanja, for another bookkeeping coded "5".
    bool cenaSaStanja = false;
};

namespace izvori {

// The supplier's costing headers in the target's header table, newest first.
UpitStavki kalkulacijeDobavljaca(bool mp, const QString& dobavljac);
// The lines of one costing of the target's table.
UpitStavki stavkeKalkulacije(bool mp, qint32 broj);
// Invoice lines by invoice date; knj is the other bookkeeping's code as
// typed (empty: the working database's invoices).
UpitStavki stavkeRacunaPoDatumu(bool mp, const KriterijumStavki& k, const QString& knj, const OpcijeIzvora& o);
// Invoice lines by number or number range (text order).
UpitStavki stavkeRacunaPoBroju(bool mp, const KriterijumStavki& k, const OpcijeIzvora& o);
// Goods-ledger lines (output quantities) by document number or range.
UpitStavki stavkeOtpremnica(bool mp, const KriterijumStavki& k, const OpcijeIzvora& o);
// Till document lines by document number or range.
UpitStavki stavkeIzlaza(bool mp, const KriterijumStavki& k);
// One delivery note, line by line: with its discounts (retail) or without.
UpitStavki stavkeDostavniceSaRabatom(bool mp, const QString& dokument);
UpitStavki stavkeDostavnice(bool mp, const QString& dokument);

// The criterion the first five characters of a typed number pick
// (case-sensitive): 'O' the goods ledger, 'D' the till, else invoices.
enum class VrstaBroja { Racun, Otpremnica, Izlaz };
VrstaBroja vrstaBroja(const QString& broj);

// The text shown when another bookkeeping's database does not open.
QString porukaDrugeBaze(const QString& knj);

} // namespace izvori

} // namespace vrk::costing
