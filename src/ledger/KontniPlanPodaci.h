#pragma once
// What the chart-of-accounts window does to the database, free of widgets:
// the chart's queries by class and switch, the test for ledger postings on
// an account, the export and import of the chart and of the new chart, the
// opening of the new chart in the year of the change of charts, and the
// structure change that gives the chart and the ledger their mapping pair.

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace vrk::ado {
class Connection;
class Recordset;
} // namespace vrk::ado

namespace vrk::ledger::KontniPlanPodaci {

struct Upit
{
    QString sql;
    QVariantList params;
};

// The chart rows to show: a class limit (the accounts whose code begins with
// it; empty for the whole chart), all accounts or the active ones, or (not
// with all accounts) only accounts with ledger turnover, active or not.
Upit upitKontnogPlana(const QString& klasa, bool sva, bool samoSaPrometom);

// True when the general ledger has a line on the account.
bool imaKnjizenja(ado::Connection& con, const QString& konto);
QString porukaKnjizenja();

// The year of the change of charts: 2011 while the old chart is in use.
bool godinaNovogKontnogPlana(const QString& godina, bool noviKontniPlan);

// The files: the chart in the program folder, the new chart in the shared
// data folder; found in any letter case.
QString fajlKontnogPlana(const QString& programFolder);
QString fajlNovogKontnogPlana(const QString& putBaze);

// Writes the rows of the recordset, every column, as a persisted-XML rowset;
// an older file is replaced.  False with *why.
bool snimiXml(ado::Recordset& rs, const QString& putanja, QString* why = nullptr);

// Reads the file only to see it is a rowset; an error names the file and
// the line where it went wrong.
bool proveriXml(const QString& putanja, QString* why);

// The chart's import: optionally the accounts without ledger turnover
// deleted first, then the file's rows added (those already there skipped),
// in one transaction.  The file is read and every row checked before the
// deletion: a file without an account, or with a row that does not fit
// its columns, is refused naming the file, the table, the row and the
// value; a row the database refuses undoes the deletion too.  A file that
// adds nothing leaves the chart as it was.  The report of the copy is in
// ModSQLBuild::TekstPrenosa().
bool uveziKontniPlan(ado::Connection& con, const QString& putanja, bool obrisiBezPrometa, QString* why = nullptr);
// The new chart's import: its rows replaced by the file's, in one
// transaction, the file checked the same way first.
bool uveziNoviKontniPlan(ado::Connection& con, const QString& putanja, QString* why = nullptr);

// The opening of the new chart in the year of the change, when neither the
// table Kp11 nor a view of that name exists and its file does: Kp11 made,
// the file imported (when uvoz), the names' column widened where it is
// narrower than 150, and each old account's KontoNovi filled from the new
// account that names it its KontoStari.  One transaction: nothing of it
// stays when a step fails.
enum class NoviKp { Postoji, Napravljen, NemaFajla, Greska };
NoviKp otvoriNoviKontniPlan(ado::Connection& con, const QString& putBaze, bool uvoz, QString* why = nullptr);
bool postojiNoviKontniPlan(ado::Connection& con);

// The mapping pair KontoNovi / KontoStari added to KontniPlan and Promet
// where missing, KontoStari filled with the account; one transaction.
bool ModiStruKP(ado::Connection& con, QString* why = nullptr);

// The new chart holds an account of exactly that code (True when there is
// no new chart to check against).
bool PostojiUNovomKP(ado::Recordset* rsAcc, const QString& konto);
// Adds the account to the new chart with the old account's name, flags,
// bank account, and the old code as KontoStari; written at once.
bool prepisiUNoviKP(ado::Recordset& rsAcc, const QString& noviKonto, ado::Recordset& staroKonto);

} // namespace vrk::ledger::KontniPlanPodaci
