#include "ledger/forms/modFinansijskoForme.h"

#include "core/launch/PokreniFajl.h"
#include "core/launch/PrateciProgrami.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/schema/Konta.h"
#include "core/session/SystemDatabase.h"
#include "core/settings/IniVrednost.h"
#include "ledger/Konto.h"
#include "ledger/Finansijsko.h"
#include "ledger/forms/frmFin.h"
#include "ledger/forms/frmFinStavkeNaloga.h"
#include "ledger/forms/frmKontniPlan.h"
#include "ledger/forms/frmSaKonta.h"
#include "ledger/forms/frmZatvPrihRash.h"
#include "platform/ado/Recordset.h"
#include <QtWidgets/QApplication>

#include <QtCore/QFileInfo>

namespace modFinansijsko {

namespace {

QVariant arg(const QVariantList& a, int i)
{
    return i < a.size() ? a[i] : QVariant();
}

// A new journal window; it lives on as an open window of its own.
void novaFin(const QString& kto0, const QString& nalog)
{
    auto* f = new vrk::ledger::frmFin;
    f->Prikaz(kto0, nalog, QString());
}

} // namespace

void OtvoriFin(int index)
{
    const auto& k = vrk::app::konta();
    switch (index) {
    case 0: novaFin(QString(), QStringLiteral("Nalog")); break;
    case 1: novaFin(QString(), QString()); break;
    case 2: novaFin(k.KontoKupci, QStringLiteral("Promet")); break;
    case 3: novaFin(k.KontoDobavljaci, QStringLiteral("Promet")); break;
    case 4: novaFin(QString(), QStringLiteral("tPromet")); break;
    case 9: vrk::app::otvoriFormu(QStringLiteral("modRobno.OtvoriFakturuUsluga"), {229}); break;
    default: break;
    }
}

void OtvoriOsnovnaSredstva(int index)
{
    const char* ime = nullptr;
    switch (index) {
    case 0: ime = "frmOSSifarnik"; break;
    case 1: ime = "frmOSDok"; break;
    case 3: ime = "frmOSAmort"; break;
    case 4: ime = "frmOSReport"; break;
    case 5: ime = "frmOSPopis"; break;
    default: return;
    }
    vrk::app::otvoriFormu(QLatin1String(ime));
}

void OtvoriKontniPlan()
{
    vrk::ledger::Konto* k = vrk::ledger::cKonto();
    if (!k)
        k = vrk::ledger::napraviCKonto();
    if (k)
        k->KontniPlan();
}

void OtvoriPromeneFin()
{
    vrk::app::otvoriFormu(QStringLiteral("Promene.Prikaz"), {true});
}

void OtvoriIzvestajFin(int index)
{
    vrk::app::otvoriFormu(QStringLiteral("frmFinIzvestaj"), {index, false, false});
}

void OtvoriFinKarticu()
{
    vrk::app::otvoriFormu(QStringLiteral("frmFinKartica"));
}

QString porukaBezPreknjizavanja()
{
    return QStringLiteral("Na ovom računaru nije instaliran program za preknjižavanje");
}

void OtvoriZatvaranje(int index)
{
    switch (index) {
    case 0: vrk::app::otvoriFormu(QStringLiteral("frmZatvPrihRash")); break;
    case 2: MojModul::OtvoriKnj(true); break;
    case 3: vrk::app::otvoriFormu(QStringLiteral("modFinansijsko.PrenesiPocetnoStanje")); break;
    case 4: OtvoriSaKonta(); break;
    case 6: {
        // The conversion program is installed per site; its path is a
        // setting, and it is started with an argument list, never a shell.
        const QString program =
            MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Finansijsko"),
                                  QStringLiteral("ProgramNoviKontniPlan"))
                .trimmed();
        const QFileInfo fi(program);
        if (program.isEmpty() || !fi.isFile()) {
            vrk::app::statusText(porukaBezPreknjizavanja());
            return;
        }
        MojModul::PokreniFajl(fi.absoluteFilePath(), fi.absolutePath(), MojModul::ProzorNormalan, {});
        break;
    }
    case 8: MojModul::PosaljiPdObrazac(); break;
    default: break;
    }
}

void OtvoriSaKonta()
{
    vrk::app::otvoriFormu(QStringLiteral("frmSaKonta"), {}, true);
}

