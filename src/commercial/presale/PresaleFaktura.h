#pragma once
// The goods invoice (type 225) made from an approved presale order, without
// widgets: the presale form and the warehouse-system form run it alike.
//
// Two workstations may press the invoice button on one order at once, so
// the order is claimed first on the presale database (its status becomes 9
// only where it still holds the status the caller showed); the invoice's
// head and lines are then one transaction on the working database under
// the numbering lock, and the invoice's number goes back to the order after
// the commit.  An invoice that fails gives the order its old status back.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial {

struct PresaleFakturaIshod
{
    enum Vrsta {
        Napravljena,  // dokument and broj hold the invoice
        NemaKupca,    // the order names no customer; nothing written
        Odbijena,     // refused before anything was written (poruka says why)
        Zauzeta,      // another workstation invoiced, cancelled or changed the order
        Greska        // a database error; nothing stays written (poruka: its text)
    };
    Vrsta vrsta = Greska;
    QString dokument;
    qint32 broj = 0;
    QString poruka;
    bool uspela() const { return vrsta == Napravljena; }
};

class PresaleFaktura
{
public:
    // prs: the presale database's connection; baza: the working database's.
    PresaleFaktura(ado::Connection& prs, ado::Connection& baza);

    // Asked when the invoice of an exact number already has lines: true
    // deletes them first, false adds the order's lines after them.  Unset:
    // they stay.
    std::function<bool()> brisatiPostojece;
    // The user written into the head's Operater.
    qint32 operater = 0;

    // Invoices the order.  broj: 3 or more characters name the invoice
    // exactly, 1 or 2 are a prefix counted on in Racun0; empty takes the
    // document type's own prefix.  prikazaniStatus: the order's status as
    // the caller saw it (null for none).
    PresaleFakturaIshod napravi(qint32 orderId, const QVariant& prikazaniStatus, const QString& broj);

private:
    ado::Connection& m_prs;
    ado::Connection& m_baza;
    // Whether the working database's lines carry the extra discount; read once.
    std::optional<bool> m_rabatEx;
    // The rates of the tariffs on the last order's date.
    QDate m_danStopa;
    QList<QPair<QString, Money>> m_stope;
};

// The document number after the highest one of a prefix: the prefix and
// its counter, 6 characters in all; empty maksimum starts at 1.  Empty when
// the highest one's counter part is not a number.
QString sledeciDokumentPrefiksa(const QString& prefiks, const QString& maksimum);

} // namespace vrk::commercial
