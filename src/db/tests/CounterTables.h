#pragma once
// The counter tables, document types, goods ledger and a document table as
// a new working database holds them, for the numbering tests.

#include "platform/ado/Connection.h"

#include <QtCore/QStringList>

namespace vrk::test {

inline bool createCounterTables(ado::Connection& c)
{
    const QStringList statements = {
        QStringLiteral("CREATE TABLE VrstePromena (Promena INTEGER NOT NULL PRIMARY KEY, OpisPromene VARCHAR(30), "
                       "Prefiks VARCHAR(3), Broj INTEGER, Duzina INTEGER)"),
        QStringLiteral("CREATE TABLE Brojac (Promena INTEGER NOT NULL, Objekat VARCHAR(3) NOT NULL, "
                       "Broj INTEGER DEFAULT 0, PRIMARY KEY (Objekat, Promena))"),
        QStringLiteral("CREATE TABLE Autoinc (Tabela VARCHAR(50) NOT NULL PRIMARY KEY, Brojac INTEGER DEFAULT 0)"),
        QStringLiteral("CREATE TABLE \"autoincrement\" (Racun INTEGER DEFAULT 0, Izlaz INTEGER DEFAULT 0, "
                       "Protokol INTEGER DEFAULT 0, KalkMp INTEGER DEFAULT 0, Kalk INTEGER DEFAULT 0, "
                       "Ulaz INTEGER DEFAULT 0, RacunMp INTEGER DEFAULT 0)"),
        QStringLiteral("CREATE TABLE Robno (Protokol INTEGER NOT NULL PRIMARY KEY, Broj INTEGER, Promena INTEGER, "
                       "Objekat VARCHAR(3), Dokument VARCHAR(30))"),
        QStringLiteral("CREATE TABLE RobnoStavke (Protokol INTEGER NOT NULL, RedBroj INTEGER NOT NULL, Sifra INTEGER)"),
        QStringLiteral("CREATE TABLE Racun0 (Broj INTEGER NOT NULL PRIMARY KEY, Promena INTEGER, "
                       "Objekat VARCHAR(3), Dokument VARCHAR(30))"),
        QStringLiteral("CREATE TABLE Racun (Broj INTEGER NOT NULL, RedBroj INTEGER NOT NULL, Sifra INTEGER)"),
    };
    for (const QString& sql : statements)
        if (!c.execute(sql))
            return false;
    return true;
}

} // namespace vrk::test
