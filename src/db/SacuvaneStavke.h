#pragma once
// Whether the lines a window shows are its document's lines as stored.
// Another workstation may store a line into the same document, or change
// or delete one, while its lines are open here: the window's totals are
// read from the document as stored, so the lines it shows are read again
// when they differ, and the grid adds up to the totals under it.

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
class Recordset;
} // namespace vrk::ado

namespace vrk::db {

// The lines of one document as its table holds them.
struct StavkeDokumenta
{
    // The lines' table, named as the catalog has it (checked by the caller).
    QString tabela;
    // The columns that name the document, each with its value.
    QList<QPair<QString, QVariant>> dokument;
    // The columns compared line by line: the line's own key and what the
    // window's totals add up (quantities, amounts).
    QStringList kolone;
};

// The same lines, each with the same values in `stavke.kolone`, as the
// table holds for the document; the order does not matter, nor a filter
// the window shows them through.  True when the
// stored lines cannot be read: nothing is read again on a guess.
bool stavkeKaoSacuvane(ado::Connection& connection, const ado::Recordset& lines, const StavkeDokumenta& stavke);

// The lines of the document `broj` of a table keyed by Broj, compared by
// quantity and amount (the invoice's and the till's lines).
bool stavkeKaoSacuvane(ado::Connection& connection, const ado::Recordset& lines, const QString& table, qint32 broj);

} // namespace vrk::db
