#pragma once
// The one order-copy routine of the copy into another bookkeeping and of
// the package receive: the source's orders written into the target's table
// pair with their own numbers and line numbers, all in one transaction on
// the target and each order in a savepoint of its own.
//
// An order already in the target is replaced whole (delete option on) or
// left whole (off).  Each order is checked before anything of it is
// written, and left out whole with the reason when it fails: a number that
// fits, at least one line, every value of the type of the target's column
// (not the type the package declares), every account in one of the two
// charts, and, for the ledger itself, lines that balance and a header that
// agrees with them.  The header written carries the totals and line count
// of the lines written.  Lines of a package that name no header of it
// refuse the whole package.  An account a line needs is added from the
// source's chart first.  A line the target refuses leaves its whole order
// out: the order would no longer balance.  Lines arrive without the source's keys
// (Protokol 0) and without its open-item marks, which mean nothing here.
// Any other error rolls the whole run back.

#include "exchange/orders/IzborNaloga.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::exchange {

class IzvorNaloga;

struct PodesavanjaKopiranja
{
    QString tabela = QStringLiteral("Promet");  // the target's line table; the header's is it + "Br"
    bool brisi = true;                          // replace orders the target holds
    // The target's orders compared with the source's: those of this
    // selection (without kinds), or all when none is given.
    std::optional<IzborNaloga> ciljniIzbor;
    // Called after each order and every tenth line (order done, orders,
    // line done, lines), so that a window repaints.
    std::function<void(int, int, int, int)> napredak;
};

struct IshodKopiranja
{
    bool uspjeh = false;
    int kopirano = 0;          // orders written
    int preskoceno = 0;        // orders the target held and kept
    QStringList izostavljeni;  // orders left out for a refused line
    QStringList poruke;        // what was said of them, in order
    QString greska;            // why the run was rolled back
    bool praznIzbor = false;   // no order in the source
};

IshodKopiranja kopirajNaloge(IzvorNaloga& izvor, ado::Connection& cilj, const PodesavanjaKopiranja& p);

// The message of a line left out whose account neither chart holds.
QString porukaNepostojecegKonta(const QString& konto, const QString& nalog);

} // namespace vrk::exchange
