/*
 * Exports whole PostgreSQL tables to binary COPY files and imports them back. An import checks the
 * file against the table's columns before it changes any table, then locks, empties and loads in
 * one transaction. Items take another path: they are loaded into a staging table and merged from
 * there by SQL that is also registered as a procedure. Failures are either shown at once or put
 * into the collector the caller passed, so that no box waits for the user while the caller's locks
 * are held.
 */
#include "db/BulkCopy.h"
#include "db/BulkCopyCheck.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/RunState.h"
#include "db/Savepoint.h"
#include "db/SqlNames.h"
#include "db/TableColumns.h"
#include "db/UserFolders.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/PgCopy.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace vrk::db {

// The exact spelling wins, then the first entry that differs only in case. With neither, the exact
// path comes back although nothing is there, so the imports test for the file themselves.
QString bulkCopyFile(const QString& table)
{
    const QDir dir(bulkCopyFolder());
    const QString name = table + QStringLiteral(".bcp");
    if (!dir.exists(name)) {
        // Files received from elsewhere may spell the name in another case.
        const QStringList entries = dir.entryList(QDir::Files);
        for (const QString& entry : entries)
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
    }
    return dir.filePath(name);
}

bool ArtikliBcpPrepis(ado::Connection& connection)
{
    ado::Transaction t(connection);
    // The insert pairs columns by position (SELECT *), so ArtikliBcp must have the columns of
    // Artikli in the same order. The updates then skip the rows just inserted, because their
    // values already agree with the staging table.
    const bool ok =
        t.isActive()
        && connection.execute(QStringLiteral("INSERT INTO Artikli SELECT * FROM ArtikliBcp b "
                                             "WHERE NOT b.Sifra IN (SELECT Sifra FROM Artikli)"))
        && connection.execute(QStringLiteral(
            "UPDATE Artikli SET NazivArtikla = b.NazivArtikla, Jm = b.Jm, Tarifa = b.Tarifa FROM ArtikliBcp b "
            "WHERE Artikli.Sifra = b.Sifra AND (Artikli.NazivArtikla <> b.NazivArtikla OR Artikli.Jm <> b.Jm "
            "OR Artikli.Tarifa <> b.Tarifa)"))
        // A barcode that is null here stays null: the comparison with null is not true.
        && connection.execute(QStringLiteral("UPDATE Artikli SET Barkod = b.Barkod FROM ArtikliBcp b "
                                             "WHERE Artikli.Sifra = b.Sifra AND Artikli.Barkod <> b.Barkod"));
    if (!ok) {
        t.rollback();
        return false;
    }
    return t.commit();
}

} // namespace vrk::db

