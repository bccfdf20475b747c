// The line grid of the editor: its columns in the count or levelling
// layout, the article typed into the box over the code cell, the cells
// filled from the article and its books, the amount that follows quantity
// and prices, the line completed before it is written, the refusal of a
// repeated article, the difference column, the grid's keys and the quick
// entry of counted items.
#include "goods/count/frmPopis.h"

#include "core/launch/RunControls.h"
#include "core/registry/StanjeArtikla.h"
#include "core/session/clsUser.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "master/items/DataGridLinija.h"
#include "master/items/clsArtikal.h"
#include "master/items/frmArtikalUnos.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/StampaTabele.h"
#include "ui/grid/UnosArtikla.h"
#include "platform/core/VbFormat.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace vrk::goods {

namespace {

// Positions of the grid's columns, which must match the order in which PostaviKoloneStavki adds
// them: the article, then the ten of the layout table, then the six common ones. In a levelling,
// kNabCena holds the old price, since position 4 is bound to KCena there, as position 8 is too.
enum Kolona {
    kArtikal = 0, kNaziv, kJm, kKolicina, kNabCena, kCena, kIznos, kKKolicina, kKCena, kRazlika, kKIznos,
    kBroj, kRedBroj, kSifra, kStopa, kTarifa, kOperater
};
// Posted by txtArtikal_Validate and handled in PostEvent, which ignores every other number.
constexpr int kPorukaKolicina = 2;

// A money value reads as no text: only a missing value or blank text is empty.
bool prazno(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    // A numeric 0 is therefore not empty. That matters in BeforeUpdate, which fills in only what
    // is missing.
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

Money novac(const QVariant& v)
{
    return MojModul::NzIznos(v);
}

double broj(const QVariant& v)
{
    return MojModul::NzBroj(v);
}

// One row of the layout tables below. An empty polje makes an unbound column, which postaviCeliju
// refuses to write.
struct Postavka
{
    const char* natpis;
    const char* polje;
    int sirina;
    int poravnanje; // 0 left, 1 right, 2 centre
    QString format;
    bool vidljiva, zakljucana, fokus;
};

} // namespace

// ---- layout ------------------------------------------------------------------------

void frmPopis::PostaviKoloneStavki()
{
    // The old columns go first, so that positions start again at 0 and agree with Kolona when the
    // layout is built a second time.
    grdStavke->hide();
    grdStavke->clearColumns();
    auto& k = app::konfiguracija();
    const auto& o = app::opcije();
    DataGridColumn* artikal = grdStavke->addColumn(QStringLiteral("Artikal"));
    // k refers to the program's shared settings, so the change reaches beyond this form;
    // StampaPopisa, for one, copies the value into the print options.
    if (bUnosNaziva)
        k.ArtikalBarkodSifra = 2; // lines typed by name are entered by the numeric id
    MojModulGrid::PostaviKolonuArtikla(artikal, false);
    // Name and unit can be typed only when lines are entered by name. Otherwise both are locked
    // and skipped by the focus, and come from the article.
    const bool n = bUnosNaziva;
    const QString fk = o.FormatKolicina, fn = o.FormatNabCena, fp = o.FormatPrCena;
    const QString dve = QStringLiteral("#,##0.00");
    QList<Postavka> p;
    // Both layouts must keep ten rows in the same order, or the Kolona positions shift. A count
    // hides the amount and locks the book columns; a levelling shows the amount and hides the
    // difference and the book amount.
    if (m_vrsta.popis)
        p = {{"Naziv Artikla", "Naziv", 2100, 0, {}, true, !n, n},
             {"Jm", "Jm", 490, 2, {}, true, !n, n},
             {"Kolicina", "Kolicina", 945, 1, fk, true, false, true},
             {"Nabavna Cijena", "NabCena", 945, 1, fn, true, false, true},
             {"Cijena", "Cena", 975, 1, fp, true, false, true},
             {"Iznos", "Iznos", 0, 1, dve, false, false, false},
             {"Kolicina Knjige", "KKolicina", 975, 1, fk, true, true, false},
             {"Cijena Knjige", "KCena", 975, 1, fn, true, true, false},
             {"Razlika", "", 975, 1, dve, true, true, false},
             {"KIznos", "KIznos", 975, 1, QStringLiteral("#,##0.000"), true, true, false}};
    else
        p = {{"Naziv Artikla", "Naziv", 2100, 0, {}, true, !n, n},
             {"Jm", "Jm", 490, 2, {}, true, !n, n},
             {"Kolicina", "Kolicina", 945, 1, fk, true, false, true},
             {"Stara Cijena", "KCena", 945, 1, {}, true, false, true},
             {"Nova Cijena", "Cena", 975, 1, fp, true, false, true},
             {"Iznos", "Iznos", 945, 1, dve, true, false, true},
             {"Kolicina Knjige", "KKolicina", 975, 1, dve, true, false, true},
             {"Cijena Knjige", "KCena", 975, 1, fp, true, false, true},
             {"Razlika", "", 0, 1, dve, false, true, false},
             {"KIznos", "KIznos", 0, 1, dve, false, true, false}};
    for (const Postavka& s : p) {
        DataGridColumn* c = grdStavke->addColumn(QString::fromUtf8(s.natpis), QLatin1String(s.polje));
        c->setWidth(s.sirina);
        c->setAlignment(s.poravnanje == 1 ? DataGridColumn::Right : s.poravnanje == 2 ? DataGridColumn::Center
                                                                                       : DataGridColumn::Left);
        c->setNumberFormat(s.format);
        c->setVisible(s.vidljiva);
        c->setLocked(s.zakljucana);
        c->setAllowFocus(s.fokus);
    }
    grdStavke->column(kRazlika)->setName(QStringLiteral("Razlika"));
    // Columns that both layouts share. Unlike Postavka, a row here can leave width, lock or focus
    // as the grid has them, by giving -1.
    struct Zajednicka
    {
        const char* ime;
        int sirina;
        QString format;
        bool vidljiva;
        int zakljucana, fokus; // -1: the grid's default
    };
    const Zajednicka z[] = {{"Broj", -1, {}, false, 1, 0},    {"RedBroj", -1, {}, false, 1, 0},
                            {"Sifra", -1, {}, false, -1, -1}, {"Stopa", 500, QStringLiteral("0"), true, 1, 0},
                            {"Tarifa", 450, {}, true, 1, -1}, {"Operater", 0, {}, false, -1, 0}};
    for (const Zajednicka& s : z) {
        DataGridColumn* c = grdStavke->addColumn(QLatin1String(s.ime), QLatin1String(s.ime));
        if (s.sirina >= 0)
            c->setWidth(s.sirina);
        c->setNumberFormat(s.format);
        c->setVisible(s.vidljiva);
        if (s.zakljucana >= 0)
            c->setLocked(s.zakljucana == 1);
        if (s.fokus >= 0)
            c->setAllowFocus(s.fokus == 1);
    }
    // An opening count has no books to compare with, so the book columns and the difference go,
    // and the two prices take up the room. Cena grows from 975 to 1475, and the purchase price
    // then copies that width, so the order of the two lines matters.
    if (m_vrsta.pocetnoStanje()) {
        for (int i : {kKKolicina, kKCena, kRazlika, kKIznos}) {
            grdStavke->column(i)->setVisible(false);
            grdStavke->column(i)->setAllowFocus(false);
        }
        grdStavke->column(kCena)->setWidth(grdStavke->column(kCena)->width() + 500);
        grdStavke->column(kNabCena)->setWidth(grdStavke->column(kCena)->width());
    }
    // The grid starts closed to any change; editing has to be switched on separately after the
    // layout is built.
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowDelete(false);
    grdStavke->setAllowUpdate(false);
    grdStavke->setColumnFooters(true);
    // A mask the column already has wins over the configured one.
    if (artikal->editMask().isEmpty() && !k.MaskaArtikal.isEmpty())
        artikal->setEditMask(k.MaskaArtikal);
    rasporedi();
}

// ---- wiring ------------------------------------------------------------------------

void frmPopis::poveziStavke()
{
    grdStavke->setProperty("Tag", QStringLiteral("Popis"));
    DataGrid* g = grdStavke;
    connect(g, &DataGrid::beforeColEdit, this, [this](int k, int t, bool* c) { BeforeColEdit(k, t, c); });
    connect(g, &DataGrid::beforeColUpdate, this,
            [this](int k, const QVariant& s, const QVariant& n, bool* c) { BeforeColUpdate(k, s, n, c); });
    connect(g, &DataGrid::beforeUpdate, this, [this](bool* c) { BeforeUpdate(c); });
    connect(g, &DataGrid::afterUpdate, this, [this] { AfterUpdate(); });
    // A deletion changes the totals and the number of lines just as a write does, so both end in
    // the same handler.
    connect(g, &DataGrid::afterDelete, this, [this] { AfterUpdate(); });
    connect(g, &DataGrid::postEvent, this, [this](int p) { PostEvent(p); });
    connect(g, &DataGrid::rowColChanged, this, [this](int r, int k) { RowColChange(r, k); });
    connect(g, &DataGrid::error, this, [this](int n, bool* p, const QString& s) { Error(n, p, s); });
    connect(g, &DataGrid::unboundColumnFetch, this, [this](int r, int k, QVariant* v) { UnboundColumnFetch(r, k, v); });
    connect(g, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* p) { KeyDown(e, p); });
    // The two flags are opposites: txtArtikal_Validate returns true when the box may be left,
    // while odustani set to true keeps the focus in it.
    connect(LeaveCheck::of(txtArtikal), &LeaveCheck::validate, this,
            [this](bool* odustani) { *odustani = !txtArtikal_Validate(); });
}

