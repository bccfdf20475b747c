/*
 * Passes articles on by two routes, with the choice made anew at each call. Both entry points look
 * at the shared connection in the run state and at whether the procedures they need can be found;
 * if so they run them as stored procedures and collect the error text for one message at the end.
 * Otherwise they get a component object from backOffice(), which reports a missing installation
 * itself, so callers only have to stop on null.
 */
#include "core/launch/ArtikliNaKasu.h"

#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/components/BackOffice.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/dialogs/MessageService.h"

namespace Module1 {

namespace {

// The database holds the procedure, or a routine of that name stands in
// for it.
bool imaProceduru(const QString& ime)
{
    return MojModul::PostojiProcedura(ime) || vrk::ado::ProcedureRegistry::contains(ime);
}

std::unique_ptr<vrk::components::BackOffice> backOffice()
{
    // The object may be null here, so the message below takes its text from a temporary BackOffice
    // instead. The connection text is filled in last, and callers receive either a usable object
    // or null after the user has been told.
    auto c = vrk::components::ComponentRegistry::createAs<vrk::components::BackOffice>(
        vrk::components::BackOffice::ProgId);
    if (!c || !c->installed()) {
        vrk::showMessage(vrk::components::BackOffice().nijeInstalirano());
        return nullptr;
    }
    c->ConnString = vrk::db::runState().KonekcijaBaze;
    return c;
}

QString procedura(const QString& vrsta)
{
    // Only the comparison ignores case: "nivelmp" gives dbo.ArtikliFPPrepisNivelMP. A kind outside
    // the three is appended as it was passed, so its spelling goes into the procedure name.
    const QString v = vrsta.toUpper();
    if (v == u"KALKMP")
        return QStringLiteral("dbo.ArtikliFPPrepisKalkMP");
    if (v == u"NIVELMP")
        return QStringLiteral("dbo.ArtikliFPPrepisNivelMP");
    if (v == u"POPIS")
        return QStringLiteral("dbo.ArtikliFPPrepisPopis");
    return QStringLiteral("dbo.ArtikliFPPrepis") + vrsta;
}

} // namespace

void PrepisiArtikleNaFP(qint32 broj, const QString& vrsta)
{
    vrk::ado::Connection* con = vrk::db::runState().conBaza;
    // The KalkMP procedure decides the route for every kind, including "POPIS". The connection is
    // tested first because the Command below is built on it.
    if (con && MojModul::PostojiTabela(QStringLiteral("ArtikliFP"))
        && imaProceduru(QStringLiteral("dbo.ArtikliFPPrepisKalkMP"))) {
        // Both procedures run; the last error is the one told.
        QString greska;
        vrk::ado::Command cmd(con, procedura(vrsta), vrk::ado::CommandType::StoredProcedure);
        vrk::ado::Parameter p;
        p.type = int(vrk::ado::DataType::Integer);
        p.setValue(broj);
        cmd.appendParameter(p);
        if (!cmd.execute())
            greska = con->lastErrorText();
        // The same command object runs the next procedure, which is given no arguments; without
        // this loop it would still carry broj.
        while (cmd.parameterCount() > 0)
            cmd.deleteParameter(0);
        cmd.setCommandText(QStringLiteral("dbo.posAzurirajZaliheFP"));
        if (!cmd.execute())
            greska = con->lastErrorText();
        if (!greska.isEmpty())
            vrk::showMessage(QStringLiteral("Artikli nisu pravilno prepisani na FP, Greška: ") + greska,
                             vrk::MsgExclamation);
        else
            vrk::showMessage(QStringLiteral("Artikli prepisani na FP"), vrk::MsgInformation);
        return;
    }
    if (auto c = backOffice())
        c->zaPOSDokument(broj, vrsta);
}

void PosaljiArtikleNaKasu(const QString& objekat)
{
    if (vrk::showMessage(QStringLiteral("Slanje artikala na fiskalni štampač"), vrk::MsgQuestion | vrk::MsgYesNo)
        != vrk::MsgYes)
        return;
    QString greska;
    vrk::ado::Connection* con = vrk::db::runState().conBaza;
    // Without a connection or the procedure, a second question comes before the component is used.
    // Answering no leaves greska empty, so the function ends silently.
    if (con && imaProceduru(QStringLiteral("dbo.posSlanjeArtikalaNaPos"))) {
        vrk::ado::Command cmd(con, QStringLiteral("dbo.posSlanjeArtikalaNaPos"), vrk::ado::CommandType::StoredProcedure);
        vrk::ado::Parameter p;
        p.setValue(objekat);
        cmd.appendParameter(p);
        if (!cmd.execute())
            greska = con->lastErrorText();
    } else if (vrk::showMessage(QStringLiteral("Priprema artikala za slanje na fiskalni štampač"), vrk::MsgYesNo)
               == vrk::MsgYes) {
        auto c = backOffice();
        if (!c)
            return;
        c->Objekat = objekat;
        // The date is 1 January of the current year, so a run in March and one in November pass
        // the same day.
        c->zaPOSKasu(QDate(QDate::currentDate().year(), 1, 1), QString(), false, true);
    }
    // Only the procedure route fills greska; success is not announced on either route.
    if (!greska.isEmpty())
        MojModul::PrijaviGresku(QStringLiteral("zaPOSLager"), 0, greska, true, true);
}

} // namespace Module1
