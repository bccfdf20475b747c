#pragma once
// The database of a new fiscal year, made inside the program from the
// database of the firm's previous year: the embedded database as an online
// copy of the source file, the server database as a new database with the
// working tables, filled from the source's tables.  Then it is emptied of
// the old year's documents.  All or nothing: a failure anywhere removes the
// copy, so no half-made year is ever left behind.

#include <QtCore/QString>
#include <memory>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

// Where the new year's file goes: the source's folder, or the folder above
// it when the folder is named after the source year, then a folder named
// after the new year, and the source's base name.
QString predlogNoveBaze(const QString& izvor, const QString& staraGodina, const QString& novaGodina);
// A server database's name as the administration program gives it.
QString imeServerskeBaze(const QString& firma, const QString& godina);

class NovaGodinaBaza
{
public:
    // izvor: an open connection to the source year's database.
    explicit NovaGodinaBaza(ado::Connection& izvor);
    ~NovaGodinaBaza();

    // Copies the source into `cilj` (a file path, or a server database
    // name).  False with the reason in greska(); postojala() tells that
    // the target existed already, which is never overwritten.
    bool kopiraj(const QString& cilj);
    // The connection text of the copy.
    QString konekcija() const { return m_konekcija; }
    // Removes the copy (the file, or drops the server database).
    void obrisi();

    bool postojala() const { return m_postojala; }
    QString greska() const { return m_greska; }

private:
    bool kopirajSqlite(const QString& cilj);
    bool kopirajServer(const QString& cilj);
    bool prepisiTabele(ado::Connection& cilj);
    bool fail(const QString& text);

    ado::Connection& m_izvor;
    QString m_cilj;
    QString m_konekcija;
    QString m_greska;
    bool m_postojala = false;
    bool m_napravljena = false;
};

} // namespace vrk::ledger
