#pragma once
// The three writes every engine that builds an automatic order (or adds to an
// order being entered) makes: the order's header when the number has none,
// the highest line number the order already uses, and one line stored with
// bound values.  Each runs on the caller's connection inside the caller's
// transaction and answers false with the reason in the connection's errors.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

// Header tables: "tPrometBr" (automatic orders) or "NalogBr" (an order being
// entered); line tables: "tPromet" or "Nalog".  Any other name is refused.
bool jeTabelaZaglavlja(const QString& tabela);
bool jeTabelaStavki(const QString& tabela);

// Adds the header (Nalog, DatumNaloga, Vrsta) when the order number has
// none; an existing header is left as it is.  *postojalo tells which.
bool dodajZaglavljeNaloga(ado::Connection& c, const QString& tabelaZaglavlja, const QString& nalog, const QDate& datum,
                          qint32 vrsta, bool* postojalo = nullptr);

// The highest RedBroj of the order in its line table and in the general
// ledger (Promet), 0 when neither holds a line; nullopt when a read failed.
// Lines continue after it whether the earlier ones still wait or are
// already in the ledger.
std::optional<qint32> najveciRedBrojNaloga(ado::Connection& c, const QString& tabelaStavki, const QString& nalog);

// One line: the columns every line carries, and further columns (Partner,
// RJ, Opis, Valuta, ...) in the order given.
struct StavkaNaloga
{
    QString Nalog;
    qint32 RedBroj = 0;
    QDate Datum;
    QString Konto;
    QString Dokument;
    Money Duguje, Potrazuje;
    qint32 Promena = 0;
    qint32 Protokol = 0;
    QList<QPair<QString, QVariant>> ostalo;
};

bool upisiStavkuNaloga(ado::Connection& c, const QString& tabelaStavki, const StavkaNaloga& s);

// The header's totals as its lines give them: debit and credit rounded to
// the cent, their difference, the line count and the closed mark (the
// difference under 0.10), so that the order lists show at once what the
// order holds.  Header and line tables as above, paired ("tPrometBr" with
// "tPromet", "NalogBr" with "Nalog").  False with the reason when the
// header is missing or a write failed.
bool zbirZaglavljaNaloga(ado::Connection& c, const QString& tabelaZaglavlja, const QString& nalog);

// The header of an order kept with its lines after a posting added, replaced
// or deleted some of them: its totals, line count and closed mark as
// zbirZaglavljaNaloga gives them; with bezPraznog an automatic order
// (tPrometBr) left without lines loses its header, so that no empty order
// waits for the general ledger.  An order with no header has nothing to keep.
bool uskladiZaglavljeNaloga(ado::Connection& c, const QString& tabelaZaglavlja, const QString& nalog,
                            bool bezPraznog = true);

// What an automatic order's line count and totals are, read back after it
// was written, for the message that names it.
struct ZbirNaloga
{
    qint32 stavki = 0;
    Money duguje, potrazuje;
};
std::optional<ZbirNaloga> procitajZbirNaloga(ado::Connection& c, const QString& tabelaZaglavlja, const QString& nalog);

// The start given, the order number and what the order holds ("... br.N
// (stavki: 4, duguje 30,00, potražuje 30,00)."), then the line that tells
// the order still waits for its posting into the general ledger: among the
// automatic orders (tPrometBr) or the orders being entered (NalogBr).
QString porukaONalogu(const QString& pocetak, const QString& nalog, const ZbirNaloga& z,
                      const QString& tabelaZaglavlja);

} // namespace vrk::ledger
