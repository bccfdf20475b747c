/*
 * Registers five administration forms under their names. Each entry is a function that, when the
 * form is asked for, builds it on the stack with the main window as parent, takes its arguments by
 * position, shows it and reports success or a reason as an Ishod. No form outlives its call, and
 * the second parameter is ignored throughout.
 */
#include "app/administration/AdministrativneForme.h"

#include "app/Module1.h"
#include "app/administration/frmDnevnikUsers.h"
#include "app/administration/frmIniVrkSys.h"
#include "app/administration/frmKorisnici.h"
#include "app/administration/frmOptions.h"
#include "app/administration/frmPeriodAdmin.h"
#include "app/frmMain.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/clsUser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/security/Users.h"

namespace vrk::app {

namespace {

// Asked at each opening, not at registration, so the forms can be registered before the main
// window exists.
QWidget* vlasnik()
{
    return Module1::GlavnaForma();
}

// A missing argument becomes an invalid QVariant, which converts to an empty string, false or a
// null pointer: frmKorisnici opened with no arguments gets "", "" and false.
QVariant arg(const QVariantList& a, int i)
{
    return i < a.size() ? a[i] : QVariant();
}

} // namespace

void registrujAdministrativneForme()
{
    registrujFormu(QStringLiteral("frmOptions"), [](const QVariantList&, bool) {
        frmOptions f(vlasnik());
        f.Prikaz();
        return Ishod::ok();
    });
    registrujFormu(QStringLiteral("frmKorisnici"), [](const QVariantList& a, bool) {
        frmKorisnici f(vlasnik());
        if (!f.Prikaz(arg(a, 0).toString(), arg(a, 1).toString(), arg(a, 2).toBool()))
            return Ishod::greska(0, QStringLiteral("Podaci firme nisu otvoreni."));
        return Ishod::ok();
    });
    registrujFormu(QStringLiteral("frmDnevnikUsers"), [](const QVariantList& a, bool) {
        // The cast gives null for a missing argument or an object of another class; the session's
        // user then takes its place.
        auto* u = qobject_cast<clsUser*>(arg(a, 0).value<QObject*>());
        if (!u)
            u = cUser();
        if (!u)
            return Ishod::greska(0, QStringLiteral("Korisnik nije prijavljen."));
        frmDnevnikUsers f(vlasnik());
        f.Prikaz(u);
        return Ishod::ok();
    });
    registrujFormu(QStringLiteral("frmIniVrkSys"), [](const QVariantList& a, bool) {
        frmIniVrkSys f(vlasnik());
        f.Prikaz(arg(a, 0).toString());
        return Ishod::ok();
    });
    registrujFormu(QStringLiteral("frmPeriodAdmin"), [](const QVariantList&, bool) {
        // Whoever opens it, the period stays with those who may administer it.
        const security::Users* users = appState().cUsers;
        // With no Users object the form is refused just as for a missing right, before it is
        // built.
        if (!users || !users->CheckRights(QStringLiteral("Period"), 4)) {
            vrk::showMessage(QStringLiteral("Nemate pravo administracije perioda. Obratite se svom administratoru "
                                            "ili šefu računovodstva."),
                             vrk::MsgCritical);
            return Ishod::greska(0, QStringLiteral("Nema prava."));
        }
        frmPeriodAdmin f(vlasnik());
        if (!f.Prikaz())
            return Ishod::greska(0, QStringLiteral("Period nije otvoren."));
        return Ishod::ok();
    });
}

} // namespace vrk::app
