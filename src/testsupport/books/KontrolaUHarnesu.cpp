// Compiled into every test executable that links the books check: installs
// the check the harness runs after each test function (KontrolaPosleTesta.h).
#include "checks/KontrolaKnjiga.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/session/Sesija.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "testsupport/KontrolaPosleTesta.h"

#include <QtCore/QDate>
#include <QtSql/QSqlQuery>

namespace {

// The tables the checks read: a database without all of them holds no
// whole firm-year (a test of one table, of the system database).
bool celaGodina(vrk::ado::Connection& con)
{
    static const char* const tabele[] = {"Promet",  "tPromet",      "tPrometBr", "Robno",    "RobnoStavke",
                                         "Popis0",  "Izlaz0",       "ira",       "ura",      "Tarife",
                                         "UplateKup", "UplateDob",  "KontniPlan", "Objekat", "Pazari",
                                         "TrgKnjiga", "Stanje",     "Blagajne",  "Blagajne0", "Verzija",
                                         "VrstePromena"};
    QString sql;
    for (const char* t : tabele)
        sql += (sql.isEmpty() ? QString() : QStringLiteral(" UNION ALL "))
               + QStringLiteral("SELECT 1 FROM %1 WHERE 1 = 0").arg(QLatin1String(t));
    QSqlQuery q;
    const bool ok = con.select(q, sql);
    con.clearErrors();
    return ok;
}

// Whether any book holds a row: empty books agree, and most test
// functions leave the working tables as the template made them.
bool imaKnjiga(vrk::ado::Connection& con)
{
    static const char* const knjige[] = {"Promet", "tPromet", "tPrometBr", "RobnoStavke", "ira", "ura",
                                         "UplateKup", "UplateDob", "Stanje", "TrgKnjiga", "Blagajne0"};
    QString sql;
    for (const char* t : knjige)
        sql += (sql.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral(" + "))
               + QStringLiteral("(SELECT COUNT(*) FROM (SELECT 1 FROM %1 LIMIT 1) x)").arg(QLatin1String(t));
    const QVariant n = con.scalar(sql);
    con.clearErrors();
    return !n.isValid() || n.toInt() > 0;
}

QStringList razlike(vrk::ado::Connection& con)
{
    using namespace vrk;
    if (!celaGodina(con) || !imaKnjiga(con)) return {};
    const auto& s = app::appState();
    const QString godina = s.Godina.trimmed().isEmpty() ? QString::number(QDate::currentDate().year()) : s.Godina;
    checks::PodesavanjaKnjiga p;
    QString why;
    // The settings the run's postings used, once a session loaded them; the
    // chart's own defaults before any did.
    if (!app::konta().KontoMagacin.isEmpty()) {
        p = checks::podesavanjaSesije();
    } else if (!checks::procitajPodesavanja(con, nullptr, s.SifraFirme, godina, {}, &p, &why)) {
        return {why};
    }
    QVector<checks::RazlikaKnjiga> r;
    const bool procitano = checks::proveriKnjige(con, s.SifraFirme, godina, p, &r, &why);
    QStringList out;
    // A document waiting for its posting to the ledger is no disagreement.
    for (const checks::RazlikaKnjiga& x : std::as_const(r))
        if (!x.cekaKnjizenje) out << x.opis;
    // A fixture of an older schema (a column the checks read is missing)
    // holds no firm-year of this program's books: the upgrade tests.
    if (!procitano && !why.contains(QLatin1String("column"), Qt::CaseInsensitive)) out << why;
    return out;
}

QStringList kontrola(const QString& spec, vrk::ado::Connection* radna)
{
    using namespace vrk;
    // The session's own connection: what it holds is what the function did.
    if (radna) return razlike(*radna);
    // A connection of its own: what the function left committed is what is
    // read, whatever the test's own connection still holds open.
    ado::Connection con;
    if (!con.open(spec)) return {QStringLiteral("baza se ne otvara: %1").arg(con.lastErrorText())};
    return razlike(con);
}

// The headless session tells the harness which firm-year it opened.
void posmatrajSesiju(bool otvorena, vrk::ado::Connection& radna, const QString& konekcija)
{
    if (otvorena)
        vrk::testsupport::sesijaOtvorena(radna, konekcija);
    else
        vrk::testsupport::sesijaSeZatvara(radna, konekcija);
}

[[maybe_unused]] const bool kontrolaPostavljena = (vrk::testsupport::postaviKontroluKnjiga(&kontrola),
                                                   vrk::app::postaviPosmatracaSesije(&posmatrajSesiju), true);

} // namespace
