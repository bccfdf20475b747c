#pragma once
// The packaging that went out and came back with one goods document: the
// list of every packaging code with the document's quantities, the crate
// rule (bottles typed bring their crates along) and the save, which
// replaces the document's packaging document as a whole.  Widget-free.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods::ambalaza {

// One packaging code with the document's quantities; pakovanje and
// sifraGajbe are 0 where the code list leaves them empty.
struct RedAmbalaze
{
    int sifra = 0;
    QString naziv;
    int pakovanje = 0;
    int ulaz = 0;
    int izlaz = 0;
    int sifraGajbe = 0;
};

// The goods document's header as its packaging document copies it.
struct RobniDokument
{
    int promena = 0;
    qint32 broj = 0;
    QString dokument;
    QVariant datum, objekat, partner, brFakture, datumFakture, uObjekat;
};

// Goods went to the partner (type 200 and above) or came from it.
inline bool jeIzlazniDokument(int promena)
{
    return promena >= 200;
}

// Every code of the code list by code, with the quantities of the goods
// document's packaging document (0 where it has none); *brojAmbalaze its
// number, 0 when it has none.  False with why on a database error.
bool UcitajAmbalazu(ado::Connection& con, int promena, qint32 broj, QList<RedAmbalaze>& redovi,
                    qint32* brojAmbalaze, QString& why);

// Crates that hold kolicina units, pakovanje to a crate, rounded to the
// nearest whole crate, halves to even; 0 when pakovanje is 0.
int BrojGajbi(int kolicina, int pakovanje);

// The crate rule after kolicina units of row red were typed into the
// delivered or returned quantity: the row of its crate takes the crates
// in the same field.  The crate row's index, -1 when nothing changed
// (nothing typed, no crate or pack size, or a crate without a row).
int PostaviGajbe(QList<RedAmbalaze>& redovi, int red, int kolicina, bool uIzlaz);

// Replaces the goods document's packaging document by the rows with a
// quantity, in one transaction: an earlier document keeps its number, a
// new one is numbered under the numbering lock.  A document of type 127
// also gets its counterpart of type 227 at U_Objekat, quantities
// exchanged.  Without quantities both are removed and *imaStavki is
// false.  On failure nothing changed and why says why.
bool UpisiAmbalazu(ado::Connection& con, const RobniDokument& dok, const QList<RedAmbalaze>& redovi,
                   bool* imaStavki, QString& why);

} // namespace vrk::goods::ambalaza
