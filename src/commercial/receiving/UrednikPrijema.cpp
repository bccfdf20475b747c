// The receiving editor's window: its controls, the layout at every resize,
// the tab switch and the keys the window takes before its controls.
#include "commercial/receiving/UrednikPrijema.h"

#include "commercial/editor/OkvirUrednika.h"
#include "commercial/presale/PregledDana.h"
#include "core/launch/RunControls.h"
#include "db/ConnectionHelpers.h"
#include "invoicing/discounts/clsRabati.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/FormKeys.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/widgets/Twips.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/UnosArtikla.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace vrk::commercial {

namespace urednik_prijema {

// The constructor builds the window from the data in OblikPrijema, then connects the signals, then
// sets the size. Control comes back in through the resize, tab, key and button events, and what
// differs between windows is left to virtual hooks such as comOvera_Click and PregledPrimljenih.
// The editor owns the recordsets, while the grids and models only point at them: rs0 holds the
// headers, rs1 the lines of the current one and rsPregled the overview in grid2. Each recordset
// must therefore outlive the model and grid that show it.
struct Pregled
{
    const char* naslov;
    const char* opis;
};
const Pregled kPregledi[3] = {
    {"Dokumenti iz marketa", "Dokumenti dana u web bazi"},
    {"Primljeni dokumenti", "Dokumenti dana primljeni u lokalnu bazu"},
    {"Uporedi", "Uporedi primljene dokumente i dokumente iz marketa"},
};

} // namespace urednik_prijema

// Controls exist only after napravi(), and povezi() connects to them, so the two calls cannot
// change places. With WA_DeleteOnClose the window deletes itself after close(): a pointer to it
// must not be kept past that.
UrednikPrijema::UrednikPrijema(OblikPrijema oblik, QWidget* parent)
    : QWidget(parent), m_oblik(std::move(oblik))
{
    setObjectName(m_oblik.ime);
    setWindowTitle(m_oblik.naslov);
    setAttribute(Qt::WA_DeleteOnClose);
    napravi();
    povezi();
    resize(twipsToPixelsX(m_oblik.sirina), twipsToPixelsY(6390));
}

// The members go as soon as this body ends, but the grids are child widgets and live until the
// QWidget destructor. Without the three calls they would still point at destroyed models in
// between.
UrednikPrijema::~UrednikPrijema()
{
    // The grids let go of the recordsets before they close.
    grdStavke->setModel(nullptr);
    grid->setModel(nullptr);
    grid2->setModel(nullptr);
}

