// A delivery note sent on to retail (a retail costing, by the costing
// wizard or by the database routine the settings name) or to consignment
// (a consignment costing by the costing wizard).  The note is then marked,
// so that it is not sent twice, and counts as posted.
#include "invoicing/engine/Faktura.h"

#include "core/registry/Forme.h"
#include "core/settings/IniVrednost.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QPointer>

namespace vrk::invoicing {

namespace {

const QString kRutina = QStringLiteral("Faktura:NapraviKalkMP");

// What the costing wizard made: the costing's number and the retail
// receipt's beside it (empty: none).
struct IshodKalk
{
    QString kalk;
    QString paragon;
};

IshodKalk pokreniKalkWizard(int tip, const QString& dokument, const QString& partner, const QVariant& datum,
                            const QString& uObjekat, const QString& izObjekta)
{
    IshodKalk r;
    const app::Ishod i = app::otvoriFormu(QStringLiteral("frmKalkWizard.Prikaz"),
                                          {tip, QVariant(), dokument, partner, datum, uObjekat, izObjekta}, true);
    QPointer<QObject> wizard = i.forma;
    if (wizard) {
        r.kalk = wizard->property("strBrojKalk").toString();
        r.paragon = wizard->property("strBrojParagona").toString();
        // The wizard lives only for the call.
        wizard->deleteLater();
    }
    return r;
}

} // namespace

bool Faktura::oznaciOtpremnicu(const QVariant& opis, const QString& izvor)
{
    const qint32 broj = glava(QStringLiteral("Broj")).toInt();
    ado::Connection& c = *m_konekcija;
    const bool ok = opis.isValid()
                        ? c.execute(QStringLiteral("UPDATE %1 SET Opis = ?, Knjizeno = 1 WHERE Broj = ?").arg(m_tabela0),
                                    {opis, broj})
                        : c.execute(QStringLiteral("UPDATE %1 SET Knjizeno = 1 WHERE Broj = ?").arg(m_tabela0), {broj});
    if (!ok)
        MojModul::PrijaviGresku(izvor, 0, QStringLiteral("Oznaka otpremnice nije upisana: ") + c.lastErrorText(), true,
                                true, &c);
    // The form shows the note again, marked or not.
    staniNa(broj);
    return ok;
}

void Faktura::NapraviKalkMp()
{
    if (!naRedu())
        return;
    if (MojModul::NzTekst(glava(QStringLiteral("Opis"))).startsWith(QLatin1String("KM:"))) {
        showMessage(QStringLiteral("Ova otpremnica je već poslata u maloprodaju ..."), MsgInformation);
        return;
    }
    QString nacin = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("KalkDiskont"));
    if (nacin.isEmpty()) {
        nacin = QStringLiteral("0");
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("KalkDiskont"), nacin);
    }
    if (nacin == QLatin1String("0")) {
        const IshodKalk k = pokreniKalkWizard(4, MojModul::NzTekst(glava(QStringLiteral("Dokument"))),
                                              MojModul::NzTekst(glava(QStringLiteral("Partner"))),
                                              glava(QStringLiteral("Datum")), QString(),
                                              MojModul::NzTekst(glava(QStringLiteral("Objekat"))));
        if (!k.kalk.isEmpty()) {
            QString oznaka = QStringLiteral("KM: ") + k.kalk;
            if (!k.paragon.isEmpty())
                oznaka += QStringLiteral(" -> ") + k.paragon;
            oznaciOtpremnicu(oznaka, kRutina);
        }
        return;
    }

    ado::Connection& c = *m_konekcija;
    ado::Command cmd(&c, QStringLiteral("dbo.KreirajKalkDiskont"), ado::CommandType::StoredProcedure);
    ado::Parameter p;
    p.name = QStringLiteral("@Broj");
    p.type = int(ado::DataType::Integer);
    p.setValue(glava(QStringLiteral("Broj")).toInt());
    cmd.appendParameter(p);
    const bool izvrseno = cmd.execute();
    // Any entry the routine left, a warning included, counts as a failure.
    if (!izvrseno || !c.errors().isEmpty()) {
        const ado::AdoError e = c.errors().first();
        MojModul::PrijaviGresku(kRutina, e.nativeCode.toInt(), e.description, true, true, &c);
        c.clearErrors();
        return;
    }
    oznaciOtpremnicu(QVariant(), kRutina);
}

void Faktura::NapraviKonsignaciju()
{
    if (!naRedu())
        return;
    if (MojModul::NzTekst(glava(QStringLiteral("Opis"))).startsWith(QLatin1String("KK:"))) {
        showMessage(QStringLiteral("Ova otpremnica je već poslata u konsignaciju ..."), MsgInformation);
        return;
    }
    const IshodKalk k = pokreniKalkWizard(5, MojModul::NzTekst(glava(QStringLiteral("Dokument"))),
                                          MojModul::NzTekst(glava(QStringLiteral("Partner"))),
                                          glava(QStringLiteral("Datum")), QString(), QString());
    if (!k.kalk.isEmpty())
        oznaciOtpremnicu(QStringLiteral("KK: ") + k.kalk, QStringLiteral("Faktura:NapraviKonsignaciju"));
}

// The copy form of the data exchange, preset for invoices and standing on
// the invoice given; the copying itself is the form's.
void Faktura::KopirajNaKnjF(const QString& sOdFakture)
{
    app::otvoriFormu(QStringLiteral("frmPrenosF"), {true, false, sOdFakture}, true);
}

void Faktura::KopirajNaKnjFakturaUsl(const QString& sOdFakture)
{
    app::otvoriFormu(QStringLiteral("frmPrenosF"), {true, true, sOdFakture}, true);
}

} // namespace vrk::invoicing
