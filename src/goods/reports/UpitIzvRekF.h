#pragma once
// The recapitulation of outgoing invoices as SQL: the condition of the
// filter panel and the query text of each report kind and layout.  The
// query text is a pure function of its inputs; it carries the header
// table as "$Tabela0$", the line table as "$Tabela$", the condition as
// "$USLOV$" and the item filter of the lines as "$STAVKE$" until
// `sastaviUpit` puts them in.  Every typed value is bound.
//
// The amounts follow the document VAT rule: each line's amount and
// discount to the cent, per document and rate the VAT of the rate's summed
// base, rounded once half to even; a row's VAT is the sum of its
// documents' VAT, so it agrees with the invoices and the VAT book.

#include "platform/ado/Dialect.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <optional>

namespace vrk::goods {

struct UlazIzvRekF
{
    int vrsta = 1;          // 1 per document .. 6 per customer head code
    bool zbirno = false;    // "&Zbirno"
    bool redosled = false;  // "Redosled": group first, then period
    int period = 0;         // 0 none, 1 day, 2 week, 3 month, 4 quarter
    ado::Dialect dialect = ado::Dialect::Sqlite;
    bool omra = false;
    QString godina;
    QString tabelaStavki = QStringLiteral("Racun");
    bool nabavne = false;
    bool tezina = false;
    qint32 dokument = 0;    // the chosen document kind, 0 for all
    // What the line table holds (read from the catalog by the caller).
    bool imaRabatEx = false;
    bool imaIznosRabat = false; // IznosRabat and IznosRabatEx
};

// The period select item and grouping item, each ending with a comma.
QString periodIzvRekF(const UlazIzvRekF& u);
// The five amounts and what follows them.
QString blokAIzvRekF(const UlazIzvRekF& u);
// The whole template.
QString sablonIzvRekF(const UlazIzvRekF& u);

// The filter panel as its controls stand.
struct FilterIzvRekF
{
    // The boxes as typed; an empty one sets no bound, a text that is no
    // date gives a bound that matches no document.
    QString odDatuma, doDatuma;
    bool jedanObjekat = false;
    QString objekat;
    QString kupac;
    bool putnikIzabran = false; // the list stands at a representative
    QString putnik;
    QString mesto;              // empty: "[SVA MESTA]"
    QString tip, kategorija, bonitet;
    qint32 dokument = 0;
    QString kategorijaArtikla;  // not trimmed
    int placeno = 0;            // 0 any, 1 paid, 2 unpaid
    qint32 placanje = 0;
    qint32 tipPovrata = -1;     // -1 none
    bool knjizeni = true;
    bool tezina = false;
};

struct UslovIzvRekF
{
    // Empty, or the item join and/or " where " and the terms.
    QString tekst;
    QVariantList parametri;
    // The item filter of the lines: empty or " WHERE " and its term.
    QString stavke;
    QVariantList parametriStavki;
};

// The condition over the header table `tabela0` and the line table `tabela`.
UslovIzvRekF napraviUslovIzvRekF(const FilterIzvRekF& f, const QString& tabela0, const QString& tabela,
                                 ado::Dialect dialect);

struct UpitIzvRekF
{
    QString sql;
    QVariantList parametri;
};

// The template with its tables and the condition put in.
UpitIzvRekF sastaviUpitIzvRekF(const QString& sablon, const QString& tabela0, const QString& tabela,
                               const UslovIzvRekF& uslov);

// The report a print uses: RekIzlaz or RekIzlazZbir and the kind, "g"
// appended for a period-first layout with a period unit.
QString izvestajIzvRekF(int vrsta, bool zbirno, bool redosled, int period);

} // namespace vrk::goods
