#pragma once
// An internal document may name another location of the firm.  For a
// transfer that location gives the goods (or takes them), and the posting
// moves its stock account with them.  Other internal documents take goods
// into or out of their own location only, whatever other location their
// header names: the finished-goods receipt brings in what production made
// (its materials left their warehouse by their requisition), a write-off,
// a shortage, a levelling, a count or a reclassification changes the
// location's own stock.  For those the other location gives or takes
// nothing, so its stock account is never touched: they post as they do
// with no other location named.

#include <QtCore/QtGlobal>

namespace vrk::ledger {

inline bool drugiObjekatBezRobe(qint32 promena, bool ulaz)
{
    if (ulaz) {
        switch (promena) {
        case 100: case 104: case 120: case 124:   // counts
        case 103: case 123:                       // levellings
        case 108: case 128:                       // write-offs
        case 114: case 134:                       // reclassifications
        case 122:                                 // finished goods from production
            return true;
        default:
            return false;
        }
    }
    switch (promena) {
    case 223: case 235:   // shortages
    case 232: case 243:   // write-offs of goods and of material
    case 234:             // promotional material given away
        return true;
    default:
        return promena > 500;   // the write-off records
    }
}

} // namespace vrk::ledger