// Reads the current row only. A position beyond the existing columns gives an invalid value, which
// prazno() counts as empty.
QVariant frmPopis::celija(int kolona) const
{
    const DataGridColumn* c = kolona < grdStavke->columnCount() ? grdStavke->column(kolona) : nullptr;
    return c ? c->value() : QVariant();
}

// Writes into the current row and returns false for a column that does not exist or has no field,
// such as the difference, which is computed and not stored.
bool frmPopis::postaviCeliju(int kolona, const QVariant& v)
{
    DataGridColumn* c = kolona < grdStavke->columnCount() ? grdStavke->column(kolona) : nullptr;
    if (!c || c->dataField().isEmpty())
        return false;
    // A column locked against typing still takes the program's value.
    const bool zakljucana = c->isLocked();
    c->setLocked(false);
    const bool ok = c->setValue(v);
    c->setLocked(zakljucana);
    return ok;
}

// ---- steps of the entry ------------------------------------------------------------

void frmPopis::BeforeColEdit(int kolona, int taster, bool* odustani)
{
    // The code cell is never edited in place: the edit is cancelled and the box opens over it. The
    // key that started the edit is passed on to the box, except "*", which is passed as 0 so that
    // it does not become part of the code.
    if (kolona == kArtikal) {
        *odustani = true;
        Module1::PrikaziUnosArtikla(this, taster == '*' ? 0 : taster, false);
        // "*" opens the article list for a search as well; its choice lands in the box.
        if (taster == '*')
            Module1::PrikaziStanjeArtikla(QVariant(), QString(), true);
        return;
    }
    // From here on the method only shows the stock in the footer, and it does so just for a row
    // without pending changes.
    if (grdStavke->isRowChanged())
        return;
    master::clsArtikal* a = master::cArtikal();
    const int sifra = MojModul::NzCeo(celija(kSifra));
    if (!a || sifra <= 0)
        return;
    // The article object is shared, so it may still hold another line's article and has to be
    // pointed at this one before its stock is read.
    a->setSifra(sifra);
    if (kolona == kKolicina && a->Stanje(QString()))
        grdStavke->column(kKolicina)->setFooterText(VbFormat::number(a->Zalihe, QString()));
}