void UrednikPrijema::napravi()
{
    traka = new QWidget(this);
    traka->setObjectName(QStringLiteral("trakaNavigatora"));
    auto* red = new QHBoxLayout(traka);
    red->setContentsMargins(0, 0, 0, 0);
    Navigator = new RecordNavigator(traka);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    red->addWidget(Navigator);
    // The position in dugmad is the button's identity: it goes to comOvera_Click and is what
    // dugmeKalkulacije refers to. Reordering the captions therefore changes what each button does.
    for (int i = 0; i < m_oblik.dugmad.size(); ++i) {
        auto* b = new QPushButton(m_oblik.dugmad[i], traka);
        b->setObjectName(QStringLiteral("comOvera_%1").arg(i));
        b->setProperty("Index", i);
        red->addWidget(b);
        comOvera << b;
        connect(b, &QPushButton::clicked, this, [this, i] { comOvera_Click(i); });
    }
    chkSve = new QCheckBox(QStringLiteral("Sve porudžbe"), traka);
    chkSve->setObjectName(QStringLiteral("chkSve"));
    red->addWidget(chkSve);
    red->addStretch();
    traka->setGeometry(0, 0, width(), traka->sizeHint().height());

    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    tbsOpcije->setDrawBase(true);
    // The second text is the key stored as tab data, and code asks for the tab by it, not by
    // position or caption. The comparison is case-sensitive: "pregled" must stay in lower case, as
    // tbsOpcije_Click looks for exactly that.
    const Jezicak jezicci[3] = {
        {QStringLiteral("&1. Tabela"), QStringLiteral("Tabela"), QStringLiteral("Tabelarni prikaz podataka")},
        {QStringLiteral("&2. Detalji"), QStringLiteral("Detalji"), QStringLiteral("Detaljni prikaz stavki")},
        {QStringLiteral("&3. Pregled"), QStringLiteral("pregled"), QStringLiteral("Pregled novih porudžbi")}};
    for (const Jezicak& j : jezicci) {
        const int i = tbsOpcije->addTab(j.naslov);
        tbsOpcije->setTabData(i, j.kljuc);
        tbsOpcije->setTabToolTip(i, j.opis);
    }
    // Fills picOkvir as well as returning the header grid, so it must run before Frame1, the lines
    // and grid2 are created inside those frames.
    grid = napraviOkvire(this, picOkvir, 3);

    const int sirinaOkvira = m_oblik.sirina - 600;
    Frame1 = new QGroupBox(m_oblik.okvir, picOkvir[1]);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(0, 0, twipsToPixelsX(sirinaOkvira), twipsToPixelsY(1575));
    const int visina = twipsToPixelsY(285);
    for (int i = 0; i < m_oblik.poljaZaglavlja.size(); ++i) {
        // The null entry keeps the indexes of txtZagl equal to those of poljaZaglavlja. Whoever
        // walks txtZagl has to test for it.
        if (m_oblik.poljaZaglavlja[i].isEmpty()) {
            txtZagl << nullptr;
            continue;
        }
        // Boxes fill downwards, four to a column. Field 5 gives column 1, row 1: x is 120 + 3300 =
        // 3420 twips, and y is one row step below the top. A label of 1200 and a box of 1900 twips
        // take 3100 of the 3300, which leaves 200 between columns.
        const int kolona = i / 4, redBoksa = i % 4;
        const int x = twipsToPixelsX(120 + kolona * 3300), y = twipsToPixelsY(300) + redBoksa * (visina + 4);
        auto* l = new QLabel(m_oblik.nasloviZaglavlja.value(i), Frame1);
        l->setGeometry(x, y, twipsToPixelsX(1200), visina);
        auto* t = new QLineEdit(Frame1);
        t->setObjectName(QStringLiteral("txtZagl_%1").arg(i));
        t->setProperty("Index", i);
        t->setProperty("DataField", m_oblik.poljaZaglavlja[i]);
        // The name alone decides: a date column whose name does not start with "Datum" gets no
        // date format.
        if (m_oblik.poljaZaglavlja[i].startsWith(QLatin1String("Datum")))
            t->setProperty("DataFormat", QStringLiteral("dd.MM.yyyy"));
        t->setGeometry(x + twipsToPixelsX(1200), y, twipsToPixelsX(1900), visina);
        txtZagl << t;
    }
    // Four rows of boxes with their gaps, and a margin under the last: the
    // frame holds them whole; the lines start below it.
    Frame1->resize(Frame1->width(),
                   std::max(Frame1->height(), twipsToPixelsY(300) + 4 * (visina + 4) + twipsToPixelsY(60)));
    labOvjera = new QLabel(m_oblik.pocetniStatus, Frame1);
    labOvjera->setObjectName(QStringLiteral("labOvjera"));
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    labOvjera->setFont(f);
    labOvjera->setGeometry(twipsToPixelsX(sirinaOkvira - 2200), 0, twipsToPixelsX(2000), visina);
    labOvjera->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // QLabel has no double-click signal, so eventFilter() catches the event and passes it to
    // labOvjera_DblClick().
    labOvjera->installEventFilter(this);

    // Frame1 needs its final height by now, since the lines are placed under it.
    napraviPoljaStavki(picOkvir[1], Frame1, grdStavke, txtArtikal, mskNaziv);

    grid2 = new DataGrid(picOkvir[2]);
    grid2->setObjectName(QStringLiteral("grid2"));
    grid2->setGeometry(0, twipsToPixelsY(480), twipsToPixelsX(9000), twipsToPixelsY(3000));
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        cmdPregled[i] = new QPushButton(QString::fromUtf8(urednik_prijema::kPregledi[i].naslov), picOkvir[2]);
        cmdPregled[i]->setObjectName(QStringLiteral("cmdPregled_%1").arg(i));
        cmdPregled[i]->setProperty("Index", i);
        cmdPregled[i]->setToolTip(QString::fromUtf8(urednik_prijema::kPregledi[i].opis));
        // The width must be fitted to the caption before the next button's x is worked out from
        // it.
        cmdPregled[i]->adjustSize();
        cmdPregled[i]->move(x, 0);
        x += cmdPregled[i]->width() + twipsToPixelsX(60);
    }
    // The lambdas call virtual methods, so a window that overrides an overview gets its own
    // version; otherwise the click does nothing.
    connect(cmdPregled[0], &QPushButton::clicked, this, [this] { PregledWebBaze(); });
    connect(cmdPregled[1], &QPushButton::clicked, this, [this] { PregledPrimljenih(); });
    connect(cmdPregled[2], &QPushButton::clicked, this, [this] { UporediSaWebBazom(); });
}

