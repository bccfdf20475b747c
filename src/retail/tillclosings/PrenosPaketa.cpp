/*
 * Receives a shop's till package over two database connections, and posts single till documents by
 * number as a registered routine. PrimiProdajuPOS opens the web connection, chooses the working
 * one and hands both to paketi::primiPaket, whose outcome stays in m_ishod until the next call.
 * The routine knjiziProdaju works apart from the component and reports a refusal through its
 * connection's errors, not through m_ishod. Both are found by name, so registrujPrenosPaketa has
 * to run before either is asked for.
 */
#include "retail/tillclosings/PrenosPaketa.h"
#include "retail/till/KnjizenjeKase.h"

#include "core/session/OpenConnection.h"
#include "core/session/modPrs.h"
#include "db/RunState.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/dialogs/MessageService.h"

#include <memory>

namespace vrk::retail {

namespace prenospaketa_detail {

// The package's progress on the caller's bar, through its properties.
void napredak(QObject* traka, int uradjeno, int ukupno)
{
    if (!traka)
        return;
    traka->setProperty("maximum", ukupno);
    traka->setProperty("value", uradjeno);
}

// The caller owns the connection it gets. On null, *razlog is filled: with the connection's own
// error, or with the fixed text when there is none, as for an empty konekcija, which is not tried
// at all.
std::unique_ptr<ado::Connection> otvori(const QString& konekcija, QString* razlog)
{
    auto c = std::make_unique<ado::Connection>();
    if (!konekcija.isEmpty() && app::openSideBook(*c, konekcija))
        return c;
    *razlog = c->lastErrorText().isEmpty() ? QStringLiteral("veza sa bazom nije uspostavljena") : c->lastErrorText();
    return nullptr;
}

void odbij(ado::Connection& con, const QString& tekst)
{
    con.addError(ado::AdoError::make(ado::ErrorKind::Other, tekst));
}

// posB_KnjiziProdaju (Broj): the till run for that one document inside the
// routine's transaction, which the run's own document transaction joins;
// its one row Dokument, Datum.
bool knjiziProdaju(ado::ProcedureCall& call)
{
    ado::Connection& con = call.connection;
    QVariant v = call.value(QStringLiteral("@Broj"));
    // The number is looked up by name first; when that gives null, the first parameter is taken
    // whatever its name.
    if (v.isNull() && !call.parameters.isEmpty())
        v = call.parameters.first().value;
    bool ok = false;
    const qint32 broj = v.toInt(&ok);
    if (!ok || broj <= 0) {
        odbij(con, QStringLiteral("Broj dokumenta nije zadat."));
        return false;
    }
    ado::Transaction tr(con);
    if (!tr.isActive())
        return false;
    const kasa::IshodKnjizenja ishod = kasa::knjiziDokumente(con, {broj});
    // Success means that the number itself is among the posted ones. The reason is taken from the
    // first source that has one: the document's own refusals, the run's error, its status, then
    // the fixed text.
    if (!ishod.proknjizeni.contains(broj)) {
        QString razlog = ishod.neproknjizeni.join(QStringLiteral("; "));
        if (razlog.isEmpty())
            razlog = ishod.greska.isEmpty() ? ishod.status : ishod.greska;
        if (razlog.isEmpty())
            razlog = QStringLiteral("knjiženje u robno nije uspelo");
        tr.rollback();
        // Cleared after the rollback, so that the refusal is the only error left for the caller to
        // read.
        con.clearErrors();
        odbij(con, razlog);
        return false;
    }
    if (!tr.commit())
        return false;
    return call.select(QStringLiteral("SELECT Dokument, Datum FROM Izlaz0 WHERE Broj = ?"), {broj});
}

} // namespace prenospaketa_detail

bool PrenosPaketa::PrimiProdajuPOS(const QString& paket)
{
    using namespace prenospaketa_detail;
    // Reset first, so that a connection that fails to open leaves a refused outcome with its own
    // reason and not the result of the previous package.
    m_ishod = {};
    if (app::WebKonekcija().isEmpty())
        modPrs::DajBazuWeb();
    std::unique_ptr<ado::Connection> web = otvori(app::WebKonekcija(), &m_ishod.razlog);
    if (!web)
        return false;
    // The working database is the one named; the open working connection
    // serves when it is that one, so the receipt waits on no second writer.
    ado::Connection* radna = db::runState().conBaza;
    std::unique_ptr<ado::Connection> svoja;
    // The names are compared as text: the same database written differently in ConnString gets a
    // connection of its own. svoja is declared outside this block because radna only borrows it
    // and needs it open until the receipt ends.
    if (!radna || !radna->ensureOpen() || (!ConnString.isEmpty() && ConnString != db::runState().KonekcijaBaze)) {
        svoja = otvori(ConnString, &m_ishod.razlog);
        if (!svoja)
            return false;
        radna = svoja.get();
    }
    QObject* traka = ProgresBar;
    m_ishod = paketi::primiPaket(*web, *radna, paket,
                                 [traka](int uradjeno, int ukupno) { napredak(traka, uradjeno, ukupno); });
    // A package received earlier also gives false here; poslednjiIshod() tells it from a refused
    // one by stanje.
    return m_ishod.stanje == paketi::StanjePrijema::Primljen;
}

QString PrenosPaketa::porukaCentrale(const QString& clan)
{
    return QStringLiteral("Razmena sa centralom (%1) nije dostupna na ovom računaru.").arg(clan);
}

bool PrenosPaketa::centrala(const char* clan)
{
    showMessage(porukaCentrale(QString::fromLatin1(clan)), MsgInformation);
    return false;
}

bool PrenosPaketa::PrimiSaFtp(bool, const QString&) { return centrala("PrimiSaFtp"); }
bool PrenosPaketa::PosaljiFajlFtp(const QString&) { return centrala("PosaljiFajlFtp"); }
bool PrenosPaketa::PrimiLagerExcel() { return centrala("PrimiLagerExcel"); }
bool PrenosPaketa::PosaljiKalkulacijeUCentralu(const QString&, const QString&, const QString&, const QString&, bool)
{
    return centrala("PosaljiKalkulacijeUCentralu");
}
bool PrenosPaketa::PosaljiKalkulaciju(const QString&, const QString&, const QString&, const QString&, bool, bool)
{
    return centrala("PosaljiKalkulaciju");
}
bool PrenosPaketa::PrijemKalkulacija(const QString&, const QString&) { return centrala("PrijemKalkulacija"); }
bool PrenosPaketa::SetujFtp() { return centrala("SetujFtp"); }
bool PrenosPaketa::Prijem() { return centrala("Prijem"); }
bool PrenosPaketa::Slanje() { return centrala("Slanje"); }

void registrujPrenosPaketa()
{
    components::ComponentRegistry::registerFactory(components::PrenosPodataka::ProgId,
                                                   [] { return std::make_unique<PrenosPaketa>(); });
    ado::ProcedureRegistry::add(QStringLiteral("posB_KnjiziProdaju"), prenospaketa_detail::knjiziProdaju);
}

} // namespace vrk::retail
