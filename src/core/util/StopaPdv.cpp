#include "core/util/StopaPdv.h"
#include "core/session/AppState.h"
#include "core/settings/OptionReader.h"
#include "core/session/StartServices.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/StrukturaBaze.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace Module1 {

namespace {

enum class Lookup { Found, Missing, Failed };

Lookup lookup(vrk::ado::Connection& con, const QString& tarifa, const QDateTime& day, vrk::Money& rate)
{
    // A rate without an end date is valid for good.  With several rows over
    // one day the latest start answers.
    QSqlQuery q;
    if (!con.select(q,
                    QStringLiteral("SELECT Stopa FROM TarifeStope WHERE DatumOd <= ? AND (DatumDo IS NULL OR DatumDo >= ?) "
                                   "AND Tarifa = ? ORDER BY DatumOd DESC"),
                    {day, day, tarifa}))
        return con.lastErrorKind() == vrk::ado::ErrorKind::MissingTable ? Lookup::Missing : Lookup::Failed;
    rate = vrk::Money();
    if (q.next() && !q.value(0).isNull())
        rate = vrk::app::readAmount(q.value(0).toString()).value_or(vrk::Money());
    return Lookup::Found;
}

} // namespace

vrk::Money DajStopuPdv(const QString& tarifa, const QDateTime& datum, bool* ok)
{
    if (ok)
        *ok = true;
    const QString godina = vrk::app::appState().Godina;
    // The working year decides, not the year of the date.
    if (godina < QLatin1String("2013")) {
        if (tarifa == QLatin1String("P1"))
            return vrk::Money::fromInt(17);
        if (tarifa == QLatin1String("P2"))
            return vrk::Money::fromInt(7);
        return vrk::Money();
    }
    if (!datum.isValid() || datum.date().isNull())
        return vrk::Money();
    vrk::ado::Connection* con = vrk::db::runState().conBaza;
    auto failed = [&](const QString& text) {
        MojModul::PrijaviGresku(QStringLiteral("Module1.DajStopuPdv"), 0,
                                QStringLiteral("Stopa PDV za tarifu %1 nije pročitana. %2").arg(tarifa, text), true, true,
                                con);
        if (ok)
            *ok = false;
        return vrk::Money();
    };
    if (!con || !con->ensureOpen())
        return failed(QStringLiteral("Veza sa radnom bazom nije otvorena."));
    const QDateTime day(datum.date(), QTime(0, 0));
    vrk::Money rate;
    Lookup r = lookup(*con, tarifa, day, rate);
    if (r == Lookup::Missing) {
        // The dated rates are made once, from the tariff list.
        con->clearErrors();
        // The check reports its own failure (log and message).
        if (!vrk::db::StrukturaBaze::Proveri(*con, godina, QStringLiteral("KreirajTabeluTarifeStope"))) {
            if (ok)
                *ok = false;
            return vrk::Money();
        }
        r = lookup(*con, tarifa, day, rate);
    }
    if (r != Lookup::Found)
        return failed(con->lastErrorText());
    return rate;
}

} // namespace Module1
