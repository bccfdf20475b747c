#pragma once
// The count brought back: the outside count program's result file into
// OSPopis (all or nothing), and its posting into the register: each found
// asset takes the place and location where it was counted, assets of
// earlier years that were not found are marked missing.

#include <QtCore/QString>

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::assets {

// After each line: lines read, the progress bar's maximum.
using NapredakUvoza = std::function<void(int procitano, int maksimum)>;

struct IshodUvoza
{
    int redova = 0;
    int maksimum = 0;  // the progress bar's last maximum
};

// Each line "number","code": the number at most 13 characters, the code
// (place, "000", two blanks, location) at most 19; double quotes dropped.
// The place is all but the code's last 9 characters and must be in
// Objekat, the location its last 4 and with the place in OsLokacije; the
// number must name an asset of Osn, once.  The file is read as UTF-8 when
// its bytes are that, else in the 1250 code page.  Every line is checked
// before the previous count goes, in the same transaction as the new one.
// A bad line (a control character, a last line cut short) refuses the
// file: *why names the line and nothing changes.
bool UveziPopisIzFajla(ado::Connection& con, const QString& putanja, IshodUvoza* ishod = nullptr,
                       QString* why = nullptr, const NapredakUvoza& napredak = {});

// How many assets the posting of OSPopis would mark missing, and in
// *uPopisu how many the count holds (-1 with *why when either could not
// be read).
int BrojNenadjenih(ado::Connection& con, const QString& godina, int* uPopisu = nullptr, QString* why = nullptr);

// The posting of OSPopis into Osn, one transaction.
bool KnjiziPopis(ado::Connection& con, const QString& godina, QString* why = nullptr);

} // namespace vrk::assets
