// The list of checks, in the order their rows come: the ledger's own
// orders first, then each book against the ledger.
#include "checks/KontrolaKnjiga.h"

namespace vrk::checks {

// The checks are declared here and not through a header of their own. A declaration alone does not
// make a check run: it also needs its entry in the table below, with this same signature so that
// its address fits.
void proveraNalogaURavnotezi(const KontekstProvere&, QVector<RazlikaKnjiga>&);
void proveraZaglavljaAutomatskihNaloga(const KontekstProvere&, QVector<RazlikaKnjiga>&);
void proveraAutomatskihNaloga(const KontekstProvere&, QVector<RazlikaKnjiga>&);
void proveraKnjigaPdv(const KontekstProvere&, QVector<RazlikaKnjiga>&);
void proveraOtvorenihStavki(const KontekstProvere&, QVector<RazlikaKnjiga>&);
void proveraZalihaIKnjigeTrgovine(const KontekstProvere&, QVector<RazlikaKnjiga>&);
void proveraNabavnihVrednosti(const KontekstProvere&, QVector<RazlikaKnjiga>&);
void proveraLagerListe(const KontekstProvere&, QVector<RazlikaKnjiga>&);
void proveraBlagajni(const KontekstProvere&, QVector<RazlikaKnjiga>&);
void proveraZaglavljaNaloga(const KontekstProvere&, QVector<RazlikaKnjiga>&);
void proveraRavnotezeDokumenata(const KontekstProvere&, QVector<RazlikaKnjiga>&);
void proveraProknjizenihDokumenata(const KontekstProvere&, QVector<RazlikaKnjiga>&);
void proveraMarze(const KontekstProvere&, QVector<RazlikaKnjiga>&);
void proveraPazara(const KontekstProvere&, QVector<RazlikaKnjiga>&);
void proveraBrojevaIsprava(const KontekstProvere&, QVector<RazlikaKnjiga>&);

// The table is built at the first call and lives until the program ends, so callers may keep the
// reference.
const QVector<OpisProvere>& sveProvere()
{
    // Position matters twice: proveriKnjige passes it to the progress callback, and a read failure
    // stops everything after it. If "zaglavlja naloga", the third entry, cannot read its tables,
    // the remaining twelve do not run. The names are read with fromLatin1, so a letter outside
    // Latin-1, such as č or š, would come out garbled.
    static const QVector<OpisProvere> sve{
        {"nalozi", &proveraNalogaURavnotezi},
        {"zaglavlja automatskih naloga", &proveraZaglavljaAutomatskihNaloga},
        {"zaglavlja naloga", &proveraZaglavljaNaloga},
        {"automatski nalozi dokumenata", &proveraAutomatskihNaloga},
        {"ravnoteza dokumenata", &proveraRavnotezeDokumenata},
        {"proknjizena dokumenta", &proveraProknjizenihDokumenata},
        {"knjige PDV-a", &proveraKnjigaPdv},
        {"otvorene stavke", &proveraOtvorenihStavki},
        {"zalihe i knjiga trgovine", &proveraZalihaIKnjigeTrgovine},
        {"razlika u ceni", &proveraMarze},
        {"pazari prema racunima kase", &proveraPazara},
        {"nabavne vrednosti", &proveraNabavnihVrednosti},
        {"lager lista", &proveraLagerListe},
        {"blagajne", &proveraBlagajni},
        {"brojevi blagajnickih isprava", &proveraBrojevaIsprava},
    };
    return sve;
}

} // namespace vrk::checks
