/*
 * Ties the string names of the VAT windows to code that opens them. The handlers written out here
 * take positional arguments from a QVariantList, build the dialog on the stack under the active
 * window, run its Prikaz and answer with an app::Ishod. Arguments that can't open a window, such
 * as a null recordset or a kind outside the book's range, give an error outcome before any dialog
 * is built. The other windows are registered by their own functions, called from the same place.
 */
#include "vat/forms/VatForme.h"

#include "core/registry/Forme.h"
#include "platform/ado/Recordset.h"
#include "vat/forms/frmK_IRAC.h"
#include "vat/forms/frmK_IRAC1.h"
#include "vat/forms/frmK_UF2.h"
#include "vat/forms/frmK_URAC.h"
#include "vat/forms/frmK_URAC1.h"
#include "vat/forms/frmPrPdv2.h"
#include "vat/forms/UnosRacunaNaloga.h"
#include "vat/entry/UraSpecifikacija.h"

#include <QtCore/QDate>
#include <QtWidgets/QApplication>

namespace vrk::vat {

// The handlers capture nothing from this function, so they stay valid when they are called after
// it has returned.
void registrujForme()
{
    app::registrujFormu(QStringLiteral("frmK_IRAC1"), [](const QVariantList& a, bool) {
        // An argument past the end of the list reads as an invalid QVariant. A call with six
        // arguments therefore yields an invalid date for index 6, and dDatum keeps the value the
        // form gave it.
        const auto arg = [&](int i) { return i < a.size() ? a[i] : QVariant(); };
        // The cast relies on the caller having stored an ado::Recordset* as a void*. A variant of
        // another type gives null and ends in the error below.
        auto* rs = static_cast<ado::Recordset*>(arg(0).value<void*>());
        if (!rs)
            return app::Ishod::greska(0, QStringLiteral("Nepravilno otvaranje Forme "));
        frmK_IRAC1 f(QApplication::activeWindow());
        if (arg(6).toDate().isValid())
            f.dDatum = arg(6).toDate();
        f.Prikaz(rs, arg(1).toInt(), arg(2).toBool(), arg(3).toBool(), arg(4).toBool(), arg(5).toString());
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmK_URAC1"), [](const QVariantList& a, bool) {
        const auto arg = [&](int i) { return i < a.size() ? a[i] : QVariant(); };
        auto* rs = static_cast<ado::Recordset*>(arg(0).value<void*>());
        if (!rs)
            return app::Ishod::greska(0, QStringLiteral("Nepravilno otvaranje Forme "));
        frmK_URAC1 f(QApplication::activeWindow());
        if (arg(6).toDate().isValid())
            f.dDatum = arg(6).toDate();
        f.Prikaz(rs, arg(1).toInt(), arg(2).toBool(), arg(3).toBool(), arg(4).toBool(), arg(5).toString());
        app::Ishod i;
        // RecordNo is read after Prikaz has returned and before f goes out of scope.
        i.broj = f.RecordNo;
        return i;
    });
    app::registrujFormu(QStringLiteral("frmK_UF2"), [](const QVariantList& a, bool) {
        frmK_UF2 f(QApplication::activeWindow());
        // QList::value gives a default QVariant past the end, so omitted arguments arrive as 0 or
        // empty text.
        f.Prikaz(a.value(0).toInt(), a.value(1).value<Money>(), a.value(2).toString(), a.value(3).toString());
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmK_UF2ex"), [](const QVariantList& a, bool) {
        frmK_UF2ex f(QApplication::activeWindow());
        f.Prikaz(a.value(0).toInt(), a.value(1).value<Money>(), a.value(2).toString(), a.value(3).toString(),
                 a.value(4).toString(), a.value(5));
        return app::Ishod::ok();
    });
    // The journal form's entry of the invoices of its order.
    registrujUnosRacunaNaloga();
    // Split tables of databases made before their lines had a counter.
    UraSpecifikacija::registrujPreuredjenje();
    // The PDV menu's books of issued invoices: Prikaz(lTip).
    app::registrujFormu(QStringLiteral("frmK_IRAC"), [](const QVariantList& a, bool) {
        // A missing argument becomes 0 and is refused by the range check.
        const int tip = a.value(0).toInt();
        if (tip < 1 || tip > 4)
            return app::Ishod::greska(0, QStringLiteral("Nepravilno otvaranje knjige"));
        frmK_IRAC f(QApplication::activeWindow());
        f.Prikaz(tip);
        return app::Ishod::ok();
    });
    // The PDV menu's books of received invoices: Prikaz(Tip).
    app::registrujFormu(QStringLiteral("frmK_URAC"), [](const QVariantList& a, bool) {
        const int tip = a.value(0).toInt();
        if (tip < 1 || tip > 7)
            return app::Ishod::greska(0, QStringLiteral("Nepravilno otvaranje knjige"));
        frmK_URAC f(QApplication::activeWindow());
        f.Prikaz(tip);
        return app::Ishod::ok();
    });
    // The monthly VAT return of the three layouts.
    registrujPrijavuPdv();
}

} // namespace vrk::vat
