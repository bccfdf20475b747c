#include "db/TradeBookCopy.h"
#include "db/Views.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtCore/QStringList>

namespace vrk::db {

namespace {

// One line's amounts: In (received, at selling price plus value-only
// amounts), Out (issued) and D (discount on the issue), each taken to the
// cent half to even as every money value of the program.  A line without
// a discount or a value-only amount counts them as 0: left NULL they would
// drop the line's whole tax or receipt from the sums.
const QString kIn = QStringLiteral("(round_he(rs.Ulaz * rs.ProdCena, 2) + COALESCE(rs.IznosUlaz, 0))");
const QString kOut = QStringLiteral("round_he(rs.Izlaz * rs.ProdCena, 2)");
const QString kD = QStringLiteral("round_he(round_he(rs.Izlaz * rs.ProdCena, 2) * COALESCE(rs.Rabat, 0) / 100, 2)");
// Out less its discount, the discount not rounded before the subtraction.
const QString kNet = QStringLiteral("(round_he(rs.Izlaz * rs.ProdCena, 2) - round_he(rs.Izlaz * rs.ProdCena, 2) * "
                                    "COALESCE(rs.Rabat, 0) / 100)");

const QString kGroup = QStringLiteral("r.Objekat, r.U_Objekat, r.Broj, r.Protokol, r.Protokol1, r.Dokument, r.Datum, "
                                      "r.Partner, r.BrFakture, r.DatumFakture, r.Promena, rs.Tarifa, rs.Stopa");

const QString kDocGroup = QStringLiteral("k.Objekat, k.Protokol, k.Dokument, k.Datum, k.Partner, k.BrFakture, "
                                         "k.DatumFakture, k.Promena");

QString insertText(bool retail, bool oneDocument)
{
    QStringList s;
    s << QStringLiteral("INSERT INTO TrgKnjiga ( Objekat, Protokol, Dokument, Datum, Partner, FakturaDobavljaca, "
                        "DatumFakture, Promena, ZaduzenjeBezPdv, Popust, Zaduzenje, RazduzenjeBezPdv, Pazar%1 ) ")
             .arg(oneDocument ? QStringLiteral(", RedBroj") : QString());
    // Wholesale rows are kept without VAT: the book's charge and takings add it.
    s << QStringLiteral("SELECT %1, SUM(k.Zaduzenje), SUM(k.RabatIz), %2, SUM(k.Razduzenje), %3%4")
             .arg(kDocGroup,
                  retail ? QStringLiteral("SUM(k.Zaduzenje - k.RabatSaPdvIz)")
                         : QStringLiteral("SUM(k.Zaduzenje + k.PorezUlaz - k.RabatSaPdvIz)"),
                  retail ? QStringLiteral("SUM(k.Razduzenje - k.RabatIz)")
                         : QStringLiteral("SUM(k.Razduzenje - k.RabatIz + k.PorezIzlaz)"),
                  oneDocument ? QStringLiteral(", CAST(? AS INTEGER)") : QString());
    s << QStringLiteral("FROM %1 AS k ").arg(kepuViewName(retail));
    // NOT EXISTS rather than NOT IN: one trade-book row without a posting
    // key would otherwise keep every document out.
    s << QStringLiteral("WHERE %1 AND NOT EXISTS (SELECT 1 FROM TrgKnjiga t WHERE t.Protokol = k.Protokol) ")
             .arg(oneDocument ? QStringLiteral("k.Protokol = CAST(? AS INTEGER)") : QStringLiteral("k.Objekat = ?"));
    s << QStringLiteral("GROUP BY ") + kDocGroup + u' ';
    s << QStringLiteral("ORDER BY k.Objekat, k.Datum, k.Dokument");
    return s.join(u'\n');
}

// The named parameter (with or without its '@'), else the one at that place.
QVariant argument(const ado::ProcedureCall& call, const QString& name, int position)
{
    QVariant v = call.value(name);
    if (v.isNull())
        v = call.value(u'@' + name);
    if (v.isNull() && position < call.parameters.size()) {
        const ado::Parameter& p = call.parameters.at(position);
        if (p.name.isEmpty() || p.name.startsWith(u'?'))
            p.typedValue(v);
    }
    return v;
}

ado::Procedure wholeLocation(bool retail)
{
    return [retail](ado::ProcedureCall& call) {
        return kepuPrepis(call.connection, retail, argument(call, QStringLiteral("Obj"), 0).toString(), &call.rowsAffected);
    };
}

ado::Procedure oneDocument(bool retail)
{
    return [retail](ado::ProcedureCall& call) {
        return kepuPrepis1Dok(call.connection, retail, argument(call, QStringLiteral("Prot"), 0).toInt(),
                              argument(call, QStringLiteral("RedBr"), 1).toInt(), &call.rowsAffected);
    };
}

const bool g_registered = [] {
    registerTradeBookProcedures();
    return true;
}();

} // namespace

QString kepuViewName(bool retail)
{
    return retail ? QStringLiteral("kepuRobnoMP") : QStringLiteral("kepuRobno");
}

QString kepuViewSelect(bool retail)
{
    QStringList s;
    QStringList cols{kGroup,
                     QStringLiteral("SUM(%1) AS Zaduzenje").arg(kIn),
                     QStringLiteral("SUM(%1) AS Razduzenje").arg(kOut),
                     QStringLiteral("SUM(%1) AS RabatIz").arg(kD)};
    if (retail) {
        // Retail prices include VAT: the tax is the part of the amount it holds.
        cols << QStringLiteral("SUM(%1) AS RabatSaPdvIz").arg(kD)
             << QStringLiteral("SUM(round_he(%1 * rs.Stopa / (100 + rs.Stopa), 2)) AS PorezUlaz").arg(kIn)
             << QStringLiteral("SUM(round_he(%1 * rs.Stopa / (100 + rs.Stopa), 2)) AS PorezIzlaz").arg(kNet)
             // Marks the current definition, so an older view is known and replaced.
             << QStringLiteral("'1' AS TmpTest");
    } else {
        cols << QStringLiteral("SUM(round_he(%1 * (1 + rs.Stopa / 100), 2)) AS RabatSaPdvIz").arg(kD)
             << QStringLiteral("SUM(round_he(%1 * rs.Stopa / 100, 2)) AS PorezUlaz").arg(kIn)
             << QStringLiteral("SUM(round_he(%1 * rs.Stopa / 100, 2)) AS PorezIzlaz").arg(kNet);
    }
    s << QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + u' ';
    s << QStringLiteral("FROM Robno AS r INNER JOIN RobnoStavke AS rs ON r.Protokol = rs.Protokol ");
    s << QStringLiteral("WHERE r.Objekat IN (Select Objekat From Objekat Where Tip = %1) ").arg(retail ? 3 : 2);
    s << QStringLiteral("GROUP BY ") + kGroup;
    return s.join(u'\n');
}

bool kreirajKepuView(ado::Connection& con, bool retail, QString* why)
{
    if (ModSQLBuild::KreirajView(kepuViewName(retail), kepuViewSelect(retail), &con))
        return true;
    if (why) {
        *why = con.lastErrorText();
        if (why->isEmpty())
            *why = QStringLiteral("Pogled %1 nije napravljen.").arg(kepuViewName(retail));
    }
    return false;
}

bool kepuPrepis(ado::Connection& con, bool retail, const QString& objekat, qint64* rows)
{
    return con.execute(insertText(retail, false), {objekat}, rows);
}

bool kepuPrepis1Dok(ado::Connection& con, bool retail, int protokol, int redBroj, qint64* rows)
{
    return con.execute(insertText(retail, true), {redBroj, protokol}, rows);
}

void registerTradeBookProcedures()
{
    ado::ProcedureRegistry::add(QStringLiteral("kepuPrepisVP"), wholeLocation(false));
    ado::ProcedureRegistry::add(QStringLiteral("kepuPrepisMP"), wholeLocation(true));
    ado::ProcedureRegistry::add(QStringLiteral("kepuPrepisVP1Dok"), oneDocument(false));
    ado::ProcedureRegistry::add(QStringLiteral("kepuPrepisMP1Dok"), oneDocument(true));
}

} // namespace vrk::db
