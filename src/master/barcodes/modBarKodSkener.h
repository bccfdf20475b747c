#pragma once
// The serial barcode scanner of the barcode forms: the port set up from the
// settings section "BarkodSkener", the two ways of cleaning what the scanner
// sends, and the handling of the port's events that every host form shares.

#include <QtCore/QString>

#include <functional>

namespace vrk {
class KomPort;
}

namespace modBarKod {

// Sets the port up from the thirteen scanner settings (a missing one is
// written with its default), opens it and writes the state into the main
// window's status panel.  An invalid port number asks for another one.
// True when the port is open; never raises.
bool OtvoriSkener(vrk::KomPort& kom);

// The digits of the received text.
QString UhvatiBarKod(const QString& tekst);
// A non-digit start character dropped (and at most 20 characters kept
// after it), line ends removed, the first 13 characters; the caller's
// variable receives the result too.
QString UhvatiBarKodB(QString& tekst);

// What a host form does with the scanner: take a cleaned barcode, show a
// state text on its status line.
struct DomacinSkenera
{
    std::function<void(const QString& barkod)> predaj;
    std::function<void(const QString& tekst)> status;
};

// Handles the port's current event for the host: received characters (and
// a DSR change where the settings ask for it) are read, cleaned and handed
// over; every other event shows its text.  Errors are only logged.
void ObradiDogadjaj(vrk::KomPort& kom, const DomacinSkenera& domacin);

// Closes the port when it is open (the host's unload).
void ZatvoriSkener(vrk::KomPort& kom);

} // namespace modBarKod
