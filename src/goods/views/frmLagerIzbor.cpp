// The lager list's selection: the options handed to the query, the empty
// list's message, the grid's columns for the options as they stand, the
// binding and the totals in the footers.
#include "goods/views/frmLager.h"

#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/grid/MojModulGrid.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace vrk::goods {

namespace {

// Twips per pixel at 96 dpi. Column widths here are twips while the grid's own width is in pixels,
// so a grid 800 pixels wide counts as 12000.
constexpr int kTwip = 15;
using C = DataGridColumn;

// An empty format setting falls back to two decimals, so the quantity and price columns get a
// number format even when nothing is configured.
QString format(const QString& f)
{
    return f.isEmpty() ? QStringLiteral("#,##0.00") : f;
}

} // namespace

// Takes one snapshot of the controls. cmdIzbor_Click uses the same copy for the query and for the
// footers, so both agree on the chosen columns.
LagerOpcije frmLager::opcije() const
{
    LagerOpcije o;
    o.NivoZaliha = NivoZaliha;
    // The index is shared: kolone[i], chkKolone[i] and bit i of the mask in Vidljivo mean the same
    // column, so the check boxes cannot be reordered in one place alone.
    for (int i = 0; i < 8; ++i)
        o.kolone[i] = chkKolone[i]->isChecked();
    o.Zbirno = chkZbirno->isChecked();
    o.LagerKategorije = chkLagerKategorije->isChecked();
    o.LagerGrupe = chkLagerGrupe->isChecked();
    o.Dan = chkDan->isChecked();
    o.datum = DTPicker1->date();
    o.objekat = Text1->text();
    // A comma means several locations were typed, and no single row of cboObj stands for them:
    // "01,02" gives -1, while "01" keeps the row chosen in the list.
    o.indeksObjekta = o.objekat.contains(u',') ? -1 : cboObj->currentIndex();
    o.dobavljac = txtDobavljac->text();
    o.proizvodjac = txtPorizvodjac->text();
    // Row 0 is the "Sve grupe" entry and -1 means no choice; both become 0, so only a real group
    // passes its code on. The category below works the same way.
    o.grupa = cboKat[0]->currentIndex() > 0 ? cboKat[0]->currentData().toInt() : 0;
    o.kategorija = cboKat[1]->currentIndex() > 0 ? cboKat[1]->currentData().toInt() : 0;
    o.odArtikla = txtArt[0]->text();
    o.doArtikla = txtArt[1]->text();
    o.omra = app::opcije().OpcijaOmra;
    o.sorvinaj = app::opcije().OpcijaSorvinaj;
    return o;
}

