// The order editor's lines: the grid's columns, loading the lines of the
// order shown, the entry of articles over the grid and what a line gets
// when it is written, the footer totals and the customer's balance.
#include "commercial/editor/frmPorudzba.h"

#include "commercial/editor/OkvirUrednika.h"
#include "commercial/editor/TarifaStavke.h"
#include "commercial/editor/ZbirPorudzbe.h"
#include "core/registry/StanjeArtikla.h"
#include "core/schema/Konta.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/launch/RunControls.h"
#include "core/util/StopaPdv.h"
#include "db/ConnectionHelpers.h"
#include "db/RunState.h"
#include "platform/widgets/Twips.h"
#include "db/Vrednosti.h"
#include "invoicing/discounts/clsRabati.h"
#include "ledger/Finansijsko.h"
#include "master/items/DataGridLinija.h"
#include "master/items/clsArtikal.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/UnosArtikla.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

namespace vrk::commercial {

namespace {

// These numbers link a postMessage call to its case in grdStavke_PostEvent. Each must stay
// distinct, and a number without a case there is dropped by the default branch.
constexpr int kPorukaUpis = 1;
constexpr int kPorukaRabat = 7;
constexpr int kPorukaPrekid = 27;

const QString kFormatIznosa = QStringLiteral("#,##0.00");

} // namespace

// The tests run from left to right, so the position is asked only of a recordset that exists and
// is open. Both ends must be false: an empty recordset stands at bof and eof at once and has no
// row to read.
bool frmPorudzba::naZaglavlju() const
{
    return rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof();
}

// Without a current header the result is a null QVariant, not an error. Callers here pass it
// through NzTekst or NzDatum before using it.
QVariant frmPorudzba::zaglavlje(const QString& kolona) const
{
    return naZaglavlju() ? rs0->value(kolona) : QVariant();
}

// ---- the grid's columns ---------------------------------------------------------------------------

void frmPorudzba::PodesiKoloneStavki()
{
    grdStavke->setVisible(false);
    // The presale forms show numeric item ids, and that mode stays.
    if (m_vrsta != Vrsta::K)
        app::konfiguracija().ArtikalBarkodSifra = 2;
    postaviKoloneStavki(grdStavke, koloneStavki(m_vrsta, app::opcije().OpcijaVask));
}

// ---- loading the lines ----------------------------------------------------------------------------

void frmPorudzba::otvoriStavke()
{
    // The order matters. The model holds a plain pointer to Rs1 and the grid a plain pointer to
    // the model, so the grid lets go first, then the model is destroyed, and the recordset is
    // closed last.
    grdStavke->setModel(nullptr);
    m_modelStavki.reset();
    MojModul::ZatvoriRecordset(Rs1);
    if (!konekcija)
        return;
    Rs1 = std::make_unique<ado::Recordset>();
    Rs1->setUpdateResync(15);
    // The order number is appended as plain text, so the query from upitStavki has to end exactly
    // where that number belongs. The same text is used again below for the resync command.
    const QString upit = upitStavki(m_vrsta) + QString::number(TekuciBroj);
    // A failed open leaves Rs1 null, which vezi() and TraziArtikalUStavkama() test before they
    // touch the lines.
    if (!Rs1->open(upit, *konekcija, ado::CursorType::Static, ado::LockType::Optimistic)) {
        // The header stays shown; its lines simply cannot be read now.
        Rs1.reset();
        return;
    }
    // The unique table tells ADO which table of the query the edits belong to. The resync command
    // is the opening query narrowed by the line's key, so a line read again brings the same
    // columns as the first read.
    Rs1->setUniqueTable(tabelaStavki(m_vrsta));
    Rs1->setResyncCommand(upit + kljucStavke(m_vrsta));
    if (!master::cArtikal())
        master::napraviCArtikal();
}

// Runs after otvoriStavke(), which has removed the former model. m_modelStavki owns the new model
// and must outlive its use by the grid; if the lines could not be opened, the grid stays without a
// model.
void frmPorudzba::vezi()
{
    if (!Rs1)
        return;
    m_modelStavki = std::make_unique<ado::RecordsetModel>(Rs1.get());
    grdStavke->setModel(m_modelStavki.get());
}

// ---- totals ---------------------------------------------------------------------------------------

Money frmPorudzba::iznosStavke(int red) const
{
    // The values come from the grid's own model, not from Rs1, and are looked up by column name. A
    // column the current form does not have counts as zero, so one calculation serves different
    // column sets.
    const QAbstractItemModel* m = grdStavke->viewModel();
    auto vrednost = [&](const char* polje) {
        DataGridColumn* c = grdStavke->column(QLatin1String(polje));
        return c ? MojModul::NzIznos(m->index(red, c->index()).data(Qt::EditRole)) : Money();
    };
    // The two discounts are added before the amount is worked out: with Rabat 5 and RabatEx 2,
    // presaleIznos receives 7.
    return presaleIznos(vrednost("Kolicina"), vrednost("Cijena"), vrednost("Rabat") + vrednost("RabatEx"));
}

// K is summed from the open lines in Rs1, while the presale forms are summed through the
// connection by order number. That is why grdStavke_PostEvent commits the row before it calls
// this.
void frmPorudzba::PrikaziUkupno()
{
    // A name without a column is skipped, so a form that lacks a column needs no branch of its
    // own.
    auto podnozje = [this](const QString& ime, const QString& tekst) {
        if (DataGridColumn* c = grdStavke->column(ime))
            c->setFooterText(tekst);
    };
    if (m_vrsta == Vrsta::K) {
        const std::optional<ZbirPorudzbe> z = zbirKupca(Rs1.get());
        if (!z)
            return;  // a line with an empty value: the footers keep their texts
        podnozje(QStringLiteral("Naziv Artikla"), QStringLiteral("UKUPNO:"));
        podnozje(QStringLiteral("Poruceno"), VbFormat::money(z->poruceno, kFormatIznosa));
        podnozje(QStringLiteral("Kolicina"), VbFormat::money(z->kolicina, kFormatIznosa));
        // The order's value stands under the price column, which is called Cena in K and Cijena in
        // the presale forms.
        podnozje(QStringLiteral("Cena"), VbFormat::money(z->vrednost, kFormatIznosa));
        return;
    }
    if (!konekcija)
        return;
    // The presale form counts an empty discount or rate as none.
    const std::optional<ZbirPorudzbe> z = zbirPresale(*konekcija, TekuciBroj, m_vrsta == Vrsta::P);
    if (!z)
        return;
    if (m_vrsta == Vrsta::P) {
        podnozje(QStringLiteral("Cijena"), VbFormat::money(z->vrednost, kFormatIznosa));
        return;
    }
    // UkupnaKolicina is set in this branch alone; K and P return earlier and leave it as it was.
    UkupnaKolicina = z->kolicina;
    podnozje(QStringLiteral("Kolicina"), VbFormat::money(z->kolicina, QStringLiteral("0.00")));
    podnozje(QStringLiteral("Poruceno"), VbFormat::money(z->poruceno, QStringLiteral("0.00")));
    podnozje(QStringLiteral("Cijena"), VbFormat::money(z->vrednost, kFormatIznosa));
}

// Takes the customer from the second header box, reads debit and credit on the KontoKupci account,
// and compares the difference with the partner's limit.
void frmPorudzba::PrikaziStanjeKupca()
{
    std::unique_ptr<ledger::Finansijsko> fin = ledger::Finansijsko::napravi();
    if (!fin)
        return;
    const QString partner = txtZagl.value(1) ? txtZagl[1]->text().trimmed() : QString();
    const bool ima = fin->SaldoK1(app::konta().KontoKupci, partner, true);
    // The balance is debit less credit: 1200 owed and 450 paid give 750. Without a ledger result
    // it counts as zero for the limit test below.
    const Money saldo = ima ? fin->cDuguje - fin->cPotrazuje : Money();
    if (ima) {
        txtStanje[0]->setText(VbFormat::money(fin->cDuguje, kFormatIznosa));
        txtStanje[1]->setText(VbFormat::money(fin->cPotrazuje, kFormatIznosa));
        txtStanje[2]->setText(VbFormat::money(saldo, kFormatIznosa));
    }
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (!p)
        return;
    // The partner object may already hold this customer. It is set again when the code differs, or
    // when the name is still empty.
    if (p->partner() != partner || p->NazivPartnera().isEmpty())
        p->setPartner(partner);
    txtStanje[3]->setText(VbFormat::money(p->Limit(), kFormatIznosa));
    QPalette boje = txtStanje[2]->palette();
    // The balance turns red when it is above the limit: 750 against a limit of 500 is red, 500
    // against 500 stays black. The black is set explicitly, so a red left by the previous customer
    // is cleared.
    boje.setColor(QPalette::Text, saldo > p->Limit() ? Qt::red : Qt::black);
    txtStanje[2]->setPalette(boje);
    Label2[4]->setText(p->NazivPartnera());
}

// ---- the article entry ---------------------------------------------------------------------------

bool frmPorudzba::txtArtikal_Validate()
{
    // Returns true when there is nothing to enter, when the line keeps its article or when the new
    // one is accepted, and false when the article is refused. The checks run before the lookup, so
    // a hidden, foreign or empty box does not change the line.
    master::clsArtikal* art = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (!txtArtikal->isVisible())
        return true;
    // What the box holds belongs to the line it was opened for.
    if (!Module1::UnosArtiklaNaSvomRedu(this)) {
        Module1::OdbaciUnosArtikla(this);
        return true;
    }
    // For W the article object must know the header's Objekat before UnetArtikal looks the code
    // up. It is set again only when it differs.
    if (m_vrsta == Vrsta::W && art) {
        const QString objekat = MojModul::NzTekst(zaglavlje(QStringLiteral("Objekat")));
        if (art->Objekat() != objekat)
            art->setObjekat(objekat);
    }
    // What was typed, without the mask's prompt characters.
    const QString kucano = txtArtikal->clipText().trimmed();
    if (kucano.isEmpty()) {
        Module1::SakrijUnosArtikla(this);
        return true;
    }
    // Left with the line's own code: the line keeps its quantities and price.
    if (Module1::ZadrziArtikalReda(this, m_vrsta == Vrsta::K ? 5 : 3, false))
        return true;
    if (!art)
        return false;
    // The wrapper writes to the grid's line by column name. UnetArtikal and the assignments below
    // share it, so they all reach the same line.
    master::DataGridLinija linija(grdStavke);
    const bool prihvacen = art->UnetArtikal(kucano, mskNaziv, &linija, false);
    if (m_vrsta == Vrsta::K) {
        if (prihvacen) {
            // In this mode the box is rewritten with the code of the article found, which may
            // differ from what was typed.
            if (app::konfiguracija().ArtikalBarkodSifra == 0)
                txtArtikal->setText(art->Artikal());
            Module1::UnosArtiklaPrihvacen(this);
            linija.postaviVrednost(QStringLiteral("Jm"), art->JM());
            // K starts with a zero quantity and takes no discount here. An empty or zero discount
            // is filled later, in grdStavke_BeforeUpdate.
            linija.postaviVrednost(QStringLiteral("Kolicina"), 0);
        }
        // The ordered quantity is next, also after a refusal.
        grdStavke->setCurrentColumn(5);
        return prihvacen;
    }
    if (!prihvacen)
        return false;
    if (app::konfiguracija().ArtikalBarkodSifra == 0)
        txtArtikal->setText(art->Artikal());
    Module1::UnosArtiklaPrihvacen(this);
    // The partner and the article have to be set before Rabat() is read below, because the
    // discount depends on both.
    if (rabati) {
        const QString partner = MojModul::NzTekst(zaglavlje(QStringLiteral("Partner")));
        if (rabati->Partner() != partner)
            rabati->setPartner(partner);
        rabati->setSifra(art->Sifra());
    }
    // The advance discount is added to the partner's: 5 and 2 give 7. Without a rabati object the
    // advance discount stands alone.
    const Money rabat = (rabati ? rabati->Rabat() : Money()) + AvansniRabat;
    linija.postaviVrednost(QStringLiteral("Rabat"), QVariant::fromValue(rabat));
    linija.postaviVrednost(QStringLiteral("Cijena"), QVariant::fromValue(art->cena));
    linija.postaviVrednost(QStringLiteral("Tarifa"), art->Tarifa());
    linija.postaviVrednost(QStringLiteral("Stopa"), double(art->StopaZb()));
    // Quantities are preset only on a line being added, with Poruceno starting at the article's
    // Pakovanje. When the article of an existing line is replaced, its discount, price, tariff and
    // rate change, but its quantities stay.
    if (grdStavke->isNewRowCurrent() || (Rs1 && Rs1->editMode() == ado::EditMode::Add)) {
        linija.postaviVrednost(QStringLiteral("Kolicina"), 0);
        linija.postaviVrednost(QStringLiteral("Poruceno"), art->Pakovanje);
    }
    return true;
}

// ---- grid events ------------------------------------------------------------------------------------

void frmPorudzba::grdStavke_BeforeColEdit(int kolona, int taster, bool* odustani)
{
    // Column 0 is not edited in the cell: the edit is cancelled and the article box opens with the
    // key that started it. This needs both updating and adding to be allowed; otherwise the event
    // passes through unchanged.
    if (kolona != 0 || !grdStavke->allowUpdate() || !grdStavke->allowAddNew())
        return;
    *odustani = true;
    unosArtiklaTasterom(this, txtArtikal, taster);
}

void frmPorudzba::grdStavke_KeyDown(QKeyEvent* e, bool* proguta)
{
    // The shared key handler receives the cancel message as a number and the search as a callback.
    // The message is carried out in grdStavke_PostEvent, where the line is discarded.
    tasteriStavki(this, grdStavke, txtArtikal, e, proguta, kPorukaPrekid, [this] { TraziArtikalUStavkama(); });
}

void frmPorudzba::grdStavke_RowColChange(int prosliRed, int proslaKolona)
{
    Q_UNUSED(prosliRed);
    // A new line begins with its article, so it is scrolled into view, the cursor goes to column 0
    // and the hint is shown. Elsewhere the hint is cleared once a column from 2 on is left.
    if (grdStavke->isNewRowCurrent()) {
        grdStavke->view()->scrollTo(grdStavke->view()->model()->index(grdStavke->currentRow(), 0));
        grdStavke->setCurrentColumn(0);
        app::statusText(QStringLiteral("Unesite šifru artikla ili pritisnite * (zvezdicu) ili F3 za prikaz šifarnika"));
    } else if (proslaKolona >= 2) {
        app::statusText(QString());
    }
    // W's discount-only editing writes the line as a discount column is left.
    if (m_vrsta == Vrsta::W && !grdStavke->allowAddNew() && grdStavke->isRowChanged()
        && (proslaKolona == 7 || proslaKolona == 8))
        grdStavke->postMessage(kPorukaUpis);
}

// Sets the tariff and rate of the line about to be written. The lookup uses the books' connection,
// conBaza, even for presale forms whose lines are read through konekcija. Without a Sifra column
// the article counts as 0.
void frmPorudzba::tarifaStavke()
{
    DataGridColumn* sifra = grdStavke->column(QStringLiteral("Sifra"));
    DataGridColumn* stopa = grdStavke->column(QStringLiteral("Stopa"));
    DataGridColumn* tarifa = grdStavke->column(QStringLiteral("Tarifa"));
    const qint32 artikal = sifra ? MojModul::NzCeo(sifra->value()) : 0;
    // The line's own article decides its tariff, not the article the entry
    // box looked up last; its rate is the tariff's on the order's date.
    const TarifaStavke ts =
        tarifaArtikla(db::runState().conBaza, artikal, MojModul::NzDatum(zaglavlje(QStringLiteral("Datum"))));
    const QString& t = ts.tarifa;
    const Money s = ts.stopa;
    const bool imaTarifu = ts.izArtikla;
    // A presale line without an article keeps whatever tariff it has.
    if (tarifa && (m_vrsta == Vrsta::K || imaTarifu))
        tarifa->setValue(t);
    if (stopa)
        stopa->setValue(QVariant::fromValue(s));
}

void frmPorudzba::grdStavke_BeforeUpdate(bool* odustani)
{
    Q_UNUSED(odustani);  // a line is never stopped here
    if (txtArtikal->isVisible())
        Module1::SakrijUnosArtikla(this);
    auto kol = [this](const char* ime) { return grdStavke->column(QLatin1String(ime)); };
    // P needs nothing but the link to its order. It returns before the tariff and discount steps
    // and before the posted write, so its message comes from grdStavke_AfterUpdate.
    if (m_vrsta == Vrsta::P) {
        if (DataGridColumn* c = kol("OrderID"))
            c->setValue(TekuciBroj);
        return;
    }
    // The line has to carry its order's number before it is written, since otriStavke-style
    // loading selects lines by that number; K keeps it under another column name.
    if (DataGridColumn* c = kol(m_vrsta == Vrsta::K ? "PorudzbeKupcaId" : "OrderID"))
        c->setValue(TekuciBroj);
    tarifaStavke();
    DataGridColumn* sifra = kol("Sifra");
    DataGridColumn* rabat = kol("Rabat");
    if (sifra && rabat && !sifra->value().isNull() && rabati) {
        // An empty discount becomes 0 first, so that the next test treats empty and zero alike.
        if (rabat->value().isNull() || rabat->text().trimmed().isEmpty())
            rabat->setValue(0);
        // A discount other than zero is kept as entered: 3 stays 3. Zero is replaced by the
        // partner's discount for this article, so a typed 0 does not survive if the partner has
        // one.
        if (MojModul::NzIznos(rabat->value()).isZero()) {
            const QDate datum = MojModul::NzDatum(zaglavlje(QStringLiteral("Datum")));
            // The discount is asked for the order's date, or for today when the header has no
            // valid date.
            Money r = rabati->Rabati(MojModul::NzTekst(zaglavlje(QStringLiteral("Partner"))),
                                     datum.isValid() ? datum : QDate::currentDate(), MojModul::NzCeo(sifra->value()));
            // Only W adds the advance discount at this point: 4 from the partner and 2 in advance
            // are written as 6.
            if (m_vrsta == Vrsta::W)
                r += AvansniRabat;
            rabat->setValue(QVariant::fromValue(r));
        }
    }
    if (m_vrsta == Vrsta::K) {
        DataGridColumn* poruceno = kol("Poruceno");
        // An empty value in a line makes zbirKupca give no sum, and the footers would then keep
        // their old figures.
        if (poruceno && poruceno->value().isNull())
            poruceno->setValue(0);
    }
    // The write is posted, not done here, because this handler still belongs to the update in
    // progress. grdStavke_PostEvent commits the row and refreshes the totals.
    grdStavke->postMessage(kPorukaUpis);
}

void frmPorudzba::grdStavke_AfterUpdate()
{
    if (txtArtikal->isVisible())
        Module1::SakrijUnosArtikla(this);
    grdStavke->postMessage(kPorukaUpis);
}

void frmPorudzba::grdStavke_PostEvent(int poruka)
{
    switch (poruka) {
    case kPorukaUpis:
        // The commit comes first, so that the totals include the line just written.
        grdStavke->commitRow();
        PrikaziUkupno();
        return;
    case kPorukaRabat:
        // The jump to column 7, one of the discount columns, has a meaning for W alone; other
        // forms ignore the message.
        if (m_vrsta != Vrsta::W)
            return;
        grdStavke->setFocus();
        grdStavke->setCurrentColumn(7);
        return;
    case kPorukaPrekid:
        odbaciStavku(this, grdStavke, Rs1.get(), Navigator);
        return;
    default:
        return;
    }
}

void frmPorudzba::TraziArtikalUStavkama()
{
    const QString tekst = MojModul::UnesiTekst(QStringLiteral("Traženje artikla"), QStringLiteral("Traženje"));
    if (tekst.isEmpty() || !Rs1 || !Rs1->isOpen())
        return;
    // The place is remembered because the search moves Rs1 itself. If nothing is found, the
    // bookmark brings it back to the line it stood on.
    const ado::Bookmark bio = Rs1->bookmark();
    // The typed text is a pattern's content, so its quotes are doubled.
    QString uzorak = tekst;
    // A single quote would end the pattern early: D'oro is searched as D''oro.
    uzorak.replace(u'\'', QStringLiteral("''"));
    // The search begins at the first line, so repeating it with the same text finds the same first
    // match. The pattern has a wildcard on both sides, so 12 also finds 0125.
    Rs1->moveFirst();
    Rs1->find(QStringLiteral("Artikal Like '*%1*'").arg(uzorak), 0, ado::SearchDirection::Forward,
              ado::FindStart::Current);
    if (Rs1->eof()) {
        Rs1->setBookmark(bio);
        return;
    }
    // absolutePosition counts from 1 and the grid's rows from 0: position 5 is row 4.
    izaberiNadjenuStavku(grdStavke, int(Rs1->absolutePosition()) - 1);
}

} // namespace vrk::commercial
