// The lines grid's columns by the kind of document shown: an input, an input
// priced by the purchase-price costing (145), an input priced with VAT under
// the Marevanka switch, and an output.  The line-entry handlers and the
// totals address the columns through the iKol… positions recorded here.
#include "goods/documents/frmRobno.h"

#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "master/doctypes/Promene.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/Twips.h"
#include "ui/grid/MojModulGrid.h"

#include <QtWidgets/QLineEdit>

namespace vrk::goods {

namespace {

using Kol = DataGridColumn;

// Rebuilds the lines grid from nothing, picking one of four column layouts by bUlaz, mPromena and
// bMarevanka. Each column is described by a Kolona and added through dodaj, whose returned
// position goes into an iKol member, so moving a call moves the position others rely on. The grid
// is hidden and loses its model first, and no model is set again here. Once the columns stand, the
// article name gets the spare width and the focus may pass to the navigator.
struct Kolona
{
    const char* naslov;
    const char* polje;
    // In twips; 0 for the hidden key fields and for Naziv, which is sized at the end.
    int sirina;
    int poravnanje;
    QString format;
    // Rows that stop at the format get a visible, focusable, unlocked column; the three flags are
    // given by position, so their order matters.
    bool vidljiva = true;
    bool fokus = true;
    bool zakljucana = false;
};

} // namespace

void frmRobno::PostaviKoloneStavki()
{
    const auto& op = app::opcije();
    const bool nabavna = app::prava().PravoNabavneCene;
    // With no cPromena the document counts as not internal, so the discount and VAT columns stay
    // visible.
    const bool interni = cPromena && cPromena->Interni();
    const QString fmtKol = op.FormatKolicina, fmtNab = op.FormatNabCena, fmtPr = op.FormatPrCena;
    const QString iznos = QStringLiteral("#,##0.00");
    const QString dve = QStringLiteral("0.00");
    // 101 and 121 show their purchase price to everyone: the price is what
    // the document itself is about.
    const bool nabavnaUvek = mPromena == 101 || mPromena == 121;

    grdStavke->hide();
    grdStavke->setModel(nullptr);
    grdStavke->clearColumns();

    // Relies on addColumn appending: the last index is the new column's position.
    auto dodaj = [this](const Kolona& k) {
        DataGridColumn* c = grdStavke->addColumn(QString::fromUtf8(k.naslov), QString::fromLatin1(k.polje));
        c->setWidth(k.sirina);
        c->setAlignment(k.poravnanje);
        if (!k.format.isEmpty())
            c->setNumberFormat(k.format);
        c->setVisible(k.vidljiva);
        c->setAllowFocus(k.fokus);
        c->setLocked(k.zakljucana);
        return grdStavke->columnCount() - 1;
    };

    // Takes position 0 and bypasses dodaj, since MojModulGrid finishes its setup; Naziv is then 1,
    // Jm 2 and the quantity 3 in every layout.
    DataGridColumn* artikal = grdStavke->addColumn(QString());
    artikal->setWidth(840);
    artikal->setAlignment(Kol::Left);
    MojModulGrid::PostaviKolonuArtikla(artikal, false);
    const int iNaziv = dodaj({"Naziv Artikla", "Naziv", 0, Kol::Left, {}, true, false, true});
    dodaj({"Jm", "Jm", 550, Kol::Center, {}, true, false, true});

    // Tested before the Marevanka switch, so 145 keeps this layout whatever the switch says.
    if (bUlaz && mPromena == 145) {
        iKolKolicina = dodaj({"Kolicina", "Ulaz", 1200, Kol::Right, fmtKol});
        iKolCena = dodaj({"Cijena", "Cena", 945, Kol::Right, fmtNab});
        // Here iKolNabCena addresses the PlanCena field; the NabCena field itself sits in a hidden
        // column whose position is not kept.
        iKolNabCena = dodaj({"Fakturna Cijena", "PlanCena", 945, Kol::Right, fmtNab, nabavna});
        iKolIznosUlaz = dodaj({"Iznos Zav.tr", "IznosUlaz", 945, Kol::Right, iznos});
        iKolRabat = dodaj({"Rabat", "Rabat", 600, Kol::Right, dve});
        dodaj({"NC", "NabCena", 0, Kol::Right, fmtNab, false, false});
        // A second column on Cena, the field iKolCena also shows; in this layout iKolProdCena does
        // not mean the ProdCena field.
        iKolProdCena = dodaj({"Nabavna Cijena", "Cena", 975, Kol::Right, fmtNab, nabavna});
    } else if (bUlaz && bMarevanka) {
        iKolKolicina = dodaj({"Kolicina", "Ulaz", 1200, Kol::Right, fmtKol});
        iKolCena = dodaj({"Cijena", "Cena", 945, Kol::Right, fmtNab, false, false});
        iKolPlanCena = dodaj({"Fakturna Cijena", "PlanCena", 945, Kol::Right, fmtNab});
        iKolRabat = dodaj({"Rabat", "Rabat", 600, Kol::Right, iznos, !interni});
        // 101 and 121 show this column even to a user without the purchase-price right.
        iKolNabCena = dodaj({"Nabavna Cijena", "NabCena", 945, Kol::Right, fmtNab, nabavnaUvek || nabavna});
        iKolProdCena = dodaj({"NC sa PDV", "ProdCena", 975, Kol::Right, fmtNab, true, false});
        // Hidden, yet its position is recorded so that code can still address the value.
        iKolIznosUlaz = dodaj({"Iznos Zav.tr", "IznosUlaz", 945, Kol::Right, iznos, false, false});
    } else if (bUlaz) {
        iKolKolicina = dodaj({"Kolicina", "Ulaz", 1200, Kol::Right, fmtKol});
        iKolCena = dodaj({"Cijena", "Cena", 945, Kol::Right, fmtNab, false, false});
        iKolNabCena = dodaj({"Nabavna Cijena", "NabCena", 945, Kol::Right, fmtNab, nabavnaUvek || nabavna});
        iKolRabat = dodaj({"Rabat", "Rabat", 600, Kol::Right, iznos, !interni});
        iKolProdCena = dodaj({"Prodajna Cijena", "ProdCena", 975, Kol::Right, fmtPr});
        iKolIznosUlaz = dodaj({"Iznos", "IznosUlaz", 945, Kol::Right, iznos});
    } else {
        // Bound to Izlaz where the inputs use Ulaz, so iKolKolicina means the quantity in both
        // directions.
        iKolKolicina = dodaj({"Kolicina", "Izlaz", 1200, Kol::Right, fmtKol});
        iKolCena = dodaj({"Cijena", "Cena", 945, Kol::Right, fmtNab});
        // Stays hidden and locked on an output, whatever the user's right.
        iKolNabCena = dodaj({"Nabavna Cijena", "NabCena", 0, Kol::Right, {}, false, false, true});
        iKolProdCena = dodaj({bMarevanka ? "Cijena sa PDV" : "Prodajna Cijena", "ProdCena", 975, Kol::Right, fmtNab});
        iKolIznosIzlaz = dodaj({"Iznos", "IznosIzlaz", 945, Kol::Right, iznos, false});
        iKolRabat = dodaj({"Rabat", "Rabat", 600, Kol::Right, dve, !interni});
    }

    iKolStopa = dodaj({"% PDV", "Stopa", 600, Kol::Right, dve, !interni, !interni});
    // Key and bookkeeping fields of a line, filled and read through the grid.
    for (const char* polje : {"Protokol", "RedBroj", "Objekat", "Sifra", "Porez", "Operater", "Tarifa"}) {
        const int i = dodaj({polje, polje, 0, Kol::General, {}, false, false});
        // Compares the characters; == on two const char* would compare addresses.
        if (qstrcmp(polje, "Sifra") == 0)
            iKolSifra = i;
    }

    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowDelete(false);
    grdStavke->setAllowUpdate(false);
    grdStavke->setColumnFooters(true);
    grdStavke->show();

    // The article name takes what the other visible columns leave.
    int zauzeto = 0;
    // Hidden columns are skipped because they keep a nonzero width, such as the 945 of a hidden
    // Cena.
    for (int i = 0; i < grdStavke->columnCount(); ++i)
        if (i != iNaziv && grdStavke->column(i)->isVisible())
            zauzeto += grdStavke->column(i)->width();
    // An output that is not internal has 840 + 550 + 1200 + 945 + 975 + 600 + 600 = 5710 taken, if
    // the article column keeps its 840; a grid 12000 twips wide then leaves 12000 - 5710 - 600 =
    // 5690 for the name.
    const int sirinaNaziva = pixelsToTwipsX(grdStavke->width()) - zauzeto - 600;
    if (sirinaNaziva > 0)
        grdStavke->column(iNaziv)->setWidth(sirinaNaziva);

    // A list reloaded while the location code is being typed keeps the
    // cursor in the location box.
    if (Navigator && !txtObjekat->hasFocus())
        Navigator->setFocus();
}

} // namespace vrk::goods
