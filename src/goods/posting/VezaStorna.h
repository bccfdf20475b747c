#pragma once
// A storno names the goods posting it reverses, so that its posting can put
// back at their locations exactly what that one moved: the column of the
// storno's header holding that posting's key (0 for every document that
// reverses none).  A costing's storno carries it in the costing's header,
// a storno typed in the goods documents in its own goods-ledger header.
// The storno is written with it; every other copy leaves it 0.

#include "platform/core/Money.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods {

inline QString kolonaVezeStorna()
{
    return QStringLiteral("StorniraProtokol");
}

// A transfer's document whose pair moves its goods at the other location:
// its header row (`kljuc` = `broj` in table `zaglavlje`, whose column
// `Protokol` is its goods posting `protokol`), its type, its location and
// the other location.
struct DokumentSaParom
{
    QString zaglavlje, kljuc;
    QVariant broj;
    qint32 protokol = 0, promena = 0;
    QString objekat, drugiObjekat;
};

// The pair whose prices the document's pair takes item by item: that of
// the original a storno reverses, or for an original posted again after
// its storno, that storno's; 0 where there is none, -1 when it could not
// be read.  Only an original of the same type, location and other
// location is followed (a posting deleted and its key taken again is not).
qint32 parVezanogStorna(ado::Connection& c, const DokumentSaParom& d);

// The prices a line of that pair moved an item at, at the other location.
struct CenePara
{
    bool ima = false;
    Money nabCena, cena;
};
CenePara cenePara(ado::Connection& c, qint32 par, const QString& objekat, qint32 sifra);

} // namespace vrk::goods
