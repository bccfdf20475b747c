/*
 * Builds the account card query from shared text parts and runs it with bound values behind two
 * procedure names. karticaDoValute puts the column list, the joined tables and the sort order
 * around its own conditions, and returns what the procedure call's select gives. The column table
 * describes the same twenty columns, in the same order, as the SELECT list, so the two must change
 * together. The routine can be reached by name once registruj() has run.
 */
#include "ledger/reports/KarticaProcedure.h"

#include "platform/ado/Command.h"
#include "platform/ado/DataType.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtCore/QDateTime>

namespace vrk::ledger::KarticaProcedure {

const QList<Kolona>& kolone()
{
    using T = ado::DataType;
    const int t = int(T::VarWChar), m = int(T::Currency), d = int(T::DBDate), c = int(T::Integer);
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Text columns carry a width, the others 0.
    static const QList<Kolona> k{
        {QStringLiteral("Nalog"), t, 6},       {QStringLiteral("Datum"), d, 0},
        {QStringLiteral("VP"), c, 0},          {QStringLiteral("Rj"), t, 3},
        {QStringLiteral("Dokument"), t, 30},   {QStringLiteral("Duguje"), m, 0},
        {QStringLiteral("Potrazuje"), m, 0},   {QStringLiteral("Saldo1"), m, 0},
        {QStringLiteral("Valuta"), d, 0},      {QStringLiteral("Opis"), t, 100},
        {QStringLiteral("Konto"), t, 10},      {QStringLiteral("Partner"), t, 6},
        {QStringLiteral("Izvod"), t, 20},      {QStringLiteral("Protokol"), c, 0},
        {QStringLiteral("NazivKonta"), t, 150}, {QStringLiteral("NazivFirme"), t, 100},
        {QStringLiteral("Pozivni"), t, 5},     {QStringLiteral("Telefon"), t, 30},
        {QStringLiteral("Mobilni"), t, 30},    {QStringLiteral("ZiroRacun"), t, 30}};
    return k;
}

QString kolonePrometa()
{
    // Stops before FROM, which the user of the text adds. The chart's Opis needs the alias
    // NazivKonta because the ledger line has an Opis too.
    return QStringLiteral("SELECT Promet.Nalog AS Nalog, Promet.Datum AS Datum, Promet.Promena AS VP, Promet.Rj AS Rj, "
                          "Promet.Dokument AS Dokument, Promet.Duguje AS Duguje, Promet.Potrazuje AS Potrazuje, "
                          "Promet.Duguje - Promet.Potrazuje AS Saldo1, Promet.Valuta AS Valuta, Promet.Opis AS Opis, "
                          "Promet.Konto AS Konto, Promet.Partner AS Partner, Promet.Izvod AS Izvod, "
                          "Promet.Protokol AS Protokol, KontniPlan.Opis AS NazivKonta, "
                          "Partneri.NazivFirme AS NazivFirme, Partneri.Pozivni AS Pozivni, "
                          "Partneri.Telefon AS Telefon, Partneri.Mobilni AS Mobilni, Partneri.ZiroRacun AS ZiroRacun");
}

QString izvor()
{
    // Left joins keep a line whose account is not in the chart or which has no partner; the joined
    // names are then NULL.
    return QStringLiteral("(Promet LEFT JOIN KontniPlan ON Promet.Konto = KontniPlan.Konto) "
                          "LEFT JOIN Partneri ON Promet.Partner = Partneri.Partner");
}

QString poredak()
{
    // The leading space lets the text be appended straight after a condition.
    return QStringLiteral(" ORDER BY Promet.Konto, Promet.Partner NULLS FIRST, Promet.Datum, "
                          "Promet.Dokument NULLS FIRST, Promet.Nalog, Promet.RedBroj");
}

namespace {

// Every line of the account (and partner) posted up to the day and due up
// to the limit; a line without a due date counts as due on 1 January 2000.
bool karticaDoValute(ado::ProcedureCall& call)
{
    const QString konto = call.value(QStringLiteral("@Konto")).toString().trimmed();
    const QString partner = call.value(QStringLiteral("@Partner")).toString().trimmed();
    const QDate doDatuma = QDate::fromString(call.value(QStringLiteral("@DoDatuma")).toString(), Qt::ISODate);
    const QDate doValute = QDate::fromString(call.value(QStringLiteral("@DoValute")).toString(), Qt::ISODate);
    QString sql = kolonePrometa() + QStringLiteral(" FROM ") + izvor() + QStringLiteral(" WHERE Promet.Konto = ?");
    QVariantList v{konto};
    if (!partner.isEmpty()) {
        sql += QStringLiteral(" AND Promet.Partner = ?");
        v << partner;
    }
    sql += QStringLiteral(" AND Promet.Datum <= ? AND COALESCE(Promet.Valuta, ?) <= ?");
    // The day ends at 23:59:59 so that lines with a time of day on the last day still count. A
    // missing or unreadable date becomes 31 December 2090, which in practice means no limit.
    v << QDateTime(doDatuma.isValid() ? doDatuma : QDate(2090, 12, 31), QTime(23, 59, 59)) << QDate(2000, 1, 1)
      << (doValute.isValid() ? doValute : QDate(2090, 12, 31));
    return call.select(sql + poredak(), v);
}

} // namespace

void registruj()
{
    ado::ProcedureRegistry::add(QStringLiteral("KarticaKupacaVal"), &karticaDoValute);
    // One routine serves both names, since the account passed in the call decides whose card it
    // is.
    ado::ProcedureRegistry::add(QStringLiteral("KarticaDobavljacaVal"), &karticaDoValute);
}

} // namespace vrk::ledger::KarticaProcedure
