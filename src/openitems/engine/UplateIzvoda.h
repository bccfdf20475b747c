#pragma once
// How the statement of open items takes each payment, as SQL conditions
// over the ledger (`Promet`) and a payment-record table: the statement
// builds its rows from them, and the books check counts the partner's open
// items by the same conditions, so that both name the same amount to the
// cent.  Header only: the books check reads the tables itself and links no
// engine.
//
// A payment record is counted once, in one of two ways:
//  - a record that names an invoice of its partner on its account which
//    the statement lists (not one an exact storno takes back) lowers that
//    invoice;
//  - any other record stands as a payment of its own: an unlinked rest
//    ("xxxxx..." while its status is 0; a rest and its reversal are closed
//    with status 1), or a record whose document is no such invoice (its own
//    document, a document typed over in the list of payments, another
//    partner's invoice, a stornoed invoice, none), whatever status it was
//    left with: it pays nothing else.
// What of a payment line no record carries (a payment the open-items run
// has not spread yet) the books check counts as open beside them; the
// statement, built on the records, shows it once the run has made them.

#include <QtCore/QString>

namespace vrk::openitems::izvod_uplate {

// The invoice column of a side: customers are invoiced in Duguje.
inline QString kolonaRacuna(bool kupci) { return kupci ? QStringLiteral("Duguje") : QStringLiteral("Potrazuje"); }
inline QString kolonaUplate(bool kupci) { return kupci ? QStringLiteral("Potrazuje") : QStringLiteral("Duguje"); }
inline QString tabelaZapisa(bool kupci) { return kupci ? QStringLiteral("UplateKup") : QStringLiteral("UplateDob"); }

// The ledger line `p` is no invoice taken back whole by its storno
// ("<invoice>Stor", "<invoice>Stor1", ...) or a storno taking one back:
// the two close each other and neither is open.
inline QString bezStorna(const QString& p, bool kupci)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM Promet S WHERE S.Konto = %1.Konto AND S.Partner = %1.Partner "
                          "AND S.%2 = -%1.%2 AND (S.Dokument LIKE %1.Dokument || 'Stor%' "
                          "OR %1.Dokument LIKE S.Dokument || 'Stor%'))")
        .arg(p, kolonaRacuna(kupci));
}

// The record `u` lowers an invoice the statement lists.
inline QString placaRacun(const QString& u, bool kupci)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM Promet R WHERE R.Konto = %1.Konto AND R.Partner = %1.Partner "
                          "AND R.Dokument = %1.Dokument AND R.%2 <> 0 AND %3)")
        .arg(u, kolonaRacuna(kupci), bezStorna(QStringLiteral("R"), kupci));
}

// The record `u` stands on the statement as a payment of its own.
inline QString uplataZaSebe(const QString& u, bool kupci)
{
    return QStringLiteral("((%1.Dokument LIKE 'xxxxx%' AND %1.Status = 0) OR (%1.Dokument NOT LIKE 'xxxxx%' AND NOT %2))")
        .arg(u, placaRacun(u, kupci));
}

// What the records of the payment line `p` leave of it, in its own
// column's sign (the line's amount less what its records carry), and the
// condition that they leave something: less than the line, on its side.
inline QString nerasporedjeno(const QString& p, bool kupci)
{
    return QStringLiteral("(%1.%2 - COALESCE((SELECT SUM(Z.Iznos) FROM %3 Z WHERE Z.Dnevnik = %1.Dnevnik), 0))")
        .arg(p, kolonaUplate(kupci), tabelaZapisa(kupci));
}
inline QString imaNerasporedjeno(const QString& p, bool kupci)
{
    const QString ostatak = nerasporedjeno(p, kupci);
    return QStringLiteral("(%1.%2 = 0 AND ((%1.%3 > 0 AND %4 > 0) OR (%1.%3 < 0 AND %4 < 0)))")
        .arg(p, kolonaRacuna(kupci), kolonaUplate(kupci), ostatak);
}

} // namespace vrk::openitems::izvod_uplate
