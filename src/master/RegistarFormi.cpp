#include "master/RegistarFormi.h"

#include "core/registry/Forme.h"
#include "master/barcodes/frmArt3x.h"
#include "master/barcodes/frmBarkodUnos.h"
#include "master/doctypes/Promene.h"
#include "master/doctypes/frmPromene.h"
#include "master/items/RegistarGrupa.h"
#include "master/items/frmArtikli.h"
#include "master/items/frmArtikliLite.h"
#include "master/items/frmArtikliStanje.h"
#include "master/items/frmAsortiman.h"
#include "master/items/frmAsortimanDobavljaca.h"
#include "master/items/frmCenovnik.h"
#include "master/items/frmVelicine.h"
#include "master/labels/frmEtiketeVRK.h"
#include "master/locations/frmObjekat.h"
#include "master/tariffs/frmTarife.h"
#include "platform/ado/Recordset.h"

#include <QtWidgets/QApplication>

namespace vrk::master {

namespace {

QVariant arg(const QVariantList& a, int i)
{
    return i < a.size() ? a[i] : QVariant();
}

// The window a dialog opens over.  A window already closed may still be
// the active one until its deferred deletion runs, and that deletion would
// take a dialog made on the stack with it: only a shown window owns one.
QWidget* vlasnik()
{
    QWidget* w = QApplication::activeWindow();
    return w && w->isVisible() ? w : nullptr;
}

app::Ishod nijeOtvoreno()
{
    return app::Ishod::greska(0, QStringLiteral("Tabela nije otvorena."));
}

} // namespace

void registrujForme()
{
    registrujFormeGrupa();
    app::registrujFormu(QStringLiteral("frmObjekat"), [](const QVariantList&, bool) {
        return frmObjekat::Prikaz() ? app::Ishod::ok() : nijeOtvoreno();
    });
    app::registrujFormu(QStringLiteral("frmTarife"), [](const QVariantList&, bool) {
        return frmTarife::Prikaz() ? app::Ishod::ok() : nijeOtvoreno();
    });
    // The list of document types edits the rows its caller opened.
    app::registrujFormu(QStringLiteral("frmPromene"), [](const QVariantList& a, bool) {
        auto* rs = qobject_cast<ado::Recordset*>(arg(a, 0).value<QObject*>());
        if (!rs || !rs->isOpen())
            return nijeOtvoreno();
        frmPromene f(vlasnik());
        f.Prikaz(rs, arg(a, 1).toBool());
        return app::Ishod::ok();
    });
    // The price lists: from the menu with an empty code, from the item form with its code.
    app::registrujFormu(QStringLiteral("frmCenovnik"), [](const QVariantList& a, bool) {
        frmCenovnik f(vlasnik());
        return f.Prikaz(arg(a, 0).toString()) ? app::Ishod::ok() : nijeOtvoreno();
    });
    app::registrujFormu(QStringLiteral("frmVelicine"), [](const QVariantList& a, bool) {
        frmVelicine f(vlasnik());
        return f.Prikaz(arg(a, 0).toString(), arg(a, 1).toString()) ? app::Ishod::ok() : nijeOtvoreno();
    });
    // The item master form over the caller's items (a recordset) or its own.
    app::registrujFormu(QStringLiteral("frmArtikli"), [](const QVariantList& a, bool) {
        frmArtikli f(vlasnik());
        f.Prikaz(arg(a, 0).toString(), qobject_cast<ado::Recordset*>(arg(a, 1).value<QObject*>()));
        return app::Ishod::ok();
    });
    // The simplified item form, opened instead of the full one under the Lite option.
    app::registrujFormu(QStringLiteral("frmArtikliLite"), [](const QVariantList& a, bool) {
        frmArtikliLite f(vlasnik());
        f.Prikaz(arg(a, 0).toString(), qobject_cast<ado::Recordset*>(arg(a, 1).value<QObject*>()));
        return app::Ishod::ok();
    });
    // The same form over the fixed assets, for the fixed-asset register.
    app::registrujFormu(QStringLiteral("frmArtikliLite.PrikazOS"), [](const QVariantList& a, bool) {
        frmArtikliLite f(vlasnik());
        f.PrikazOS(arg(a, 0).toString(), qobject_cast<ado::Recordset*>(arg(a, 1).value<QObject*>()));
        return app::Ishod::ok();
    });
    // The auxiliary bookkeeping's update has no menu of its own.
    app::registrujFormu(QStringLiteral("frmArtikli.ExportArtU5"), [](const QVariantList&, bool) {
        frmArtikli f(vlasnik());
        f.ExportArtU5();
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmArtikliStanje"), [](const QVariantList& a, bool) {
        frmArtikliStanje f(vlasnik());
        f.Prikaz(arg(a, 0).toInt(), arg(a, 1).toString(), arg(a, 2).toString());
        return app::Ishod::ok();
    });
    // Customer and supplier assortments, non-modal windows of the main window.
    app::registrujFormu(QStringLiteral("frmAsortiman"), [](const QVariantList&, bool) {
        frmAsortiman::Prikaz();
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmAsortimanDobavljaca"), [](const QVariantList&, bool) {
        frmAsortimanDobavljaca::Prikaz();
        return app::Ishod::ok();
    });
    // The barcode forms: the additional barcodes of an item (code, main
    // barcode, name); the entry and search dialogs over the caller's items
    // recordset.  The search dialog is handed back to its caller, who reads
    // BarkodText and SifraText and then deletes it.
    app::registrujFormu(QStringLiteral("frmArt3x"), [](const QVariantList& a, bool) {
        frmArt3x f(vlasnik());
        return f.Prikaz(arg(a, 0).toString(), arg(a, 1).toString(), arg(a, 2).toString()) ? app::Ishod::ok()
                                                                                             : nijeOtvoreno();
    });
    app::registrujFormu(QStringLiteral("frmBarkodUnos"), [](const QVariantList& a, bool) {
        auto* rs = qobject_cast<ado::Recordset*>(arg(a, 0).value<QObject*>());
        if (!rs || !rs->isOpen())
            return nijeOtvoreno();
        frmBarkodUnos f(vlasnik());
        f.Prikaz(rs, arg(a, 1).toString());
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmBarkodUnos1"), [](const QVariantList& a, bool) {
        auto* rs = qobject_cast<ado::Recordset*>(arg(a, 0).value<QObject*>());
        if (!rs || !rs->isOpen())
            return nijeOtvoreno();
        auto* f = new frmBarkodUnos1(vlasnik());
        f->Prikaz(rs, arg(a, 1).toString(), arg(a, 2).toBool());
        app::Ishod i = app::Ishod::ok();
        i.forma = f;
        return i;
    });
    // The label window over the caller's document header (a recordset
    // standing on the document) and the document's line table.
    app::registrujFormu(QStringLiteral("frmEtiketeVRK.Prikaz"), [](const QVariantList& a, bool) {
        auto* rs = qobject_cast<ado::Recordset*>(arg(a, 0).value<QObject*>());
        if (!rs || !rs->isOpen())
            return nijeOtvoreno();
        frmEtiketeVRK f(vlasnik());
        f.Prikaz(rs, arg(a, 1).toString());
        return app::Ishod::ok();
    });
    // The labels of one item of the stock list, in the same window: its
    // barcode, and its id and the location where the list gives them.
    app::registrujFormu(QStringLiteral("BackOffice.Etikete"), [](const QVariantList& a, bool) {
        frmEtiketeVRK f(vlasnik());
        f.PrikazArtikla(arg(a, 0).toString(), arg(a, 1), arg(a, 2).toString());
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("Promene.Prikaz"), [](const QVariantList& a, bool) {
        Promene p;
        p.Prikaz(arg(a, 0).toBool());
        return app::Ishod::ok();
    });
}

} // namespace vrk::master
