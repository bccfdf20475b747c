#include "vat/forms/VatForme.h"

#include "core/registry/Forme.h"
#include "platform/ado/Recordset.h"
#include "vat/forms/frmK_IRAC1.h"

#include <QtCore/QDate>
#include <QtWidgets/QApplication>

namespace vrk::vat {

void registrujForme()
{
    app::registrujFormu(QStringLiteral("frmK_IRAC1"), [](const QVariantList& a, bool) {
        const auto arg = [&](int i) { return i < a.size() ? a[i] : QVariant(); };
        auto* rs = static_cast<ado::Recordset*>(arg(0).value<void*>());
        if (!rs)
            return app::Ishod::greska(0, QStringLiteral("Nepravilno otvaranje Forme "));
        frmK_IRAC1 f(QApplication::activeWindow());
        if (arg(6).toDate().isValid())
            f.dDatum = arg(6).toDate();
        f.Prikaz(rs, arg(1).toInt(), arg(2).toBool(), arg(3).toBool(), arg(4).toBool(), arg(5).toString());
        return app::Ishod::ok();
    });
}

} // namespace vrk::vat
