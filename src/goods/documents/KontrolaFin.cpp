/*
 * Compares the goods documents of a location with the ledger lines of an account and prints the
 * differences. KontrolaFin works in three passes over one result: goods documents missing from
 * Promet and Promet lines missing from Robno go to tabela1, and documents whose amounts differ
 * beyond the tolerance go to tabela2. The third pass calls a stored procedure by the name under
 * which registrujSpUporediRobnoGK registers uporedi, which reads the view SumaRobnihDok. All
 * passes add to the same two totals, signed as goods minus ledger, and StampajKontroluFin lays out
 * the filled result.
 */
#include "goods/documents/KontrolaFin.h"
#include "db/SirinaObjekta.h"

#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "db/Views.h"
#include "db/Vrednosti.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "reports/engine/TableDocument.h"

#include <QtCore/QDateTime>
#include <QtGui/QFontDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

const QString kSuma = QStringLiteral("SumaRobnihDok");

// One document's line values as the stock counts them: each line to the
// fourth decimal before it is summed.
QString sumaUlaza(const QString& s)
{
    // Rounding inside the sum matters: two lines of 1.5 at 0.33333 give 0.5000 each and 1.0000
    // together, where rounding afterwards would start from 0.99999. IznosUlaz is added on top as
    // an amount of its own, not multiplied by the price.
    return QStringLiteral("SUM(round_he(COALESCE(%1.Ulaz, 0) * COALESCE(%1.Cena, 0), 4)) + SUM(COALESCE(%1.IznosUlaz, 0))")
        .arg(s);
}
QString sumaIzlaza(const QString& s)
{
    return QStringLiteral("SUM(round_he(COALESCE(%1.Izlaz, 0) * COALESCE(%1.Cena, 0), 4))").arg(s);
}

// Text of the view, one row per document with its location's account. The sums keep their decimals
// here; uporedi rounds them to two when it compares.
QString sumaRobnihDokSql()
{
    return QStringLiteral("SELECT Robno.Objekat, Objekat.Konto, Robno.Dokument, Robno.Protokol, Robno.Promena, "
                          "Robno.Datum, Robno.Partner, %1 AS Ulazi, %2 AS Izlazi "
                          "FROM RobnoStavke LEFT JOIN Robno ON Robno.Protokol = RobnoStavke.Protokol "
                          "LEFT JOIN Objekat ON Robno.Objekat = Objekat.Objekat "
                          "GROUP BY Robno.Objekat, Objekat.Konto, Robno.Dokument, Robno.Protokol, Robno.Promena, "
                          "Robno.Datum, Robno.Partner")
        .arg(sumaUlaza(QStringLiteral("RobnoStavke")), sumaIzlaza(QStringLiteral("RobnoStavke")));
}

bool uporedi(ado::ProcedureCall& p)
{
    // Takes a parameter under its first name and falls back to the second when the first was not
    // passed. KontrolaFin passes the names without the @ sign.
    auto param = [&p](const char* a, const char* b) {
        const QVariant v = p.value(QLatin1String(a));
        return v.isValid() ? v : p.value(QLatin1String(b));
    };
    const QVariant objekat = param("pObjekat", "@Objekat");
    const Money toler = MojModul::NzIznos(param("pmToler", "@mToler"));
    // The goods sum is rounded to two decimals before the ledger amount is taken off: 100.004
    // against 99.99 differs by 0.01, which a tolerance of 0.01 still accepts because the test is
    // strictly greater. A document with no matching ledger row has null differences, which fail
    // both tests, so it is not listed here.
    const QString sql = QStringLiteral(
        "SELECT s.Objekat, s.Konto, s.Dokument, s.Protokol, s.Datum, round_he(s.Ulazi, 2) AS Ulazi, "
        "round_he(s.Izlazi, 2) AS Izlazi, g.Duguje, g.Potrazuje, "
        "round_he(round_he(s.Ulazi, 2) - g.Duguje, 4) AS RazlikaUlaz, "
        "round_he(round_he(s.Izlazi, 2) - g.Potrazuje, 4) AS RazlikaIzlaz "
        "FROM SumaRobnihDok s LEFT JOIN Promet g ON g.Konto = s.Konto AND g.Protokol = s.Protokol AND g.RJ = s.Objekat "
        "WHERE s.Objekat = ? AND (ABS(round_he(round_he(s.Ulazi, 2) - g.Duguje, 4)) > ? "
        "OR ABS(round_he(round_he(s.Izlazi, 2) - g.Potrazuje, 4)) > ?) ORDER BY s.Protokol");
    // The tolerance as a plain number: compared with a computed value, a
    // bound decimal text would compare as text on the embedded database.
    const QVariantList v = {objekat, toler.toDouble(), toler.toDouble()};
    // The view is created on first use and afterwards taken as it stands, so a change to
    // sumaRobnihDokSql does not reach a database that already has it.
    if (!MojModul::PostojiTabela(kSuma, &p.connection)
        && !ModSQLBuild::KreirajView(kSuma, sumaRobnihDokSql(), &p.connection))
        return false;
    return p.select(sql, v);
}

