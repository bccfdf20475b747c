// The order editor's window: its controls, the layout at every resize,
// the tab switch, the keys the window takes before its controls and the
// closing.
#include "commercial/editor/frmPorudzba.h"

#include "commercial/editor/OkvirUrednika.h"
#include "core/registry/GlavniProzor.h"
#include "core/registry/StanjeArtikla.h"
#include "core/settings/IniVrednost.h"
#include "db/ConnectionHelpers.h"
#include "invoicing/discounts/clsRabati.h"
#include "master/locations/Objekat.h"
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
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <cstdlib>

namespace vrk::commercial {

namespace {

// The header boxes: their columns, in index order.
QStringList poljaZaglavlja(Vrsta v)
{
    // A column's place here is the index of its box in txtZagl, and nasloviZaglavlja must list its
    // captions in the same order and number: 7 for K, 8 for P, 14 for W. A column added in the
    // middle shifts the index of every box after it.
    if (v == Vrsta::K)
        return {QStringLiteral("Dokument"), QStringLiteral("Partner"), QStringLiteral("Datum"), QStringLiteral("Objekat"),
                QStringLiteral("Naslov"), QStringLiteral("Putnik"), QStringLiteral("Opis")};
    QStringList p{QStringLiteral("Dokument"), QStringLiteral("Partner"),  QStringLiteral("Datum"),
                  QStringLiteral("Objekat"),  QStringLiteral("Faktura"),  QStringLiteral("Valuta"),
                  QStringLiteral("Putnik"),   QStringLiteral("DatumPorudzbe")};
    if (v == Vrsta::W)
        p << QStringLiteral("TipWms") << QStringLiteral("Dana") << QStringLiteral("Napomena")
          << QStringLiteral("PartnerGk") << QStringLiteral("Promena") << QStringLiteral("Placanje");
    return p;
}

// Must stay in step with poljaZaglavlja, as napraviStavke reads one caption per column by the same
// index; a caption too few would be read past the end of the list.
QStringList nasloviZaglavlja(Vrsta v)
{
    if (v == Vrsta::K)
        return {QStringLiteral("Broj:"), QStringLiteral("Kupac:"), QStringLiteral("Datum:"), QStringLiteral("Objekat:"),
                QStringLiteral("Naslov:"), QStringLiteral("Putnik:"), QStringLiteral("Uslovi:")};
    QStringList n{QStringLiteral("Broj:"),   QStringLiteral("Kupac:"),  QStringLiteral("Datum:"),
                  QStringLiteral("Objekat:"), QStringLiteral("Faktura:"), QStringLiteral("Valuta:"),
                  QStringLiteral("Šifra putnika:"), QStringLiteral("Datum porudžbe:")};
    if (v == Vrsta::W)
        n << QStringLiteral("Tip:") << QStringLiteral("Dana:") << QStringLiteral("Napomena:")
          << QStringLiteral("Partner GK:") << QStringLiteral("Promena:") << QStringLiteral("Plaćanje:");
    return n;
}

} // namespace

// napravi must run before povezi, which connects the controls it makes. The window deletes itself
// when closed, so it has to be created with new and a pointer to it must not be used after
// closing.
frmPorudzba::frmPorudzba(Vrsta vrsta, QWidget* parent)
    : QWidget(parent), m_vrsta(vrsta)
{
    setObjectName(imeForme(vrsta));
    setWindowTitle(naslovForme(vrsta));
    setAttribute(Qt::WA_DeleteOnClose);
    napravi();
    povezi();
    // Sized last, as a resize leads to Form_Resize, which lays out controls that must exist by
    // then.
    resize(twipsToPixelsX(vrsta == Vrsta::K ? 12135 : vrsta == Vrsta::P ? 10185 : 13230),
           twipsToPixelsY(vrsta == Vrsta::W ? 6540 : 6390));
}

frmPorudzba::~frmPorudzba()
{
    // The grids let go of the recordsets before they close.
    if (grdStavke)
        grdStavke->setModel(nullptr);
    if (grid)
        grid->setModel(nullptr);
}

// Builds the controls from the top down: the bar with the navigator and buttons, the tabs, then
// the frames with their contents. Nothing is connected here but the comOvera buttons, so the other
// handlers cannot run on a half-built window.
void frmPorudzba::napravi()
{
    auto* traka = new QWidget(this);
    traka->setObjectName(QStringLiteral("trakaNavigatora"));
    auto* red = new QHBoxLayout(traka);
    red->setContentsMargins(0, 0, 0, 0);
    Navigator = new RecordNavigator(traka);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    // Only W's lines take typing (its line locks by status); the button is
    // the user's way into them.
    Navigator->setLinesButtonVisible(m_vrsta == Vrsta::W);
    red->addWidget(Navigator);
    const QStringList dugmad = dugmadOvere(m_vrsta);
    for (int i = 0; i < dugmad.size(); ++i) {
        // A button is known by its place in dugmadOvere: that index goes to comOvera_Click, into
        // the object name and into the Index property. Reordering the captions changes what the
        // buttons do.
        auto* b = new QPushButton(dugmad[i], traka);
        b->setObjectName(QStringLiteral("comOvera_%1").arg(i));
        b->setProperty("Index", i);
        red->addWidget(b);
        comOvera << b;
        connect(b, &QPushButton::clicked, this, [this, i] { comOvera_Click(i); });
    }
    comPrenos = new QPushButton(naslovPrenosa(m_vrsta), traka);
    comPrenos->setObjectName(QStringLiteral("comPrenos"));
    red->addWidget(comPrenos);
    // Only the presale form receives orders from the field.
    comPrenos->setVisible(m_vrsta == Vrsta::P);
    // From here on the controls depend on the form: cmdPrenosLager is made for K alone, txtPrs and
    // chkSve for P and W, and txtCentar, txtFirmaId and chkObradjene for W alone. Code that uses
    // one of them must be sure of the form first.
    if (m_vrsta == Vrsta::K) {
        cmdPrenosLager = new QPushButton(QStringLiteral("Prenesi sa Lagera"), traka);
        cmdPrenosLager->setObjectName(QStringLiteral("cmdPrenosLager"));
        red->addWidget(cmdPrenosLager);
    } else {
        txtPrs = new QLineEdit(traka);
        txtPrs->setObjectName(QStringLiteral("txtPrs"));
        txtPrs->setMaximumWidth(twipsToPixelsX(600));
        chkSve = new QCheckBox(QStringLiteral("Sve porudžbe"), traka);
        chkSve->setObjectName(QStringLiteral("chkSve"));
        red->addWidget(txtPrs);
        red->addWidget(chkSve);
        if (m_vrsta == Vrsta::W) {
            txtCentar = new QLineEdit(traka);
            txtCentar->setObjectName(QStringLiteral("txtCentar"));
            txtCentar->setMaximumWidth(twipsToPixelsX(400));
            txtFirmaId = new QLineEdit(traka);
            txtFirmaId->setObjectName(QStringLiteral("txtFirmaId"));
            txtFirmaId->setMaximumWidth(twipsToPixelsX(500));
            chkObradjene = new QCheckBox(QStringLiteral("Obrađene"), traka);
            chkObradjene->setObjectName(QStringLiteral("chkObradjene"));
            red->addWidget(txtCentar);
            red->addWidget(txtFirmaId);
            red->addWidget(chkObradjene);
        }
    }
    // The WMS form checks and approves only orders of warehouses the outside
    // system does not run; the display shows these two buttons then.
    if (m_vrsta == Vrsta::W) {
        // Relies on dugmadOvere giving W at least five captions.
        comOvera[3]->hide();
        comOvera[4]->hide();
    }
    red->addStretch();
    // The height comes from the layout's size hint, so this follows the last control added to the
    // bar.
    traka->setGeometry(0, 0, width(), traka->sizeHint().height());

    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    tbsOpcije->setDrawBase(true);
    for (const Jezicak& j : jezicci(m_vrsta)) {
        const int i = tbsOpcije->addTab(j.naslov);
        // The key stored with the tab is what tekuciJezicak returns, so a tab's caption or place
        // can change without touching the code that compares keys. Adding the first tab already
        // makes it current, which has no effect here because povezi connects the signal later.
        tbsOpcije->setTabData(i, j.kljuc);
        tbsOpcije->setTabToolTip(i, j.opis);
    }
    // Gives the four frames in picOkvir and the list grid; the frames are the parents of what is
    // made below, so this comes first.
    grid = napraviOkvire(this, picOkvir, 4);

    napraviStavke(picOkvir[1]);

    grid2 = new DataGrid(picOkvir[2]);
    grid2->setObjectName(QStringLiteral("grid2"));
    grid2->setGeometry(0, twipsToPixelsY(480), twipsToPixelsX(9000), twipsToPixelsY(3000));
    cmdUpdate = new QPushButton(m_vrsta == Vrsta::K ? QStringLiteral("&Ažuriraj rezervacije") : QStringLiteral("Osveži"),
                                picOkvir[2]);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdUpdate->move(0, 0);
    // K shows the customer's balance on its third tab, beside the button.
    napraviStanje(m_vrsta == Vrsta::K ? picOkvir[2] : picOkvir[3]);
}

void frmPorudzba::napraviStavke(QWidget* okvir)
{
    Frame1 = new QGroupBox(naslovOkvira(m_vrsta), okvir);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(0, 0, twipsToPixelsX(sirinaOkvira(m_vrsta)), twipsToPixelsY(visinaOkvira(m_vrsta)));
    const QStringList polja = poljaZaglavlja(m_vrsta);
    const QStringList naslovi = nasloviZaglavlja(m_vrsta);
    const int visina = twipsToPixelsY(285);
    // The boxes fill a column downwards before starting the next one. On P, with 4 rows, Valuta
    // has index 5: column 5 / 4 = 1 and row 5 % 4 = 1, so it stands second in the second column,
    // at 120 + 3000 = 3120 twips.
    const int redova = m_vrsta == Vrsta::P ? 4 : 5;
    for (int i = 0; i < polja.size(); ++i) {
        const int kolona = i / redova, red = i % redova;
        const int x = twipsToPixelsX(120 + kolona * 3000), y = twipsToPixelsY(300) + red * (visina + 4);
        auto* l = new QLabel(naslovi[i], Frame1);
        l->setGeometry(x, y, twipsToPixelsX(1000), visina);
        auto* t = new QLineEdit(Frame1);
        t->setObjectName(QStringLiteral("txtZagl_%1").arg(i));
        t->setProperty("Index", i);
        t->setProperty("DataField", polja[i]);
        // Dates are told by column name: the prefix takes in Datum and DatumPorudzbe, and Valuta
        // is named on its own. A new date column with another kind of name needs adding here to
        // get the format.
        if (polja[i].startsWith(QLatin1String("Datum")) || polja[i] == QLatin1String("Valuta"))
            t->setProperty("DataFormat", QStringLiteral("dd.MM.yyyy"));
        t->setGeometry(x + twipsToPixelsX(1000), y, twipsToPixelsX(1300), visina);
        txtZagl << t;
    }
    auto oznaka = [this](const char* ime, int x, int y) {
        auto* l = new QLabel(Frame1);
        l->setObjectName(QLatin1String(ime));
        l->setGeometry(twipsToPixelsX(x), twipsToPixelsY(y), twipsToPixelsX(2600), twipsToPixelsY(285));
        return l;
    };
    lblKd = oznaka("lblKd", 6200, 300);
    lblPutnik = oznaka("lblPutnik", 6200, 600);
    lblObjekat = oznaka("lblObjekat", 6200, 900);
    labOvjera = new QLabel(pocetniStatus(m_vrsta), Frame1);
    labOvjera->setObjectName(QStringLiteral("labOvjera"));
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    labOvjera->setFont(f);
    labOvjera->setGeometry(twipsToPixelsX(sirinaOkvira(m_vrsta) - 2200), 0, twipsToPixelsX(2000), twipsToPixelsY(285));
    labOvjera->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A label has no signal for a double click, so the window watches its events and eventFilter
    // calls labOvjera_DblClick.
    labOvjera->installEventFilter(this);

    // Sets grdStavke, txtArtikal and mskNaziv, the first two of which povezi needs.
    napraviPoljaStavki(okvir, Frame1, grdStavke, txtArtikal, mskNaziv);
}

void frmPorudzba::napraviStanje(QWidget* okvir)
{
    Label2[4] = new QLabel(okvir);
    Label2[4]->setObjectName(QStringLiteral("Label2_4"));
    // On K the block shares its frame with grid2, which ends at 480 + 3000 = 3480 twips, so it
    // starts below it at 3700. On the other forms it has the frame to itself.
    const int gore = okvir == picOkvir[2] ? 3700 : 120;
    Label2[4]->setGeometry(twipsToPixelsX(120), twipsToPixelsY(gore), twipsToPixelsX(6000), twipsToPixelsY(285));
    const char* naslovi[] = {"Ukupno zaduženje:", "Ukupno uplate:", "Stanje:", "Kredit limit:"};
    for (int i = 0; i < 4; ++i) {
        // Rows are 360 twips apart under the heading label: with gore 3700 they stand at 4100,
        // 4460, 4820 and 5180. Label2[i] and txtStanje[i] belong together, and Label2[4] is the
        // heading.
        const int y = twipsToPixelsY(gore + 400 + i * 360);
        Label2[i] = new QLabel(QString::fromUtf8(naslovi[i]), okvir);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label2[i]->setGeometry(twipsToPixelsX(120), y, twipsToPixelsX(1800), twipsToPixelsY(285));
        txtStanje[i] = new QLineEdit(okvir);
        txtStanje[i]->setObjectName(QStringLiteral("txtStanje_%1").arg(i));
        txtStanje[i]->setReadOnly(true);
        txtStanje[i]->setAlignment(Qt::AlignRight);
        txtStanje[i]->setGeometry(twipsToPixelsX(2000), y, twipsToPixelsX(1800), twipsToPixelsY(285));
    }
}

// Ties the controls to the window's methods. It runs once, from the constructor; a second call
// would connect the handlers twice and run them twice for each signal.
void frmPorudzba::povezi()
{
    tasteriUrednika(
        this, [this](QWidget* kontrola, QKeyEvent* e) { return Form_KeyDown(kontrola, e); },
        [this](QWidget* kontrola, QKeyEvent* e) { return Form_KeyPress(kontrola, e); });
    connect(tbsOpcije, &QTabBar::currentChanged, this, [this] { tbsOpcije_Click(); });
    proveravajUnos(this, txtArtikal, [this] { return txtArtikal_Validate(); });
    connect(grdStavke, &DataGrid::beforeColEdit, this, &frmPorudzba::grdStavke_BeforeColEdit);
    connect(grdStavke, &DataGrid::keyPressed, this, &frmPorudzba::grdStavke_KeyDown);
    connect(grdStavke, &DataGrid::rowColChanged, this, &frmPorudzba::grdStavke_RowColChange);
    connect(grdStavke, &DataGrid::beforeUpdate, this, &frmPorudzba::grdStavke_BeforeUpdate);
    connect(grdStavke, &DataGrid::afterUpdate, this, &frmPorudzba::grdStavke_AfterUpdate);
    connect(grdStavke, &DataGrid::postEvent, this, &frmPorudzba::grdStavke_PostEvent);
    // A line the database refused is dropped from the lines as well, once
    // the grid has said why: what the lines show is what the table holds.
    // Text a cell cannot take costs only that cell: the line stays.
    connect(grdStavke, &DataGrid::error, this, [this](int broj, bool*, const QString&) {
        if (broj == DataGrid::ErrUnfitValue)
            return;
        // Queued, so the grid can finish reporting the error before its edit is taken away. With
        // the window as context, the call is dropped if the window is destroyed in the meantime.
        QMetaObject::invokeMethod(this, [this] {
            // Cancelled only when an edit is pending. The recordset is put back before the grid's
            // own edit is closed, and the totals are worked out last, from the lines that remain.
            if (Rs1 && Rs1->isOpen() && Rs1->editMode() != ado::EditMode::None)
                Rs1->cancelUpdate();
            grdStavke->cancelEdit();
            PrikaziUkupno();
        }, Qt::QueuedConnection);
    });
    connect(grid, &DataGrid::keyPressed, this, &frmPorudzba::grid_KeyDown);
    // The presale forms' "Iznos" has no field: each line shows its amount.
    if (m_vrsta != Vrsta::K)
        connect(grdStavke, &DataGrid::unboundColumnFetch, this, [this](int red, int kolona, QVariant* v) {
            // The column is found by name, so it may stand anywhere in the grid; other unbound
            // columns are left as they are.
            if (grdStavke->column(kolona) == grdStavke->column(QStringLiteral("Iznos")))
                *v = QVariant::fromValue(iznosStavke(red));
        });
    connect(Navigator, &RecordNavigator::beforeAction, this, &frmPorudzba::Navigator_BeforeAction);
    connect(Navigator, &RecordNavigator::afterAction, this, &frmPorudzba::Navigator_AfterAction);
    connect(Navigator, &RecordNavigator::actionError, this,
            [this](const QString& kod, const QString& opis) { Navigator_Error(kod, opis); });
}

QString frmPorudzba::tekuciJezicak() const
{
    // Gives the key set in napravi, or an empty text when no tab is current.
    return tbsOpcije->tabData(tbsOpcije->currentIndex()).toString();
}

// ---- layout -----------------------------------------------------------------------------------

void frmPorudzba::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmPorudzba::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Form_Resize does nothing while the window is minimized, so the change of state back to
    // normal must lay it out as well.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmPorudzba::Form_Resize()
{
    if (isMinimized())
        return;
    // Every layout ends on "Detalji", the shown frames as the tab switch
    // leaves them.
    QWidget* traka = findChild<QWidget*>(QStringLiteral("trakaNavigatora"));
    // The tab switch is passed along as a callback, so each layout also runs tbsOpcije_Click with
    // its check for unsaved lines.
    rasporediSaStatusom({.forma = this, .traka = traka, .tabovi = tbsOpcije, .okviri = picOkvir,
                         .zaglavlje = Frame1, .lista = grid, .stavke = grdStavke},
                        labOvjera, [this] { tbsOpcije_Click(); });
}

void frmPorudzba::tbsOpcije_Click()
{
    // An edit still open in the lines is settled before the frames change; if that fails, the
    // switch stops here and the list and balance are not touched.
    if (!stavkeUpisanePreJezicka(tbsOpcije, grdStavke))
        return;
    prikaziJezicak({.tabovi = tbsOpcije, .okviri = picOkvir});
    const QString kljuc = tekuciJezicak();
    // The customer's balance is read only when its tab is opened and listaNaJezicku has not dealt
    // with the tab, which spares the query on the other tabs.
    if (!listaNaJezicku(kljuc, grid, rs0.get(), m_modelZaglavlja) && kljuc == QLatin1String("kupac"))
        PrikaziStanjeKupca();
    // The overview of "pregled" belongs to the presale forms.
}

// ---- keys -------------------------------------------------------------------------------------

bool frmPorudzba::Form_KeyDown(QWidget* fokus, QKeyEvent* e)
{
    // Page Down returns the helper's own answer. F3 and F9 do their work and still return false,
    // the same as a key that is not handled here.
    switch (e->key()) {
    case Qt::Key_PageDown:
        return pageDownNaNavigator(fokus, grdStavke, Navigator);
    case Qt::Key_F3:
        f3UnosArtikla(this, fokus, grdStavke, txtArtikal);
        return false;
    case Qt::Key_F9: {
        const int i = dugmeFakture(m_vrsta);
        // A direct call does not pass through the button, so its state has to be asked first;
        // otherwise F9 could run an action whose button is not available.
        if (dugmeSpremno(comOvera, i))
            comOvera_Click(i);
        return false;
    }
    default:
        return false;
    }
}

bool frmPorudzba::Form_KeyPress(QWidget* fokus, QKeyEvent* e)
{
    return enterIliEscape(this, fokus, grdStavke, txtArtikal, Navigator, e);
}

void frmPorudzba::grid_KeyDown(QKeyEvent* e, bool* proguta)
{
    // W: Shift, Ctrl or Alt with M switches direct editing of the list.
    if (m_vrsta != Vrsta::W || e->key() != Qt::Key_M)
        return;
    // A plain M leaves proguta untouched and goes on to the grid as typed text.
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return;
    grid->setAllowUpdate(!grid->allowUpdate());
    *proguta = true;
}

bool frmPorudzba::eventFilter(QObject* watched, QEvent* event)
{
    // The double click is acted on but not swallowed: the event still goes to the base class,
    // whose answer is returned.
    if (watched == labOvjera && event->type() == QEvent::MouseButtonDblClick)
        labOvjera_DblClick();
    return QWidget::eventFilter(watched, event);
}

void frmPorudzba::closeEvent(QCloseEvent* event)
{
    // W lets go of everything at closing, in a fixed order: the grids drop their models, the
    // recordsets close, and the connection closes last because the recordsets may still depend on
    // it. On the other forms the grids drop their models in the destructor.
    if (m_vrsta == Vrsta::W) {
        // Unsaved edits are dropped, not saved, as the lists close.
        grdStavke->setModel(nullptr);
        grid->setModel(nullptr);
        MojModul::ZatvoriRecordset(rsPutnici);
        MojModul::ZatvoriRecordset(Rs1);
        MojModul::ZatvoriRecordset(rs0);
        MojModul::ZatvoriRecordset(rsMagacini);
        if (konekcija)
            MojModul::ZatvoriKonekciju(konekcija);
    }
    // Released on all three forms, before the base class handles the closing.
    rabati.reset();
    QWidget::closeEvent(event);
}

void frmPorudzba::prikaziStavke(bool vidljive)
{
    grdStavke->setVisible(vidljive);
}

void frmPorudzba::ucitajRabatAvansa()
{
    QString avans =
        MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("RabatAvans")).trimmed();
    // An empty setting is written back as 2, so the next read finds a value.
    if (avans.isEmpty()) {
        avans = QStringLiteral("2");
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("RabatAvans"), avans);
    }
    // Text that is not a number also counts as 2, but is left in the settings as it stands.
    RabatAvans = Money::parse(avans).value_or(Money::fromInt(2));
    // Each call also sets AvansniRabat to zero, dropping whatever it held.
    AvansniRabat = Money();
}

// Prepares and shows a presale form, with otvori supplying the data. When otvori returns false the
// window is neither shown nor registered, and the caller still has it to deal with.
bool frmPorudzba::prikaziPresale(const std::function<bool()>& otvori)
{
    // Hidden while the columns are set and the data is opened. Nothing later in this method shows
    // the grid again; prikaziStavke is the method that can.
    grdStavke->hide();
    PodesiKoloneStavki();
    if (!otvori())
        return false;
    // Needs the lines that otvori opened, and comes before show so the window appears with its
    // totals in place.
    PrikaziUkupno();
    app::prikaziFormu(this);
    show();
    return true;
}

} // namespace vrk::commercial
