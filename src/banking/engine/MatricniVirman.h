#pragma once
// Payment orders as plain text lines for a dot-matrix printer that holds
// pre-printed forms: where each field stands (its column), the eighteen
// lines of one order, the printer's set-up bytes, and where the lines go
// (a port's device file, a raw print queue, or a file for checking).

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>
#include <memory>

namespace vrk::banking {

// The working layout: a column for every field, lead and trailing lines,
// and the two flags.
struct RasporedVirmana
{
    int Red331 = 53, Red31 = 4, Red79 = 4, Red537 = 48, Red541 = 53, RedIzn = 53, Red857 = 75, Red00 = 4,
        Red1331 = 53, Red1537 = 48, RedDatumVal = 60, Red1840 = 55, RedPrvi = 1, RedZadnji = 6;
    bool eject = false;
    bool bold = false;
};

// One number of the layout: its settings key, its value when the key is
// missing, its value in the standard layout, its layout box.
struct KljucRasporeda
{
    const char* kljuc;
    int podrazumevano;
    int osnovno;
    int kutija;
    int RasporedVirmana::*polje;
};
// The fourteen numbers in the order they are stored.
const KljucRasporeda* kljuceviRasporeda();
constexpr int kBrojKljucevaRasporeda = 14;

// The layout of "Vrati na osnovno".
RasporedVirmana osnovniRaspored();

// ESC/P set-up sent once at the head of a run (empty without an Epson):
// page length of 24 lines when the paper is ejected, then 10 cpi, draft
// and bold when bold print is asked for.
QByteArray sekvencaPodesavanja(bool epson, bool eject, bool bold);

// The eighteen lines of one order, every line ended by CR LF, in the
// Windows-1250 code page.  polje reads a column of the order.
QByteArray linijeNaloga(const std::function<QVariant(const QString&)>& polje, const RasporedVirmana& r);

// True when the current printer's name or, failing it, one of the installed
// printers' names contains "EPSON".
bool imaEpson(const QString& trenutni, const QStringList& instalirani);
// The names the test above reads: the system's, unless a test installs its own.
struct ImenaStampaca
{
    QString trenutni;
    QStringList instalirani;
};
ImenaStampaca imenaStampaca();
void postaviImenaStampaca(std::function<ImenaStampaca()> izvor);

// Where the lines go.  A file keeps the whole run (every reopening after
// the first appends); a device file is written as it is; a print queue gets
// every job through "lp -d <queue> -o raw" when the job is closed.
class IzlazMatricnog
{
public:
    enum class Vrsta { Fajl, Uredjaj, Red };
    IzlazMatricnog(Vrsta vrsta, QString cilj);
    ~IzlazMatricnog();

    // Opens for a new job; false when the target cannot be written.
    bool otvori();
    void pisi(const QByteArray& bajtovi);
    // Ends the job; false when it did not reach the printer.
    bool zatvori();

    // The target named by a port's setting: a path (starting with "/") is a
    // device file, anything else a print queue; empty: no target.
    static std::unique_ptr<IzlazMatricnog> zaPort(const QString& podesavanje);

private:
    Vrsta m_vrsta;
    QString m_cilj;
    QFile m_fajl;
    QByteArray m_posao;
    bool m_otvoren = false;
    bool m_prviPut = true;
};

} // namespace vrk::banking
