#pragma once
// The database of a new fiscal year, made inside the program from the
// database of the firm's previous year: the embedded database as an online
// copy of the source file, the server database as a new database with the
// working tables, filled from the source's tables.  Then it is emptied of
// the old year's documents.  All or nothing: the copy is built under a
// working name (the file "<name>.part", the server database "<name>_nova")
// and takes its final name only when it is complete, just before the year's
// row is written.  A failure removes the copy; a run that was killed leaves
// at most the working copy, which the next run removes before it starts.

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
// The working name under which the new year's database is built.
QString radnoImeBaze(const QString& cilj, bool server);
// True when the file `cilj` is what an interrupted opening left behind: it
// took its final name but the year's row was never written, and its
// working name still points at it.  Such a file is not a database of its
// own; the next opening removes it.
bool ostatakPrekinuteGodine(const QString& cilj);

class NovaGodinaBaza
{
public:
    // izvor: an open connection to the source year's database.
    explicit NovaGodinaBaza(ado::Connection& izvor);
    ~NovaGodinaBaza();

    // Copies the source under the working name of `cilj` (a file path, or
    // a server database name), first removing a working copy an
    // interrupted run left.  False with the reason in greska();
    // postojala() tells that the target existed already, which is never
    // overwritten.  The caller has made sure that no year's row names it.
    bool kopiraj(const QString& cilj);
    // Gives the complete copy its final name; every connection to it must
    // be closed.  False with the reason in greska().
    bool postaviNaMesto();
    // After the year's row is written: the working name is let go of.
    void zavrsi();
    // The connection text of the copy, under the name it has now.
    QString konekcija() const { return m_konekcija; }
    // Removes the copy (the file, or drops the server database).
    void obrisi();

    bool postojala() const { return m_postojala; }
    QString greska() const { return m_greska; }

private:
    bool kopirajSqlite(const QString& cilj);
    bool kopirajServer(const QString& cilj);
    bool postaviNaMestoSqlite();
    bool postaviNaMestoServer();
    bool prepisiPoglede(ado::Connection& cilj);
    bool prepisiTabele(ado::Connection& cilj);
    bool fail(const QString& text);

    ado::Connection& m_izvor;
    QString m_cilj;
    QString m_radno;
    QString m_konekcija;
    QString m_greska;
    bool m_postojala = false;
    bool m_napravljena = false;
    bool m_naMestu = false;
};

} // namespace vrk::ledger
