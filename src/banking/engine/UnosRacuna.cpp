/*
 * Completes typed account numbers and steps through the firm's own accounts.
 */
#include "banking/engine/UnosRacuna.h"

#include "db/ZiroRacun.h"

namespace vrk::banking {

QString dopuniKontrolniBroj(const QString& t)
{
    const QString kontrolni = MojModul::IzracunajKontrolniBroj(t);
    if (t.size() > 5 && t.at(3) == u'-' && t.endsWith(u'-'))
        return t + kontrolni;
    return t + u'-' + kontrolni;
}

int sledeciSopstveniRacun(const QStringList& racuni, int pozicija, int korak)
{
    const int n = int(racuni.size());
    if (n == 0)
        return -1;
    int p = pozicija;
    for (int i = 0; i < n; ++i) {
        // Adding n keeps the index non-negative: from 0 with korak -1 and n = 3, -1 becomes 2. The
        // start position is tried last.
        p = ((p + korak) % n + n) % n;
        if (!racuni.at(p).trimmed().isEmpty())
            return p;
    }
    return -1;
}

} // namespace vrk::banking
