#pragma once
// The offer to a customer and the order to a supplier share one editor and
// one pair of tables each; what differs between the two documents is told
// here once, so that the opening, the editor and the line entry read it
// instead of asking which document they serve.

#include <QtCore/QString>

namespace vrk::commercial::ponude {

enum class Dokument { Ponuda, Porudzba };

struct OblikPonude
{
    QString forma;          // registered name
    QString naslovForme;    // window caption
    QString zaglavlja;      // header table
    QString stavke;         // line table
    QString naslov;         // title of a new header and of the first row
    QString prefiks;        // label prefix of new headers
    QString probaKolone;    // the line column whose absence calls for the upgrade
    QString porukaKreirane; // the tables were made on this opening
    QString porukaNisu;     // the tables could not be made
    QString tagGreske;      // procedure tag of the error report
    QString tekstGreske;    // text before the database's own words
};

const OblikPonude& oblik(Dokument d);

// The header list: every header, in label order (text order).
QString upitZaglavlja(Dokument d);
QString resyncZaglavlja(Dokument d);
// The lines of document `broj` with their articles; the supplier order
// also reads the supplier's code and the catalogue number, in line order.
QString upitStavki(Dokument d, qint32 broj);
QString resyncStavki(Dokument d, qint32 broj);

// "PO-0002", "NA-0137", "PO-12345".
QString oznakaDokumenta(Dokument d, qint32 broj);

} // namespace vrk::commercial::ponude