// Returns false only when the article is not accepted, which holds the focus in the box. A hidden
// box, a box from another row, an empty code and an unchanged code all let the user leave without
// touching the line's quantity.
bool frmPopis::txtArtikal_Validate()
{
    master::clsArtikal* a = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (!a || !txtArtikal->isVisible())
        return true;
    // What the box holds belongs to the line it was opened for.
    if (!Module1::UnosArtiklaNaSvomRedu(this)) {
        Module1::OdbaciUnosArtikla(this);
        return true;
    }
    // clipText() decides whether anything was typed, while the code itself comes from value().
    const QString kod = txtArtikal->clipText().trimmed().isEmpty() ? QString() : txtArtikal->value().trimmed();
    if (kod.isEmpty()) {
        Module1::SakrijUnosArtikla(this);
        return true;
    }
    // Left with the line's own code: the counted quantity stays.
    if (Module1::ZadrziArtikalReda(this, bUnosNaziva ? kNaziv : kKolicina, bUnosNaziva))
        return true;
    master::DataGridLinija linija(grdStavke);
    // Both tests are needed: the lookup may be refused, or it may end without an article, which
    // shows as id 0. Nothing has been written to the id cell yet in either case.
    if (!a->UnetArtikal(kod, mskNaziv, &linija, false, QString()) || a->Sifra() == 0)
        return false;
    Module1::UnosArtiklaPrihvacen(this);
    postaviCeliju(kSifra, a->Sifra());
    dopuniArtikal(true);
    if (bUnosNaziva) {
        Module1::SakrijUnosArtikla(this);
        grdStavke->setCurrentColumn(kNaziv);
    }
    grdStavke->setFocus();
    // Posted and not called directly, so that PostEvent moves to the quantity after the focus
    // change now in progress has finished.
    grdStavke->postMessage(kPorukaKolicina);
    return true;
}

