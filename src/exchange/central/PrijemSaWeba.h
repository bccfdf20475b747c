#pragma once
// Receipt of the retail costings waiting in the web database.  A shop takes
// the costings of its own location that wait with Status 0 and marks them
// 1; the central office ("CENTRALA", exactly) takes those with Status 1 and
// marks them 2.  The whole set is checked before anything is written: every
// value of its working column's type (finite numbers, possible dates), a
// number, a date and lines for each costing, each costing once, document
// numbers without control characters, and locations, partners and items
// this book holds; a refusal names the costing and the field.  The local
// copy is one transaction on the given working
// connection; the statuses of exactly the copied costings are set after it
// is committed, so a failure anywhere leaves both databases as they were and
// the same costings are offered again.

#include <QtCore/QString>

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::exchange::central {

// The role value of the central office.
inline constexpr char16_t kCentrala[] = u"CENTRALA";

// The status window of a run: shown on demand, one line at a time.
struct StatusPrijema
{
    std::function<void()> prikazi;
    std::function<void(const QString&)> linija;
};

enum class VrstaPrijema {
    // The role as the caller read it; the window shows with its first line,
    // the last line is "Zavrsen prenos KALKULACIJA".
    Prodavnica,
    // The role read again from the settings; the window is shown right after
    // the user's yes, the last line is "Zavrsen prenos".
    Centrala,
};

struct IshodPrijemaWeb
{
    bool uspeh = false;  // the run went through (also when nothing waited or the user said no)
    int primljeno = 0;   // costings copied
};

// The role of the settings (section "WebBaza", key "Centar"); an empty one
// becomes the default location and is written back.
QString ulogaIzPodesavanja();

// One run into `lokal`.  `uloga` is the role value (Prodavnica); Centrala
// reads it itself.  Messages and the error report go through the message
// service; "Nema novih kalkulacija" goes to the status bar.
IshodPrijemaWeb primiKalkulacijeSaWeba(ado::Connection& lokal, VrstaPrijema vrsta, QString& uloga,
                                       const StatusPrijema& status);

} // namespace vrk::exchange::central
