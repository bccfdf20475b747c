/*
 * Registers the production windows by name, each with a function that shows its window and answers
 * with an app::Ishod. Windows opened through a static Prikaz are handed back in forma. The
 * requisition, receipt and finished-goods windows are built on the stack, and are gone when their
 * function returns with Ishod::ok(). The reclassification picker is built on the heap and handed
 * back after its Prikaz returns. Arguments arrive as a list read by position.
 */
#include "production/ProductionServices.h"
#include "production/forms/frmPrijemGotovihPr.h"
#include "production/forms/frmRNalog.h"
#include "production/forms/frmRNalogDan.h"
#include "production/forms/frmRNalogDokumenti.h"
#include "production/forms/frmRNalogZbirni.h"
#include "production/forms/frmSastav.h"
#include "production/forms/frmSastavRekl.h"
#include "production/forms/frmReklasacijaSastav.h"

#include "core/registry/Forme.h"

#include <QtCore/QPointer>

namespace vrk::production {

void registrujForme()
{
    app::registrujFormu(QStringLiteral("frmSastav"), [](const QVariantList&, bool) {
        app::Ishod i;
        i.forma = frmSastav::Prikaz();
        return i;
    });
    app::registrujFormu(QStringLiteral("frmSastavRekl"), [](const QVariantList&, bool) {
        app::Ishod i;
        i.forma = frmSastavRekl::Prikaz();
        return i;
    });
    app::registrujFormu(QStringLiteral("frmRNalog"), [](const QVariantList&, bool) {
        app::Ishod i;
        i.forma = frmRNalog::Prikaz();
        return i;
    });
    app::registrujFormu(QStringLiteral("frmRNalogZbirni"), [](const QVariantList&, bool) {
        app::Ishod i;
        i.forma = frmRNalogZbirni::Prikaz();
        return i;
    });
    app::registrujFormu(QStringLiteral("frmRNalogDan"), [](const QVariantList&, bool) {
        app::Ishod i;
        i.forma = frmRNalogDan::Prikaz();
        return i;
    });
    // QList::value gives an invalid QVariant past the end of the list, so a call without the
    // argument passes 0 here instead of reading out of range.
    app::registrujFormu(QStringLiteral("frmRNalogTrebovanje"), [](const QVariantList& a, bool) {
        frmRNalogTrebovanje f;
        f.Prikaz(a.value(0).toInt());
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmRNalogPrijem"), [](const QVariantList& a, bool) {
        frmRNalogPrijem f;
        f.Prikaz(a.value(0).toInt());
        return app::Ishod::ok();
    });
    // Modal over a costing: the lines are written before it returns.
    app::registrujFormu(QStringLiteral("frmPrijemGotovihPr"), [](const QVariantList& a, bool) {
        frmPrijemGotovihPr f;
        f.Prikaz(a.value(0).toInt(), a.value(1).toBool());
        return app::Ishod::ok();
    });
    // The costing form reads the picker's values after it returns and
    // releases it.
    app::registrujFormu(QStringLiteral("frmReklasacijaSastav"), [](const QVariantList& a, bool) {
        // On the heap because forma carries the pointer out of this function; a local object would
        // be destroyed before the caller could read the picked values.
        auto* f = new frmReklasacijaSastav;
        f->Prikaz(a.value(0).toInt(), a.value(1).toBool());
        app::Ishod i;
        i.forma = f;
        return i;
    });
}

} // namespace vrk::production