// Fills the current line from the shared article object, which the caller must already have set to
// the right article. izKutije is true for a code accepted in the box and false when the code cell
// itself is completed. The values stay pending until the row is written.
void frmPopis::dopuniArtikal(bool izKutije)
{
    master::clsArtikal* a = master::cArtikal();
    const QString objekat = naRedu() ? MojModul::NzTekst(m_rs0->value(QStringLiteral("Objekat"))).trimmed() : QString();
    // The location is set before the stock and prices are read, because both belong to a location.
    // It is set again only when it differs.
    if (a->Objekat() != objekat)
        a->setObjekat(objekat);
    if (!izKutije)
        postaviCeliju(kBroj, lBrojDokumenta);
    // Without a stock row the prices and the books of a count are left as they are. The tax rate
    // and tariff at the end are still filled in.
    if (!a->Stanje(QString())) {
        app::statusText(QStringLiteral("Ne postoji ulaz za ovaj artikal"));
        grdStavke->column(kKolicina)->setFooterText(QString());
        // A levelling of goods the location does not hold levels nothing.
        if (!m_vrsta.popis) {
            postaviCeliju(kKolicina, 0);
            postaviCeliju(kKKolicina, 0);
            postaviCeliju(kIznos, QVariant::fromValue(Money()));
        }
    } else if (m_vrsta.popis) {
        postaviCeliju(kCena, QVariant::fromValue(a->cena));
        // A difference found comes in or leaves at the location's own
        // average purchase price on the count's date.
        const QDate dan = naRedu() ? m_rs0->value(QStringLiteral("Datum")).toDate() : QDate();
        const int bez = naRedu() ? MojModul::NzCeo(m_rs0->value(QStringLiteral("Protokol"))) : 0;
        // The average may be missing, for example when there is nothing to average; then the
        // article's own purchase price is used.
        postaviCeliju(kNabCena, QVariant::fromValue(
                                    m_podaci->prosecnaNabCena(a->Sifra(), objekat, dan, bez).value_or(a->NabCena(QString(), 0))));
        // Book price and count price start out equal, so any difference at first comes from the
        // quantity alone. With a price of 12.50 and 8 pieces in the books, the book amount is
        // 100.00.
        postaviCeliju(kKCena, QVariant::fromValue(a->cena));
        if (m_vrsta.pocetnoStanje()) {
            // An opening count typed in the box has no books; completed on
            // leaving the code cell it shows the stock, until the recompute
            // after the next action clears the book side again.
            const double knjige = izKutije ? 0 : a->Zalihe;
            postaviCeliju(kKKolicina, knjige);
            postaviCeliju(kKIznos, QVariant::fromValue(a->cena.multipliedBy(knjige, 2)));
        } else {
            // The books on the count's date, without the count's own posting.
            const QDate datum = naRedu() ? m_rs0->value(QStringLiteral("Datum")).toDate() : QDate();
            const int protokol = naRedu() ? MojModul::NzCeo(m_rs0->value(QStringLiteral("Protokol"))) : 0;
            const double knjige = m_podaci->knjiskaKolicina(a->Sifra(), objekat, datum, protokol);
            postaviCeliju(kKKolicina, knjige);
            postaviCeliju(kKIznos, QVariant::fromValue(a->cena.multipliedBy(knjige, 2)));
        }
    } else {
        // Old and new price start equal, so the levelling amount is zero until a new price is
        // typed. The second write lands in KCena, the field behind position 4 in this layout.
        postaviCeliju(kCena, QVariant::fromValue(a->cena));
        postaviCeliju(kNabCena, QVariant::fromValue(a->cena));
        postaviCeliju(kKolicina, a->Zalihe);
        postaviCeliju(kKKolicina, a->Zalihe);
        postaviCeliju(kIznos, QVariant::fromValue(Money()));
    }
    // Only blank cells are filled, so a name or unit the user has typed is kept.
    if (bUnosNaziva) {
        if (prazno(celija(kNaziv)))
            postaviCeliju(kNaziv, a->NazivArtikla);
        // The barcode has no grid column and goes straight into the recordset, only where the
        // field exists and is still null.
        if (m_rs1->isOpen() && m_rs1->field(QStringLiteral("Barkod")).isValid() && m_rs1->isNull(QStringLiteral("Barkod")))
            m_rs1->setValue(QStringLiteral("Barkod"), a->Barkod());
        if (prazno(celija(kJm)))
            postaviCeliju(kJm, a->JM());
    }
    postaviCeliju(kStopa, double(a->StopaZb()));
    postaviCeliju(kTarifa, a->Tarifa());
}

