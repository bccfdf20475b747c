#pragma once
// What is still open of a partner's invoices, as every list that offers an
// invoice to a payment reads it (the journal entry's matching, the
// statement's and the cash desk's posting, the open items' linking): the
// invoice's lines with its storno's, less the payments linked to it, each
// counted once: its payment records or the ledger's paid mark, whichever
// is the greater (a payment in part leaves the mark as it was in older
// books), and the links of orders still being typed, other than the one the
// payment is typed in.

#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

struct OtvoreniRacun
{
    QString dokument;
    Money iznos;     // the invoice with its storno
    Money placeno;   // what its payments cover
    Money otvoreno;  // iznos - placeno
    QVariant datum, valuta;
};

// The partner's invoices on the account, in the order they are to be
// paid: by due date (an invoice without one last), date, document.  A
// storno document ("<invoice>Stor", "<invoice>Stor1", ...) is counted in the
// invoice it takes back.  Links of the order osimNaloga are not counted.
// Nothing when a read failed (the reason stays in the connection).
std::optional<QList<OtvoreniRacun>> otvoreniRacuni(ado::Connection& con, bool kupci, const QString& konto,
                                                   const QString& partner, const QString& osimNaloga = {});

// Whether a payment is offered the invoice: more than 0.10 still open on
// the invoice's own side.  A paid, overpaid or stornoed invoice is not.
bool ponudjen(const OtvoreniRacun& r);

// The invoice's paid mark made what its payment records hold: closed with
// the whole amount on the first of its lines when they cover it, otherwise
// open with what they cover.  The lines are those of the account and
// partner whose document begins with the invoice's.
bool uskladiPlaceno(ado::Connection& con, bool kupci, const QString& konto, const QString& partner,
                    const QString& dokument, bool* zatvoren = nullptr);

} // namespace vrk::ledger
