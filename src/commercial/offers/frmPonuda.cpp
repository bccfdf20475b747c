// The editor's window: its controls and their arrangement, the opening
// through the registry, the layout at every resize, the tab switch, the
// keys the window takes before its controls and the partner look-up.
#include "commercial/offers/frmPonuda.h"

#include "commercial/editor/OkvirUrednika.h"
#include "commercial/offers/UpisBroja.h"
#include "commercial/offers/frmPorudzbe.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "invoicing/discounts/clsRabati.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/FormKeys.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/widgets/Twips.h"
#include "ui/grid/UnosArtikla.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <cstdlib>

namespace vrk::commercial::ponude {

namespace {

// The position in this array is the box number used throughout the window: txtZagl, the labels,
// the placements and the tooltips all count by it, so a change of order has to be made in all of
// them.
const char* const kPolja[8] = {"Dokument", "Partner", "Datum", "Opis", "Firma", "Adresa", "Naslov", "Objekat"};

// Which box each label stands beside.
constexpr int kKutijaLabele[6] = {0, 1, 2, 3, 6, 7};

// Twips are 1440 to the inch, so at 96 dots per inch 15 twips make a pixel and x = 1200 lies 80
// pixels from the left.
struct Polozaj
{
    int x, y, sirina, visina;  // twips inside Frame1, the box beside its label
};

// Offer: number, partner and firm; title and address; date and location;
// the terms across the frame, several lines high.
Polozaj polozajPonude(int i)
{
    // The default is box 3, the terms. Its right edge, 1200 + 7350 = 8550, meets that of the firm
    // and address boxes, 4750 + 3800.
    switch (i) {
    case 0: return {1200, 300, 1300, 285};
    case 1: return {3800, 300, 900, 285};
    case 4: return {4750, 300, 3800, 285};
    case 6: return {1200, 650, 3500, 285};
    case 5: return {4750, 650, 3800, 285};
    case 2: return {1200, 1000, 1300, 285};
    case 7: return {3800, 1000, 900, 285};
    default: return {1200, 1350, 7350, 700};
    }
}

// Supplier order: number, supplier, date and location; the title; the terms, one line.
Polozaj polozajPorudzbe(int i)
{
    // Boxes 4 and 5 are not made for a supplier order, so the default is reached only by box 3.
    switch (i) {
    case 0: return {1200, 300, 1300, 285};
    case 1: return {3600, 300, 1000, 285};
    case 2: return {5700, 300, 1200, 285};
    case 7: return {7900, 300, 800, 285};
    case 6: return {1200, 650, 7500, 285};
    default: return {1200, 1000, 7500, 285};
    }
}

// Only the boxes in kKutijaLabele are asked for. Firm and address have no caption of their own,
// and the default stands for box 7.
QString naslovLabele(Dokument d, int kutija)
{
    const bool p = d == Dokument::Ponuda;
    switch (kutija) {
    case 0: return p ? QStringLiteral("Broj Ponude:") : QStringLiteral("Broj Porudžbe:");
    case 1: return p ? QStringLiteral("Kupac:") : QStringLiteral("Dobavljač:");
    case 2: return QStringLiteral("Datum:");
    case 3: return p ? QStringLiteral("uslovi ponude:") : QStringLiteral("uslovi porudžbe:");
    case 6: return QStringLiteral("Naslov:");
    default: return QStringLiteral("Objekat:");
    }
}

// Used for the offer only; number and location get an empty text and so no tooltip.
QString opisKutije(int kutija)
{
    switch (kutija) {
    case 1: return QStringLiteral("Šifra kupca / poslovnog partnera za kog šaljete ponudu");
    case 2: return QStringLiteral("Datum pravljenja ponude");
    case 3: return QStringLiteral("Tekst uslova ponude");
    case 4: return QStringLiteral("Naziv firme za koju šaljete ponudu");
    case 5: return QStringLiteral("Adresa firme");
    case 6: return QStringLiteral("Naslov ponude (npr. program ili asortiman proizvoda na koji se ponuda odnosi)");
    default: return QString();
    }
}

} // namespace

// Builds the window without touching the database; Prikaz and Prijemnica call OtvoriDB afterwards.
// napravi must run before povezi, which connects the controls it makes. The window deletes itself
// when closed, so a pointer to it must not be used after that.
frmPonuda::frmPonuda(Dokument dokument, QWidget* parent)
    : QWidget(parent), m_dokument(dokument)
{
    setObjectName(oblik(dokument).forma);
    setWindowTitle(oblik(dokument).naslovForme);
    setAttribute(Qt::WA_DeleteOnClose);
    napravi();
    povezi();
    resize(twipsToPixelsX(9600), twipsToPixelsY(6600));
}

frmPonuda::~frmPonuda()
{
    // The grids let go of the recordsets before they close; a write left
    // half-way is undone with its transaction.
    if (grdStavke)
        grdStavke->setModel(nullptr);
    if (grid)
        grid->setModel(nullptr);
    if (Navigator)
        Navigator->setRecordset(nullptr);
    // The unfinished writes go while the recordsets still exist, and the lines go before the
    // header they belong to.
    m_upisStavke.reset();
    m_upisZaglavlja.reset();
    rs1.reset();
    rs0.reset();
}

void frmPonuda::napravi()
{
    const bool ponuda = m_dokument == Dokument::Ponuda;
    auto* traka = new QWidget(this);
    traka->setObjectName(QStringLiteral("trakaNavigatora"));
    auto* red = new QHBoxLayout(traka);
    red->setContentsMargins(0, 0, 0, 0);
    Navigator = new RecordNavigator(traka);
    // The window puts its own question to a delete.
    Navigator->setAsksBeforeDelete(false);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    red->addWidget(Navigator);
    // Only one of the two buttons is made. povezi chooses between them by testing comPrenos for
    // null, so any other use of either pointer has to respect the document type.
    if (ponuda) {
        comPrenos = new QPushButton(QStringLiteral("&Prenos Art."), traka);
        comPrenos->setObjectName(QStringLiteral("comPrenos"));
        red->addWidget(comPrenos);
    } else {
        comPor = new QPushButton(QStringLiteral("&Selektuj iz Lagera"), traka);
        comPor->setObjectName(QStringLiteral("comPor"));
        red->addWidget(comPor);
    }
    red->addStretch();
    traka->setGeometry(0, 0, width(), traka->sizeHint().height());

    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    tbsOpcije->setDrawBase(true);
    // The tabs are added before povezi connects currentChanged: the first tab added becomes the
    // current one, and that must not run tbsOpcije_Click on a half-built window. The code tells
    // the tabs apart by their data, not their captions, which carry a number and a shortcut sign.
    tbsOpcije->addTab(QStringLiteral("&1. Tabela"));
    tbsOpcije->setTabData(0, QStringLiteral("Tabela"));
    tbsOpcije->setTabToolTip(0, QStringLiteral("Tabelarni prikaz podataka"));
    tbsOpcije->addTab(QStringLiteral("&2. Detalji"));
    tbsOpcije->setTabData(1, QStringLiteral("Detalji"));
    tbsOpcije->setTabToolTip(1, QStringLiteral("Detaljni prikaz stavki"));
    grid = napraviOkvire(this, picOkvir, 2);

    // Header and lines share the second frame, the one for Detalji. The header comes first because
    // napraviPoljaStavki is given the Frame1 made here.
    napraviZaglavlje(picOkvir[1]);
    napraviPoljaStavki(picOkvir[1], Frame1, grdStavke, txtArtikal, mskNaziv);
}

void frmPonuda::napraviZaglavlje(QWidget* okvir)
{
    const bool ponuda = m_dokument == Dokument::Ponuda;
    Frame1 = new QGroupBox(ponuda ? QStringLiteral("Podaci o kupcu i uslovima ponude") : QString(), okvir);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(0, 0, twipsToPixelsX(8700), twipsToPixelsY(ponuda ? 2150 : 1400));
    for (int i = 0; i < 8; ++i) {
        // These two entries of txtZagl stay null for a supplier order, so a loop over the boxes
        // has to test each pointer.
        if (!ponuda && (i == 4 || i == 5))
            continue;
        const Polozaj p = ponuda ? polozajPonude(i) : polozajPorudzbe(i);
        auto* t = new QLineEdit(Frame1);
        t->setObjectName(QStringLiteral("txtZagl_%1").arg(i));
        t->setProperty("Index", i);
        t->setProperty("DataField", QLatin1String(kPolja[i]));
        if (i == 2)
            t->setProperty("DataFormat", QStringLiteral("dd.MM.yyyy"));
        if (ponuda)
            t->setToolTip(opisKutije(i));
        t->setGeometry(twipsToPixelsX(p.x), twipsToPixelsY(p.y), twipsToPixelsX(p.sirina), twipsToPixelsY(p.visina));
        txtZagl[i] = t;
    }
    // Each label stands right-aligned before its box, as wide as its text
    // needs; when the first column's labels need more than the room left of
    // their boxes, the boxes move right by what is missing, so no caption
    // loses its first letters.
    const int razmak = twipsToPixelsX(30), ivica = 2;
    int sirine[6] = {}, pomak = 0;
    for (int l = 0; l < 6; ++l) {
        const int kutija = kKutijaLabele[l];
        Label1[l] = new QLabel(naslovLabele(m_dokument, kutija), Frame1);
        Label1[l]->setObjectName(QStringLiteral("Label1_%1").arg(l));
        Label1[l]->setBuddy(txtZagl[kutija]);
        Label1[l]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sirine[l] = std::max(twipsToPixelsX(1050), Label1[l]->sizeHint().width());
        // At 15 twips to the pixel the gap is 2 and the first box starts at 80. A label of the
        // least width, 70, needs 70 + 2 + 2 = 74 and moves nothing; one of 90 needs 94, so pomak
        // becomes 14. Starting from 0, it can never move the boxes to the left.
        pomak = std::max(pomak, sirine[l] + razmak + ivica - txtZagl[kutija]->x());
    }
    if (pomak > 0) {
        // All boxes move by the same amount, which keeps the distances between them, and the frame
        // grows by as much so that the right-hand ones still fit.
        for (QLineEdit* t : txtZagl)
            if (t)
                t->move(t->x() + pomak, t->y());
        Frame1->resize(Frame1->width() + pomak, Frame1->height());
    }
    // A second pass, because the labels are placed from the final positions of the boxes. In the
    // example above the box now starts at 94 and its label at 94 - 90 - 2 = 2, just inside the
    // edge.
    for (int l = 0; l < 6; ++l) {
        const QRect r = txtZagl[kKutijaLabele[l]]->geometry();
        Label1[l]->setGeometry(r.x() - sirine[l] - razmak, r.y(), sirine[l], twipsToPixelsY(285));
    }
}

void frmPonuda::povezi()
{
    // Form_KeyDown gets the control that has the focus along with the key; its result tells
    // whether the window has used the key.
    tasteriUrednika(this, [this](QWidget* kontrola, QKeyEvent* e) { return Form_KeyDown(kontrola, e); });
    connect(tbsOpcije, &QTabBar::currentChanged, this, [this] { korak([this] { tbsOpcije_Click(); }); });
    proveravajUnos(this, txtArtikal, [this] { return txtArtikal_Validate(); });
    // The flag handed to the lambda is left alone: the look-up fills in firm and address but does
    // not refuse the code that was typed.
    connect(LeaveCheck::of(txtZagl[1]), &LeaveCheck::validate, this, [this](bool*) { txtPartner_Validate(); });
    connect(grdStavke, &DataGrid::beforeColEdit, this, &frmPonuda::grdStavke_BeforeColEdit);
    connect(grdStavke, &DataGrid::keyPressed, this, &frmPonuda::grdStavke_KeyDown);
    connect(grdStavke, &DataGrid::rowColChanged, this, &frmPonuda::grdStavke_RowColChange);
    connect(grdStavke, &DataGrid::newRowStarted, this, &frmPonuda::grdStavke_OnAddNew);
    // The old value and the flag are dropped here, so grdStavke_BeforeColUpdate sees only the
    // column and the new value and cannot turn the change down through this signal.
    connect(grdStavke, &DataGrid::beforeColUpdate, this,
            [this](int kolona, const QVariant&, const QVariant& nova, bool*) { grdStavke_BeforeColUpdate(kolona, nova); });
    connect(grdStavke, &DataGrid::beforeUpdate, this, &frmPonuda::grdStavke_BeforeUpdate);
    connect(grdStavke, &DataGrid::afterUpdate, this, &frmPonuda::grdStavke_AfterUpdate);
    connect(grdStavke, &DataGrid::postEvent, this, &frmPonuda::grdStavke_PostEvent);
    connect(grdStavke, &DataGrid::error, this, [this](int broj, bool*, const QString&) {
        // Text a cell cannot take costs only that cell: the line stays.
        if (broj != DataGrid::ErrUnfitValue)
            grdStavke_Error();
    });
    connect(comPrenos ? comPrenos : comPor, &QPushButton::clicked, this, [this] {
        korak([this] { m_dokument == Dokument::Ponuda ? comPrenos_Click() : comPor_Click(); });
    });
    connect(Navigator, &RecordNavigator::beforeAction, this, &frmPonuda::Navigator_BeforeAction);
    connect(Navigator, &RecordNavigator::afterAction, this, &frmPonuda::Navigator_AfterAction);
    connect(Navigator, &RecordNavigator::actionError, this,
            [this](const QString& kod, const QString& opis, const QString& broj, const QString&) {
                // The number identifies the error when there is one; otherwise the code takes its
                // place.
                Navigator_Error(broj.isEmpty() ? kod : broj, opis);
            });
}

// Gives the name stored with the tab, "Tabela" or "Detalji", and an empty text when no tab is
// current.
QString frmPonuda::tekuciJezicak() const
{
    return tbsOpcije->tabData(tbsOpcije->currentIndex()).toString();
}

// ---- opening through the registry ------------------------------------------------------------

frmPonuda* frmPonuda::Prikaz(Dokument dokument)
{
    auto* f = new frmPonuda(dokument);
    f->grdStavke->hide();
    // The discounts exist only for an offer and are made before OtvoriDB; for a supplier order
    // cRabati is not set.
    if (dokument == Dokument::Ponuda)
        f->cRabati = std::make_unique<invoicing::clsRabati>();
    // At this point the window has been neither shown nor passed to prikaziFormu, so it can be
    // deleted directly and the caller gets nullptr.
    if (!f->OtvoriDB()) {
        delete f;
        return nullptr;
    }
    f->PostaviKoloneStavki();
    f->primeniRezim();
    if (dokument == Dokument::Ponuda)
        f->PrikaziUkupno();
    app::prikaziFormu(f);
    f->show();
    return f;
}

// A supplier order window in another role: the same document type and tables, with a different
// title and without the button for picking from stock. m_prijemnica is set before OtvoriDB and
// primeniRezim, so that both already run with it.
frmPonuda* frmPonuda::Prijemnica()
{
    auto* f = new frmPonuda(Dokument::Porudzba);
    f->m_prijemnica = true;
    f->setWindowTitle(QStringLiteral("Prijemnica robe od dobavljača"));
    f->comPor->hide();
    f->grdStavke->hide();
    if (!f->OtvoriDB()) {
        delete f;
        return nullptr;
    }
    f->PostaviKoloneStavki();
    f->primeniRezim();
    app::prikaziFormu(f);
    f->show();
    return f;
}

void frmPonuda::registruj()
{
    // Wraps an opening function in the form the registry calls. The check for an open book sits in
    // the inner lambda and so runs at each opening, not once at registration. The arguments from
    // the registry are not used.
    auto otvarac = [](std::function<frmPonuda*()> otvori) {
        return [otvori](const QVariantList&, bool) {
            if (!db::runState().conBaza)
                return app::Ishod::greska(0, QStringLiteral("Nije otvorena nijedna baza."));
            app::Ishod i;
            i.forma = otvori();
            // The opening has shown why it failed.
            i.uspeh = i.forma != nullptr;
            return i;
        };
    };
    app::registrujFormu(QStringLiteral("frmPonuda"), otvarac([] { return Prikaz(Dokument::Ponuda); }));
    app::registrujFormu(QStringLiteral("frmPorudzba"), otvarac([] { return Prikaz(Dokument::Porudzba); }));
    app::registrujFormu(QStringLiteral("frmPorudzba.Prijemnica"), otvarac([] { return Prijemnica(); }));
    // The supplier order's proposal window, which its fill button opens.
    frmPorudzbe::registruj();
}

// ---- layout ---------------------------------------------------------------------------------------

void frmPonuda::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmPonuda::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Form_Resize does nothing while the window is minimised, so the change of state on its return
    // has to bring the layout up to date.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// Collects the window's parts for the shared layout and tab functions. The const_cast is needed
// because the method is const while the structure takes a pointer that can be changed.
DeloviUrednika frmPonuda::delovi() const
{
    DeloviUrednika d;
    d.forma = const_cast<frmPonuda*>(this);
    // Found by the object name that napravi gives it, as no member holds it; the two names must
    // stay the same.
    d.traka = findChild<QWidget*>(QStringLiteral("trakaNavigatora"));
    d.tabovi = tbsOpcije;
    d.okviri = picOkvir;
    d.zaglavlje = Frame1;
    d.lista = grid;
    d.stavke = grdStavke;
    return d;
}

void frmPonuda::Form_Resize()
{
    // The layout is also handed the tab switch, so a resize and a click on a tab go through the
    // same tbsOpcije_Click.
    if (!isMinimized())
        rasporediUrednik(delovi(), 1, [this] { korak([this] { tbsOpcije_Click(); }); });
}

void frmPonuda::tbsOpcije_Click()
{
    // When the line being edited is not written, the switch ends here and neither the frames nor
    // the list are touched.
    if (!stavkeUpisanePreJezicka(tbsOpcije, grdStavke))
        return;
    prikaziJezicak(delovi());
    // The header list is active on the first tab only. It works on rs0 without owning it, which is
    // why the destructor takes the model off the grid before rs0 goes.
    listaNaJezicku(tekuciJezicak() == QLatin1String("Tabela"), grid, rs0.get(), m_modelZaglavlja);
}

// ---- keys -------------------------------------------------------------------------------------

bool frmPonuda::Form_KeyDown(QWidget* fokus, QKeyEvent* e)
{
    // The keys taken here depend on where the focus is, so each case passes it on to a shared
    // function. Enter on the main block and on the keypad are different key codes in Qt and both
    // must be listed.
    switch (e->key()) {
    case Qt::Key_PageDown:
        return pageDownNaNavigator(fokus, grdStavke, Navigator);
    case Qt::Key_F3:
        return f3UnosArtikla(this, fokus, grdStavke, txtArtikal);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return enterIliEscape(this, fokus, grdStavke, txtArtikal, Navigator, e, true);
    default:
        return false;
    }
}

// ---- the partner of the header ---------------------------------------------------------------------

void frmPonuda::txtPartner_Validate()
{
    const QString sifra = txtZagl[1]->text().trimmed();
    // Without a code, or without a current header row to write into, firm and address stay as they
    // are.
    if (sifra.isEmpty() || !rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof())
        return;
    // The partner object is shared by the program and made on first need; setPartner below
    // therefore moves it to this partner for its other users too.
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (!p)
        return;
    p->setPartner(sifra);
    const QString naziv = p->NazivPartnera();
    // A code that gives no name changes nothing, so a firm typed by hand is kept.
    if (naziv.isEmpty())
        return;
    QString adresa;
    // The address needs the partner's current row; without one it stays empty, and that empty text
    // replaces the old address below.
    if (ado::Recordset* r = p->Recordset(); r && r->isOpen() && !r->bof() && !r->eof())
        adresa = MojModul::NzTekst(r->value(QStringLiteral("Mesto"))) + u' '
                 + MojModul::NzTekst(r->value(QStringLiteral("Ulica"))) + MojModul::NzTekst(r->value(QStringLiteral("Broj")));
    // Cut to 40 and 50 characters, as in the boxes below, so that row and boxes hold the same
    // text. This only sets the values in the current row; nothing is saved here.
    rs0->setValue(QStringLiteral("Firma"), naziv.left(40));
    rs0->setValue(QStringLiteral("Adresa"), adresa.left(50));
    // The offer shows them in its boxes, which the save writes back; the
    // other boxes keep what the user has typed so far.
    if (txtZagl[4])
        txtZagl[4]->setText(naziv.left(40));
    // Null for a supplier order, where the address goes only into the recordset.
    if (txtZagl[5])
        txtZagl[5]->setText(adresa.left(50));
}

} // namespace vrk::commercial::ponude
