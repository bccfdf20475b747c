/*
 * Runs a table change as a unit and, through a separate call, reports one that failed.
 * izvrsiNadogradnju goes by who owns the transaction: its own is committed or rolled back here,
 * while in a joined one a savepoint limits the undo to this change. prijaviNadogradnju remembers
 * what it has reported in a set that lasts as long as the process.
 */
#include "master/Nadogradnja.h"

#include "db/ErrorReport.h"
#include "db/Savepoint.h"
#include "platform/ado/Connection.h"

#include <QtCore/QSet>

namespace vrk::master {

bool izvrsiNadogradnju(ado::Connection& con, const Nadogradnja& korak, QString& why)
{
    why.clear();
    ado::Transaction tr(con);
    if (!tr.isActive()) {
        why = con.lastErrorText();
        return false;
    }
    // Cleared before the change runs, so that lastErrorText, the fallback for an empty reason,
    // does not return an older error.
    con.clearErrors();
    if (tr.ownsTransaction()) {
        bool ok = korak(con, why);
        if (ok && !tr.commit())
            ok = false;
        if (!ok) {
            if (why.isEmpty())
                why = con.lastErrorText();
            tr.rollback();
        }
        return ok;
    }
    // Inside the caller's transaction: a failed statement must not take the
    // caller's work with it, only this change.
    bool ok = false;
    {
        db::Savepoint sp(con);
        if (sp.isActive()) {
            ok = korak(con, why);
            if (ok)
                ok = sp.release();
            else
                sp.rollback();
        }
    }
    if (!ok && why.isEmpty())
        why = con.lastErrorText();
    // Joined: the caller commits; its step's answer is ok.
    (void)tr.commit();
    return ok;
}

void prijaviNadogradnju(ado::Connection& con, const QString& izvor, const QString& why)
{
    static QSet<QString> prijavljene;
    // The same change on another connection string makes another key, so it is reported there too.
    const QString kljuc = izvor + QLatin1Char('|') + con.connectionString();
    if (prijavljene.contains(kljuc))
        return;
    prijavljene.insert(kljuc);
    MojModul::PrijaviGresku(izvor, 0, why.isEmpty() ? QStringLiteral("Izmena tabele nije uspela.") : why, true, true,
                            &con);
}

} // namespace vrk::master
