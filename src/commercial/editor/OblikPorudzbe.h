#pragma once
// What tells the three order forms apart, as data: the customer order form
// (K), the presale form (P) and its warehouse-system twin (W) share one
// editor, and each asks these tables for its tabs, its line columns, its
// lines query, its status captions and its print.

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace vrk::commercial {

enum class Vrsta { K, P, W };

struct Jezicak
{
    QString naslov;
    QString kljuc;
    QString opis;
};

// One column of the lines grid; widths in twips, alignment 0 left, 1 right,
// 2 centre.
struct KolonaStavke
{
    QString naslov;
    QString polje;
    int sirina = 0;
    int poravnanje = 0;
    bool prikazana = true;
    bool ulaz = true;       // the cursor may enter it
    bool samoCitanje = false;
    QString format;
    bool promenljivaSirina = true;
};

// The print of an order: the column switches, the report pair (last switch
// "0" / other), the title when it is fixed, and the "lblKD" parameter.
struct StampaOblik
{
    QString prekidaci;      // empty: chosen in the options dialog
    QString izvestaj0;
    QString izvestaj1;
    QString naslov;         // empty: the header's Naslov
    QString lblKD;          // empty: not passed
    bool pitanje = false;   // print or spreadsheet is asked first
};

// The window's name and caption.
QString imeForme(Vrsta v);
QString naslovForme(Vrsta v);
QString naslovOkvira(Vrsta v);
// Frame1's designed size in twips; its height never changes.
int sirinaOkvira(Vrsta v);
int visinaOkvira(Vrsta v);
QString pocetniStatus(Vrsta v);

QList<Jezicak> jezicci(Vrsta v);
// The workflow buttons' captions by index, and the "Faktura F9" button's
// index (-1: none).
QStringList dugmadOvere(Vrsta v);
int dugmeFakture(Vrsta v);
QString naslovPrenosa(Vrsta v);

// The lines grid; in K the shown state of "Kolicina", "Cijena" and "Rabat"
// is the negation of vask.
QList<KolonaStavke> koloneStavki(Vrsta v, bool vask);

// The lines query (the order number is appended), the table it writes and
// the key clause of its resync command.
QString upitStavki(Vrsta v);
QString tabelaStavki(Vrsta v);
QString kljucStavke(Vrsta v);
// The header's key column: K "Id", P and W "OrderID".
QString kljucZaglavlja(Vrsta v);

// The state caption of a status; nullopt leaves the caption as it was.
std::optional<QString> naslovStatusa(Vrsta v, int status);

StampaOblik stampa(Vrsta v);

} // namespace vrk::commercial
