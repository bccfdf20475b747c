/*
 * Runs the books check with the session's firm, year and settings and turns the result into
 * sentences. Both verdict functions go through razlikeUKnjigama(), so a failed read counts against
 * them just as a difference does.
 */
#include "testsupport/books/KnjigeSeSlazu.h"

#include "checks/KontrolaKnjiga.h"
#include "core/session/AppState.h"

#include <QtCore/QDebug>

namespace vrk::test {

QStringList razlikeUKnjigama(ado::Connection& con)
{
    QVector<checks::RazlikaKnjiga> razlike;
    QString why;
    const auto& s = app::appState();
    const bool procitano =
        checks::proveriKnjige(con, s.SifraFirme, s.Godina, checks::podesavanjaSesije(), &razlike, &why);
    // When reading fails, the differences already found are kept and the reason comes last.
    QStringList out;
    // A document waiting for its posting to the ledger is no disagreement.
    for (const checks::RazlikaKnjiga& r : std::as_const(razlike))
        if (!r.cekaKnjizenje) out << r.opis;
    if (!procitano) out << why;
    return out;
}

bool knjigeSeSlazu(ado::Connection& con, const QString& korak)
{
    const QStringList r = razlikeUKnjigama(con);
    for (const QString& s : r)
        qWarning().noquote() << QStringLiteral("books differ after %1: %2").arg(korak, s);
    return r.isEmpty();
}

bool knjigeSeSlazuOsim(ado::Connection& con, const QString& korak, const QString& poznato)
{
    bool slazu = true;
    for (const QString& s : razlikeUKnjigama(con)) {
        // An empty `poznato` would match every sentence and so excuse them all.
        const bool znana = s.startsWith(poznato);
        qWarning().noquote() << QStringLiteral("books differ after %1%2: %3")
                                    .arg(korak, znana ? QStringLiteral(" (known)") : QString(), s);
        // One unknown difference settles the answer, but the loop goes on so that the rest are
        // printed too.
        slazu = slazu && znana;
    }
    return slazu;
}

} // namespace vrk::test
