#pragma once
// A transfer's paired document (the sending shop's side of a shop-to-shop
// transfer, the other location's side of a warehouse's transfer) is written
// by the posting of the document it was made for, which names it in its
// Protokol1.  It goes with that document: deleted, stornoed, changed or
// posted alone, its location's stock would move while the document it was
// made for, and the order posted for both, stay as they were.  Every window
// that deletes, reverses or posts documents asks this one rule.

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods {

// The document a paired document was made for: its number, its location
// and its posting key.
struct IzvorPara
{
    QString dokument;
    QString objekat;
    qint32 protokol = 0;
};

// The document whose pair is the goods document posted under `protokol`;
// none where that document is no pair, where `protokol` is 0 (nothing
// posted yet) or where the ledger of goods cannot be read.
std::optional<IzvorPara> izvorPara(ado::Connection& c, qint32 protokol);

} // namespace vrk::goods
