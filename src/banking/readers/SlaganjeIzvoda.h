#pragma once
// A statement is taken only when its lines give its header: the counts of
// credits and debits where the format carries them, the turnovers where it
// carries them, and the opening balance with the credits added and the
// debits taken away giving the closing balance, to the cent.  A line lost
// in a cut file, given twice or left out shows here; the file is then
// refused whole, nothing of it shown.  Every reader of the statements
// window and the PDF and HTM converter go through this one rule.

#include "banking/readers/ProcitaniIzvod.h"

#include <optional>

namespace vrk::banking {

// The figures the header gives.  Turnovers and counts are compared only
// where the format writes them.
struct BrojkeZaglavlja
{
    Money prStanje;
    Money stanje;
    std::optional<Money> odobrenja;      // credits, money paid in
    std::optional<Money> zaduzenja;      // debits, money paid out
    std::optional<qint32> brOdobrenja;
    std::optional<qint32> brZaduzenja;
};

// What the lines add up to.
struct ZbirStavki
{
    Money odobrenja;
    Money zaduzenja;
    qint32 brOdobrenja = 0;
    qint32 brZaduzenja = 0;

    void dodaj(const Money& uplata, const Money& isplata, bool odliv);
};

// The first figure the lines do not give, with the header's value and the
// lines' ("stavke se ne slažu sa zaglavljem izvoda: odobrenja u zaglavlju
// 60,00, u stavkama 50,00"); empty when they agree.
QString RazlikaZaglavljaIStavki(const BrojkeZaglavlja& z, const ZbirStavki& s);

// The header of a read statement: the first opening balance and the last
// closing one, the turnovers and counts of all its header records (a
// Halkom cover or a Hipotekarna file may carry one per day).
BrojkeZaglavlja BrojkeIzvoda(const ProcitaniIzvod& p);
ZbirStavki ZbirIzvoda(const ProcitaniIzvod& p);

// A read statement whose lines do not give its header becomes a refused
// one, the file and the figure named.
void ProvjeriSlaganje(ProcitaniIzvod& p, const QString& fajl);

// An amount in a message, as the statements write it: "1.250,50".
QString IznosPoruke(const Money& m);

} // namespace vrk::banking
