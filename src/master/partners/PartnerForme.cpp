/*
 * Each partner form is put in the registry as a small opener that takes a list of values and
 * answers with an Ishod. The openers come in two shapes: some run the form as a local object and
 * return when it is finished, others make it on the heap. Most heap forms go back to the caller in
 * Ishod.forma, which then works with the open form. Arguments are read with value(0), so a call
 * without any yields empty text or a null list rather than an index error.
 */
#include "master/partners/PartnerForme.h"

#include "core/registry/Forme.h"
#include "master/partners/frmMesta.h"
#include "master/partners/frmPartner.h"
#include "master/partners/frmPartnerLite.h"
#include "master/partners/frmPartneriTipKat.h"
#include "master/partners/frmPartneriTr.h"
#include "master/partners/frmPorPart.h"
#include "master/partners/frmPutniciArt.h"
#include "master/partners/frmRutnaMapa.h"
#include "master/partners/frmPutnici.h"
#include "master/partners/frmZemlje.h"
#include "platform/ado/Recordset.h"

#include <QtWidgets/QApplication>

namespace vrk::master {

namespace {

// Asked when an opener runs, not at registration. Qt gives null when no window of the application
// is active, and the form then has no parent.
QWidget* vlasnik()
{
    return QApplication::activeWindow();
}

// A missing argument, or an object that is not a Recordset, comes out as null, and that null is
// passed on to the form's Prikaz.
ado::Recordset* lista(const QVariant& v)
{
    return qobject_cast<ado::Recordset*>(v.value<QObject*>());
}

} // namespace

void registrujFormePartnera()
{
    // The entry forms are always modal: their callers read the shared
    // partner object after the form closed.
    app::registrujFormu(QStringLiteral("frmPartner"), [](const QVariantList& a, bool) {
        frmPartner f(vlasnik());
        f.Prikaz(a.value(0).toString());
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmPartnerLite"), [](const QVariantList& a, bool) {
        frmPartnerLite f(vlasnik());
        f.Prikaz(a.value(0).toString());
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmPartneriTr"), [](const QVariantList& a, bool) {
        auto* f = new frmPartneriTr(vlasnik());
        // The form gets the caller's own list by pointer, so moving in it moves the caller's
        // current row too.
        f->Prikaz(lista(a.value(0)));
        app::Ishod i;
        i.forma = f;
        return i;
    });
    app::registrujFormu(QStringLiteral("frmPartneriTipKat"), [](const QVariantList& a, bool) {
        auto* f = new frmPartneriTipKat(vlasnik());
        f->Prikaz(a.value(0).toString().isEmpty() ? QStringLiteral("PARTNERITIPOVI") : a.value(0).toString());
        // Copied after Prikaz has returned, so the properties hold the values it left in the
        // fields.
        f->setProperty("Tip", f->Tip);
        f->setProperty("sTip", f->sTip);
        app::Ishod i;
        i.forma = f;
        return i;
    });
    app::registrujFormu(QStringLiteral("frmPutnici"), [](const QVariantList&, bool) {
        // Freed here, not later: a dialog opened next may take this one as
        // its owner while it is still the active window.
        frmPutnici f(vlasnik());
        // When otvori fails the dialog is not run, and strPutnik goes back as it stands at that
        // point.
        if (f.otvori())
            f.exec();
        app::Ishod i;
        i.tekst = f.strPutnik;
        return i;
    });
    app::registrujFormu(QStringLiteral("frmZemlje"), [](const QVariantList& a, bool) {
        auto* f = new frmZemlje(vlasnik());
        f->Prikaz(lista(a.value(0)));
        f->setProperty("sCountryCode", f->sCountryCode);
        app::Ishod i;
        i.forma = f;
        return i;
    });
    app::registrujFormu(QStringLiteral("frmMesta"), [](const QVariantList& a, bool) {
        auto* f = new frmMesta(vlasnik());
        f->Prikaz(lista(a.value(0)));
        f->setProperty("sMesto", f->sMesto);
        app::Ishod i;
        i.forma = f;
        return i;
    });
    app::registrujFormu(QStringLiteral("frmPorPart"), [](const QVariantList& a, bool) {
        auto* f = new frmPorPart(vlasnik());
        f->Prikaz(a.value(0).toString());
        app::Ishod i;
        i.forma = f;
        return i;
    });
    app::registrujFormu(QStringLiteral("frmPutniciArt"), [](const QVariantList&, bool) {
        auto* f = new frmPutniciArt();
        // No owner is passed to this form, so one that did not open is deleted here. The caller
        // gets ok in both cases, so ok does not mean that a window is showing.
        if (!f->Prikaz())
            delete f;
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmRutnaMapa"), [](const QVariantList&, bool) {
        auto* f = new frmRutnaMapa();
        if (!f->Prikaz())
            delete f;
        return app::Ishod::ok();
    });
}

} // namespace vrk::master