void OtvoriBlagajnu(int index)
{
    switch (index) {
    case 0: vrk::app::otvoriFormu(QStringLiteral("frmBlagajna")); break;
    case 1:
    case 2:
        vrk::app::otvoriFormu(QStringLiteral("frmBlagajna1"), {index == 1, QString(), 0, QVariant(), true});
        break;
    default: break;
    }
}

} // namespace modFinansijsko

namespace vrk::ledger {

void registrujForme()
{
    using app::Ishod;
    auto indeks = [](void (*f)(int)) {
        return [f](const QVariantList& a, bool) {
            f(modFinansijsko::arg(a, 0).toInt());
            return Ishod::ok();
        };
    };
    auto bez = [](void (*f)()) {
        return [f](const QVariantList&, bool) {
            f();
            return Ishod::ok();
        };
    };
    app::registrujFormu(QStringLiteral("modFinansijsko.OtvoriFin"), indeks(&modFinansijsko::OtvoriFin));
    app::registrujFormu(QStringLiteral("modFinansijsko.OtvoriOsnovnaSredstva"),
                        indeks(&modFinansijsko::OtvoriOsnovnaSredstva));
    app::registrujFormu(QStringLiteral("modFinansijsko.OtvoriIzvestajFin"), indeks(&modFinansijsko::OtvoriIzvestajFin));
    app::registrujFormu(QStringLiteral("modFinansijsko.OtvoriZatvaranje"), indeks(&modFinansijsko::OtvoriZatvaranje));
    app::registrujFormu(QStringLiteral("modFinansijsko.OtvoriBlagajnu"), indeks(&modFinansijsko::OtvoriBlagajnu));
    app::registrujFormu(QStringLiteral("modFinansijsko.OtvoriKontniPlan"), bez(&modFinansijsko::OtvoriKontniPlan));
    app::registrujFormu(QStringLiteral("modFinansijsko.OtvoriPromeneFin"), bez(&modFinansijsko::OtvoriPromeneFin));
    app::registrujFormu(QStringLiteral("modFinansijsko.OtvoriFinKarticu"), bez(&modFinansijsko::OtvoriFinKarticu));
    app::registrujFormu(QStringLiteral("modFinansijsko.OtvoriSaKonta"), bez(&modFinansijsko::OtvoriSaKonta));
    app::registrujFormu(QStringLiteral("modFinansijsko.PrenesiPocetnoStanje"),
                        bez(&modFinansijsko::PrenesiPocetnoStanje));
    frmZatvPrihRash::registruj();
    frmSaKonta::registruj();
    // Other subsystems open an order: Prikaz(Kto0, Nalog, sBrojNaloga).
    app::registrujFormu(QStringLiteral("frmFin"), [](const QVariantList& a, bool) {
        auto* f = new frmFin;
        QPointer<frmFin> p(f);
        if (!f->Prikaz(modFinansijsko::arg(a, 0).toString(), modFinansijsko::arg(a, 1).toString(),
                       modFinansijsko::arg(a, 2).toString()))
            return Ishod::greska(0, QStringLiteral("Nepravilno otvaranje Forme "));
        Ishod i;
        i.forma = p.data();
        return i;
    });
    // The item dialog of a ledger object's line rows: Prikaz(Fin, rows, Nova).
    app::registrujFormu(QStringLiteral("frmFinStavkeNaloga"), [](const QVariantList& a, bool) {
        frmFinStavkeNaloga d(QApplication::activeWindow());
        d.Fin = static_cast<Finansijsko*>(modFinansijsko::arg(a, 0).value<void*>());
        d.Prikaz(static_cast<ado::Recordset*>(modFinansijsko::arg(a, 1).value<void*>()),
                 modFinansijsko::arg(a, 2).toBool());
        return Ishod::ok();
    });
    // The chart of accounts: Prikaz(class, chart rows[, the caller's window]).
    // The window is handed back, so a caller may keep it and read the
    // account picked (IzabraniKonto); one that does not releases it.
    app::registrujFormu(QStringLiteral("frmKontniPlan"), [](const QVariantList& a, bool) {
        QPointer<frmKontniPlan> f = qobject_cast<frmKontniPlan*>(modFinansijsko::arg(a, 2).value<QObject*>());
        if (!f)
            f = new frmKontniPlan(QApplication::activeWindow());
        f->Prikaz(modFinansijsko::arg(a, 0), static_cast<ado::Recordset*>(modFinansijsko::arg(a, 1).value<void*>()));
        Ishod i;
        i.forma = f.data();
        i.tekst = f ? f->IzabraniKonto : QString();
        return i;
    });
}

} // namespace vrk::ledger