// Rereads the stored lines against the books of the given location, by much the same rules as
// dopuniArtikal but without the grid. The changes are gathered first and handed over in one call.
// The header must have a current row, since date and protocol come from it.
void frmPopis::procitajKnjigeStavki(const QString& objekat)
{
    master::clsArtikal* a = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    const auto stavke = m_podaci->stavke(lBrojDokumenta);
    if (!a || !stavke) {
        m_con->clearErrors();
        return;
    }
    const QDate datum = m_rs0->value(QStringLiteral("Datum")).toDate();
    const int protokol = MojModul::NzCeo(m_rs0->value(QStringLiteral("Protokol")));
    a->setObjekat(objekat);
    QList<PopisPodaci::Izmena> izmene;
    for (const PopisPodaci::Stavka& s : *stavke) {
        a->setSifra(s.sifra);
        // The second test works only after setSifra: an id that finds no article leaves 0 there,
        // and that line keeps its old values.
        if (s.sifra <= 0 || a->Sifra() == 0)
            continue;
        // Called for counts as well, although only a levelling uses the answer, so that the stock
        // lookup comes before the price is read, as in dopuniArtikal.
        const bool ima = a->Stanje(QString());
        PopisPodaci::Izmena i;
        i.redBroj = s.redBroj;
        const QVariant cena = QVariant::fromValue(a->cena);
        if (m_vrsta.popis) {
            // The counted quantity stays; the prices and the books are the
            // location's (the amounts follow when the document is shown).
            const double knjige = m_vrsta.pocetnoStanje() ? 0
                                                          : m_podaci->knjiskaKolicina(s.sifra, objekat, datum, protokol);
            i.polja = {{QStringLiteral("Cena"), cena},
                       {QStringLiteral("NabCena"),
                        QVariant::fromValue(m_podaci->prosecnaNabCena(s.sifra, objekat, datum, protokol)
                                                .value_or(a->NabCena(QString(), 0)))},
                       {QStringLiteral("KCena"), cena},
                       {QStringLiteral("KKolicina"), knjige},
                       {QStringLiteral("KIznos"), QVariant::fromValue(a->cena.multipliedBy(knjige, 2))}};
        } else {
            // The new price stays; the quantity and the old price are the
            // location's stock row, nothing levelled without one.
            const double zalihe = ima ? a->Zalihe : 0;
            // The amount is the price change times the stock: a new price of 120, an old one of
            // 100 and 5 in stock give 100. Without a stock row it is 0.
            i.polja = {{QStringLiteral("Kolicina"), zalihe},
                       {QStringLiteral("KKolicina"), zalihe},
                       {QStringLiteral("KCena"), cena},
                       {QStringLiteral("Iznos"), QVariant::fromValue((s.cena - a->cena).multipliedBy(zalihe))}};
        }
        izmene << i;
    }
    if (!m_podaci->izmeniStavke(lBrojDokumenta, izmene)) {
        MojModul::PrijaviGresku(QStringLiteral("frmPopis"), 0,
                                QStringLiteral("Stavke nisu pročitane za objekat %1: %2").arg(objekat, m_con->lastErrorText()),
                                true, true, m_con.get());
        return;
    }
    // The message appears only if at least one line was changed; an empty document passes
    // silently.
    if (!izmene.isEmpty())
        app::statusText(QStringLiteral("Stavke su ponovo pročitane iz knjiga objekta ") + objekat);
}

void frmPopis::PostEvent(int poruka)
{
    if (poruka != kPorukaKolicina)
        return;
    grdStavke->setFocus();
    // A levelling's quantity is the location's stock, none without one.
    if (m_vrsta.popis && broj(celija(kKolicina)) == 0) {
        // A quantity of 0 or none is raised to 1 as a starting value, and the amount is set at
        // once to match it. A quantity already counted is left alone.
        postaviCeliju(kKolicina, 1);
        postaviIznos(celija(kKolicina), celija(kCena));
    }
    grdStavke->setCurrentColumn(bUnosNaziva ? kNaziv : kKolicina);
}

