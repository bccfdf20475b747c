#pragma once
// The item code a new item is offered, widget-free: the group-and-category
// layout of 15-character codes, the boutique layout of eight-digit codes
// stepping by 100, and the category rule (prefix, counter and length of
// the category, with the free-code search and the group prefix).  The
// simplified form's category layout of 10-character codes and its category
// rule are here too.  Nothing is reserved or written: the forms put the
// proposal into the item being entered.  Every value that reaches a query
// is bound.

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::master::sifra {

// The category row a proposal reads.
struct KategorijaRed
{
    QVariant prefiks;   // text, may be Null
    QVariant brojac;    // the category's last counter
    QVariant duzina;    // total length of a generated code
    bool autoinc = false;
};

// What a proposal came to.  A failure (a code tail that is not a number, a
// Null counter or length, a prefix longer than the length, a failed query)
// ends the proposal without a message: the caller keeps what it had.
struct Predlog
{
    bool uspeh = false;
    QString artikal;
    bool punaKategorija = false;   // the free-code search found no code
};

// The message of a category whose codes are all taken.
QString porukaPuneKategorije();
// The code given when the category is full.
inline const QString kPunaKategorija = QStringLiteral("99999999");

// A whole number formatted to at least sirina digits with leading zeros.
QString nule(qint64 broj, int sirina);

// The group-and-category layout: group "00", category "00" and a serial
// "0000" counting on from the highest code of that stem.
Predlog grupaIKategorija(ado::Connection& con, const QString& grupa, const QString& kategorija);

// The boutique layout: after the highest id among the codes beginning with
// the prefix ("3" when Prefiks is Null or not numeric), its first six
// digits plus one and "00"; prefix + "0000100" when there is none.
Predlog butik(ado::Connection& con, const QVariant& prefiks);

// The category rule.  slobodne: look for the first free code of the
// prefix; pozicijaGrupe: the group list's position when the chosen group
// numbers its codes, else -1; kategorija: the category number of the
// fallback query.
Predlog poKategoriji(ado::Connection& con, const KategorijaRed& red, qint64 kategorija, bool slobodne,
                     int pozicijaGrupe);

// The simplified form: the category layout (stem = category "00", serial
// "0000") and its category rule (prefix always written, the fallback over
// all categories).
Predlog liteKategorija(ado::Connection& con, const QString& kategorija);
Predlog litePoKategoriji(ado::Connection& con, const KategorijaRed& red);

// The id a numeric code gives (000123 gives 123); none for any other code
// or one outside a 32-bit id.
std::optional<qint32> sifraIzKoda(const QString& kod);

// The category number the box text stands for (rounded); none when it is
// not a number.
std::optional<qint64> brojKategorije(const QString& tekst);

// The code box's leave rule of both item forms.  With id assignment
// (sifraIzKodaUkljuceno) an item without an id takes it from a numeric
// code or, unless the id is an autonumber, from the table counter, and an
// item without a code takes its id in duzinaSifre digits; without it an
// empty code is refused.  A new item's code must be no other item's.
struct IshodKoda
{
    bool prihvacen = true;
    QString poruka;          // the refusal's status text
    bool duplikat = false;   // the refusal is a repeated code (a message box too)
    QVariant novaSifra;      // the id to write, invalid when none
    QString noviArtikal;     // the code to write, empty when none
};
IshodKoda pravilaKoda(ado::Connection& con, const QString& kucano, const QVariant& sifraReda,
                      const QVariant& artikalReda, bool sifraIzKodaUkljuceno, bool sifraAutoBroj, int duzinaSifre,
                      bool novi);
QString porukaDupliranja();

// True when another item has the code.
bool postojiArtikal(ado::Connection& con, const QString& artikal, bool* greska = nullptr);

} // namespace vrk::master::sifra
