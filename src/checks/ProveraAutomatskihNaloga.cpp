// A posted goods document of a type that goes to the ledger, with money in
// it, has its automatic order; one of the goods documents window that waits
// for "Knjiži" is told as waiting, not as a disagreement (which documents
// need no order, and which wait: DokumentiBezNaloga.cpp).
#include "checks/KontrolaKnjiga.h"

namespace vrk::checks {

void proveraAutomatskihNaloga(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    for (const DokumentBezNaloga& d : k.dokumentiBezNaloga()) {
        RazlikaKnjiga r;
        r.knjiga = d.cekaKnjizenje ? QStringLiteral("Čeka knjiženje") : QStringLiteral("Robna dokumenta");
        r.cekaKnjizenje = d.cekaKnjizenje;
        r.protokol = d.protokol;
        r.promena = d.promena;
        r.dokument = d.dokument;
        r.partner = d.partner;
        r.objekat = d.objekat;
        r.opis = d.cekaKnjizenje
                     ? QStringLiteral("Dokument %1 (vrsta %2, protokol %3) čeka knjiženje u finansijsko")
                           .arg(d.dokument)
                           .arg(d.promena)
                           .arg(d.protokol)
                     : QStringLiteral("Dokument %1 (vrsta %2, protokol %3) proknjižen je bez automatskog naloga")
                           .arg(d.dokument)
                           .arg(d.promena)
                           .arg(d.protokol);
        out.append(r);
    }
}

} // namespace vrk::checks
