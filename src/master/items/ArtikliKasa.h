#pragma once
// Till names, PLU numbers and in-store scale barcodes of the items.  The
// till name is the item name in a restricted upper-case form cut to the
// width of NazivKasa; at a width of 16 a name other items already have is
// avoided.  Scale items (types 1 to 3) are numbered per scale, the fiscal
// printer's PLU across all items; an in-store barcode is a prefix and the
// last digits of the item's PLU (or of another column chosen in the
// settings).  No widgets: the item form calls these and shows the answers.

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::master::kasa {

// The item name transliterated for a till: "Đ"/"đ" as "DJ", upper case,
// ",", '"', "'" and "?" as blanks, "Š" and "Ž" without their marks, and
// two neighbouring blanks made one in a single pass from the left.
QString preslovi(const QString& naziv);

// The declared width of Artikli.NazivKasa; 0 when it has none.
int sirinaNazivaKase(ado::Connection& con);

// The till name of an item.  sirina 0 takes the declared width of
// NazivKasa and hands it back.  At width 16 the candidate (the prefix, a
// blank and the name, or the name alone, cut to 16) is looked up among the
// other items (Sifra other than sifra); when taken, the name's first 12
// characters, a blank and the number of items found.  Reads only.
QString nazivZaKasu(ado::Connection& con, const QString& naziv, int& sirina, const QString& prefiks,
                    const QVariant& sifra);

// Fills NazivKasa of every item without one: first those with an empty
// name (with the item code as prefix), then those with none (without);
// items whose Sifra is 0 or less or that have no name or code are skipped.
// Each pass is written whole or not at all; a failed pass stops the run
// (the passes finished before stay written).  False with the reason in
// greska when a pass failed.
bool prepisPlu(ado::Connection& con, int sirina, QString* greska = nullptr);

// The highest PLU of the items of the type plus 1; an invalid value when
// no item of the type has one or the look-up fails.
QVariant sledeciPlu(ado::Connection& con, int tip);
// The highest fiscal-printer PLU of all items plus 1; invalid as above.
QVariant sledeciPluFp(ado::Connection& con);

// The settings of the in-store barcode (section "BarkodTezina"), read once
// for each opening of the item form; a missing or empty key takes its
// default and the default is written back at once.
class PodesavanjaVage
{
public:
    // Reads what has not been read yet.
    void ucitaj();
    bool ucitano() const { return m_ucitano; }

    QString prefiks;      // the prefix in use: "Tip28" until a scale item is coded
    QString duzina;       // digits of the source value in the code
    QString duzinaEana;   // stored length: 8 or less short, 9 or more an EAN-13
    QString polje;        // the column whose value is coded
    QString tip[3];       // prefixes of types 1, 2 and 3

private:
    bool m_ucitano = false;
    bool m_tipovi[3] = {false, false, false};
};

// What forming one item's code gave.
struct BarkodVage
{
    enum Ishod { Formiran, BezIzvora, NijeMoguce };
    Ishod ishod = NijeMoguce;
    QString barkod;
};

// The status text when the item has no value to code.
QString porukaBezIzvora();

// The in-store barcode of an item of the type whose coded column holds
// izvor.  Null or 0 gives BezIzvora; a value or a setting that cannot form
// a code (not a whole number, a prefix that is not digits for an EAN-13)
// gives NijeMoguce.  A scale type switches the prefix in use to its own.
BarkodVage formirajBarkod(PodesavanjaVage& p, const QVariant& izvor, const QVariant& tip);

// True when the column may be named in the settings' "Polje": an existing
// column of Artikli.
bool jeKolonaArtikla(ado::Connection& con, const QString& kolona);

// Clears the barcodes of all scale items and forms them again for those
// with a PLU, in one transaction: a code another item already has is told
// through duplikat (code, name) and the item saved without a barcode; a
// coded item may take a decimal quantity.  False with the reason in greska
// when the run failed; nothing is changed then.
bool upisBarkodovaZaVage(ado::Connection& con, PodesavanjaVage& p,
                         const std::function<void(const QString& artikal, const QString& naziv)>& duplikat,
                         QString* greska = nullptr);

// The message of a scale code another item already has.
QString porukaDuplikata(const QString& artikal, const QString& naziv);

} // namespace vrk::master::kasa
