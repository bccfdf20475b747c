/*
 * Runs the checks of sveProvere() in turn over one firm-year. They share one read context and
 * append to one list of rows, which goes to the caller with the firm and year written on each row.
 */
#include "checks/KontrolaKnjiga.h"

namespace vrk::checks {

bool proveriKnjige(ado::Connection& radna, const QString& firma, const QString& godina,
                   const PodesavanjaKnjiga& podesavanja, QVector<RazlikaKnjiga>* razlike, QString* why,
                   const NapredakProvere& napredak)
{
    const KontekstProvere k(radna, firma, godina, podesavanja);
    const QVector<OpisProvere>& provere = sveProvere();
    QVector<RazlikaKnjiga> nadjeno;
    for (int i = 0; i < provere.size(); ++i) {
        if (napredak) napredak(i, int(provere.size()), QString::fromLatin1(provere[i].ime));
        provere[i].provera(k, nadjeno);
        // A check that could not read its books says nothing more: the
        // rest would be read from the same database.
        if (!k.greska().isEmpty()) break;
    }
    if (napredak) napredak(int(provere.size()), int(provere.size()), QString());
    for (RazlikaKnjiga& r : nadjeno) {
        r.firma = firma;
        r.godina = godina;
    }
    // Rows found before a failed read are handed over too, so a false result can come with a
    // filled list. The text in why is written only on failure.
    if (razlike) *razlike = std::move(nadjeno);
    if (!k.greska().isEmpty()) {
        if (why) *why = QStringLiteral("Knjige firme %1, godine %2 se ne čitaju: %3").arg(firma, godina, k.greska());
        return false;
    }
    return true;
}

} // namespace vrk::checks