namespace {

using vrk::ado::Connection;

// Shown in front of every failure text here, whatever error the driver itself reported.
constexpr int kDatabaseError = -2147467259;

// Runs during static initialization; the variable exists only so that the lambda is called. The
// routine works on the connection of the call, not on the one in the run state.
const bool g_registered = [] {
    vrk::ado::ProcedureRegistry::add(QStringLiteral("ArtikliBcpPrepis"), [](vrk::ado::ProcedureCall& call) {
        return vrk::db::ArtikliBcpPrepis(call.connection);
    });
    return true;
}();

// The working connection when it is a server database, else nullptr: the
// bulk copy does nothing then.
Connection* serverConnection()
{
    const vrk::db::RunState& rs = vrk::db::runState();
    if (rs.TipBaze != 3 || !rs.conBaza || rs.conBaza->dialect() != vrk::ado::Dialect::Postgres)
        return nullptr;
    return rs.conBaza;
}

// A box now, or kept for the caller whose transaction the import joined.
void show(ModSQLBuild::NeuspesiUvoza* kept, const QString& text, int style)
{
    if (kept)
        kept->poruka(text, style);
    else
        vrk::showMessage(text, style);
}

// The imports roll back before they call this, so the error list has to outlast the rollback. With
// an empty list a general text is shown instead.
void showFailure(const Connection& c, ModSQLBuild::NeuspesiUvoza* kept = nullptr)
{
    const QString text = c.errors().isEmpty() ? QStringLiteral("Nepoznata greška") : c.errors().first().description;
    show(kept, QStringLiteral("Greska %1 %2").arg(kDatabaseError).arg(text), vrk::MsgOkOnly);
}

void showFailure(const QString& text, ModSQLBuild::NeuspesiUvoza* kept = nullptr)
{
    show(kept, QStringLiteral("Greska %1 %2").arg(kDatabaseError).arg(text), vrk::MsgOkOnly);
}

bool agreesToReplace(const QString& table)
{
    return vrk::showMessage(QStringLiteral("Import podataka u tabelu ") + table
                                + QStringLiteral(". Ovim se svi postrojeci podaci iz ove tabele trajno brišu i "
                                                 "zamenjuju se podacima iz primljenog fajla"),
                            vrk::MsgYesNo | vrk::MsgCritical)
           == vrk::MsgYes;
}

void noFile(ModSQLBuild::NeuspesiUvoza* kept)
{
    show(kept, QStringLiteral("Ne postoji fajl za import podataka"), vrk::MsgOkOnly | vrk::MsgInformation);
}

// Empties the table inside the open transaction: TRUNCATE, or DELETE where
// the table cannot be truncated (another table refers to it).
bool empty(Connection& c, const QString& table)
{
    {
        // PostgreSQL refuses further statements in a transaction after one has failed. The
        // savepoint confines a refused TRUNCATE: it ends with this block, before the DELETE is
        // tried.
        vrk::db::Savepoint step(c);
        if (c.execute(QStringLiteral("TRUNCATE TABLE ") + table))
            return step.release();
    }
    return c.execute(QStringLiteral("DELETE FROM ") + table);
}

// The table name goes into the COPY text as it stands, so callers pass a name from checkedTable or
// a literal. Binary COPY without a column list matches fields to columns by position.
bool load(Connection& c, const QString& table, const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        // Put among the connection's errors so that the caller's showFailure reports it the same
        // way as an error from the server.
        c.addError(vrk::ado::AdoError::make(vrk::ado::ErrorKind::Other,
                                            QStringLiteral("Ne mogu da otvorim fajl %1").arg(path)));
        return false;
    }
    QCoreApplication::processEvents();
    return vrk::ado::copyIn(c, QStringLiteral("COPY %1 FROM STDIN (FORMAT binary)").arg(table), in);
}

// Compares position by position: the same columns in another order, say (Sifra, Jm) against (Jm,
// Sifra), count as different, since the merge copies with SELECT *. Names may differ in case,
// types may not.
bool sameColumns(Connection& c, const QString& a, const QString& b)
{
    const auto x = vrk::db::tableColumns(c, a);
    const auto y = vrk::db::tableColumns(c, b);
    if (x.size() != y.size())
        return false;
    for (qsizetype i = 0; i < x.size(); ++i)
        if (x[i].name.compare(y[i].name, Qt::CaseInsensitive) != 0 || x[i].type != y[i].type)
            return false;
    return true;
}

} // namespace

