/*
 * Turns a click on a menu action into a command. izvrsiStavku first asks stavkaDostupna whether
 * the item can be reached, then reads the array name and index that the menu builder left on the
 * action. Items the window handles itself are answered at once, and the first exit item closes the
 * window. Otherwise the name is looked up in the table of komande, whose entries take the index
 * and mostly go on through otvoriIzMenija to the registry of forms. A name the table does not hold
 * goes to the registry with the prefix frmMain.
 */
#include "app/menu/MeniKomande.h"

#include "app/frmMain.h"
#include "app/menu/MeniOtvaranje.h"
#include "app/menu/MeniStablo.h"
#include "app/menu/MeniTabela.h"
#include "app/menu/ModStr.h"
#include "app/menu/Module1Komande.h"
#include "core/launch/PodrskaIAzuriranje.h"
#include "core/launch/PrateciProgrami.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"

#include <QtGui/QAction>
#include <QtCore/QHash>

namespace vrk::app {

namespace {

using Komanda = std::function<void(int)>;

// A dispatcher of another library, given the index unchanged.
Komanda dispecer(const char* ime)
{
    // The name is copied into the lambda as a QString, and the index becomes the only argument of
    // the call.
    return [n = QString::fromLatin1(ime)](int i) { otvoriIzMenija(n, {i}); };
}

// A form opened with fixed arguments.
Komanda forma(const char* ime, QVariantList argumenti = {}, bool modalno = false)
{
    // The index is dropped here, so this suits plain items, whose index is -1, and items that need
    // the same arguments on each click.
    return [n = QString::fromLatin1(ime), argumenti, modalno](int) { otvoriIzMenija(n, argumenti, modalno); };
}

void mesecnaPrijavaPdv()
{
    // The form of the monthly return follows the working year.
    const QString g = appState().Godina.left(4);
    // Comparing text works because four-digit years sort like numbers: 2005 gives frmPrPdv2, 2006
    // to 2024 give frmPrPdv2_06, and 2025 onward gives frmPrPdv2_25. An empty year sorts below
    // 2006 and gives frmPrPdv2.
    const QString ime = g >= QStringLiteral("2025") ? QStringLiteral("frmPrPdv2_25")
                        : g < QStringLiteral("2006") ? QStringLiteral("frmPrPdv2")
                                      : QStringLiteral("frmPrPdv2_06");
    // A failure ends the command without a word; only an unregistered
    // form has the registry's message.
    otvoriFormu(ime, {}, true);
}

const QHash<QString, Komanda>& komande()
{
    // The table is filled once, at the first click that needs it, and kept for the rest of the
    // run. Whatever can change with the firm or the settings must therefore be read inside a
    // lambda, at the click, and not while the table is being filled.
    static const QHash<QString, Komanda> k = [] {
        QHash<QString, Komanda> m;
        // The key is the array name without the index, or the object name of a plain item.
        // Inserting a key a second time would replace the first command.
        auto d = [&m](const char* stavka, Komanda c) { m.insert(QString::fromLatin1(stavka), std::move(c)); };
        d("mnuFin", dispecer("modFinansijsko.OtvoriFin"));
        d("mnuBlag", dispecer("modFinansijsko.OtvoriBlagajnu"));
        // The first report has a target of its own and gets no argument; elements 1 to 5 share the
        // other target and are told apart by the index.
        d("mnuIzvestaj", [](int i) {
            if (i == 0)
                otvoriIzMenija(QStringLiteral("modFinansijsko.OtvoriFinKarticu"));
            else
                otvoriIzMenija(QStringLiteral("modFinansijsko.OtvoriIzvestajFin"), {i});
        });
        d("mnuCashFlow", forma("frmCashFlow"));
        d("mnuAOP", [](int i) {
            // Index 3 is the separator of this menu, so it has no case. The flag behind case 0 is
            // read at the click, so it follows the firm that is open then.
            switch (i) {
            case 0:
                if (appState().NoviKontniPlan)
                    MojModul::PokreniBilanse();
                else
                    otvoriIzMenija(QStringLiteral("frmBilans"));
                break;
            // The argument list holds one empty value here, which is not the same as passing no
            // arguments.
            case 1: otvoriIzMenija(QStringLiteral("frmAOP"), {QVariant()}); break;
            case 2: otvoriIzMenija(QStringLiteral("frmDefin")); break;
            case 4: MojModul::PosaljiPdObrazac(); break;
            default: break;
            }
        });
        d("mnuIOS0", forma("frmIOSNovi", {QVariant()}));
        d("mnuZatv", dispecer("modFinansijsko.OtvoriZatvaranje"));
        // These two names look like dispatchers, but their items are not array elements, so forma
        // is used to keep the index -1 from being passed on.
        d("mnuKP", forma("modFinansijsko.OtvoriKontniPlan"));
        d("mnuPromeneFin", forma("modFinansijsko.OtvoriPromeneFin"));
        d("mnuOs", dispecer("modFinansijsko.OtvoriOsnovnaSredstva"));
        d("mnuEBank", forma("frmEBanka"));
        d("mnuKontrolaKnjiga", forma("frmKontrolaKnjiga"));

        d("mnuRobno", dispecer("modRobno.OtvoriRobno"));
        d("mnuRobDok", dispecer("modRobno.OtvoriDokumentUlazIzlaz"));
        d("mnuRobD", dispecer("modRobno.OtvoriDokumentRobnog"));
        d("mnuRobK", dispecer("modRobno.OtvoriKalkulacijuRobnog"));
        d("mnuRobPopis", dispecer("modRobno.OtvoriPopisNivelaciju"));
        // The second argument separates two menus that share this target: false comes from here,
        // true from mnuMatI.
        d("mnuIzvRobno", [](int i) { otvoriIzMenija(QStringLiteral("modRobno.OtvoriIzvestajRobnog"), {i, false}); });
        // The giro-account book is the fourth item but book 3.
        d("mnuKnjVP", [](int i) { otvoriIzMenija(QStringLiteral("modRobno.OtvoriKnjiguVP"), {i == 4 ? 3 : i}); });
        d("mnuAmbal", dispecer("modRobno.OtvoriAmbalazu"));
        d("mnuOmra", [](int i) {
            if (i == 1)
                MojModul::PokreniPrikazRabata(QStringLiteral("POSALJIFAKTURE"));
        });
        d("mnuProizv", dispecer("modRobno.OtvoriProizvodnju"));
        d("mnuIzvKomerc", dispecer("modRobno.OtvoriKomercijalu"));
        d("mnuIzvKomercF", dispecer("modRobno.OtvoriIzvestajFinansijskog"));
        d("mnuIzvKomercS", dispecer("modRobno.OtvoriSupervizor"));
        d("mnuBlokadaDeblokada", forma("frmKupciBlokada"));
        d("mnuTerenskiKom", forma("frmTerenskiIzvestaj"));
        d("mnuTerenskiServis", forma("frmTerenskiIzvestajSERVIS"));

        d("mnuMP", ModStr::MeniMaloprodaja);
        d("mnuKalkM", ModStr::MeniUlazniDokumenti);
        d("mnuPopMp", ModStr::MeniPopisMP);
        d("mnuIzvMP", ModStr::MeniIzvestajiMP);
        d("mnuKnjige", ModStr::MeniKnjigeMP);
        d("mnuKnjigeMP", Module1::PraznaProcedura1);
        // An empty command still counts as found. The click ends here and does not fall through to
        // the registry as frmMain.mnuVeresija; mnuImport below works the same way.
        d("mnuVeresija", [](int) {});
        d("mnuMP1", ModStr::MeniSupermarket);

        d("mnuMatKalkNC", forma("frmKalkMp", {125, QString(), 0, 2}));
        d("mnuMat", dispecer("modRobno.OtvoriMaterijalno"));
        d("mnuMatI", [](int i) { otvoriIzMenija(QStringLiteral("modRobno.OtvoriIzvestajRobnog"), {i, true}); });

        // The form is given a number that starts at 1, so element 0 passes 1 and element 6 passes
        // 7. mnuIRAC counts the same way.
        d("mnuURAC", [](int i) { otvoriIzMenija(QStringLiteral("frmK_URAC"), {i + 1}); });
        d("mnuIRAC", [](int i) { otvoriIzMenija(QStringLiteral("frmK_IRAC"), {i + 1}); });
        d("mnuPDVI", [](int i) {
            if (i == 0)
                mesecnaPrijavaPdv();
        });

        d("mnuSif", Module1::OtvoriSifarnik);
        d("mnuStanje", [](int) { Module1::PrikaziStanjeArtikla(); });
        d("mnuPartneri", [](int) { Module1::TraziPartnera(); });
        d("mnuVirman", forma("frmVirman"));
        d("mnuOvl", forma("frmOvlascenja"));

        d("mnuTabelaA", TabelaKomanda);
        d("mnuBrojac", Module1::PregledBrojaca);
        d("mnuDigitron", [](int) { MojModul::PokreniKalkulator(); });
        d("mnuImenik", [](int) { MojModul::OtvoriImenik(); });
        d("mnuExportImport", [](int i) {
            if (i == 0)
                otvoriIzMenija(QStringLiteral("frmWebSync"), {konfiguracija().PodrazumevaniObjekat, QString()}, true);
            if (i == 1)
                ModStr::PrenosNaDrugoKnjigovodstvo();
        });
        d("mnuImport", [](int) {});
        return m;
    }();
    return k;
}

// Items the window handles itself (window list, view switches, F12, the
// about box, exit) are connected by the window; these are left alone here.
bool odProzora(const QString& ime)
{
    // A name that the window connects must also stand in this list, or the click would go on to
    // the registry fallback as well.
    static const QStringList imena = {
        QStringLiteral("mnuOpenDatabase"), QStringLiteral("mnuWindowCascade"),
        QStringLiteral("mnuWindowTileHorizontal"), QStringLiteral("mnuWindowTileVertical"),
        QStringLiteral("mnuWindowArrangeIcons"), QStringLiteral("mnuWindowCloseAll"),
        QStringLiteral("mnuHelpAbout"), QStringLiteral("mnuFilePrintPreview"), QStringLiteral("mnuViewToolbar"),
        QStringLiteral("mnuViewStatusBar")};
    return imena.contains(ime);
}

} // namespace

bool izvrsiStavku(frmMain& glavna, QAction* stavka)
{
    // Shortcuts are also attached to the window, so a key press can arrive for an item whose menu
    // is hidden or disabled. This check stops it before a command runs.
    if (!stavkaDostupna(stavka))
        return false;
    const QString niz = nizStavke(stavka);
    const int indeks = indeksStavke(stavka);
    // Element mnuFin_1 is looked up as mnuFin with index 1; a plain item such as mnuKP is looked
    // up by its object name, with index -1.
    const QString ime = niz.isEmpty() ? stavka->objectName() : niz;
    if (odProzora(ime))
        return true;
    // Only element 0 closes the window here. The other exit elements are not in the table and
    // reach the registry as frmMain.mnuExit with their index.
    if (ime == u"mnuExit" && indeks == 0) {
        glavna.close();
        return true;
    }
    const auto& k = komande();
    const auto it = k.constFind(ime);
    if (it != k.constEnd()) {
        it.value()(indeks);
        // True means that the click was dealt with, not that a form opened; otvoriIzMenija reports
        // a failure to the user itself.
        return true;
    }
    // The administration library's commands.
    otvoriIzMenija(QStringLiteral("frmMain.") + ime, indeks >= 0 ? QVariantList{indeks} : QVariantList{});
    return true;
}

} // namespace vrk::app