// A count's amount is price times quantity, so 50 and 3 give 150. A levelling's is the price
// change times quantity, so 120 against an old 100 with 5 pieces gives 100. The old price is read
// from kNabCena, which is bound to KCena in that layout.
void frmPopis::postaviIznos(const QVariant& kolicina, const QVariant& cena)
{
    // A quantity of 0 gives the amount 0.
    const double q = broj(kolicina);
    const Money iznos = m_vrsta.popis ? novac(cena).multipliedBy(q) : (novac(cena) - novac(celija(kNabCena))).multipliedBy(q);
    postaviCeliju(kIznos, QVariant::fromValue(iznos));
}

// Runs while the cell still holds its old value, so the new one has to be taken from the nova
// parameter. Setting odustani refuses the change. Quick entry switches the whole handler off.
void frmPopis::BeforeColUpdate(int kolona, const QVariant& stara, const QVariant& nova, bool* odustani)
{
    if (bBrziUnos)
        return;
    if (kolona == kArtikal) {
        // While the box is open, the code is checked by txtArtikal_Validate, and the line must not
        // be completed a second time here.
        if (txtArtikal->isVisible()) {
            Module1::PomeriUnosArtikla(this);
            return;
        }
        master::clsArtikal* a = master::cArtikal();
        const int sifra = MojModul::NzCeo(celija(kSifra));
        // Brings the shared article object back to this line's article before dopuniArtikal copies
        // from it.
        if (a && sifra > 0 && a->Sifra() != sifra)
            a->setSifra(sifra);
        // Without a valid article the previous content is put back and the update is cancelled,
        // with a beep and a status text in place of a dialog.
        if (!a || sifra <= 0 || a->Sifra() == 0) {
            postaviCeliju(kArtikal, stara);
            QApplication::beep();
            app::statusText(QStringLiteral("Neispravna šifra artikla, F3 za prikaz i traženje"));
            grdStavke->column(kNaziv)->setFooterText(QString());
            *odustani = true;
            return;
        }
        grdStavke->column(kNaziv)->setFooterText(a->NazivArtikla);
        dopuniArtikal(false);
        return;
    }
    // A blank quantity or price counts as 0, so clearing either one brings the amount to 0. A
    // change to the old price is not followed here; BeforeUpdate computes the amount again.
    if (kolona == kKolicina)
        postaviIznos(prazno(nova) ? QVariant(0) : nova, prazno(celija(kCena)) ? QVariant(0) : celija(kCena));
    else if (kolona == kCena)
        postaviIznos(prazno(celija(kKolicina)) ? QVariant(0) : celija(kKolicina), prazno(nova) ? QVariant(0) : nova);
}

// The last stop before a line is written. The duplicate check comes before a line number is taken,
// and the amounts come after missing values are filled in. Setting odustani keeps the row from
// being written.
void frmPopis::BeforeUpdate(bool* odustani)
{
    if (!m_rs1->isOpen())
        return;
    postaviCeliju(kBroj, lBrojDokumenta);
    // An existing line passes its own number to the duplicate search, so that it is not reported
    // as a repeat of itself. A new line passes 0.
    const bool nova = m_rs1->editMode() == ado::EditMode::Add || grdStavke->isNewRowCurrent();
    int red = MojModul::NzCeo(celija(kRedBroj));
    // One line per article: a second one is refused before it is written.
    const int sifra = MojModul::NzCeo(celija(kSifra));
    if (sifra > 0) {
        if (const auto prvi = m_podaci->redArtikla(lBrojDokumenta, sifra, nova ? 0 : red)) {
            *odustani = true;
            const int nadjen = *prvi;
            // The grid is still inside its update here, so the cleanup is queued until this
            // handler has returned. The number found is copied into the lambda, because the local
            // result is gone by then.
            QMetaObject::invokeMethod(
                this,
                [this, nadjen] {
                    // The refused entry is dropped first, because the move to the existing line
                    // would otherwise start from a row with pending changes.
                    PonistiUnosStavke();
                    for (qint64 p = 0; p < m_rs1->recordCount(); ++p)
                        if (MojModul::NzCeo(m_rs1->valueAt(p, m_rs1->field(QStringLiteral("RedBroj")).index())) == nadjen) {
                            grdStavke->setCurrentRow(int(p));
                            break;
                        }
                    vrk::showMessage(QStringLiteral("Dupliranje artikala u DOKUMENTU nije dozvoljeno"), MsgInformation);
                    grdStavke->setFocus();
                },
                Qt::QueuedConnection);
            return;
        }
    }
    // Only a line that goes in takes a number: a refused one is dropped and
    // leaves its number to the next line typed.
    if (red == 0) {
        // The larger of the form's counter and the stored data wins, so no number is used twice. A
        // counter at 7 with 10 next in the data gives 10; a counter at 10 with 9 next gives 11.
        mRedBroj = std::max(mRedBroj + 1, m_podaci->sledeciRedBroj(lBrojDokumenta));
        red = mRedBroj;
        postaviCeliju(kRedBroj, red);
    }
    // Missing values become 0, so the amounts below have numbers to work with. A value already
    // there, 0 included, stays.
    if (prazno(celija(kCena)))
        postaviCeliju(kCena, QVariant::fromValue(Money()));
    if (prazno(celija(kKolicina)))
        postaviCeliju(kKolicina, 0);
    const double q = broj(celija(kKolicina));
    if (m_vrsta.popis) {
        // Computed again although the column handler does it too, because dopuniArtikal can change
        // a count's price without setting the amount.
        postaviCeliju(kIznos, QVariant::fromValue(novac(celija(kCena)).multipliedBy(q)));
        postaviCeliju(kKIznos, QVariant::fromValue(novac(celija(kKCena)).multipliedBy(broj(celija(kKKolicina)))));
    } else {
        postaviCeliju(kIznos, QVariant::fromValue((novac(celija(kCena)) - novac(celija(kNabCena))).multipliedBy(q)));
    }
    // The user is entered last, so a line refused above does not get that far. Without a logged-in
    // user object the step is skipped.
    if (clsUser* u = app::cUser())
        u->SetUser(nullptr, grdStavke);
}