void UrednikPrijema::povezi()
{
    tasteriUrednika(
        this, [this](QWidget* kontrola, QKeyEvent* e) { return Form_KeyDown(kontrola, e); },
        [this](QWidget* kontrola, QKeyEvent* e) { return Form_KeyPress(kontrola, e); });
    // Connected only here because QTabBar already emits currentChanged when its first tab is
    // added, at which point napravi() has not yet made the frames and grids.
    connect(tbsOpcije, &QTabBar::currentChanged, this, [this] { tbsOpcije_Click(); });
    proveravajUnos(this, txtArtikal, [this] { return txtArtikal_Validate(); });
    connect(grdStavke, &DataGrid::beforeColEdit, this, &UrednikPrijema::grdStavke_BeforeColEdit);
    connect(grdStavke, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* proguta) {
        tasteriStavki(this, grdStavke, txtArtikal, e, proguta, 27, [this] { TraziArtikal(); });
    });
    connect(grdStavke, &DataGrid::rowColChanged, this, &UrednikPrijema::grdStavke_RowColChange);
    connect(grdStavke, &DataGrid::beforeUpdate, this, &UrednikPrijema::grdStavke_BeforeUpdate);
    connect(grdStavke, &DataGrid::afterUpdate, this, &UrednikPrijema::grdStavke_AfterUpdate);
    connect(grdStavke, &DataGrid::postEvent, this, &UrednikPrijema::grdStavke_PostEvent);
    // A line the database refused is dropped from the lines as well, once
    // the grid has said why: what the lines show is what the table holds.
    // Text a cell cannot take costs only that cell: the line stays.
    connect(grdStavke, &DataGrid::error, this, [this](int broj, bool*, const QString&) {
        if (broj == DataGrid::ErrUnfitValue)
            return;
        // Queued, so that the line is not cancelled under the grid while it is still handling its
        // own error. By the time this runs rs1 may have been closed or replaced, hence the fresh
        // checks. The totals are shown again because the dropped line may have been counted in
        // them.
        QMetaObject::invokeMethod(this, [this] {
            if (rs1 && rs1->isOpen() && rs1->editMode() != ado::EditMode::None)
                rs1->cancelUpdate();
            grdStavke->cancelEdit();
            PrikaziUkupno();
        }, Qt::QueuedConnection);
    });
    connect(Navigator, &RecordNavigator::beforeAction, this, [this](int a) { Navigator_BeforeAction(a); });
    connect(Navigator, &RecordNavigator::afterAction, this, &UrednikPrijema::Navigator_AfterAction);
    connect(Navigator, &RecordNavigator::actionError, this, [](const QString& kod, const QString& opis) {
        MojModul::PrikaziPoruku(opis + u' ' + kod, MsgOkOnly);
    });
}

QString UrednikPrijema::tekuciJezicak() const
{
    return tbsOpcije->tabData(tbsOpcije->currentIndex()).toString();
}

// False before the list is opened, after it is closed and when it is empty, so a true result means
// rs0 has a row to read.
bool UrednikPrijema::naZaglavlju() const
{
    return rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof();
}

// Without a current row the result is an invalid QVariant, which converts to 0 or an empty string;
// a caller that must tell the two cases apart should test it first.
QVariant UrednikPrijema::zaglavlje(const QString& kolona) const
{
    return naZaglavlju() ? rs0->value(kolona) : QVariant();
}

// A window without an overview of its own leaves grid2 as it is.
void UrednikPrijema::PregledPrimljenih() {}
void UrednikPrijema::PregledWebBaze() {}
void UrednikPrijema::UporediSaWebBazom() {}

// The top left corner stays and the grid takes the rest of its frame less 60 twips. In a frame
// 3000 twips high, with the grid at 480, the height is about 3000 - 60 - 480 = 2460.
void UrednikPrijema::velicinaGrid2()
{
    grid2->setGeometry(grid2->x(), grid2->y(), picOkvir[2]->width() - twipsToPixelsX(60),
                       picOkvir[2]->height() - twipsToPixelsY(60) - grid2->y());
}

