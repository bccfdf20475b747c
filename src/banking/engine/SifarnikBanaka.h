#pragma once
// The list of banks kept up to date with the banks that work today: retired
// banks and every partner account at a bank no longer listed are removed,
// the current banks added or given their name and BIC (kept in Adresa).
// Banks of neither kind (the pseudo-banks from 900 up) stay as they are.

#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::banking {

struct UgradjenaBanka
{
    int id;
    const char* naziv;
    const char* bic;
};

// In the order the refresh applies them.
QList<UgradjenaBanka> ugradjeneBanke();
QList<int> ugaseneBanke();

// One transaction: all or nothing.  Writes only the rows that differ;
// *upisano (when given) counts the rows deleted, added and changed.
bool OsveziBanke(ado::Connection& con, QString* why = nullptr, int* upisano = nullptr);

} // namespace vrk::banking