// Runs the query and swaps the new rows in only once they are known to exist. The order is fixed:
// detach the model, replace the recordset, rebuild the columns, bind, then write the footers,
// which need the finished columns.
void frmLager::cmdIzbor_Click()
{
    const LagerOpcije o = opcije();
    SifraObjekta = o.objekat;
    LagerRezultat r;
    if (!upit->Selektuj(o, r)) {
        // Failures stay quiet: the list shown before stays as it was.
        return;
    }
    // With no rows, rsStanje and the grid are left as they were, but printing and sending to the
    // till are switched off until a selection finds something.
    if (!r.rs || r.rs->bof() || r.rs->eof()) {
        cmdStampa->setEnabled(false);
        cmdExtra[6]->setEnabled(false);
        showMessage(QStringLiteral("Na ovom objektu nemate nista na zalihama"), MsgInformation);
        return;
    }
    rezultat = r;
    // m_model was built on a raw pointer to the old recordset, which the next assignment may free,
    // so the grid has to let go of it first.
    gridStanje->setModel(nullptr);
    rsStanje = r.rs;
    PodesiGrid();
    vezi();
    if (r.imaZbir) {
        gridStanje->setColumnFooters(true);
        gridStanje->column(0)->setFooterText(QString::number(r.broj));
        // The selling value of the stock stands under its own column "Vrednost"
        // when the list shows it; a price column holds no sum.
        bool imaVrednost = false;
        // The columns depend on the options, so the right one is found by its field and not by a
        // fixed position.
        for (int i = 0; i < gridStanje->columnCount(); ++i)
            if (gridStanje->column(i)->dataField().compare(QLatin1String("Iznos"), Qt::CaseInsensitive) == 0) {
                gridStanje->column(i)->setFooterText(VbFormat::money(r.iznos, QStringLiteral("0.00")));
                imaVrednost = true;
            }
        // A second pass is needed because imaVrednost is settled only after all columns were seen.
        // Without an "Iznos" column the selling total goes under "Cena"; the purchase total goes
        // under "NabCena" whenever that column was chosen.
        for (int i = 0; i < gridStanje->columnCount(); ++i) {
            C* c = gridStanje->column(i);
            if (!imaVrednost && o.kolone[KolCena] && c->dataField().compare(QLatin1String("Cena"), Qt::CaseInsensitive) == 0)
                c->setFooterText(VbFormat::money(r.iznos, QStringLiteral("0.00")));
            if (o.kolone[KolNabCena] && c->dataField().compare(QLatin1String("NabCena"), Qt::CaseInsensitive) == 0)
                c->setFooterText(VbFormat::money(r.iznosNab, QStringLiteral("0.00")));
        }
    }
    cmdStampa->setEnabled(true);
    // The till button exists for the supermarket setting only; elsewhere it is taken off the form
    // instead of being greyed out.
    if (app::prekidaci().Supermarket)
        cmdExtra[6]->setEnabled(true);
    else
        cmdExtra[6]->hide();
}

// The assignment destroys the previous model before the grid receives the new one, which is why
// the caller detaches the grid beforehand. Without a recordset the grid ends up unbound.
void frmLager::vezi()
{
    m_model = rsStanje ? std::make_unique<ado::RecordsetModel>(rsStanje.get()) : nullptr;
    gridStanje->setModel(m_model.get());
}

