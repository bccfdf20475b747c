// The delivery notes one invoice billed, with their total: printed, or
// shown in the browse window from which they go to a spreadsheet.
#include "invoicing/engine/Faktura.h"

#include "core/registry/Forme.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/Views.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QLocale>

namespace vrk::invoicing {

namespace {

const QString kPogled = QStringLiteral("SpecifikacijaOtpremnica");

// One row per delivery note whose customer is known.
const QString kTekst = QStringLiteral(
    "SELECT r0.Dokument, r0.Datum, r0.Partner, p.NazivFirme AS Kupac, r0.Iznos, r0.Profaktura AS Faktura "
    "FROM Racun0 r0 INNER JOIN Partneri p ON r0.Partner = p.Partner WHERE r0.Promena = 222");

} // namespace

void Faktura::SpecifikacijaOtpremnica(const QString& sDok)
{
    ado::Connection* c = db::runState().conBaza;
    if (!c || !c->ensureOpen())
        return;
    if (!db::catalogHasRelation(*c, kPogled, db::RelationKind::TableOrView)
        && !ModSQLBuild::KreirajView(kPogled, kTekst, c))
        return;
    const int odgovor = MojModul::PrikaziPoruku(QStringLiteral("Štampa specifikacije otpremnica po fakturi br. ") + sDok,
                                                3 + 32, QStringLiteral("Otpremnice"), QStringLiteral("Štampa;Excel"));
    if (odgovor != 6 && odgovor != 7)
        return;
    auto rs = std::make_unique<ado::Recordset>();
    // The number is bound: an apostrophe in it is compared as it is.
    if (!rs->open(QStringLiteral("SELECT * FROM %1 WHERE Faktura = ? ORDER BY Datum, Dokument").arg(kPogled), *c,
                  ado::CursorType::Static, ado::LockType::ReadOnly, {sDok}))
        return;
    if (rs->recordCount() <= 0)
        return;
    Money ukupno;
    // A note without an amount counts nothing rather than ending the list.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        ukupno += MojModul::NzIznos(rs->value(QStringLiteral("Iznos")));
    rs->moveFirst();
    const QString naslov = QStringLiteral("Specifikacija otpremnica po fakturi br. ") + sDok + QStringLiteral(" Ukupno: ")
                           + ukupno.rounded(2, Rounding::HalfEven).toString(2, QLocale().decimalPoint().at(0));
    if (odgovor == 6) {
        // The report window keeps reading the rows while it is open.
        ado::Recordset* zaStampu = rs.release();
        zaStampu->setParent(this);
        MojModul::StampajRecordset(zaStampu, naslov, true, 0);
        return;
    }
    app::otvoriFormu(QStringLiteral("frmBrows"), {QVariant::fromValue<QObject*>(rs.get()), naslov}, true);
}

} // namespace vrk::invoicing
