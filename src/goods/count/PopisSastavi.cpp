// The merge of two counts, the routine the editor calls as the database
// procedure dbo.PopisSastavi.  The second count's lines follow the first
// count's lines, numbered on after its highest line, each line as it was
// (a repeated article stays on two lines, as a merge of two rooms' lists
// is expected to); the second header goes.
#include "goods/count/PopisPodaci.h"

#include "db/Vrednosti.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

struct Zaglavlje
{
    QString objekat;
    bool knjizen = false;
};

std::optional<Zaglavlje> zaglavlje(ado::Connection& con, int broj)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT Objekat, COALESCE(Knjizeno, 0), COALESCE(Protokol, 0) FROM Popis0 WHERE Broj = ?"),
                    {broj})
        || !q.next())
        return std::nullopt;
    return Zaglavlje{q.value(0).toString().trimmed(), q.value(1).toInt() != 0 || q.value(2).toInt() != 0};
}

bool odbij(ado::Connection& con, const QString& razlog, QString* why)
{
    con.addError(ado::AdoError::make(ado::ErrorKind::Other, razlog));
    if (why)
        *why = razlog;
    return false;
}

} // namespace

bool PopisSastavi(ado::Connection& con, int prvi, int drugi, QString* why)
{
    if (prvi == drugi)
        return odbij(con, QStringLiteral("Popis se ne može sastaviti sam sa sobom."), why);
    ado::Transaction tr(con);
    if (!tr.isActive())
        return odbij(con, con.lastErrorText(), why);
    const auto a = zaglavlje(con, prvi);
    const auto b = zaglavlje(con, drugi);
    if (!a || !b)
        return odbij(con, QStringLiteral("Popis broj %1 ne postoji.").arg(!a ? prvi : drugi), why);
    if (a->knjizen || b->knjizen)
        return odbij(con, QStringLiteral("Popis broj %1 je proknjižen i ne može se sastavljati.").arg(a->knjizen ? prvi : drugi),
                     why);
    if (a->objekat.compare(b->objekat, Qt::CaseInsensitive) != 0)
        return odbij(con, QStringLiteral("Popisi su različitih objekata (%1, %2).").arg(a->objekat, b->objekat), why);
    const int najveci = MojModul::NzCeo(con.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM Popis WHERE Broj = ?"), {prvi}));
    const int najmanji = MojModul::NzCeo(con.scalar(QStringLiteral("SELECT MIN(RedBroj) FROM Popis WHERE Broj = ?"), {drugi}));
    // Line numbers of the second count below 1 would meet the first's.
    const int pomak = najveci + (najmanji < 1 ? 1 - najmanji : 0);
    if (!con.execute(QStringLiteral("UPDATE Popis SET Broj = ?, RedBroj = RedBroj + ? WHERE Broj = ?"), {prvi, pomak, drugi})
        || !con.execute(QStringLiteral("DELETE FROM Popis0 WHERE Broj = ?"), {drugi}) || !tr.commit())
        return odbij(con, con.lastErrorText(), why);
    return true;
}

void registrujPopisSastavi()
{
    ado::ProcedureRegistry::add(QStringLiteral("PopisSastavi"), [](ado::ProcedureCall& call) {
        if (call.parameters.size() < 2)
            return odbij(call.connection, QStringLiteral("PopisSastavi: očekuju se dva broja popisa."), nullptr);
        return PopisSastavi(call.connection, call.parameters.at(0).value.toInt(), call.parameters.at(1).value.toInt());
    });
}

} // namespace vrk::goods