// kolona is the column just left; where the cursor is now has to be asked of the grid. The row
// argument is not used.
void frmPopis::RowColChange(int, int kolona)
{
    if (bBrziUnos)
        return;
    // A new line has to begin with its article, so the cursor is sent back to the code cell from
    // any other column. A box still open from before is hidden.
    if (grdStavke->isNewRowCurrent() && grdStavke->currentColumn() != kArtikal) {
        grdStavke->setCurrentColumn(kArtikal);
        if (txtArtikal->isVisible())
            Module1::SakrijUnosArtikla(this);
    }
    if (grdStavke->currentColumn() == kArtikal && txtArtikal->isVisible())
        txtArtikal->setFocus();
    // Completes the line when the code cell of a changed row is left with the box closed. The
    // column handler is called by hand with empty values, since it takes the article from the id
    // cell and not from its arguments.
    if (kolona == kArtikal && grdStavke->currentColumn() != kArtikal && grdStavke->isRowChanged()
        && !txtArtikal->isVisible()) {
        bool odustani = false;
        BeforeColUpdate(kArtikal, QVariant(), QVariant(), &odustani);
    }
}

void frmPopis::AfterUpdate()
{
    PrikaziZbirove();
    if (txtArtikal->isVisible())
        Module1::SakrijUnosArtikla(this);
    // The button needs at least one stored line, so deleting the last one disables it again.
    cmdUpis->setEnabled(m_rs1->isOpen() && m_rs1->recordCount() > 0);
}

void frmPopis::Error(int broj, bool* prikazi, const QString& sqlState)
{
    // Number 0 carries no error to show, so the grid's message is suppressed and nothing else
    // happens.
    if (broj == 0) {
        *prikazi = false;
        return;
    }
    // Any error outside these codes leaves *prikazi as it came, so the grid decides about the
    // message.
    if (sqlState != QLatin1String("23000") && broj != 2601 && broj != 2627 && broj != -1605)
        return;
    *prikazi = false;
    // The article check ran before the write: what clashed is the line number.
    const int red = m_podaci->sledeciRedBroj(lBrojDokumenta);
    // Counter and cell both take the next free number. The line is not written here; it stays
    // pending and can be saved again under the new number.
    mRedBroj = red;
    postaviCeliju(kRedBroj, red);
}

void frmPopis::UnboundColumnFetch(int red, int kolona, QVariant* vrednost)
{
    // The bounds matter because the grid may ask for a row the recordset does not have, such as
    // the empty new one. Such a cell is left without a value.
    if (!m_vrsta.popis || kolona != kRazlika || !m_rs1->isOpen() || red < 0 || red >= m_rs1->recordCount())
        return;
    // Read from the recordset by position and not through celija(), which knows only the current
    // row. Counted 8 against 10 in the books shows -2.00.
    const double q = broj(m_rs1->valueAt(red, m_rs1->field(QStringLiteral("Kolicina")).index()));
    const double k = broj(m_rs1->valueAt(red, m_rs1->field(QStringLiteral("KKolicina")).index()));
    *vrednost = Money::fromDouble(q - k).rounded(2, Rounding::HalfEven).toDouble();
}

