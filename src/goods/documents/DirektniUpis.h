#pragma once
// Writing a goods document straight into the goods ledger and the stock,
// without the posting engine: the copies and the storno of the goods
// document form.  The header, its lines and their stock effect go in one
// transaction (or as one part of the caller's), so a failure writes nothing
// and a document written here un-posts exactly like a posted one.

#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods {

struct DirektniUpis
{
    // The stock price of the target location after each line.
    enum class Cena {
        AkoNema,  // an empty (0) price takes the source line's when the source line is an input
        Uvek      // the source line's price always
    };
    struct Stavka
    {
        // Columns of the new RobnoStavke row besides Protokol and Objekat.
        QList<QPair<QString, QVariant>> kolone;
        // What the price rule reads of the source line.
        qint32 sifra = 0;
        double izvorUlaz = 0;
        QVariant izvorCena;
    };

    // 0: a new key from the numbering; else the key to write under.
    qint32 protokol = 0;
    qint32 promena = 0;
    // Header columns besides Protokol.
    QList<QPair<QString, QVariant>> zaglavlje;
    // The location whose stock changes and that every line carries.
    QString objekat;
    QList<Stavka> stavke;
    Cena pravilo = Cena::AkoNema;

    // Writes the document; its key, or 0 when nothing was written (the
    // connection's errors say why; a key that could not be had was reported
    // by the numbering).
    qint32 upisi(ado::Connection& c) const;
};

// The value of a recordset field as the direct write binds it: money to
// money, null stays null.
QVariant iznosIliNull(const QVariant& v, bool negiraj = false);

} // namespace vrk::goods
