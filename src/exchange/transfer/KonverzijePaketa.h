#pragma once
// The documents of one kind in a transfer folder (a header file and its
// line file), checked against the target bookkeeping before they go in.
//
// Everything happens on the rowsets in memory; both files are written back
// at once when all went well.  A line belongs to the header whose number
// it arrived with, so a header's lines follow it whatever number it gets.
// The target is read and noted through its connection, inside the caller's
// transaction (its numbering lock is taken there).

#include "platform/ado/XmlRowset.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::exchange {

struct DokumentiPaketa
{
    QString tabela0;    // header table ("Racun0")
    QString tabela;     // line table ("Racun")
    QString kljuc;      // number column: "Broj", for the goods ledger "Protokol"
    ado::XmlRowset zaglavlja;
    ado::XmlRowset stavke;
    bool imaStavke = false;
    // Arrived number -> number it goes in under, for every header kept.
    QHash<qint64, qint64> brojevi;

    // False when the header file is missing (nothing to do), or when a
    // file is unreadable, heads come without their lines file, or lines
    // without their head (*greska set: the package is refused).
    bool ucitaj(const QString& folder, QString* greska);
    bool snimi(const QString& folder, QString* greska) const;
};

// Goods invoices or till documents: dated before the period's first day,
// or present in the target (by Dokument) and unchanged: taken out; changed:
// brought in under a marked reference, both documents noted; the rest
// numbered after the target's highest number, unposted.
bool KonvertRacuna(DokumentiPaketa& d, ado::Connection& cilj, const QDate& od, QString* greska);
// Costings: those the target has (by Dokument) taken out, the rest
// numbered after its highest, unposted; an empty target takes them as they are.
bool KonvertKalkulacija(DokumentiPaketa& d, ado::Connection& cilj, QString* greska);
// Hand-over notes: the same by posting key, new keys from the target's next free one.
bool KonvertRobno(DokumentiPaketa& d, ado::Connection& cilj, QString* greska);
// Headers whose number the target already holds left out with their lines,
// and lines whose header is not in the file.
bool ZadrziNove(DokumentiPaketa& d, ado::Connection& cilj, QString* greska);

// A file of the folder read whole, and written back at once (replaced only
// when complete); false with the reason for the user.
bool citaj(const QString& putanja, ado::XmlRowset& rs, QString* greska);
bool pisi(const QString& putanja, const ado::XmlRowset& rs, QString* greska);
// A cell as its text, a null as null (no column: null).
QVariant celija(const ado::XmlRowset& rs, int row, int col);

// The reference of a changed document: cut so that it and "/I" fit the column.
QString oznaciIzmenu(const QString& dokument, int duzinaKolone);

} // namespace vrk::exchange