// Drops the pending entry in the grid first, then in the recordset, and closes the box. It can be
// called when nothing is pending, and both KeyDown and the duplicate refusal rely on it.
void frmPopis::PonistiUnosStavke()
{
    grdStavke->cancelEdit();
    // cancelUpdate() is called only on an actual row with an edit under way; with an empty set or
    // no edit there is nothing to take back.
    if (m_rs1->isOpen() && !m_rs1->bof() && !m_rs1->eof() && m_rs1->recordCount() > 0
        && m_rs1->editMode() != ado::EditMode::None)
        m_rs1->cancelUpdate();
    if (txtArtikal->isVisible())
        Module1::SakrijUnosArtikla(this);
}

// Setting progutan tells the grid that the key is dealt with. Keys not listed here keep their
// usual effect.
void frmPopis::KeyDown(QKeyEvent* e, bool* progutan)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (e->key() == Qt::Key_F11) {
        *progutan = true;
        MojModulGrid::PostaviFontKontrole(grdStavke, true);
    } else if (e->key() == Qt::Key_Escape) {
        *progutan = true;
        // Read before the cancel, which clears both states. The first Escape thus drops the change
        // and stays in the grid, and a second one moves on to the navigator.
        const bool izmena = grdStavke->isRowChanged() || grdStavke->isEditing();
        PonistiUnosStavke();
        if (izmena)
            grdStavke->setFocus();
        else
            Navigator->setFocus();
    } else if (ctrl && e->key() == Qt::Key_F) {
        *progutan = true;
        MojModulGrid::UkljuciFilterGridaTrazi(grdStavke, m_rs1.get());
    } else if (ctrl && e->key() == Qt::Key_P) {
        *progutan = true;
        const QString naslov = m_vrsta.popis
                                   ? QStringLiteral("Popis artikala na dan: ")
                                         + m_rs0->value(QStringLiteral("Datum")).toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                   : QStringLiteral("Nivelacija artikala br. ") + MojModul::NzTekst(m_rs0->value(QStringLiteral("Dokument")));
        MojModulGrid::StampajTabelu(grdStavke, naslov, true, 1, QString());
    } else if (e->key() == Qt::Key_Plus && !grdStavke->isEditing()) {
        *progutan = true;
        // Reached only when no cell is being edited, so a plus typed into a cell remains ordinary
        // input.
        BrziUnosStavki();
    }
}

// ---- quick entry -------------------------------------------------------------------

void frmPopis::BrziUnosStavki()
{
    // The flag also blocks a second start while the dialog is still open.
    if (!naRedu() || !m_rs1->isOpen() || bBrziUnos)
        return;
    auto dijalog = std::make_unique<master::frmArtikalUnos>(this);
    // From here until the end of the entry, BeforeColUpdate and RowColChange do nothing, so grid
    // events cannot complete or move a line behind the dialog.
    bBrziUnos = true;
    master::clsArtikal* a = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (a) {
        // Location and date are set once before the loop, because they belong to the document and
        // hold for every item entered.
        a->setObjekat(MojModul::NzTekst(m_rs0->value(QStringLiteral("Objekat"))).trimmed());
        a->mDod = m_rs0->value(QStringLiteral("Datum")).toDate();
    }
    for (;;) {
        dijalog->Unos();
        // An empty article is the normal way to end the entry; the loop has no other exit but a
        // failed write.
        if (dijalog->fArtikal.isEmpty())
            break;
        PopisPodaci::BrziUnos u;
        u.sifra = dijalog->fSifra;
        u.kolicina = dijalog->fKolicina.toDouble();
        u.nabavna = dijalog->fCena;
        u.prodajna = dijalog->fCena1;
        u.nabCena = dijalog->fNabCena;
        QString why;
        // The item is written through m_podaci by document number and not through the grid, so the
        // checks in BeforeUpdate do not run for it. A failure is reported with its reason and ends
        // the entry.
        if (!m_podaci->brziUnos(lBrojDokumenta, u, m_objekat->TipCeneObj, &why)) {
            MojModul::PrijaviGresku(QStringLiteral("BrziUnosStavki"), 0, why, true, true, m_con.get());
            break;
        }
    }
    dijalog.reset();
    // Cleared before the document is shown again, so the grid's handlers work normally during the
    // reload. Both steps also run after a failed write, since earlier items may already be stored.
    bBrziUnos = false;
    rs0_MoveComplete();
}

} // namespace vrk::goods
