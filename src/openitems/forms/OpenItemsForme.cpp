#include "openitems/forms/OpenItemsForme.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "db/ErrorReport.h"
#include "openitems/engine/IosForme.h"
#include "openitems/engine/clsIOS.h"
#include "openitems/forms/frmIOS.h"
#include "openitems/forms/frmIOSNovi.h"
#include "openitems/forms/frmIOSNoviZat.h"
#include "openitems/forms/frmIos1.h"
#include "openitems/forms/frmIOSRasponSp.h"
#include "openitems/forms/frmIosSpec.h"
#include "openitems/forms/frmIosTekst.h"
#include "platform/ado/Recordset.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiSubWindow>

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
    // "Otvorene stavke": the payment, the open items and where the chosen
    // lines go, both recordsets by address; a new dialog per call.
    app::registrujFormu(QStringLiteral("frmIOS.IOS"), [](const QVariantList& a, bool) {
        auto* otvorene = static_cast<ado::Recordset*>(a.value(1).value<void*>());
        auto* izbor = static_cast<std::unique_ptr<ado::Recordset>*>(a.value(2).value<void*>());
        if (!otvorene || !izbor)
            return app::Ishod::greska(5, QStringLiteral("Otvorene stavke: nedostaju stavke"));
        frmIOS f(QApplication::activeWindow());
        *izbor = f.IOS(a.value(0).value<Money>(), otvorene);
        return app::Ishod::ok();
    });
    // "Povezivanje stavki" for one account and partner with the engine that
    // reads and links them: matching, and the pick of one open invoice.
    const auto povezivanje = [](bool izbor) {
        return [izbor](const QVariantList& a, bool) {
            auto* ios = qobject_cast<clsIOS*>(a.value(2).value<QObject*>());
            if (!ios)
                return app::Ishod::greska(5, QStringLiteral("Povezivanje stavki: nema objekta otvorenih stavki"));
            frmIOSNoviZat f(QApplication::activeWindow());
            if (izbor)
                f.Izbor(a.value(0).toString(), a.value(1).toString(), ios);
            else
                f.Prikaz(a.value(0).toString(), a.value(1).toString(), ios);
            return app::Ishod::ok();
        };
    };
    app::registrujFormu(QStringLiteral("frmIOSNoviZat"), povezivanje(false));
    app::registrujFormu(QStringLiteral("frmIOSNoviZat.Izbor"), povezivanje(true));
    // "Izvodi otvorenih stavki": opened maximised over the engine handed in
    // (its rows shown at once) or over one of its own.
    app::registrujFormu(QStringLiteral("frmIOSNovi"), [](const QVariantList& a, bool) {
        auto* f = new frmIOSNovi;
        if (!f->Prikaz(qobject_cast<clsIOS*>(a.value(0).value<QObject*>()))) {
            delete f;
            return app::Ishod::greska(5, QStringLiteral("Izvodi otvorenih stavki nisu otvoreni"));
        }
        app::prikaziFormu(f);
        if (auto* pod = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
            pod->showMaximized();
        else
            f->showMaximized();
        app::Ishod i;
        i.forma = f;
        return i;
    });
    // "Zatvaranje otvorenih stavki (kartica)": the ledger card's list (or
    // none), account, partner, match length, title, connection (or none),
    // the document to start on and, from the engine, the engine itself,
    // whose connection the window then works on.
    app::registrujFormu(QStringLiteral("frmIos1"), [](const QVariantList& a, bool) {
        auto* rs = a.value(0).canConvert<void*>() ? static_cast<ado::Recordset*>(a.value(0).value<void*>()) : nullptr;
        ado::Connection* con = nullptr;
        if (a.value(5).userType() == QMetaType::VoidStar)
            con = static_cast<ado::Connection*>(a.value(5).value<void*>());
        if (auto* ios = qobject_cast<clsIOS*>(a.value(7).value<QObject*>()); ios && !con)
            con = ios->con;
        frmIos1 f(QApplication::activeWindow());
        f.Prikaz(rs, a.value(1).toString(), a.value(2).toString(), a.value(3).toInt(), a.value(4).toString(), con,
                 a.value(6).toString());
        return app::Ishod::ok();
    });
}

} // namespace vrk::openitems
