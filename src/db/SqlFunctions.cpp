#include "db/SqlFunctions.h"
#include "platform/ado/Connection.h"

namespace vrk::db {

namespace {

// round_he(value, decimals) rounds half to even, as Money does in C++: the
// server's ROUND rounds half away from zero, so an amount computed in SQL
// would differ by a cent from the same amount computed in the program.
// Fewer than 0 decimals count as 0, as in the program.  A tie is a value
// whose scaled remainder modulo 2 is exactly one half: its truncation is
// then even and stays; every other value rounds as ROUND does.
//
// The functions are not declared STRICT: the planner never inlines a strict
// SQL function whose body holds a CASE, and a call that is not inlined costs
// several times the arithmetic (a report rounding every line of a table pays
// it per line).  Inlined, the body becomes part of the statement.  A NULL
// still gives NULL: a NULL value passes through trunc and round, and a NULL
// count of decimals is kept as NULL (GREATEST would have made it 0).
QString roundHalfEvenOf(const QString& value)
{
    const QString d = QStringLiteral("CASE WHEN d < 0 THEN 0 ELSE d END");
    return QStringLiteral("CASE WHEN abs(mod(%1 * (10::numeric ^ %2), 2)) = 0.5 "
                          "THEN trunc(%1, %2) ELSE round(%1, %2) END")
        .arg(value, d);
}

// The bodies between the $$ marks, which is also what the catalog keeps of
// them: a book holding any other body gets the current one.
QString numericBody()
{
    return QStringLiteral(" SELECT %1 ").arg(roundHalfEvenOf(QStringLiteral("v")));
}

// A double (quantity times price) is read on its 15 significant digits,
// which is what the cast to numeric does, so that 2.345 held as
// 2.34499999... rounds as 2.345 on both databases.  The cast prints and
// parses the value, so most doubles take the program's shorter way, with
// its bounds (see roundHalfEven): below 1e12 scaled, a fraction more than
// 1e-2 from one half rounds the same from the binary product, and the
// quotient of two exact doubles is the correctly rounded value the cast back
// gives.  The bound is tested on the value before it is scaled, so that no
// product overflows, and it fails for a null, an infinity and a NaN (which
// the server orders above every number): they take the cast.  Adding zero
// turns a -0 into the 0 the cast gives.
QString doubleBody()
{
    const QString s = QStringLiteral("(v * 10::double precision ^ d)");
    const QString fast = QStringLiteral("d >= 0 AND d <= 9 AND abs(v) < 1e12::double precision / 10::double precision ^ d "
                                        "AND abs(%1 - floor(%1) - 0.5::double precision) > 1e-2::double precision")
                             .arg(s);
    return QStringLiteral(" SELECT CASE WHEN %1 THEN floor(%2 + 0.5::double precision) / 10::double precision ^ d "
                          "+ 0::double precision ELSE CAST(%3 AS double precision) END ")
        .arg(fast, s, roundHalfEvenOf(QStringLiteral("CAST(v AS numeric)")));
}

QString roundHalfEvenNumeric()
{
    return QStringLiteral("CREATE OR REPLACE FUNCTION round_he(v numeric, d integer) RETURNS numeric "
                          "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$%1$$")
        .arg(numericBody());
}

QString roundHalfEvenDouble()
{
    return QStringLiteral("CREATE OR REPLACE FUNCTION round_he(v double precision, d integer) "
                          "RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$%1$$")
        .arg(doubleBody());
}

// Both functions in their current form; a book made with an earlier form
// (strict, or without the shorter way) gets them replaced: same answers,
// only quicker.
bool present(ado::Connection& con)
{
    const QVariant v = con.scalar(
        QStringLiteral("SELECT COUNT(*) = 2 FROM pg_proc WHERE NOT proisstrict AND "
                       "((oid = to_regprocedure('round_he(numeric,integer)') AND prosrc = ?) OR "
                       "(oid = to_regprocedure('round_he(double precision,integer)') AND prosrc = ?))"),
        {numericBody(), doubleBody()});
    return v.isValid() && v.toBool();
}

} // namespace

bool ensureSqlFunctions(ado::Connection& con, QString* why)
{
    if (con.dialect() != ado::Dialect::Postgres || present(con))
        return true;
    ado::Transaction tr(con);
    const bool ok = tr.isActive() && con.execute(roundHalfEvenNumeric()) && con.execute(roundHalfEvenDouble())
                    && tr.commit();
    if (!ok && why)
        *why = QStringLiteral("Funkcija round_he nije napravljena: ") + con.lastErrorText();
    return ok;
}

} // namespace vrk::db
