#pragma once
// Whole tables moved between server databases as bulk-copy files: the
// server's own binary copy format, one file per table named after it with
// ".bcp", in the "bcp" folder under the program folder (made when missing).
//
// All of it works only on a server working database (TipBaze 3); on the
// embedded database the operations return at once, without a message and
// without touching a file.
//
// An import runs in one transaction on the working connection: the table
// is locked, emptied and loaded, and only then committed; a file the server
// refuses leaves the table exactly as it was.

#include <QtCore/QString>

#include <vector>

namespace vrk::ado {
class Connection;
struct ProcedureCall;
}

namespace ModSQLBuild {

// The failures an import met inside its caller's transaction: kept, not
// shown, while that transaction holds its locks; the caller shows them once
// it has ended the transaction.  An error report is logged when kept.
class NeuspesiUvoza
{
public:
    NeuspesiUvoza() = default;
    NeuspesiUvoza(const NeuspesiUvoza&) = delete;
    NeuspesiUvoza& operator=(const NeuspesiUvoza&) = delete;
    // Shows whatever was left unshown.
    ~NeuspesiUvoza();

    void poruka(const QString& tekst, int stil);
    // konekcija: its driver's errors go into the log entry, as they would
    // have gone into the report shown at once.
    void izvestaj(const QString& izvor, int broj, const QString& opis, const vrk::ado::Connection* konekcija);
    bool prazno() const { return m_poruke.empty(); }
    // Shows what was kept, in order, and forgets it.
    void prikazi();

private:
    struct Poruka
    {
        QString izvor;  // set: an error report of that source
        int broj = 0;   // the report's number, or the box's style
        QString tekst;
    };
    std::vector<Poruka> m_poruke;
};

// Writes all rows of the table to its file, replacing an older one.  A
// failure shows "Greska <number> <text>".  Yes when the file was written.
bool IzveziTabeluBcp(const QString& tabela);
// Replaces the rows of the table with those of its file after the user
// agrees; Artikli is merged instead (ImportBcpArtikli).  Yes when rows were
// loaded.  A caller that asked the question itself (PitajZaUvozBcp) before
// opening its own transaction passes pitaj false; the import then joins
// that transaction, and with neuspesi given its failures are kept there
// for the caller to show after its rollback.
bool UveziTabeluBcp(const QString& tabela, bool pitaj = true, NeuspesiUvoza* neuspesi = nullptr);
// Merges the received items into Artikli through the staging table
// ArtikliBcp: new items are added whole, existing ones take the received
// name, unit, tariff and barcode, nothing is deleted.
bool ImportBcpArtikli(bool pitaj = true, NeuspesiUvoza* neuspesi = nullptr);
// The import's question: "Import podataka u tabelu <tabela>. ..."; yes when agreed.
bool PitajZaUvozBcp(const QString& tabela);

} // namespace ModSQLBuild

namespace vrk::db {

// The file of a table's bulk copy.
QString bulkCopyFile(const QString& table);
// The merge of ArtikliBcp into Artikli, as the database-side routine of that
// name does it; the registry runs it for a stored-procedure command too.
bool ArtikliBcpPrepis(ado::Connection& connection);

} // namespace vrk::db
