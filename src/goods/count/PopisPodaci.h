#pragma once
// The data side of the count and levelling editor, free of widgets: the
// queries of the headers and lines of a kind, the totals of a document,
// the numbers of a new header (proposed at "new", taken at save under the
// numbering lock), the name columns, the amount recomputation of a count,
// the book quantity of a typed count line as of the count's date, the
// refusal of a repeated article, the quick entry's line and the deletion
// of a document with its lines.

#include "db/Money.h"
#include "goods/count/VrstaPopisa.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::goods {

// The footer sums of one document.
struct ZbiroviPopisa
{
    bool imaStavki = false;
    // uNab: the fourth column's value (purchase prices in a count, old
    // prices in a levelling).
    Money uIznos, uNab, uCena, uKCena, uKIznos;
    double kol = 0, kolK = 0;
    int lRedBr = 0;
};

class PopisPodaci
{
public:
    PopisPodaci(ado::Connection& con, const VrstaPopisa& vrsta) : m_con(con), m_vrsta(vrsta) {}

    const VrstaPopisa& vrsta() const { return m_vrsta; }
    ado::Connection& con() const { return m_con; }

    // The headers of the kind, by Broj (bound: the kind).
    bool otvoriZaglavlja(ado::Recordset& rs0) const;
    // The lines of one document joined with the item master, by RedBroj;
    // writes go to the line table only.  unosNaziva: the names stored in
    // the lines are shown, else those of the item master.
    bool otvoriStavke(ado::Recordset& rs1, int broj, bool unosNaziva) const;
    // The line table has the name column Naziv.
    bool imaNazive() const;
    // Adds the name columns and fills them for every line of the table from
    // the item master; one transaction.
    bool dodajNazive(QString* why = nullptr);

    // One aggregate query; no rows: imaStavki false.
    ZbiroviPopisa zbirovi(int broj) const;

    // The numbers a new header is offered (nothing is reserved).
    int predloziBroj() const;
    QString predloziDokument(const QString& objekat, const ado::Recordset* rs0) const;
    // At save, inside the caller's transaction and under the numbering
    // lock: the header's Broj (the proposal, or the next free one when it was
    // taken meanwhile) with the table's counter moved on, and the document
    // number: a typed one that is free is kept, an empty, taken or proposed
    // one is taken from the counter.  False: nothing may be saved.
    struct Brojevi
    {
        int broj = 0;
        QString dokument;
    };
    std::optional<Brojevi> uzmiBrojeve(const QString& objekat, const QString& dokument, const ado::Recordset* rs0);

    // Count lines only: Iznos from NabCena (purchase-price location) or Cena,
    // to the cent; opening counts lose their book side.
    bool PreracunajIznose(int broj, int tipCeneObj);
    // Fills the empty names of every line of the table from the item master.
    bool DopuniNaziveStavki();

    // The quantity by the books of the location at the end of the day,
    // leaving out the lines of the posting key given (the count's own).
    double knjiskaKolicina(int sifra, const QString& objekat, const QDate& datum, int bezProtokola) const;

    // The location's average purchase price of the article by the same
    // books (purchase value over quantity), none when it holds none: what a
    // difference found by the count comes in or leaves at.
    std::optional<Money> prosecnaNabCena(int sifra, const QString& objekat, const QDate& datum, int bezProtokola) const;

    // The line number of another line of the document that holds the article
    // (the line being written is left out by its number, 0: none).
    std::optional<int> redArtikla(int broj, int sifra, int osimReda) const;
    // The next line number of the document (its largest + 1, 1 for none).
    int sledeciRedBroj(int broj) const;

    // The quick entry: a new line, or the quantity added to the line that
    // holds the article (a quantity 0 sets it to 0); the line takes the
    // prices given and its amount at the location's price, to the cent.
    struct BrziUnos
    {
        int sifra = 0;
        double kolicina = 0;
        Money nabavna;    // the dialog's purchase price (a new line's KCena)
        Money prodajna;
        Money nabCena;
    };
    bool brziUnos(int broj, const BrziUnos& u, int tipCeneObj, QString* why = nullptr);

    // The header and its lines, and a posted document's posting (its stock
    // effect and the other books' rows under its key), in one transaction;
    // why: the reason of a failure, when nothing was deleted.
    bool obrisiDokument(int broj, QString* why = nullptr);

    // The lines of a document as the location's books fill them: their
    // article and what was typed (the counted quantity, a levelling's new
    // price), in line order.
    struct Stavka
    {
        int redBroj = 0;
        int sifra = 0;
        double kolicina = 0;
        Money cena;
    };
    std::optional<QList<Stavka>> stavke(int broj) const;
    // New values of some columns of some lines (the columns are the line
    // table's own names), all in one transaction.
    struct Izmena
    {
        int redBroj = 0;
        QList<QPair<QString, QVariant>> polja;
    };
    bool izmeniStavke(int broj, const QList<Izmena>& izmene);

private:
    QString kolonaIznosa(int tipCeneObj) const;
    // The line table's columns, read once: only the name columns change them.
    const QStringList& kolone() const;

    ado::Connection& m_con;
    VrstaPopisa m_vrsta;
    mutable QStringList m_kolone;
};

// The merge of two counts as the database procedure does it: in one
// transaction the second count's lines join the first after its highest
// line number and the second header goes.  Refused (false, the reason in
// *why) when either is missing or posted, or the locations differ.
bool PopisSastavi(ado::Connection& con, int prvi, int drugi, QString* why = nullptr);
// Registers it as "dbo.PopisSastavi" with its two integer arguments.
void registrujPopisSastavi();

} // namespace vrk::goods
