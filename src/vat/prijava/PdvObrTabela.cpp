/*
 * Brings the pdvobr table to the columns a return form needs. OtvoriDB reads the column list, runs
 * the steps whose test column is missing and reads again until nothing is left to do. Each upgrade
 * step goes through korak, which adds columns and fills them in one transaction, so a test column
 * stands for the whole step. The order matters, and step 1 must not run twice on the same data.
 */
#include "vat/prijava/PdvObrTabela.h"

#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

namespace vrk::vat {

// The newest layout is tested first, since "2025" also passes the test for "2006". The text has to
// be a four-digit year: an empty one gives Pre2006, and "99" sorts above "2025".
IzgledPrijave izgledZaGodinu(const QString& godina)
{
    // Compared as text, as the menu chooses the form.
    if (godina >= QLatin1String("2025"))
        return IzgledPrijave::Od2025;
    if (godina >= QLatin1String("2006"))
        return IzgledPrijave::Od2006;
    return IzgledPrijave::Pre2006;
}

namespace PdvObrTabela {

namespace {

const QString kTabela = QStringLiteral("pdvobr");

// The declaration comes from the working template, so a table made here matches one in a new
// database; without a template entry only the name is declared.
db::TableDef deklaracija()
{
    for (const db::TableDef& t : db::workingTemplateTables())
        if (t.name().compare(kTabela, Qt::CaseInsensitive) == 0)
            return t;
    return db::TableDef(kTabela);
}

db::ColumnDef iznos(const char* ime)
{
    return db::ColumnDef::money(QLatin1String(ime));
}

// Adds the columns and runs the updates in one transaction: all or nothing.
bool korak(ado::Connection& con, const QList<db::ColumnDef>& kolone, const QStringList& naredbe)
{
    ado::Transaction tr(con);
    if (!tr.isActive())
        return false;
    // Columns come before the updates because the updates name them. A column already there is no
    // failure.
    for (const db::ColumnDef& k : kolone)
        if (!db::addColumnIfMissing(con, kTabela, k)) {
            tr.rollback();
            return false;
        }
    for (const QString& sql : naredbe)
        if (!con.execute(sql)) {
            tr.rollback();
            return false;
        }
    return tr.commit();
}

bool ima(const QStringList& kolone, const char* ime)
{
    return MojModul::PostojiPolje(kolone, QLatin1String(ime));
}

} // namespace

QString upitSvih()
{
    return QStringLiteral("SELECT * FROM pdvobr ORDER BY Godina, Mesec");
}

bool KreirajTabelu(ado::Connection& con)
{
    return db::createTableIfMissing(con, deklaracija());
}

bool DodajObavezuIKredit(ado::Connection& con)
{
    // The first update must precede the second, which overwrites its sources. Old Polje19 = 100,
    // Polje20 = 30, Polje21 = 0 become Polje22 = 30, Polje23 = 0, Polje20 = 0, Polje21 = 100. A
    // second run would copy the new meanings over the saved amounts, so the caller must first see
    // that Polje23 is missing.
    return korak(con, {iznos("Polje22"), iznos("Polje23"), db::ColumnDef::yesNo(QStringLiteral("Polje24"))},
                 {QStringLiteral("UPDATE pdvobr SET Polje22 = Polje20, Polje23 = Polje21"),
                  QStringLiteral("UPDATE pdvobr SET Polje20 = 0, Polje21 = Polje19")});
}

bool DodajNizuStopu(ado::Connection& con)
{
    return korak(con, {iznos("Polje10_7"), iznos("Polje13_7")},
                 {QStringLiteral("UPDATE pdvobr SET Polje10_7 = 0, Polje13_7 = 0")});
}

bool DodajStopu15(ado::Connection& con)
{
    // The natural-gas and electricity lines stay empty in existing returns.
    return korak(con,
                 {iznos("Polje10_15"), iznos("Polje13_15"), iznos("PoljeEl"), iznos("PoljeEl_Ulazni"),
                  iznos("PoljeEl_Izlazni")},
                 {QStringLiteral("UPDATE pdvobr SET Polje10_15 = 0, Polje13_15 = 0")});
}

bool DodajPolje16I(ado::Connection& con)
{
    // No update follows, so existing returns hold NULL here.
    return korak(con, {iznos("Polje16_I")}, {});
}

bool DodajZakljucen(ado::Connection& con)
{
    return korak(con,
                 {db::ColumnDef::yesNo(QStringLiteral("Zakljucen")), db::ColumnDef::timestamp(QStringLiteral("DatumObracuna")),
                  db::ColumnDef::text(QStringLiteral("Kreirao"), 50), db::ColumnDef::text(QStringLiteral("Ws"), 50),
                  db::ColumnDef::timestamp(QStringLiteral("DatumIzmene")),
                  db::ColumnDef::text(QStringLiteral("Menjao"), 50), db::ColumnDef::text(QStringLiteral("WsMenjao"), 50)},
                 {});
}

bool OtvoriDB(ado::Connection& con, IzgledPrijave izgled)
{
    // Takes the connection's error text before clearing it, and answers false so that a caller can
    // return the call itself.
    const auto prijavi = [&con](const QString& sta) {
        const QString t = con.lastErrorText();
        MojModul::PrijaviGresku(QStringLiteral("PDVPr2.OtvoriDB"), -2147217865,
                                t.isEmpty() ? sta : sta + QStringLiteral(": ") + t, true, true, &con);
        con.clearErrors();
        return false;
    };
    if (!con.ensureOpen())
        return prijavi(QStringLiteral("Veza sa bazom nije otvorena."));
    const bool noviji = izgled != IzgledPrijave::Pre2006;
    bool ponovljeno = false;
    // Steps 4 and 5 start the reading again each time; the bound only keeps
    // a step that reports success without its column from looping.
    for (int prolaz = 0; prolaz < 8; ++prolaz) {
        // Read anew on every pass, as the steps below change the table. An empty list is taken as
        // a missing table.
        const QStringList kolone = db::catalogColumns(con, kTabela);
        if (kolone.isEmpty()) {
            if (!KreirajTabelu(con))
                return prijavi(QStringLiteral("Tabela pdvobr nije napravljena"));
            continue;
        }
        bool radio = false;
        if (!ima(kolone, "Polje23")) {
            // The result is ignored on purpose: a failed step is tried again on the next pass, and
            // the table still opens without it.
            DodajObavezuIKredit(con);
            radio = true;
        }
        if (noviji && !ima(kolone, "Polje10_7")) {
            DodajNizuStopu(con);
            radio = true;
        }
        if (izgled == IzgledPrijave::Od2025 && !ima(kolone, "Polje10_15")) {
            DodajStopu15(con);
            radio = true;
        }
        // The silent steps leave their errors behind on the connection.
        con.clearErrors();
        if (noviji && !ima(kolone, "Polje16_I")) {
            if (!DodajPolje16I(con))
                return prijavi(QStringLiteral("Kolona Polje16_I nije dodata"));
            continue;
        }
        if (noviji && !ima(kolone, "Zakljucen")) {
            if (!DodajZakljucen(con))
                return prijavi(QStringLiteral("Kolona Zakljucen nije dodata"));
            continue;
        }
        // One extra pass checks the work of the silent steps. The flag limits it to one, so a step
        // that keeps failing ends in true rather than in the error after the loop.
        if (radio && !ponovljeno) {
            ponovljeno = true;
            continue;
        }
        return true;
    }
    return prijavi(QStringLiteral("Tabela pdvobr nije dopunjena"));
}

} // namespace PdvObrTabela

} // namespace vrk::vat