namespace ModSQLBuild {

NeuspesiUvoza::~NeuspesiUvoza()
{
    prikazi();
}

void NeuspesiUvoza::poruka(const QString& tekst, int stil)
{
    // The empty source marks this entry as a plain box for prikazi, and the number field then
    // carries the box's style.
    m_poruke.push_back({QString(), stil, tekst});
}

void NeuspesiUvoza::izvestaj(const QString& izvor, int broj, const QString& opis, const vrk::ado::Connection* konekcija)
{
    // Logged now but not shown; prikazi later passes the two flags the other way round, so the
    // report is shown without a second log entry.
    MojModul::PrijaviGresku(izvor, broj, opis, true, false, konekcija);
    m_poruke.push_back({izvor, broj, opis});
}

void NeuspesiUvoza::prikazi()
{
    std::vector<Poruka> poruke;
    // The list is emptied before the first box opens: a message kept while a box is up goes into
    // the fresh list and does not disturb the loop, and the destructor does not show the same ones
    // again.
    poruke.swap(m_poruke);
    for (const Poruka& p : poruke) {
        if (!p.izvor.isEmpty())
            MojModul::PrijaviGresku(p.izvor, p.broj, p.tekst, false, true, nullptr);
        else
            vrk::showMessage(p.tekst, p.broj);
    }
}

bool IzveziTabeluBcp(const QString& tabela)
{
    Connection* c = serverConnection();
    if (!c)
        return false;
    const QString table = vrk::db::checkedTable(*c, tabela);
    if (table.isEmpty()) {
        showFailure(QStringLiteral("Ne postoji tabela %1").arg(tabela));
        return false;
    }
    if (!QDir().mkpath(vrk::db::bulkCopyFolder())) {
        showFailure(QStringLiteral("Ne mogu da napravim folder %1").arg(vrk::db::bulkCopyFolder()));
        return false;
    }
    const QString path = vrk::db::bulkCopyFile(tabela);
    // The older file may be spelled in another case: "artikli.bcp" is removed before "Artikli.bcp"
    // is written, or a case-sensitive file system would keep both. It goes before the copy starts,
    // so a failed export leaves no file.
    QFile::remove(path);
    QSaveFile out(QDir(vrk::db::bulkCopyFolder()).filePath(tabela + QStringLiteral(".bcp")));
    if (!out.open(QIODevice::WriteOnly)) {
        showFailure(QStringLiteral("Ne mogu da upišem fajl %1").arg(out.fileName()));
        return false;
    }
    QCoreApplication::processEvents();
    // QSaveFile writes to a temporary file and gives it the final name at commit, so a copy broken
    // off halfway never appears as a table's file.
    if (!vrk::ado::copyOut(*c, QStringLiteral("COPY %1 TO STDOUT (FORMAT binary)").arg(table), out)) {
        out.cancelWriting();
        showFailure(*c);
        return false;
    }
    if (!out.commit()) {
        showFailure(QStringLiteral("Ne mogu da upišem fajl %1").arg(out.fileName()));
        return false;
    }
    return true;
}

bool PitajZaUvozBcp(const QString& tabela)
{
    return agreesToReplace(tabela);
}

bool UveziTabeluBcp(const QString& tabela, bool pitaj, NeuspesiUvoza* neuspesi)
{
    Connection* c = serverConnection();
    if (!c)
        return false;
    const QString path = vrk::db::bulkCopyFile(tabela);
    if (!QFileInfo(path).isFile()) {
        noFile(neuspesi);
        return false;
    }
    // Branches off before the question, because ImportBcpArtikli asks it itself and would
    // otherwise ask a second time.
    if (tabela.trimmed().toUpper() == u"ARTIKLI")
        return ImportBcpArtikli(pitaj, neuspesi);
    if (pitaj && !agreesToReplace(tabela))
        return false;
    const QString table = vrk::db::checkedTable(*c, tabela);
    if (table.isEmpty()) {
        showFailure(QStringLiteral("Ne postoji tabela %1").arg(tabela), neuspesi);
        return false;
    }
    // A file cut short or holding what no number is never empties the table.
    const QString fault = vrk::db::checkBulkCopyFile(path, vrk::db::tableColumns(*c, tabela.trimmed()));
    if (!fault.isEmpty()) {
        showFailure(fault, neuspesi);
        return false;
    }
    vrk::ado::Transaction t(*c);
    // The chain stops at the first failure. The lock is taken explicitly because the DELETE that
    // may stand in for TRUNCATE would let readers in; this one keeps them out until the
    // transaction ends.
    const bool ok = t.isActive()
                    && c->execute(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table))
                    && empty(*c, table) && load(*c, table, path);
    if (!ok) {
        t.rollback();
        showFailure(*c, neuspesi);
        return false;
    }
    // Constraints that are deferred are checked only at commit, so rows that loaded without error
    // can still be refused here.
    if (!t.commit()) {
        showFailure(*c, neuspesi);
        return false;
    }
    return true;
}

