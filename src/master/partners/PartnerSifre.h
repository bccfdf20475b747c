#pragma once
// The partner entry form's work on the database, apart from its widgets:
// the proposal of a new partner code and of a branch code, the partner
// counter, the duplicate probes of a name and a tax number, and the
// storing of a partner's bank account.  Values typed by the user are
// bound, never written into the statement.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::master::sifre {

// The number written with at least `duzina` digits, zeros in front.
QString dopuni(qint64 broj, int duzina);

// The length codes are proposed and zero-filled to: the configuration's
// partner length, never past the partner column.
int duzinaSifre();

// The refusal of a code longer than the partner column (`sirina`, the
// column's own width where the caller knows it), said before the save;
// empty when the code fits.
QString predugaSifra(const QString& sifra, int sirina = 0);

// The next number of the partner counter (written when upis).  A missing
// counter row is started from the highest numeric partner code, so a new
// firm that already has partners goes on after them.  0 on an error.
qint32 brojacPartnera(ado::Connection& con, bool upis);

struct NovaSifra
{
    QString sifra;        // empty when none could be proposed
    bool rupa = false;    // the first-free search was used (ceiling above 9999 ticks it)
    QString poruka;       // what the user is told (no free code, an error)
};

// A new partner code: below the ceiling the highest code plus one; at or
// above it, or with a code that is not a number, the counter (skipping
// codes that exist); with `rupa` the first free code from 2 up.
NovaSifra DajNovuSifru(ado::Connection& con, const QString& plafon, int duzina, bool rupa);

// The next branch code of a head office: its first four characters and
// the branch number after the highest one in two digits; empty on error.
QString DajSifruPoslovnice(ado::Connection& con, const QString& sifra);

// How many partners have the tax number; -1 when the database cannot say.
int brojSaPib(ado::Connection& con, const QString& pib);
// Whether any partner has the name.
bool postojiNaziv(ado::Connection& con, const QString& naziv);
// Whether the database has exactly one index named UQ_Partneri_Pib.
bool PostojiIndeksPib(ado::Connection& con);

// Stores the account as the partner's account at the bank of its first
// three digits, replacing the one it had there.  False (nothing changed)
// for an account that does not begin with a bank number or a refused write.
bool UpisiZiroRacun(ado::Connection& con, const QString& partner, const QString& racun);

} // namespace vrk::master::sifre
