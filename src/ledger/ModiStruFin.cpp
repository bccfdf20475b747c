/*
 * Brings the ledger line tables up to the columns Operater and Putnik, on the caller's connection
 * or on one opened for the call. The flag ok runs through both loops: after the first failure no
 * further statement is executed, the commit is skipped and the error is reported after a rollback.
 * The flag dodato decides whether a success is announced.
 */
#include "ledger/ModiStruFin.h"

#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::ledger {

bool ModiStruFin(ado::Connection* con)
{
    // Declared outside the if because con may point to it until the function returns.
    ado::Connection vlastita;
    if (!con) {
        if (!vlastita.open(db::runState().KonekcijaBaze)) {
            MojModul::PrijaviGresku(QStringLiteral("ModiStruFin"), 0,
                                    QStringLiteral("Greška kod izmene strukture tabela finansijskog knjigovodstva, "
                                                   "moguće je da su korisnici na srugim radnim stanicama u programu pa "
                                                   "se greška zbog toga desila.\n")
                                        + vlastita.lastErrorText(),
                                    true, false);
            return false;
        }
        con = &vlastita;
    }
    bool dodato = false;
    bool ok = true;
    {
        ado::Transaction t(*con);
        ok = t.isActive();
        for (const char* tabela : {"tPromet", "Nalog", "Promet"}) {
            if (!ok)
                break;
            const QString ime = QLatin1String(tabela);
            // When none of the three tables exists, nothing is executed and the result is still
            // true.
            if (!MojModul::PostojiTabela(ime, con))
                continue;
            const QStringList kolone = db::catalogColumns(*con, ime);
            for (const db::ColumnDef& k : {db::ColumnDef::integer(QStringLiteral("Operater")),
                                           db::ColumnDef::text(QStringLiteral("Putnik"), 3)}) {
                // A table that has Operater but lacks Putnik gets only Putnik. Testing ok here
                // keeps the second column from being tried after the first has failed.
                if (!ok || MojModul::PostojiPolje(kolone, k.name))
                    continue;
                ok = con->execute(db::addColumnSql(ime, k, con->dialect()));
                dodato = dodato || ok;
            }
        }
        if (ok)
            ok = t.commit();
        if (!ok) {
            // The text is taken before the rollback, which works on the same connection and could
            // replace it.
            const QString opis = con->lastErrorText();
            t.rollback();
            MojModul::PrijaviGresku(QStringLiteral("ModiStruFin"), 0,
                                    QStringLiteral("Greška kod izmene strukture tabela finansijskog knjigovodstva, "
                                                   "moguće je da su korisnici na srugim radnim stanicama u programu pa "
                                                   "se greška zbog toga desila.\n")
                                        + opis,
                                    true, false);
            return false;
        }
    }
    // A run that found every column in place ends without a message.
    if (dodato)
        MojModul::PrikaziPoruku(QStringLiteral("Izmenjena struktura tabela finansijskog knjigovodstva"), 64,
                                QStringLiteral("VRK"));
    return true;
}

} // namespace vrk::ledger
