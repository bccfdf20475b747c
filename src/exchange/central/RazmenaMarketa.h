#pragma once
// The exchange of a chain's offices behind the buttons of "Razmena podataka
// sa marketima": the article package (bulk-copy files of Artikli and Art3x,
// zipped) on a flash disk or through the FTP server, and the costings,
// stock lists and the general exchange handed to the data-transfer
// component.  Each operation makes the component anew and lets it go at its
// end; a workstation without it is told so.  With "SQL server" chosen the
// article, costing and sales operations do nothing.

#include <QtCore/QString>

namespace vrk::exchange::central {

// What the form holds for the operations.
struct PodaciRazmene
{
    QString objekat;    // location code of the exchange
    QString datum;      // costings from this date (as typed)
    QString odBroja;    // or the number range
    QString doBroja;
    bool sqlServer = false;  // the transport "SQL server"
    QString fleshDisk;       // the flash folder; empty unless "Fleš Disk" is chosen
    bool boniteti = false;   // send the customers' credit ratings too
};

// "Primi Artikle": the package fetched, unpacked within bounds, Art3x (when
// its file came) and Artikli imported and the local retail prices kept, all
// in one transaction of the working database.  Only on a server database.
void primiArtikle(const PodaciRazmene& p);
// "Pošalji Artikle": both tables exported, packed anew into "Artikli.zip",
// copied to <flash>/<location>/ or handed to the FTP server.
void posaljiArtikle(const PodaciRazmene& p);
// "Pošalji Podatke": "MP" becomes "00" in p.objekat; "MP", "VP" and "00"
// go to the central office, any other location with the credit flag.
void posaljiPodatke(PodaciRazmene& p);
// "Primi podatke" by the component; the item cache is refreshed on yes.
void primiPodatke(const PodaciRazmene& p);
// The general receipt and sending (right or middle button).
void opstiPrijem(const PodaciRazmene& p);
void opstiSlanje(const PodaciRazmene& p);
// "Primi Lager".
void primiLager(const PodaciRazmene& p);
// "...": the component's FTP settings.
void podesiFtp();

// The message of the article buttons on the embedded database.
QString porukaSamoServer();

} // namespace vrk::exchange::central