QString iznos2(const QVariant& v)
{
    return MojModul::ZaokruziIznos(MojModul::NzIznos(v), 2).toString(2);
}

QString datum(const QVariant& v)
{
    return v.toDate().toString(app::opcije().FormatDatuma);
}

// A statement that ran out of time runs again without a time limit.
bool upit(ado::Connection& c, QSqlQuery& q, const QString& sql, const QVariantList& v)
{
    if (c.select(q, sql, v))
        return true;
    // HYT00 is the SQLSTATE for an expired timeout. Any other failure returns at once with its
    // errors kept for the caller; only a timeout clears them and tries once more.
    if (c.errors().isEmpty() || c.errors().first().sqlState != QLatin1String("HYT00"))
        return false;
    c.clearErrors();
    c.setCommandTimeout(0);
    return c.select(q, sql, v);
}

// Text that gives no valid date becomes a null typed as date and time. As a bound of BETWEEN such
// a null matches no row.
QVariant datumIliNull(const QString& t)
{
    // The dialog hands the date back in the program's format, whose year may
    // have two digits; the one reading of typed dates takes every form.
    const QDate d = MojModul::NzDatum(t.trimmed());
    // At the start of the day, as the documents' dates are stored.
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime));
}

} // namespace

void registrujSpUporediRobnoGK()
{
    ado::ProcedureRegistry::add(QStringLiteral("spUporediRobnoGK"), uporedi);
}

bool KontrolaFin(ado::Connection& c, const KontrolaFinUslovi& u, KontrolaFinNalaz& n)
{
    // The result is emptied first, so one object can serve repeated runs. A later pass that fails
    // leaves the rows of the earlier ones in it, so the contents are complete only when the
    // function returns true.
    n = KontrolaFinNalaz();
    // The column that pairs the two sides in the first two passes. It is put into the SQL text
    // itself, so it must stay one of these fixed names and not come from input.
    const QString kljuc = u.po == 1 ? QStringLiteral("Protokol") : QStringLiteral("Dokument");

    // Section 1: goods documents the ledger does not know.
    QStringList uslovi;
    // Values are bound by position: each condition with a question mark must add its values here
    // in the same order as it joins uslovi.
    QVariantList v;
    if (!u.objekat.isEmpty()) {
        uslovi << QStringLiteral("Robno.Objekat = ?");
        v << u.objekat;
    }
    // The end date is read only when a start date is given; an empty end then means today.
    if (!u.odDatuma.isEmpty()) {
        uslovi << QStringLiteral("Robno.Datum BETWEEN ? AND ?");
        v << datumIliNull(u.odDatuma)
          << (u.doDatuma.isEmpty() ? QVariant(QDateTime(QDate::currentDate(), QTime(0, 0))) : datumIliNull(u.doDatuma));
    }
    uslovi << QStringLiteral("NOT EXISTS (SELECT 1 FROM Promet p WHERE p.%1 = Robno.%1)").arg(kljuc);
    QSqlQuery q;
    // The inner join leaves out documents that have no lines.
    if (!upit(c, q,
              QStringLiteral("SELECT Robno.Objekat, Robno.Dokument, Robno.Datum, Robno.Protokol, %1 AS Ulazi, "
                             "%2 AS Izlazi FROM Robno INNER JOIN RobnoStavke s ON Robno.Protokol = s.Protokol "
                             "WHERE %3 GROUP BY Robno.Objekat, Robno.Dokument, Robno.Datum, Robno.Partner, "
                             "Robno.Protokol ORDER BY Robno.Objekat, Robno.Datum, Robno.Dokument")
                  .arg(sumaUlaza(QStringLiteral("s")), sumaIzlaza(QStringLiteral("s")),
                       uslovi.join(QStringLiteral(" AND "))),
              v))
        return false;
    while (q.next()) {
        const QString ul = iznos2(q.value(4)), iz = iznos2(q.value(5));
        // With nothing in the ledger, debit and credit are 0 and the differences equal the goods
        // amounts.
        n.tabela1 << QStringList{q.value(1).toString(), datum(q.value(2)), q.value(3).toString(), ul, iz,
                                 QStringLiteral("0"), QStringLiteral("0"), ul, iz};
        // The totals take the amounts before rounding to two decimals: two documents of 10.004
        // show as 10.00 each but add up to 20.008.
        n.ukupnoUlaz += MojModul::NzIznos(q.value(4));
        n.ukupnoIzlaz += MojModul::NzIznos(q.value(5));
    }
    q.finish();

    // Section 2: ledger lines on the account without a goods document.
    if (!upit(c, q,
              QStringLiteral("SELECT RJ AS Objekat, Dokument, Datum, Protokol, Duguje, Potrazuje FROM Promet "
                             "WHERE Konto = ? AND NOT EXISTS (SELECT 1 FROM Robno r WHERE r.%1 = Promet.%1) "
                             "ORDER BY Konto, Datum, Dokument")
                  .arg(kljuc),
              {u.konto}))
        return false;
    bool prvi = true;
    while (q.next()) {
        if (prvi) {
            // Two empty rows and a caption row part the second group from the first. They are
            // added at the first ledger line found, so an empty group leaves no trace in the
            // table.
            n.tabela1 << QStringList() << QStringList() << QStringList{QStringLiteral("gk"), QStringLiteral("robno")};
            prvi = false;
        }
        const Money d = MojModul::NzIznos(q.value(4)), p = MojModul::NzIznos(q.value(5));
        const Money d2 = MojModul::ZaokruziIznos(d, 2), p2 = MojModul::ZaokruziIznos(p, 2);
        // Here the goods side is 0, so the differences are the negated ledger amounts: a debit of
        // 50 shows as -50.00 and lowers ukupnoUlaz by 50.
        n.tabela1 << QStringList{q.value(1).toString(), datum(q.value(2)), q.value(3).toString(), QStringLiteral("0"),
                                 QStringLiteral("0"), d2.toString(2), p2.toString(2), (-d2).toString(2),
                                 (-p2).toString(2)};
        n.ukupnoUlaz -= d;
        n.ukupnoIzlaz -= p;
    }
    q.finish();

    // Section 3: the values that differ, from the database's routine.
    ado::Command cmd(&c, QStringLiteral("spUporediRobnoGK"), ado::CommandType::StoredProcedure);
    MojModul::BrisiParametre(cmd);
    MojModul::ParamAdd(cmd, int(ado::DataType::VarWChar), u.konto, QStringLiteral("pKonto"), 10);
    MojModul::ParamAdd(cmd, int(ado::DataType::VarWChar), u.objekat, QStringLiteral("pObjekat"), db::kSirinaObjekta);
    MojModul::ParamAdd(cmd, int(ado::DataType::Currency), QVariant::fromValue(u.tolerancija), QStringLiteral("pmToler"));
    // The same single retry after a timeout as in upit, written out because upit takes SQL text
    // and not a command.
    if (!cmd.select(q)) {
        if (c.errors().isEmpty() || c.errors().first().sqlState != QLatin1String("HYT00"))
            return false;
        c.clearErrors();
        c.setCommandTimeout(0);
        if (!cmd.select(q))
            return false;
    }
    while (q.next()) {
        // Columns are read by position, so this depends on the SELECT order in uporedi. Date (4)
        // goes before Protokol (3) to suit the printed headings, and columns 5 to 10 follow as
        // goods amounts, ledger amounts and differences, nine cells in all.
        QStringList red{q.value(2).toString(), datum(q.value(4)), q.value(3).toString()};
        for (int i = 5; i <= 10; ++i)
            red << MojModul::NzIznos(q.value(i)).toString(2);
        n.tabela2 << red;
        n.ukupnoUlaz += MojModul::NzIznos(q.value(9));
        n.ukupnoIzlaz += MojModul::NzIznos(q.value(10));
    }
    return true;
}

