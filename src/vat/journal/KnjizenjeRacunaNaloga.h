#pragma once
// The VAT-book rows that carry the number of a journal order, posted as
// lines of that order: each received invoice (table ura) gives its supplier,
// VAT and cost lines, each issued invoice (table ira) its customer, VAT,
// revenue and location lines.  A posted row carries its posting key in
// Protokol, as do its lines, and is never posted again.
//
// One run is one transaction on the given connection: the keys and the
// lines go in together, the line numbers are taken under the numbering
// lock, and any failure leaves the book and the order as they were, so the
// rows are posted by the next run.  No widgets: the answer says what
// happened and why.

#include <QtCore/QDate>
#include <QtCore/QString>

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::vat {

// The order whose lines are written.
struct NalogKnjizenja
{
    QString nalog;             // the order number
    int vrsta = 0;             // its kind, the lines' Promena
    QString tabelaStavki;      // Nalog, Promet or tPromet
    int godina = 0;            // working year: the 15 % rate from 2025 on
};

// Accounts of the journal form (settings overridden by the tariffs).
struct KontaRacunaNaloga
{
    QString KontoPDV28, KontoPDV287, KontoPDV2815;                    // input VAT
    QString KontoKupciPdv, KontoPDV48, KontoPorez7, KontoPorez15;     // customers, output VAT
    QString KontoR_MP_OS, KontoR_MP_NS, KontoR_MP_SS;                 // retail VAT by rate
};

// Settings of the issued-invoice posting.
struct OpcijeIzlaznihRacuna
{
    bool KnjiziIzlazMPIzlazniPDV = true;
    bool KnjiziIzlazMPUkalkulisaniPDV = false;
    bool KnjiziIzlazMPObj = false;
    bool OpcijaPelva = false;
};

// The own and the expense account of a location; false on a database error.
using KontaObjekta = std::function<bool(const QString& objekat, QString& konto, QString& trosak)>;

struct IshodKnjizenjaRacuna
{
    bool uspeh = false;
    int redova = 0;    // book rows posted
    int stavki = 0;    // lines written
    QString greska;    // why it failed (the run left nothing behind)
};

// Posting keys: Tip and Record of a book row; 0 when out of the 32-bit range.
qint64 protokolUlaznog(qint64 tip, qint64 record);
qint64 protokolIzlaznog(qint64 tip, qint64 record);

IshodKnjizenjaRacuna knjiziUlazneRacune(ado::Connection& con, const NalogKnjizenja& nalog,
                                        const KontaRacunaNaloga& konta);
IshodKnjizenjaRacuna knjiziIzlazneRacune(ado::Connection& con, const NalogKnjizenja& nalog,
                                         const KontaRacunaNaloga& konta, const OpcijeIzlaznihRacuna& opcije,
                                         const KontaObjekta& kontaObjekta);

} // namespace vrk::vat
