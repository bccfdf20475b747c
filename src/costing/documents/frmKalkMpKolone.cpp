// The layout of the line grid, built once per window: 26 columns in a fixed
// order (every rule of a line names its cells by these indexes), chosen by
// the document type, the typing of names, the user's price rights, the
// options and the costing's location, in a fixed left pane and a scrolling
// right one.
#include "costing/documents/frmKalkMp.h"

#include "costing/engine/IzmenaKoloneStavke.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KoloneStavki.h"

#include "core/session/PravaKorisnika.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "master/doctypes/Promene.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/Twips.h"
#include "ui/grid/MojModulGrid.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

namespace vrk::costing {

namespace {

enum Poravnanje { L = DataGridColumn::Left, R = DataGridColumn::Right, C = DataGridColumn::Center };

struct OpisKolone
{
    const char* naslov;
    int siroka;   // twips on a wide screen
    int uska;     // twips on a narrow one
    int poravnanje;
};

// Index order; the bound fields that depend on the costing are set apart.
const OpisKolone kKolone[kolona::Broj_kolona] = {
    {"Sifra", 840, 840, L},          {"Naziv Artikla", 4000, 2100, L}, {"Jm", 520, 490, C},
    {"Tar.", 520, 490, L},           {"pdv %", 520, 400, R},           {"Ul. pdv %", 600, 400, R},
    {"Opis", 1500, 950, L},          {"", 850, 850, R},                {"Kolicina", 1100, 1100, R},
    {"Fakturna Cijena", 1100, 1100, R}, {"Taksa", 650, 650, R},        {"Nab. vred", 945, 945, R},
    {"Rabat %", 660, 500, R},        {"Zav. tr. %", 800, 660, R},      {"Marza %", 800, 660, R},
    {"Cijena", 1100, 800, R},        {"Grama", 550, 550, R},           {"Cijena po komadu", 800, 800, R},
    {"Komada", 720, 720, R},         {"MP Cijena", 850, 850, R},       {"Broj", 0, 0, L},
    {"NabCena", 0, 0, L},            {"RedBroj", 0, 0, L},             {"Sifra", 0, 0, L},
    {"Operater", 0, 0, L},           {"SysDatum", 0, 0, L},
};

QFont velicina(const QFont& f, int tacaka)
{
    QFont n = f;
    n.setPointSize(tacaka);
    return n;
}

} // namespace

void frmKalkMp::PodesiKoloneStavki()
{
    DataGrid* g = grdStavke;
    if (!g || !cKalk)
        return;
    poveziStavke();
    g->setVisible(false);
    g->setSplitColumn(0);
    g->clearColumns();

    const bool siroko = QGuiApplication::primaryScreen()
                        && QGuiApplication::primaryScreen()->geometry().width() > 800;
    const bool mp = lPromena < 122;
    const bool nazivi = cKalk->bUnosNaziva;
    const bool interni = cPromene && cPromene->Interni();
    const app::PravaKorisnika& p = app::prava();
    const app::Opcije& o = app::opcije();
    const bool pumpa = app::prekidaci().Pumpa;

    for (int i = 0; i < kolona::Broj_kolona; ++i) {
        const OpisKolone& d = kKolone[i];
        DataGridColumn* c = g->addColumn(QString::fromUtf8(d.naslov));
        c->setWidth(siroko ? d.siroka : d.uska);
        c->setAlignment(d.poravnanje);
    }
    auto k = [g](int i) { return g->column(i); };
    const QFont font = g->font();

    // The article: the numeric id when names are typed, else the code the
    // program is set to read.
    if (nazivi)
        k(kolona::Artikal)->setDataField(QStringLiteral("Sifra"));
    else
        MojModulGrid::PostaviKolonuArtikla(k(kolona::Artikal), false);

    k(kolona::Naziv)->setDataField(nazivi ? QStringLiteral("Naziv") : QStringLiteral("NazivArtikla"));
    k(kolona::Jm)->setDataField(nazivi ? QStringLiteral("Jm") : QStringLiteral("JmA"));
    for (int i : {kolona::Naziv, kolona::Jm, kolona::Stopa}) {
        k(i)->setLocked(!nazivi);
        k(i)->setAllowFocus(nazivi);
    }
    if (!siroko)
        k(kolona::Naziv)->setFont(velicina(font, 8));
    k(kolona::Jm)->setFont(velicina(font, siroko ? 9 : 7));
    k(kolona::Tarifa)->setDataField(QStringLiteral("Tarifa"));
    k(kolona::Tarifa)->setEditMask(QStringLiteral(">&&&&"));
    k(kolona::Stopa)->setDataField(QStringLiteral("Stopa"));
    k(kolona::Stopa)->setNumberFormat(QStringLiteral("0"));
    if (!siroko) {
        k(kolona::Tarifa)->setFont(velicina(font, 8));
        k(kolona::Stopa)->setFont(velicina(font, 8));
    }
    k(kolona::StopaPDV)->setDataField(QStringLiteral("StopaPDV"));
    k(kolona::StopaPDV)->setNumberFormat(QStringLiteral("0"));
    k(kolona::StopaPDV)->setVisible(!interni);

    k(kolona::Opis)->setDataField(bPostojiOpis ? QStringLiteral("Opis") : QString());
    k(kolona::Opis)->setVisible(bPostojiOpis);
    k(kolona::Opis)->setAllowFocus(bPostojiOpis);
    k(kolona::KmSat)->setCaption(sNaslovKmSat.isEmpty() ? QStringLiteral("Km") : sNaslovKmSat);
    k(kolona::KmSat)->setDataField(bPostojiKmSat ? QStringLiteral("KmSat") : QString());
    k(kolona::KmSat)->setNumberFormat(QStringLiteral("0"));
    k(kolona::KmSat)->setVisible(bPostojiKmSat);
    k(kolona::KmSat)->setAllowFocus(bPostojiKmSat);

    k(kolona::Kolicina)->setDataField(QStringLiteral("Kolicina"));
    k(kolona::Kolicina)->setNumberFormat(o.FormatKolicina);
    k(kolona::FakCena)->setDataField(QStringLiteral("FakCena"));
    k(kolona::FakCena)->setNumberFormat(o.FormatNabCena);
    k(kolona::FakCena)->setVisible(p.PravoNabavneCene);
    k(kolona::FakCena)->setLocked(!(mp ? p.PravoPromenaNabCeneMP : p.PravoPromenaNabCeneVP));
    k(kolona::Taksa)->setDataField(QStringLiteral("Taksa"));
    k(kolona::Taksa)->setNumberFormat(QStringLiteral("0.00"));
    k(kolona::Taksa)->setVisible(mp && pumpa);
    // The value of the line at supplier prices, shown on request.
    k(kolona::NabVred)->setNumberFormat(o.FormatNabCena);
    k(kolona::NabVred)->setVisible(false);
    k(kolona::NabVred)->setLocked(true);
    k(kolona::Rabat)->setDataField(QStringLiteral("Rabat"));
    k(kolona::ZavTrosakPr)->setDataField(QStringLiteral("ZavTrosakPr"));
    k(kolona::ZavTrosakPr)->setFont(velicina(font, 8));
    if (!siroko)
        k(kolona::Rabat)->setFont(velicina(font, 8));
    k(kolona::MarzaPr)->setDataField(QStringLiteral("MarzaPr"));
    k(kolona::MarzaPr)->setNumberFormat(QStringLiteral("0.00"));
    k(kolona::MarzaPr)->setVisible(mp ? p.PravoNabavneCene : !RadiPoNabavnimCenama(cObjekat));
    k(kolona::MarzaPr)->setLocked(!(mp ? p.PravoCeneMP : p.PravoCeneVP));
    k(kolona::Cena)->setDataField(QStringLiteral("Cena"));
    k(kolona::Cena)->setNumberFormat(o.FormatPrCena);
    k(kolona::Cena)->setLocked(!(mp ? p.PravoCeneMP : p.PravoCeneVP));

    const bool komadi = mp && o.CenaKom;
    k(kolona::Grama)->setDataField(mp ? QStringLiteral("Gramaza") : QString());
    k(kolona::Grama)->setNumberFormat(QStringLiteral("0"));
    k(kolona::PrCenaKom)->setDataField(lPromena < 125 ? QStringLiteral("PrCenaKom") : QString());
    k(kolona::PrCenaKom)->setNumberFormat(o.FormatMPCena);
    k(kolona::PrCenaKom)->setLocked(!(komadi && p.PravoCeneMP));
    k(kolona::Komada)->setDataField(mp ? QStringLiteral("Komada") : QString());
    k(kolona::Komada)->setNumberFormat(o.FormatKolicina);
    for (int i : {kolona::Grama, kolona::PrCenaKom, kolona::Komada}) {
        k(i)->setVisible(komadi);
        k(i)->setAllowFocus(komadi);
    }
    k(kolona::Grama)->setLocked(!komadi);
    k(kolona::MPCena)->setDataField(mp ? QString() : QStringLiteral("MPCena"));
    k(kolona::MPCena)->setNumberFormat(o.FormatMPCena);
    k(kolona::MPCena)->setVisible(!mp && o.MPCena);
    k(kolona::MPCena)->setAllowFocus(!mp && o.MPCena);
    k(kolona::MPCena)->setLocked(!(!mp && o.MPCena));
    for (int i = kolona::Broj; i <= kolona::SysDatum; ++i) {
        k(i)->setDataField(QString::fromUtf8(kKolone[i].naslov));
        k(i)->setVisible(false);
        k(i)->setAllowFocus(false);
    }

    // The name takes what the shown columns leave of the grid.
    int zbir = 0;
    for (int i = 0; i < kolona::Broj_kolona; ++i)
        if (i != kolona::Naziv && k(i)->isVisible())
            zbir += k(i)->width();
    k(kolona::Naziv)->setWidth(std::clamp(pixelsToTwipsX(g->width()) - zbir - 960, 2400, 4400));

    // The article, its name, unit, tariff and rates stay in place while the
    // quantities and prices scroll.
    g->setSplitColumn(kolona::PoslednjaLevo + 1);
    // Bound again, the grid reads its cells through the columns just built.
    g->setModel(g->model());
    // Lines are added and changed only once the user enters them.
    g->setAllowUpdate(false);
    g->setAllowAddNew(false);
    g->setAllowDelete(true);
    g->setVisible(true);
    g->setCurrentSplit(0);
    g->setCurrentColumn(kolona::Artikal);
}

void frmKalkMp::SakrijPdvPolja()
{
    for (QLineEdit* t : txtZagl)
        if (t && t->property("Tag").toString() == QLatin1String("PDV"))
            t->setVisible(false);
    for (QLabel* l : lblPDV)
        if (l)
            l->setVisible(false);
    for (QComboBox* c : cboPdv)
        if (c)
            c->setVisible(false);
    // The header shrinks to its designed height without the VAT rows, but
    // never below what its remaining rows need in the screen's font.
    if (Frame1) {
        int potrebno = 0;
        if (QLayout* l = Frame1->layout()) {
            l->invalidate();
            potrebno = l->minimumSize().height();
        }
        Frame1->setFixedHeight(std::max(twipsToPixelsY(1575), potrebno));
    }
}

} // namespace vrk::costing