// Drops all columns and adds them again from the check boxes as they stand; the order of the calls
// is the order on screen. Column pointers taken before this call must not be used afterwards.
void frmLager::PodesiGrid()
{
    gridStanje->hide();
    gridStanje->clearColumns();
    const app::Opcije& op = app::opcije();
    // The field name ties a column to the recordset and to the footer search in cmdIzbor_Click,
    // while the caption is what PostaviSirinuNaziva looks for. The column is returned so that the
    // caller can adjust it further.
    auto dodaj = [this](const QString& natpis, const QString& polje, int sirina, int poravnanje,
                        const QString& fmt = QString()) {
        C* c = gridStanje->addColumn(natpis, polje);
        c->setWidth(sirina);
        c->setAlignment(poravnanje);
        if (!fmt.isEmpty())
            c->setNumberFormat(fmt);
        c->setVisible(true);
        return c;
    };
    const bool dan = chkDan->isChecked();
    // The item column has to stay first, because cmdIzbor_Click writes the count under column 0.
    C* prva = dodaj(QStringLiteral("Artikal"), QStringLiteral("Artikal"), 840, C::Left);
    if (cboArt->currentIndex() > 0)
        cboArt_Click();
    else
        MojModulGrid::PostaviKolonuArtikla(prva, false);
    dodaj(QStringLiteral("Naziv Artikla"), QStringLiteral("NazivArtikla"), 2100, C::Left);
    dodaj(QStringLiteral("Jm"), QStringLiteral("Jm"), 490, C::Center);
    if (chkPoObj->isChecked())
        dodaj(QStringLiteral("Obj"), QStringLiteral("Objekat"), 420, C::Left);
    dodaj(QStringLiteral("Pak"), QStringLiteral("Pakovanje"), 490, C::Right);
    if (op.OpcijaOmra) {
        dodaj(QStringLiteral("TrPak"), QStringLiteral("TrPak"), 490, C::Right);
        dodaj(QStringLiteral("Paleta"), QStringLiteral("Paleta"), 490, C::Right);
    }
    const QString kol = format(op.FormatKolicina);
    // Receipts and issues need both the stock column and the day option; with the day option off
    // only the stock itself is shown.
    if (chkKolone[KolZalihe]->isChecked() && dan) {
        dodaj(QStringLiteral("Ulaz"), QStringLiteral("Ulaz"), 1200, C::Right, kol);
        dodaj(QStringLiteral("Izlaz"), QStringLiteral("Izlaz"), 1200, C::Right, kol);
    }
    if (chkKolone[KolZalihe]->isChecked())
        dodaj(QStringLiteral("Zalihe"), QStringLiteral("Zalihe"), 1200, C::Right, kol);
    if (chkKolone[KolRezervacija]->isChecked())
        dodaj(QStringLiteral("Rezervacija"), QStringLiteral("Rezervacija"), 800, C::Right, kol);
    if (chkKolone[KolSlobodno]->isChecked())
        dodaj(QStringLiteral("Slobodno"), QStringLiteral("Slobodno"), 950, C::Right, kol);
    if (chkKolone[KolNabCena]->isChecked())
        dodaj(QStringLiteral("Nabavna Cijena"), QStringLiteral("NabCena"), 945, C::Right, format(op.FormatNabCena));
    if (chkKolone[KolCena]->isChecked())
        dodaj(QStringLiteral("Cijena"), QStringLiteral("Cena"), 975, C::Right, format(op.FormatPrCena));
    if (chkKolone[KolCenaPDV]->isChecked())
        dodaj(QStringLiteral("Cena sa PDV"), QStringLiteral("CenaPDV"), 945, C::Right, format(op.FormatNabCena));
    if (chkKolone[KolMPCena]->isChecked())
        dodaj(QStringLiteral("MP Cena"), QStringLiteral("MPCena"), 945, C::Right, format(op.FormatMPCena));
    if (chkKolone[KolVrednost]->isChecked())
        dodaj(QStringLiteral("Vrednost"), QStringLiteral("Iznos"), 975, C::Right, QStringLiteral("#,##0.00"));
    if (dan) {
        dodaj(QStringLiteral("Kategorija"), QStringLiteral("Kategorija"), 490, C::Center);
        dodaj(QStringLiteral("KategorijaIme"), QStringLiteral("KategorijaIme"), 1000, C::Center);
    }
    gridStanje->setAllowAddNew(false);
    gridStanje->setAllowDelete(false);
    gridStanje->setAllowUpdate(false);
    gridStanje->setColumnFooters(true);
    gridStanje->setHeadLines(1);
    gridStanje->show();
    // Comes last because it adds up the widths of the columns just created.
    PostaviSirinuNaziva(gridStanje->width() * kTwip, 600);
}

// Gives the item name whatever width the other visible columns leave. With 12000 for the grid,
// 3020 for the others and a margin of 600, the name gets 8380; with a grid of 3000 the result
// would be -620, so it gets 600.
void frmLager::PostaviSirinuNaziva(int sirinaGrida, int margina)
{
    C* naziv = nullptr;
    int ostale = 0;
    for (int i = 0; i < gridStanje->columnCount(); ++i) {
        C* c = gridStanje->column(i);
        // Recognised by its caption, so this text must match the one in PodesiGrid. If it is not
        // found, no width is changed.
        if (c->caption() == QLatin1String("Naziv Artikla"))
            naziv = c;
        else if (c->isVisible())
            ostale += c->width();
    }
    if (!naziv)
        return;
    // A very narrow window keeps the name readable rather than hiding it.
    naziv->setWidth(std::max(600, sirinaGrida - ostale - margina));
}

} // namespace vrk::goods
