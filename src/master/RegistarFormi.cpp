#include "master/RegistarFormi.h"

#include "core/registry/Forme.h"
#include "master/doctypes/Promene.h"
#include "master/doctypes/frmPromene.h"
#include "master/items/RegistarGrupa.h"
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

QWidget* vlasnik()
{
    return QApplication::activeWindow();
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
    app::registrujFormu(QStringLiteral("Promene.Prikaz"), [](const QVariantList& a, bool) {
        Promene p;
        p.Prikaz(arg(a, 0).toBool());
        return app::Ishod::ok();
    });
}

} // namespace vrk::master