void StampajKontroluFin(reports::TableDocument& d, const KontrolaFinNalaz& n, const QString& objekat,
                        const QString& konto)
{
    const QString trazeni = QStringLiteral("Courier New CE");
    d.font.name = QFontDatabase::hasFamily(trazeni) ? trazeni : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    d.font.size = 8;
    // Copied after name and size are set, so that the header gets both.
    d.headerFont = d.font;
    d.header = QStringLiteral("Pregled dokumenata Robnog koji ne postoje u Glavnoj Knjizi");
    d.footer = QStringLiteral("Objekat: ") + objekat + QStringLiteral("|Konto: ") + konto;
    d.start();
    // One entry per column, nine as in glave and in the full rows of both tables; a new column has
    // to be added in all of these places.
    const QString format = QStringLiteral("<1200|<1200|<1100|>1100|>1100|>1100|>1100|>1300|>1300");
    const QStringList glave = QStringLiteral("Dokument|Datum|Protokol|Ulazi| Izlazi|Duguje|Potrazuje|Raz. Ulaz|Raz. Izlaz")
                                  .split(u'|');
    d.addTable(d.table(format, glave, n.tabela1));
    d.paragraph(QString());
    d.paragraph(QStringLiteral("Razlike u iznosima Robno - Glavna Knjiga"));
    d.addTable(d.table(format, glave, n.tabela2));
    auto f = [](Money m) { return MojModul::PoravnajBroj(m.toDouble(), QStringLiteral("#,##0.00"), 15); };
    // The totals form a table of a single right-aligned column across the printable width, with
    // both amounts in one cell parted by a tab.
    reports::TableDocument::Table ukupno =
        d.table(QStringLiteral(">") + QString::number(d.printableWidth()), {},
                {{QStringLiteral("Ukupna razlika: ") + f(n.ukupnoUlaz) + u'\t' + f(n.ukupnoIzlaz) + QStringLiteral("    ")}});
    d.addTable(ukupno);
    d.paragraph(QString());
    d.end();
}

} // namespace vrk::goods
