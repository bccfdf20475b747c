#include "ui/dialogs/UiForme.h"

#include "core/registry/Forme.h"
#include "platform/ado/Recordset.h"
#include "ui/dialogs/frmBrows.h"
#include "ui/grid/frmTrazenje.h"

#include <QtWidgets/QApplication>

namespace vrk::ui {

namespace {

// Callers hand the recordset either as an object or as a plain pointer.
ado::Recordset* recordset(const QVariant& v)
{
    if (auto* rs = qobject_cast<ado::Recordset*>(v.value<QObject*>()))
        return rs;
    return v.metaType() == QMetaType::fromType<void*>() ? static_cast<ado::Recordset*>(v.value<void*>()) : nullptr;
}

} // namespace

void registrujForme()
{
    // The browse window is always modal: the caller's recordset is its data.
    app::registrujFormu(QStringLiteral("frmBrows"), [](const QVariantList& a, bool) {
        ado::Recordset* rs = recordset(a.value(0));
        if (!rs || !rs->isOpen())
            return app::Ishod::greska(0, QStringLiteral("Tabela nije otvorena."));
        frmBrows f(QApplication::activeWindow());
        f.Prikaz(rs, a.value(1).toString());
        return app::Ishod::ok();
    });
    // The find dialog over the list of the form it is given.
    app::registrujFormu(QStringLiteral("frmTrazenje"), [](const QVariantList& a, bool) {
        auto* forma = qobject_cast<QWidget*>(a.value(0).value<QObject*>());
        if (!forma)
            return app::Ishod::ok();
        frmTrazenje f(QApplication::activeWindow());
        f.Prikaz(forma);
        return app::Ishod::ok();
    });
}

} // namespace vrk::ui
