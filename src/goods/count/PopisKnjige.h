#pragma once
// The book side of a count and the tools that build, tidy and post its
// lines, free of widgets: the stock state of the count's location at the
// end of the count's day read once from the goods ledger, the count list
// made from it, the book columns brought to it, the posting of counts and
// levellings on the editor's connection, and the tidy-ups of the lines.
// Every writer runs in one transaction: a failure leaves the lines as
// they were.

#include "db/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <vector>

namespace vrk::ado {
class Connection;
class Transaction;
}

namespace vrk::goods {

// The count's header as the tools read it.
struct ZaglavljePopisa
{
    bool nadjen = false;
    int broj = 0;
    int promena = 0;
    QString objekat;
    QString dokument;
    QDate datum;
    bool knjizeno = false;
    int protokol = 0;
    int grupa = 0;
};

// One item of the stock state of a location.
struct StanjeArtikla
{
    int sifra = 0;
    int grupa = 0;
    double stanje = 0, ulaz = 0;
    Money saldo, pSaldo, saldoNab, cena, prodCena, nabCena, vrUlazaNab;
};

class PopisKnjige
{
public:
    explicit PopisKnjige(ado::Connection& con) : m_con(con) {}

    // What a writer came to; tekst holds the reason of a refusal or failure.
    enum class Ishod { Uradjeno, Proknjizen, Odustao, Greska };
    struct Rezultat
    {
        Ishod ishod = Ishod::Uradjeno;
        QString tekst;
        int dodato = 0;
        bool ok() const { return ishod == Ishod::Uradjeno; }
    };

    ZaglavljePopisa zaglavlje(int broj) const;

    // The stock state of the location at the end of the day, leaving out the
    // lines of the posting key given (the count's own earlier posting).
    bool stanje(const QString& objekat, const QDate& datum, int bezProtokola, std::vector<StanjeArtikla>& out,
                QString* why = nullptr) const;

    // The book quantity, price and value of the count's lines from the
    // stock state, the counted value again, and (dodajNove) a line for each
    // stocked item the count lacks, numbered on from its highest line.  A
    // posted count is refused unless the posting itself asks (zaKnjizenje:
    // its own earlier posting left out, no line added).
    Rezultat AzurirajKolicinePoKnjigama(int broj, bool zaKnjizenje = false);

    // The count's lines from the stock state (an empty count) or its book
    // side refreshed and the missing items added.  grupa > 0 keeps to that
    // item group and is written into the header.  pitaj answers the
    // item-list question (an opening count, a location without stock).
    Rezultat NoviPopisSaStanja(int broj, int grupa, const std::function<bool()>& pitajListu, bool opcijaOmra);

    // The previous year's closing stock as the counted quantity of an empty
    // count (book side 0), read from that year's database.
    Rezultat PopisIzProsleGodine(int broj, ado::Connection& prosla);

    // Tariffs and rates of the document's lines from the item master, and
    // the location's ledger lines without them.
    Rezultat AzurirajTarifePoreza(const QString& tabela, int broj, const QString& objekat);
    // Lines with (nearly) nothing counted and nothing on the books go.
    Rezultat BrisiStavkeBezStanja(int broj);
    // One line per item: the quantities summed into the line of the
    // smallest number, which keeps its tariff, rate, operator, supplier and
    // typed names; the other columns the largest of the group.
    Rezultat SrediKolicine(int broj);
    // Counted quantity := book quantity, the counted value with it.
    Rezultat UpisKolicinaSaStanja(int broj, int tipCeneObj);

    // Posting of a count (kinds 0, 104, 124, 223 first take the books of the
    // count's moment) or of a levelling with its journal, all in one
    // transaction on the connection.  The unposted till receipts and
    // invoices of the location up to the count's date.
    struct Neproknjizeni
    {
        int kasa = 0;
        int fakture = 0;
    };
    Neproknjizeni neproknjizeniDo(const QString& objekat, const QDate& datum) const;
    Rezultat KnjiziPopis(int broj);
    // The levelling's value posted (its header's Iznos) on success.
    Rezultat KnjiziNivelaciju(const QString& tabela, int broj, Money* vrednost = nullptr);

    // A hook that fails a writer at its n-th statement (tests of the all or
    // nothing rule); 0: never.
    void setPrekidPosle(int n) { m_prekid = n; }

private:
    bool izvrsi(const QString& sql, const QVariantList& p = {});
    Rezultat greska(const QString& uvod) const;
    // The failure told, the writer's transaction rolled back.
    Rezultat odustani(ado::Transaction& tr, const QString& uvod);
    // The tariffs of the count's lines, then the commit.
    Rezultat zavrsi(ado::Transaction& tr, const QString& uvod, int broj, const QString& objekat, int dodato);

    ado::Connection& m_con;
    int m_prekid = 0;
    int m_izvrseno = 0;
};

// The terminal's readings ("code;quantity" lines, Windows-1250, "," or "."
// decimals) added to the count: checked whole first, then written in one
// transaction; the file is renamed aside while it is read and to
// "<file>.ucitano-<yyyyMMddHHmmss>" once the readings are in.  False with
// the faults (the first line "Podaci sa terminala nisu učitani (<file>):",
// then "red N: ...") when nothing was written.
bool UcitajSaTerminala(ado::Connection& con, int broj, const QString& fajl, QStringList* poruke);
// Where the terminal leaves its file: [Popis] "TerminalFajl" of the
// settings, else "popis.txt" beside the terminal program (folderPrograma,
// or the folder of VrkPopisPCPutanja when it is empty).
QString terminalFajl(const QString& folderPrograma = QString());

} // namespace vrk::goods