// Takes ownership of rs, which must not be null as it is dereferenced below. The old model holds a
// plain pointer to the old recordset, so the grid lets go first, then the model is dropped, and
// only then is the recordset replaced.
void UrednikPrijema::prikaziPregled(std::unique_ptr<ado::Recordset> rs, bool iznosi)
{
    grid2->setModel(nullptr);
    m_modelPregleda.reset();
    rsPregled = std::move(rs);
    m_modelPregleda = std::make_unique<ado::RecordsetModel>(rsPregled.get());
    grid2->setModel(m_modelPregleda.get());
    rasporediPregledDana(*grid2, *rsPregled, iznosi);
}

// True means that the document had no lines and the click is dealt with, even when `ponisti`
// failed; only the message depends on its success. A null or closed rs1 counts as no lines. The
// header is shown again either way.
bool UrednikPrijema::ponistenBezStavki(const std::function<bool()>& ponisti, const QString& poruka)
{
    if (rs1 && rs1->isOpen() && rs1->recordCount() != 0)
        return false;
    if (ponisti())
        MojModul::PrikaziPoruku(poruka, MsgInformation);
    rs0_MoveComplete();
    return true;
}

// ---- layout -----------------------------------------------------------------------------------

void UrednikPrijema::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void UrednikPrijema::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Form_Resize() skips a minimized window, so the layout is made up for when the state changes
    // back.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void UrednikPrijema::Form_Resize()
{
    if (isMinimized())
        return;
    // tbsOpcije_Click is handed on as a callback, so it has to bear being run when no tab was
    // changed.
    rasporediSaStatusom({.forma = this, .traka = traka, .tabovi = tbsOpcije, .okviri = picOkvir,
                         .zaglavlje = Frame1, .lista = grid, .stavke = grdStavke},
                        labOvjera, [this] { tbsOpcije_Click(); });
}

void UrednikPrijema::tbsOpcije_Click()
{
    // A refusal here ends the switch before any frame is changed.
    if (!stavkeUpisanePreJezicka(tbsOpcije, grdStavke))
        return;
    korak([&] {
        prikaziJezicak({.tabovi = tbsOpcije, .okviri = picOkvir});
        const QString kljuc = tekuciJezicak();
        // The header list gets its turn on every tab. If it does not claim the key and the third
        // tab is selected, the overview is read anew, so it is not kept from the last visit.
        if (!listaNaJezicku(kljuc, grid, rs0.get(), m_modelZaglavlja) && kljuc == QLatin1String("pregled"))
            PregledPrimljenih();
    });
}

// ---- keys -------------------------------------------------------------------------------------

bool UrednikPrijema::Form_KeyDown(QWidget* fokus, QKeyEvent* e)
{
    // Only Page Down can report the key as taken. F3 and F9 do their work and still return false.
    switch (e->key()) {
    case Qt::Key_PageDown:
        return pageDownNaNavigator(fokus, grdStavke, Navigator);
    case Qt::Key_F3:
        f3UnosArtikla(this, fokus, grdStavke, txtArtikal);
        return false;
    case Qt::Key_F9: {
        // The default -1 names no button; dugmeSpremno has to agree before the click is made, so
        // F9 goes through the same check whatever the window.
        const int i = m_oblik.dugmeKalkulacije;
        if (dugmeSpremno(comOvera, i))
            comOvera_Click(i);
        return false;
    }
    default:
        return false;
    }
}

bool UrednikPrijema::Form_KeyPress(QWidget* fokus, QKeyEvent* e)
{
    return enterIliEscape(this, fokus, grdStavke, txtArtikal, Navigator, e);
}

void UrednikPrijema::closeEvent(QCloseEvent* event)
{
    // The discount object goes at once, while the recordsets wait for the destructor, which runs
    // later. From here on cRabati is null.
    cRabati.reset();
    QWidget::closeEvent(event);
}

bool UrednikPrijema::eventFilter(QObject* watched, QEvent* event)
{
    // The double-click is observed, not swallowed: the base class still decides what is returned.
    if (watched == labOvjera && event->type() == QEvent::MouseButtonDblClick)
        labOvjera_DblClick();
    return QWidget::eventFilter(watched, event);
}

} // namespace vrk::commercial
