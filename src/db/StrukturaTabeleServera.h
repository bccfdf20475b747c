#pragma once
// A server table as its own database's catalog describes it, written out
// as the statements that make the same table in another database of the
// server: its columns (types, defaults, NOT NULL, counters), its keys and
// checks, its indexes, and the sequences its defaults draw on.  A table
// that upgrades or the program's own work added to a database, which no
// declaration of the template holds, is carried this way.
//
// Every name comes from the catalog and is written quoted; the statements
// hold no value from outside.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

struct StrukturaTabele
{
    // Sequences first, then the table with its keys, checks and indexes.
    QStringList tabela;
    // Foreign keys: made once the rows are in and every table they point
    // at exists.
    QStringList strani;
};

// The table of the connection's current schema by its catalog name; nullopt
// with the reason when the catalog cannot be read or holds no such table.
std::optional<StrukturaTabele> strukturaTabeleServera(ado::Connection& izvor, const QString& tabela,
                                                      QString* why = nullptr);

// ALTER TABLE ... ADD COLUMN for each column of the source's table that the
// target's table of the same name lacks; nullopt when a catalog cannot be read.
std::optional<QStringList> nedostajuceKoloneServera(ado::Connection& izvor, ado::Connection& cilj,
                                                    const QString& tabela, QString* why = nullptr);

// CREATE INDEX for each index of the source's table (a key's excepted,
// which comes with its key) whose name the target's schema lacks: the
// indexes upgrades gave the old year's tables.
std::optional<QStringList> nedostajuciIndeksiServera(ado::Connection& izvor, ado::Connection& cilj,
                                                     const QString& tabela, QString* why = nullptr);

// The views of the source's schema that the target's lacks, each as the
// name and the CREATE VIEW that makes it; a view may read another view, so
// the caller makes them in passes.
struct PogledServera
{
    QString ime;
    QString sql;
};
std::optional<QList<PogledServera>> nedostajuciPoglediServera(ado::Connection& izvor, ado::Connection& cilj,
                                                              QString* why = nullptr);

} // namespace vrk::db
