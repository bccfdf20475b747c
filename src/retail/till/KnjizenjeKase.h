#pragma once
// The posting run of the till, free of widgets: each document's goods go to
// stock through the stock-posting engine, then its lines are summed per VAT
// rate, goods and services apart, and handed to the automatic ledger
// posting found in the engine registry, all in one transaction per
// document.  A ledger posting that has nothing to write keeps the stock
// posting; one that fails takes it back, and the run goes on with the next
// document, naming each one taken back.

#include "core/registry/Kontir.h"
#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::retail::kasa {

// Services are posted to the ledger under their own key and type.
inline constexpr qint64 kPomakUsluga = 79800000;
inline constexpr int kPromenaUsluga = 219;

// VAT taken out of an amount that includes it, half to even to the cent.
// Goods: Izn × Stopa ÷ (100 + Stopa), exact and rounded once; services:
// Izn × the ratio Stopa/(Stopa + 100) rounded to four decimals first.
Money pdvRobe(Money iznos, Money stopa);
Money pdvUsluge(Money iznos, Money stopa);

// The same in SQL, for summaries that must show the figure the posting
// writes: `iznos` a document's summed discounted amount of one rate.
QString pdvIzBrutaSql(const QString& iznos, const QString& stopa, bool usluge);
// A till line's discounted amount as the posting sums it (SQL over the
// lines table under the alias given).
QString netoStavke(const QString& tabela);

// The document's lines summed per rate into the posting amounts: services
// (items of type 7) or goods (every other type; a line whose item is
// missing falls into neither).  False with the database's text in *greska.
bool zbirZaKnjizenje(ado::Connection& con, qint32 broj, bool usluge, app::Kontir::IznosiMP& out,
                     QString* greska = nullptr);

// Whether the till's run posts a sale of this type and payment kind to the
// ledger itself: a paragon block only in the client variant and not for
// cash.
bool kasaKnjiziVrstu(int promena, int placanje);
// Whether the sale's revenue and VAT reach the ledger with the till's own
// posting: a type it posts, to a named buyer.  Every other sale, the
// walk-in buyer's "0000" on any payment kind among them, reaches the
// ledger, the output book and the return with its day's takings.
bool kasaKnjiziProdaju(int promena, int placanje, const QString& partner);

// What a run did, for the window to show.
struct IshodKnjizenja
{
    QString status;                // the status-bar text
    bool robnoUspelo = true;       // every stock posting of the run succeeded
    bool prikaziKnjizeno = false;  // the posted label
    bool prekinuto = false;        // an unexpected error ended the run
    QString greska;                // its message ("Neispravno knjizenje dokumenta. ...")
    QList<qint32> proknjizeni;     // documents posted to stock (and to the ledger where they go there)
    QStringList neproknjizeni;     // "document: reason" of each one taken back
    QStringList neuravnotezeni;    // what to tell of each posted one whose automatic order waits out of balance
};

// Posts a document to stock and returns its posting key, 0 on failure (the
// stock engine then reported the failure itself).
using KnjizenjeRobe = std::function<qint32(ado::Connection&, qint32 broj, qint32 promena)>;
qint32 knjiziURobno(ado::Connection& con, qint32 broj, qint32 promena);

// The run over the documents in the given order on the window's connection.
// When posted documents are locked for non-superusers, a document posted
// and already in the general ledger is passed over with its text.  A
// document whose type must not touch stock is passed over; alone, it ends
// the run with its text.  Rights, confirmation and the window's reload are
// the caller's.
IshodKnjizenja knjiziDokumente(ado::Connection& con, const QList<qint32>& brojevi,
                               const KnjizenjeRobe& robno = knjiziURobno);

} // namespace vrk::retail::kasa
