#pragma once
// Which invoices of the open bookkeeping a copy takes: a date range or one
// document number, fiscalised invoices only, and for service invoices, on
// request, advance invoices only or only the advance invoices still open.
// The condition is SQL text with "?" placeholders and the values bound to
// them, so that a typed number or date never becomes part of the statement;
// the article and partner copy reuses it inside its own statements.

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include "platform/core/Money.h"

namespace vrk::ado {
class Connection;
}

namespace vrk::exchange {

// What the form's boxes say.
struct IzborFaktura
{
    bool poBroju = false;       // Opt(1): by document number
    QDate od;                   // Text1(1)
    QDate doDana;               // Text1(2)
    QString broj;               // txtBroj(0), as typed
    bool avansni = false;       // chkTabele(13) "&Avansni Računi"
    bool samoOtvoreni = false;  // chkTabele(14) "Samo &otvoreni avansi"
};

// A piece of a WHERE clause and the values of its placeholders, in order.
struct UslovSql
{
    QString sql;
    QVariantList vrednosti;
};

// UslovRacuna (" WHERE ..." on the header table) and UslovDodatni (what
// follows it), as the copy and the article and partner copy use them.
struct UslovFaktura
{
    QString tabela;             // Racun0 or RacunU0
    UslovSql racuna;            // UslovRacuna
    UslovSql dodatni;           // UslovDodatni
    bool otvoreniAvansi = false;

    // Both joined, for a statement that ends with them.
    QString sql() const { return racuna.sql + dodatni.sql; }
    QVariantList vrednosti() const { return racuna.vrednosti + dodatni.vrednosti; }
};

// The goods-invoice condition on Racun0.
UslovFaktura UslovFakture(const IzborFaktura& izbor);
// The service-invoice condition on RacunU0; the advance restriction and the
// open-advance mode apply to a selection by date only.
UslovFaktura UslovFaktureUsluge(const IzborFaktura& izbor);

// The numbers (Broj) of every open advance invoice, whatever its date: an
// advance invoice (Promena 238) of a positive amount whose open balance
// (its amount plus the amounts of the advance invoices that refer to its
// Ikof), rounded to the cent, lies more than 0.1 away from zero.
QString podupitOtvorenihAvansa();

// The selection query of the copy: the header rows in their order (the
// service copy by date).
UslovSql upitIzbora(const UslovFaktura& uslov);

// The lines (of the named line table) of the invoices the selection takes,
// ordered by invoice and line.
UslovSql upitStavki(const UslovFaktura& uslov, const QString& tabelaStavki);

// The open balance of every open advance invoice by its Broj.  False with
// the source's errors when the query failed.
bool otvorenaSalda(ado::Connection& izvor, QHash<qint64, Money>& salda);

} // namespace vrk::exchange