bool ImportBcpArtikli(bool pitaj, NeuspesiUvoza* neuspesi)
{
    Connection* c = serverConnection();
    if (!c)
        return false;
    const QString folder = vrk::db::bulkCopyFolder();
    QDir().mkpath(folder);
    const QString received = vrk::db::bulkCopyFile(QStringLiteral("Artikli"));
    if (!QFileInfo(received).isFile()) {
        noFile(neuspesi);
        return false;
    }
    const QString staged = QDir(folder).filePath(QStringLiteral("ArtikliBcp.bcp"));
    // QFile::copy does not overwrite, so the copy left by the previous import has to go first. The
    // new one stays in the folder afterwards.
    QFile::remove(staged);
    if (!QFile::copy(received, staged)) {
        showFailure(QStringLiteral("Ne mogu da kopiram fajl %1").arg(received), neuspesi);
        return false;
    }
    // Asked before the transaction below is opened; a refusal leaves the staged file behind but
    // the database untouched.
    if (pitaj && !agreesToReplace(QStringLiteral("Artikli")))
        return false;
    // The staging table takes what the server is given, and the merge adds
    // what it holds: a file cut short, a number that is none or an item
    // without its code is refused before either is touched.
    const QString fault = vrk::db::checkBulkCopyFile(received, vrk::db::tableColumns(*c, QStringLiteral("Artikli")),
                                                     QStringLiteral("Sifra"));
    if (!fault.isEmpty()) {
        showFailure(fault, neuspesi);
        return false;
    }

    vrk::ado::Transaction t(*c);
    bool ok = t.isActive();
    // The staging table follows the item table: made on first use, and made
    // again when the items have gained columns since.
    if (ok && MojModul::PostojiTabela(QStringLiteral("ArtikliBcp"), c)
        && !sameColumns(*c, QStringLiteral("ArtikliBcp"), QStringLiteral("Artikli")))
        ok = c->execute(QStringLiteral("DROP TABLE ArtikliBcp"));
    if (ok && !MojModul::PostojiTabela(QStringLiteral("ArtikliBcp"), c))
        ok = c->execute(QStringLiteral("CREATE TABLE ArtikliBcp AS SELECT * FROM Artikli WHERE Sifra = -1"));
    // This mode holds off other writers but lets plain reads go on, so no other session can add an
    // item between the merge's test for new codes and its insert.
    ok = ok && c->execute(QStringLiteral("LOCK TABLE Artikli IN SHARE ROW EXCLUSIVE MODE"))
         && empty(*c, QStringLiteral("ArtikliBcp")) && load(*c, QStringLiteral("ArtikliBcp"), staged);
    if (!ok) {
        t.rollback();
        showFailure(*c, neuspesi);
        return false;
    }
    bool merged;
    // Both branches set merged, but a failure of the command is reported here with its source name
    // and returns at once, while the direct call leaves its failure to the common check below.
    if (MojModul::PostojiProcedura(QStringLiteral("dbo.ArtikliBcpPrepis"), c)) {
        vrk::ado::Command command(c, QStringLiteral("ArtikliBcpPrepis"), vrk::ado::CommandType::StoredProcedure);
        merged = command.execute();
        if (!merged) {
            // The text is taken before the rollback, so nothing the rollback does to the
            // connection's errors can change it.
            const QString opis = QStringLiteral("Greška kod importa Artikala iz Bcp Fajla: ") + c->lastErrorText();
            t.rollback();
            if (neuspesi)
                neuspesi->izvestaj(QStringLiteral("ImportBcpArtikli"), kDatabaseError, opis, c);
            else
                MojModul::PrijaviGresku(QStringLiteral("ImportBcpArtikli"), kDatabaseError, opis, true, true, c);
            return false;
        }
    } else {
        merged = vrk::db::ArtikliBcpPrepis(*c);
    }
    if (!merged) {
        t.rollback();
        showFailure(*c, neuspesi);
        return false;
    }
    // The refilled staging table and the merged items are committed together, or neither is.
    if (!t.commit()) {
        showFailure(*c, neuspesi);
        return false;
    }
    return true;
}

} // namespace ModSQLBuild
