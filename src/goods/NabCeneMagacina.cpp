// The goods menu's database-side jobs on purchase prices: the recomputation
// of the outputs' moving-average purchase price and the monthly posting of
// the purchase value into the general ledger.  Both run as routines of the
// registry on the working connection; a database without the routine is
// told so and nothing runs.
#include "goods/GoodsServices.h"
#include "goods/modRobno.h"
#include "goods/posting/clsRobno.h"

#include "core/settings/Konfiguracija.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/frmDialog.h"

#include <QtSql/QSqlQuery>

using namespace vrk;

namespace {

// Strips blanks from the right end only, so "M01  " becomes "M01" while a leading blank stays part
// of the code. A text of nothing but blanks becomes empty, which the jobs below read as "all
// locations".
QString bezBlankovaDesno(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// Builds one routine parameter. The length matters for text parameters, such as 6 for a location
// code; the integer month passes 0.
ado::Parameter parametar(const QString& ime, ado::DataType tip, int duzina, const QVariant& vrednost)
{
    ado::Parameter p;
    p.name = ime;
    p.type = int(tip);
    p.size = duzina;
    p.setValue(vrednost);
    return p;
}

// Runs the routine on the working connection; an error goes to the error
// report under the job's name.
void pokreni(const QString& tag, const QString& ime, const QList<ado::Parameter>& parametri)
{
    // The connection is taken from the run state at the moment of the call, so the callers open
    // the working database first.
    ado::Connection* c = db::runState().conBaza;
    ado::Command cmd(c, ime, ado::CommandType::StoredProcedure);
    // The recomputation of a large location runs for long: no time limit.
    cmd.setCommandTimeout(0);
    // The first parameter that is refused turns ok false; the ones after it are then not appended
    // and the command is not executed, so the routine cannot run with an incomplete list.
    bool ok = true;
    for (const ado::Parameter& p : parametri)
        ok = ok && cmd.appendParameter(p);
    if (ok && cmd.execute())
        return;
    // The error text is read before the connection's errors are cleared; in the other order the
    // report would have no reason to show.
    MojModul::PrijaviGresku(tag, 0, c->lastErrorText(), true, true, c);
    c->clearErrors();
}

// The recomputation of one location up to today on the routine's connection.
bool preracunajObjekat(ado::Connection& c, const QString& objekat)
{
    // The connection is the one the routine was called on, not the run state's, so the work stays
    // with the caller's connection. The start of the range is not set here, only its end, today.
    // The result of NabCeneDaj becomes the result of the routine.
    goods::clsRobno r;
    r.setKonekcija(&c);
    r.setObjekat(objekat);
    r.setDoDat(QDate::currentDate());
    return r.NabCeneDaj();
}

} // namespace

namespace vrk::goods {

// Puts the two recomputation routines into the registry. AzururajNabCeneMagacina looks there for
// robno_preracun_pnc before it does anything else, so this has to run before that job is used.
void registerPriceRoutines()
{
    ado::ProcedureRegistry::add(QStringLiteral("robno_preracun_pnc"), [](ado::ProcedureCall& call) {
        // The code is trimmed here as well as in the menu job, because the routine can be called
        // by name with a value that is still padded.
        const QString objekat = bezBlankovaDesno(call.value(QStringLiteral("@obj")).toString());
        return preracunajObjekat(call.connection, objekat);
    });
    // Takes no parameter: the locations come from the goods ledger itself, each once and in order
    // of code. Rows without a location are left out.
    ado::ProcedureRegistry::add(QStringLiteral("robno_preracun_pncSviMagacini"), [](ado::ProcedureCall& call) {
        QStringList objekti;
        {
            // The codes are read into a list and the query ends with its block, so no open result
            // is left on the connection when the recomputation starts to use the same one.
            QSqlQuery q;
            if (!call.connection.select(q, QStringLiteral("SELECT DISTINCT Objekat FROM Robno WHERE Objekat IS NOT NULL "
                                                          "ORDER BY Objekat")))
                return false;
            while (q.next())
                objekti << q.value(0).toString();
        }
        // The first location that fails ends the loop and makes the whole routine fail; the
        // locations after it in the order are not attempted.
        for (const QString& o : objekti)
            if (!preracunajObjekat(call.connection, o))
                return false;
        return true;
    });
}

} // namespace vrk::goods

namespace modRobno {

// The argument works both ways. A filled code is used as it is, without a question; an empty one
// opens the dialog, and the answer is written back, so the caller's variable holds the chosen code
// afterwards.
void AzururajNabCeneMagacina(QString& objekat)
{
    if (!ado::ProcedureRegistry::contains(QStringLiteral("robno_preracun_pnc"))) {
        showMessage(QStringLiteral("Ne postoji procedura za izračunavanje nabavnih cena robno_preracun_pnc"),
                    MsgInformation, QStringLiteral("Upozorenje"));
        return;
    }
    if (objekat.isEmpty()) {
        // Each row of the dialog is caption, value, length and hint. The value at index 1 is the
        // default on the way in and the user's answer on the way out, which is why it is read from
        // the same place below.
        frmDialog::Tekst tekst = {{QStringLiteral("Objekat:"), app::konfiguracija().PodrazumevaniObjekat, 6,
                                   QStringLiteral("Unesite šifru objekta, prazno za sve objekte ")}};
        frmDialog dlg;
        dlg.Prikaz(tekst, QStringLiteral("Ažuriranje nabavnih cena"),
                   QStringLiteral("Ažuriraju se nabavne cene kod svih izlaza u karticama u fakturama"));
        if (!dlg.bOk)
            return;
        objekat = bezBlankovaDesno(tekst[0][1].toString());
    }
    // Must come before pokreni, which works on the run state's connection.
    if (!MojModul::OtvoriRadnuBazu())
        return;
    // An empty code at this point means the user left the field blank, so every location is
    // recomputed; otherwise only the given one.
    if (objekat.isEmpty())
        pokreni(QStringLiteral("AzururajNabCeneMagacina"), QStringLiteral("dbo.robno_preracun_pncSviMagacini"), {});
    else
        pokreni(QStringLiteral("AzururajNabCeneMagacina"), QStringLiteral("dbo.robno_preracun_pnc"),
                {parametar(QStringLiteral("@obj"), ado::DataType::VarWChar, 6, objekat)});
    showMessage(QStringLiteral("Završeno izračunavanje prosečnih nabavnih cena "), MsgInformation,
                QStringLiteral("VrkPro"));
}

// Asks for a month and a location, checks the month, then posts through one of two routines: one
// for a single location, one for the month alone. A cancelled dialog or a wrong month ends the job
// before the database is opened.
void KnjiziNabVrMagacina()
{
    if (!ado::ProcedureRegistry::contains(QStringLiteral("KnjiziNabVrMagacina"))) {
        showMessage(QStringLiteral("Ne postoji procedura za knjiženje nabavnih vrednosti 'KnjiziNabVrMagacina'"),
                    MsgInformation, QStringLiteral("Upozorenje"));
        return;
    }
    frmDialog::Tekst tekst = {
        {QStringLiteral("Mesec:"), QString::number(QDate::currentDate().month()), 2,
         QStringLiteral("Unesite mjesec za knjiženje")},
        {QStringLiteral("Objekat:"), app::konfiguracija().PodrazumevaniObjekat, 6,
         QStringLiteral("Unesite šifru objekta (prazno za sve ili VP) ")}};
    frmDialog dlg;
    dlg.Prikaz(tekst, QStringLiteral("Knjiženje nabavne vrednosti magacina"),
               QStringLiteral("Knjiženje nabavne vrednosti magacina u finansijsko"));
    if (!dlg.bOk)
        return;
    // toInt gives 0 for text that is not a number, and the flag records it. So " 5 " passes as 5,
    // while "abc", an empty field and "13" are refused.
    bool broj = false;
    const int mesec = tekst[0][1].toString().trimmed().toInt(&broj);
    if (!broj || mesec < 1 || mesec > 12) {
        showMessage(QStringLiteral("Mesec mora biti od 1 do 12."), MsgExclamation, QStringLiteral("Upozorenje"));
        return;
    }
    const QString objekat = bezBlankovaDesno(tekst[1][1].toString());
    if (!MojModul::OtvoriRadnuBazu())
        return;
    // Built once, since both routines take the month; only the single-location one takes the code
    // as well.
    const ado::Parameter pMesec = parametar(QStringLiteral("@Mesec"), ado::DataType::Integer, 0, mesec);
    // An empty answer and "VP" both lead to the routine for the whole month, and the code is then
    // not passed on.
    if (!objekat.isEmpty() && objekat != QLatin1String("VP"))
        pokreni(QStringLiteral("KnjiziNabVrMagacina"), QStringLiteral("dbo.KnjiziNabVrMagacina"),
                {pMesec, parametar(QStringLiteral("@Obj"), ado::DataType::VarWChar, 6, objekat)});
    else
        pokreni(QStringLiteral("KnjiziNabVrMagacina"), QStringLiteral("dbo.KnjiziNabVrMagacinaMesec"), {pMesec});
    // The month is padded to two digits and the location follows it: month 3 and location M01 give
    // NV03M01, and an empty location gives NV03. The code is joined after arg has run, so a
    // percent sign in it is not taken for a placeholder.
    showMessage(QStringLiteral("Završeno knjiženje nabavnih vrednosti pogledajte nalog NV")
                    + QStringLiteral("%1").arg(mesec, 2, 10, QLatin1Char('0')) + objekat,
                MsgInformation, QStringLiteral("VrkPro"));
}

} // namespace modRobno
