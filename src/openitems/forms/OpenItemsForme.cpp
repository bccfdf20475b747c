#include "openitems/forms/OpenItemsForme.h"

#include "core/registry/Forme.h"
#include "db/ErrorReport.h"
#include "openitems/engine/IosForme.h"
#include "openitems/forms/frmIOSRasponSp.h"
#include "openitems/forms/frmIosSpec.h"
#include "openitems/forms/frmIosTekst.h"
#include "platform/ado/Recordset.h"

#include <QtWidgets/QApplication>

namespace vrk::openitems {

namespace {

class Forme final : public IosForme
{
public:
    // "Otvorene stavke" is opened by its registry name with the payment,
    // the open items and where its choice goes (both recordsets by
    // address); without it nothing is chosen.
    std::unique_ptr<ado::Recordset> IOS(Money uplata, ado::Recordset* otvorene) override
    {
        std::unique_ptr<ado::Recordset> izbor;
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmIOS.IOS"),
                                              {QVariant::fromValue(uplata), QVariant::fromValue<void*>(otvorene),
                                               QVariant::fromValue<void*>(&izbor)},
                                              true);
        if (!i.uspeh)
            return nullptr;
        return izbor;
    }

    void IosSpec(std::unique_ptr<ado::Recordset> rs, const QString& odPart, const QString& doPart,
                 const std::array<int, 6>& granice, bool bKupci, const QString& naslov, const QString& uslov) override
    {
        // A new window per list; it lives until the user closes it.
        auto* f = new frmIosSpec;
        f->Prikaz(std::move(rs), odPart, doPart, granice, bKupci, naslov, uslov);
    }
    void IosSpecCF(std::unique_ptr<ado::Recordset> rs, const QString& odPart, const QString& doPart,
                   const std::array<int, 6>& granice, bool bKupci, const QString& naslov, const QString& uslov) override
    {
        auto* f = new frmIosSpec;
        f->PrikazCF(std::move(rs), odPart, doPart, granice, bKupci, naslov, uslov);
    }
    void IosKomp(std::unique_ptr<ado::Recordset> rs, const QString& odPart, const QString& naslov,
                 const QString& uslov) override
    {
        auto* f = new frmIosSpec;
        if (!f->Komp(std::move(rs), odPart, naslov, uslov)) {
            delete f;
            MojModul::PrijaviGresku(QStringLiteral("cIOS.Specifikacija"), 0,
                                    QStringLiteral("Nema stavki za kompenzaciju partnera ") + odPart, true, true);
        }
    }
    bool IOSRasponSp(std::array<int, 6>& granice) override
    {
        frmIOSRasponSp f(QApplication::activeWindow());
        f.Prikaz(granice);
        return f.bOk;
    }
    bool IosTekst(QString& naslov, QString& tekst) override
    {
        frmIosTekst f(QApplication::activeWindow());
        f.Prikaz(naslov, tekst);
        naslov = f.strNaslov;
        tekst = f.strTekst;
        return f.bOk;
    }
};

} // namespace

void registrujForme()
{
    static Forme forme;
    postaviIosForme(&forme);
}

} // namespace vrk::openitems
