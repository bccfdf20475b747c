#pragma once
// General-ledger books of a firm-year for tests and benchmarks: a chart of
// accounts (customer and supplier accounts by partner), partners, locations,
// journal types and balanced orders spread over the year, with one account
// carrying many lines and one very long order.  The same seed makes the same
// books on SQLite and PostgreSQL.

#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

namespace vrk::ado {
class Connection;
}

namespace vrk::test {

struct LedgerBooksSize
{
    int accounts = 500;
    int partners = 2000;
    int locations = 20;
    int journalTypes = 12;
    int lines = 1000000;          // general-ledger lines in all
    int bigAccountLines = 100000; // of them on one account
    int bigOrderLines = 72000;    // of them in one order
    int year = 2024;
};

struct LedgerBooks
{
    QStringList accounts;         // every account of the chart, by code
    QStringList analytic;         // the accounts kept by partner
    QString bigAccount;           // the account of bigAccountLines lines
    QString bigAccountPartner;    // the partner most of them carry
    QString bigOrder;             // the order of bigOrderLines lines
    QString lastOrder;            // the highest order number used
    qint64 lines = 0;             // lines written
    int partners = 0;             // partner codes 0001 ... run to this one
    int year = 0;
};

// On a database made from the working template, with its ledger tables and
// the chart, partners, locations and journal types empty: writes the books
// in one transaction.  Amounts are whole cents; every order balances.
bool fillLedgerBooks(ado::Connection& con, const LedgerBooksSize& size, quint32 seed, LedgerBooks* books,
                     QString* why = nullptr);

// Adds `count` balanced orders of `lines` lines each to the orders being
// entered (Nalog/NalogBr), numbered after books.lastOrder, on the accounts
// and partners of the books; their numbers in order.
QStringList addOrdersToEnter(ado::Connection& con, const LedgerBooks& books, int count, int lines, quint32 seed,
                             QString* why = nullptr);

} // namespace vrk::test
