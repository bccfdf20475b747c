#include "retail/controls/NabCeneMaloprodaje.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QDate>
#include <QtSql/QSqlQuery>

namespace vrk::retail {

namespace nabcenemaloprodaje_detail {

const QString kRutina = QStringLiteral("AzurirajNabCeneuMP2");

// Every shop (Tip 3) up to today; a shop that fails keeps what it had and
// ends the run with its reason.
bool preracunajProdavnice(ado::ProcedureCall& call)
{
    ado::Connection& con = call.connection;
    QStringList prodavnice;
    {
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT Objekat FROM Objekat WHERE Tip = 3 ORDER BY Objekat")))
            return false;
        while (q.next())
            prodavnice << q.value(0).toString();
    }
    for (const QString& o : prodavnice) {
        ado::Transaction tr(con);
        if (!tr.isActive())
            return false;
        goods::clsRobno r;
        r.setKonekcija(&con);
        r.setObjekat(o);
        r.setDoDat(QDate::currentDate());
        if (!r.NabCeneDaj() || !tr.commit()) {
            if (con.errors().isEmpty())
                con.addError(ado::AdoError::make(ado::ErrorKind::Other,
                                                 QStringLiteral("Nabavne cene objekta %1 nisu izračunate.").arg(o)));
            return false;
        }
    }
    return true;
}

} // namespace nabcenemaloprodaje_detail

void registrujNabCeneMaloprodaje()
{
    ado::ProcedureRegistry::add(nabcenemaloprodaje_detail::kRutina, nabcenemaloprodaje_detail::preracunajProdavnice);
    app::registrujFormu(QStringLiteral("ModStr.AzurirajNabCeneuMP"), [](const QVariantList&, bool) {
        ModStr::AzurirajNabCeneuMP();
        return app::Ishod::ok();
    });
}

} // namespace vrk::retail

namespace ModStr {

void AzurirajNabCeneuMP()
{
    using namespace vrk;
    const QString& rutina = retail::nabcenemaloprodaje_detail::kRutina;
    // A database that cannot be reached is told in the connection's words.
    const auto nedostupna = [] {
        if (ado::Connection* c = db::runState().conBaza)
            MojModul::PrijaviGresku(QStringLiteral("AzurirajNabCeneuMP"), 0, c->lastErrorText(), true, true, c);
    };
    if (!MojModul::OtvoriRadnuBazu()) {
        nedostupna();
        return;
    }
    if (!MojModul::PostojiProcedura(rutina, db::runState().conBaza)) {
        showMessage(QStringLiteral("Ne postoji procedura za ažuriranje nabavnih cena: ") + rutina, MsgInformation,
                    app::appState().NaslovAplikacije);
        return;
    }
    if (showMessage(QStringLiteral("Ažuriranje nabavnih cena maloprodaje"), MsgYesNo | MsgQuestion,
                    QStringLiteral("Maloprodaja"))
        != MsgYes)
        return;
    if (!MojModul::OtvoriRadnuBazu()) {
        nedostupna();
        return;
    }
    ado::Connection* con = db::runState().conBaza;
    ado::Command cmd(con, QStringLiteral("dbo.") + rutina, ado::CommandType::StoredProcedure);
    // It runs for as long as the shops need.
    cmd.setCommandTimeout(0);
    if (!cmd.execute()) {
        MojModul::PrijaviGresku(QStringLiteral("AzurirajNabCeneuMP"), 0, con->lastErrorText(), true, true, con);
        con->clearErrors();
        return;
    }
    showMessage(QStringLiteral("Završeno izračunavanje prosečnih nabavnih cena maloprodaje"), MsgInformation,
                QStringLiteral("VrkPro"));
}

} // namespace ModStr
