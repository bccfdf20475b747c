#pragma once
// What the goods invoice form does to its tables without any widget: the
// column upgrades of the lines table (purchase price, discount amount,
// price with VAT), the payment kinds of an empty table, the price-list code
// of older heads made text, the opening list mode and the statements of the
// invoice list by mode.  Each upgrade runs in one transaction (joining the
// caller's): all of it or nothing.

#include "db/SchemaUpgrade.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace vrk::ado {
class Connection;
}

namespace vrk::invoicing {

// NabCena (money) and Kategorija (integer), both 0 by default and 0 in every
// line.  A failure is logged under "Faktura.DodajNabCene", shown to nobody.
bool DodajNabCene(ado::Connection& c);
// IznosRabata (money, 0 by default and in every line); failures logged
// under "Faktura.DodajRabatIzn".
bool DodajRabatIzn(ado::Connection& c);
// CenaSaPdv added when missing, then set to the price with VAT, to four
// decimals half to even, in every line where it is empty or 0.
bool DopuniCenuSaPdv(ado::Connection& c, const QString& tabela = QStringLiteral("Racun"));
// The five payment kinds written into an empty Placanje; a table with any
// row is left as it is.
bool PopuniPlacanje(ado::Connection& c);
// CenovnikID of the goods and service heads as text of 10 where an older
// book has it as an integer; the codes it holds are kept.
bool CenovnikKaoTekst(ado::Connection& c, QString& why);
db::UpgradeStep cenovnikTekstKorak();

// The list mode a form opens with: the stored one (default 5 with the
// bakery option, else 4), 5 when the heads outnumber the display limit or
// the stored value is above 5.
int PocetniFilter(const QString& sacuvan, bool opcijaOmra, qint64 brojFaktura, qint64 brojFakturaPrikaz);

// The values of mode 5, kept for the run.
struct FilterFakture
{
    QDate OdDatuma;
    QString Partner;
    QString Objekat;
    QString Putnik;
    QString Centar;
};

// One list statement: its text with '?' marks and their values, and the
// statement that re-reads one head by Broj with the same conditions.
struct UpitListe
{
    QString sql;
    QVariantList parametri;
    // The same statement with the values as quoted literals, where a
    // caller can bind nothing.
    QString tekst;
    QString resync;
};

// The list arrives in chunks that each fill this many milliseconds, so a
// long list is laid out a few times rather than every 500 rows.
constexpr int kVremeDelaListe = 100;

// The first date of modes 1 and 2: the latest document of the type less
// brojDana days, today when the type has none.
QDate PrviDatumListe(ado::Connection& c, const QString& tabela0, qint32 promena, int brojDana);

// The statement of a list mode (0 to 5) over the head table tabela0 + "0":
// limit 0 means none.  objekat is the location typed in modes 2 and 3.
UpitListe UpitListeFaktura(int mod, const QString& tabela0, qint32 promenaForme, qint32 limit, const QDate& prviDatum,
                           const QString& objekat, const FilterFakture& filter, int tipBaze);

// The lines of one invoice with the item's columns (Artikal, ASifra,
// Barkod, Naziv, Jm, KatBroj, SifraKodDobavljaca) and its stock at a location
// (sOBJ, sSifra, Zalihe, Rezervacija, SCena) in front of the line's own;
// values bound: the location, then Broj.  A line without an item or stock
// row is listed with those columns empty.  No order clause.
QString UpitStavkiFakture(const QString& tabela);
// The same columns for one line, bound by its key Broj and RedBroj, with
// the stock at the location of the line's head (in tabelaGlava).
QString ResyncStavkiFakture(const QString& tabela, const QString& tabelaGlava);

} // namespace vrk::invoicing
