#pragma once
// How the statement import reaches its databases: the system database on
// demand (what it learns is kept there for every firm and year), the
// dialect of a connection, the firm key of the learned rows, statements
// with bound values and a column an older table lacks.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>

class QSqlQuery;

namespace vrk::ado {
class Connection;
}

namespace vrk::banking {

// The system connection, opened when it is closed and left open; nullptr
// when it cannot be opened (the connection's errors say why).
ado::Connection* DajSisBazu();
// The embedded file database stands where the books were kept in a file.
bool JeAccessBaza(const ado::Connection& con);
// The open firm's tax number, trimmed; for a firm without one the
// statement's own account, so the firm's learned rows follow that account.
QString KljucFirme(const QString& racunIzvoda);

// A statement with its values bound in the order of its "?" marks.
struct Komanda
{
    ado::Connection* con = nullptr;
    QString sql;
    QVariantList parametri;

    // A statement that changes rows; *redova gets the rows changed.
    bool izvrsi(qint64* redova = nullptr);
    // A statement whose rows the caller reads.
    bool otvori(QSqlQuery& upit);
};

Komanda NovaKomanda(ado::Connection& con, const QString& sql);
// A text value of at most `velicina` characters; a null value stores NULL.
void DodajParametar(Komanda& k, const QVariant& vrijednost, int velicina);
void DodajParametarCijeli(Komanda& k, qint64 vrijednost);
// The current local date and time.
void DodajParametarVremena(Komanda& k);

// A nullable text column of the given width added to a table that lacks
// it; true when the column is there afterwards.  Reports nothing.
bool DodajKolonu(ado::Connection& con, const QString& tabela, const QString& kolona, int sirina);

} // namespace vrk::banking
